/*
 * Builds settings from the compiled deployment values and derives the project reference from the
 * URL's host; every other field keeps its header default.
 */
#include "backend/supabase_settings.h"

#include "backend/deployment_settings.h"

namespace zenmark {

SupabaseSettings SupabaseSettings::fromDeployment() {
    SupabaseSettings settings;
    settings.url = QUrl(QString::fromUtf8(deployment::supabaseUrl));
    settings.anonKey = QString::fromUtf8(deployment::supabaseAnonKey);
    return settings;
}

QString SupabaseSettings::projectRef() const {
    // The text before the first dot; a host without a dot is returned whole.
    return url.host().section(QLatin1Char('.'), 0, 0);
}

}  // namespace zenmark
