#pragma once

#include <QString>

class QSettings;

namespace zenmark {

// Where a launch lands, decided from whether a session exists and the stored identity.
struct Landing {
    enum class Target { Introduction, StudentMain, OtherMain };
    Target target = Target::Introduction;
    QString hallTicketNumber;
    QString name;
    QString uid;  // "null" when none is stored
    bool isStudent = false;
};

Landing decideLanding(bool hasSession, const QSettings& store);

}  // namespace zenmark
