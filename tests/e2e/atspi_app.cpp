// The app as tests/e2e/atspi_journey.py meets it over the accessibility bus: the real start-up
// and frame on the platform it is given (xcb under Xvfb), pointed at the local stack's test
// instance and already signed in as the demo student, so that it opens on the home page.
// Prints "ready" once the window shows; exits when the window closes or the driver kills it.
#include "app/my_app.h"
#include "app/start_up.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "support/await_result.h"

#include <QApplication>
#include <QTextStream>

using namespace zenmark;
using namespace zenmark::testing;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    prepareApplication();
    // The build's deployment is not the test instance: the same client, pointed at it.
    installSupabase(std::make_unique<SupabaseClient>(
        SupabaseSettings{QUrl(qEnvironmentVariable("ZENMARK_DEVSTACK_URL")),
                         qEnvironmentVariable("ZENMARK_DEVSTACK_ANON_KEY")}));
    AwaitResult<AuthResponse> signedIn;
    supabase().auth().signInWithPassword("student@valmora.test", "student-demo-pass", nullptr,
                                         signedIn.callback());
    if (!signedIn.wait(15000) || !signedIn.ok() || !signedIn.value().session) {
        QTextStream(stderr) << "signing in the demo student failed\n";
        return 2;
    }
    {
        auto store = openPreferenceStore();
        store->setValue(PrefKey::hallTicketNumber, "245019660101");
        store->setValue(PrefKey::name, "Demo Student");
        store->setValue(PrefKey::isStudent, true);
        store->setValue(PrefKey::uid, signedIn.value().session->userId());
    }
    MyApp window;
    window.show();
    window.activateWindow();
    QTextStream(stdout) << "ready" << Qt::endl;
    return QApplication::exec();
}
