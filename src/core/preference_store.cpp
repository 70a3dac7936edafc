/*
 * Each call opens a new per-user settings handle in the platform's native format, under Zenmark
 * names.
 */
#include "core/preference_store.h"

namespace zenmark {

std::unique_ptr<QSettings> openPreferenceStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Zenmark",
                                       "Zenmark");
}

}  // namespace zenmark
