/*
 * Runs the sign-out and then the local clean-up, calling done once at the end through a guard tied
 * to context. After a successful sign-out it removes the record cache and the launch picture, and
 * reads the login e-mail. It then asks for the remembered password, from a test hook if one is set
 * and otherwise from the credential store. Only once that answer arrives does it clear the
 * preference store and possibly write the e-mail back.
 */
#include "pages/dashboard/logout_flow.h"

#include <QVariant>
#include "app/credential_store.h"
#include "app/launch_picture.h"

#include "backend/context_guard.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "core/record_cache.h"

namespace zenmark {

namespace {

// A function-local static holds one reader for the whole process; it stays empty until a test sets
// one.
RememberedPasswordReader& passwordReader() {
    static RememberedPasswordReader reader;
    return reader;
}

void readRememberedPassword(QObject* context, std::function<void(std::optional<QString>)> done) {
    // An empty std::function tests false, so the credential store is used unless a test has
    // installed a reader.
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
        // The kept records and the launch picture go with the session: the next user of this
        // machine must not see them. A file that cannot be removed does not hold the user back.
        const Outcome cleared = RecordCache(RecordCache::defaultFolder()).clearAll();
        if (!cleared.ok()) qWarning("Kept records remain: %s", qPrintable(cleared.error().message));
        const Outcome removed = LaunchPicture(LaunchPicture::defaultFile()).remove();
        if (!removed.ok()) qWarning("%s", qPrintable(removed.error().message));
        // The e-mail must be read here, before the store is cleared inside the password callback,
        // or it would already be gone.
        const QString email = openPreferenceStore()->value(PrefKey::loginEmail).toString();
        readRememberedPassword(nullptr, [finish, email](std::optional<QString> password) {
            auto store = openPreferenceStore();
            store->clear();
            // Example: e-mail "a@b" with a non-empty remembered password keeps "a@b". With no
            // password or an empty one, the e-mail is dropped along with everything else.
            if (!email.isEmpty() && password && !password->isEmpty()) {
                store->setValue(PrefKey::loginEmail, email);
            }
            store->sync();
            // The clean-up failures above are only logged, so a successful sign-out always ends in
            // Done.
            finish(Done{});
        });
    });
}

}  // namespace zenmark
