#include "app/start_up.h"

#include "backend/deployment_settings.h"
#include "backend/supabase_client.h"
#include "config/theme/fonts.h"

#include <QApplication>
#include <QIcon>

namespace zenmark {

void prepareApplication() {
    QApplication::setOrganizationName("Zenmark");
    QApplication::setApplicationName("Zenmark");
    QApplication::setApplicationVersion(deployment::appVersion);
    QApplication::setApplicationDisplayName("Zenmark");
    QApplication::setDesktopFileName("zenmark");
}

void finishStartUp() {
    static bool finished = false;
    if (finished) return;
    finished = true;
    loadAppFonts();
    // Building the client reads the stored session; the landing decision needs it next.
    supabase();
}

void setWindowIconFromTheme() {
    // The installed theme icon when there is one, so the taskbar matches the desktop entry.
    QApplication::setWindowIcon(QIcon::fromTheme("zenmark", QIcon(":/app/zenmark.svg")));
}

}  // namespace zenmark
