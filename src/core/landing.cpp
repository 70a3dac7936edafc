#include "core/landing.h"

#include "core/preference_store.h"

#include <QSettings>

namespace zenmark {

// Chooses the start screen from the session and the stored preferences. Without a session the
// default Landing is returned; otherwise the stored identity is copied in. A target is set only
// when the number, name and student flag are all present.
Landing decideLanding(bool hasSession, const QSettings& store) {
    Landing landing;
    if (!hasSession) return landing;

    const QString htno = store.value(PrefKey::hallTicketNumber).toString();
    landing.hallTicketNumber = htno;
    landing.name = store.value(PrefKey::name).toString();
    // A missing uid reads as the text "null".
    landing.uid = store.value(PrefKey::uid, QStringLiteral("null")).toString();

    // The empty name counts as present; an empty hall ticket number does not.
    const bool identityComplete =
        !htno.isEmpty() && store.contains(PrefKey::name) && store.contains(PrefKey::isStudent);
    if (!identityComplete) return landing;
    landing.isStudent = store.value(PrefKey::isStudent).toBool();
    landing.target = landing.isStudent ? Landing::Target::StudentMain : Landing::Target::OtherMain;
    return landing;
}

}  // namespace zenmark
