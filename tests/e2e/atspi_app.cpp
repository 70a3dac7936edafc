// The app as tests/e2e/atspi_journey.py meets it over the accessibility bus: the real start-up
// and frame on the platform it is given (xcb under Xvfb), pointed at the local stack's test
// instance, as on a first launch (the driver gives it empty settings and cache folders).
// Prints "ready" once the window shows; exits when the window closes or the driver kills it.
#include "app/my_app.h"
#include "app/start_up.h"
#include "backend/supabase_client.h"

#include <QApplication>
#include <QTextStream>

using namespace zenmark;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    prepareApplication();
    // The build's deployment is not the test instance: the same client, pointed at it.
    installSupabase(std::make_unique<SupabaseClient>(
        SupabaseSettings{QUrl(qEnvironmentVariable("ZENMARK_DEVSTACK_URL")),
                         qEnvironmentVariable("ZENMARK_DEVSTACK_ANON_KEY")}));
    MyApp window;
    window.show();
    window.activateWindow();
    QTextStream(stdout) << "ready" << Qt::endl;
    return QApplication::exec();
}
