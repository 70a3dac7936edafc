#include "pages/dashboard/logout_flow.h"

#include <QVariant>
#include "app/credential_store.h"

#include "backend/context_guard.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"

namespace zenmark {

namespace {

RememberedPasswordReader& passwordReader() {
    static RememberedPasswordReader reader;
    return reader;
}

void readRememberedPassword(QObject* context, std::function<void(std::optional<QString>)> done) {
    if (passwordReader()) {
        passwordReader()(context, std::move(done));
    } else {
        CredentialStore::readPassword(context, std::move(done));
    }
}

}  // namespace

void setRememberedPasswordReaderForTesting(RememberedPasswordReader reader) {
    passwordReader() = std::move(reader);
}

void logout(QObject* context, std::function<void(Outcome)> done) {
    auto finish = guarded<Outcome>(context, std::move(done));
    supabase().auth().signOut(nullptr, [finish](const Outcome& signedOut) {
        if (!signedOut.ok()) {
            finish(signedOut);
            return;
        }
        const QString email = openPreferenceStore()->value(PrefKey::loginEmail).toString();
        readRememberedPassword(nullptr, [finish, email](std::optional<QString> password) {
            auto store = openPreferenceStore();
            store->clear();
            if (!email.isEmpty() && password && !password->isEmpty()) {
                store->setValue(PrefKey::loginEmail, email);
            }
            store->sync();
            finish(Done{});
        });
    });
}

}  // namespace zenmark
