#include "app/my_app.h"
#include "backend/deployment_settings.h"
#include "backend/supabase_client.h"
#include "config/theme/fonts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Zenmark");
    QApplication::setApplicationName("Zenmark");
    QApplication::setApplicationVersion(zenmark::deployment::appVersion);
    QApplication::setApplicationDisplayName("Zenmark");
    QApplication::setDesktopFileName("zenmark");
    zenmark::loadAppFonts();

    // Restores a stored session before the first page asks for it.
    zenmark::installSupabase(std::make_unique<zenmark::SupabaseClient>(
        zenmark::SupabaseSettings{QUrl(QString::fromUtf8(zenmark::deployment::supabaseUrl)),
                                  QString::fromUtf8(zenmark::deployment::supabaseAnonKey)}));

    zenmark::MyApp window;
    window.show();
    return QApplication::exec();
}
