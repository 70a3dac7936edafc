#include "app/start_up.h"

#include "backend/deployment_settings.h"
#include "backend/supabase_client.h"
#include "config/theme/fonts.h"

#include <QApplication>

namespace zenmark {

void prepareApplication() {
    QApplication::setOrganizationName("Zenmark");
    QApplication::setApplicationName("Zenmark");
    QApplication::setApplicationVersion(deployment::appVersion);
    QApplication::setApplicationDisplayName("Zenmark");
    QApplication::setDesktopFileName("zenmark");
    loadAppFonts();
    installSupabase(makeDeploymentClient());
}

}  // namespace zenmark
