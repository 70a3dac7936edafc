/*
 * Builds the home screen for a signed-in user who is not a student, from the current auth user's
 * id and e-mail. On first show it runs an account check in the background. checkX stores the uid
 * in preferences and asks checkXReal about it. It calls updateSource whenever the answer succeeds
 * and is anything but a JSON true.
 */
#include "pages/dashboard/other_main_page.h"

#include "backend/rpc_calls.h"
#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "pages/dashboard/home_page.h"

#include <QVBoxLayout>

namespace zenmark {

namespace {
QString userText(const Json& user, const char* key) {
    // A missing user, a missing key or a non-string value gives an empty QString, so uid_ and the
    // e-mail may be empty.
    if (!user.is_object() || !user.contains(key) || !user.at(key).is_string()) return {};
    return toQString(user.at(key).get<std::string>());
}
}  // namespace

OtherMainScreen::OtherMainScreen(QWidget* parent) : Page(parent) {
    setObjectName("OtherMainScreen");
    setAccessibleName(QStringLiteral("Home"));
    const Json user = supabase().auth().currentUser();
    uid_ = userText(user, "id");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    home_ = new Home(demonstrationHomeInputs(userText(user, "email"), uid_));
    column->addWidget(home_);
}

void OtherMainScreen::firstShown() {
    checkX();
}

void OtherMainScreen::handleBack() {
    // Back on this screen closes the whole window rather than going to an earlier page.
    if (window()) window()->close();
}

void OtherMainScreen::checkX() {
    // Nothing here waits for the check, and its failures change nothing on screen.
    openPreferenceStore()->setValue(PrefKey::uid, uid_);
    const QString uid = uid_;
    // The uid is copied into the callback instead of capturing this, and the context is null, so
    // the answer is handled even after the page is gone.
    calls::checkXReal(uid, nullptr, [uid](const Result<Json>& answer) {
        if (!answer.ok()) return;
        // An error ends the check. A true answer needs nothing, and false or any non-boolean value
        // triggers updateSource.
        if (answer.value().is_boolean() && answer.value().get<bool>()) return;
        calls::updateSource(uid, nullptr, [](const Outcome&) {});
    });
}

}  // namespace zenmark
