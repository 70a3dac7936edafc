/*
 * Supports "Find me": it takes the number to look for from stored preferences and, when the
 * student is not in a shown list, builds a message that mentions a batch mismatch before anything
 * else.
 */
#include "core/find_me.h"

#include "core/preference_store.h"

#include <QSettings>

namespace zenmark {

QString ownHallTicketNumber(const QSettings& store) {
    if (!store.value(PrefKey::isStudent).toBool()) return {};
    return store.value(PrefKey::hallTicketNumber).toString();
}

QString notListedReason(const QString& htno, const QString& listYear, StudentList list) {
    // Characters 5 and 6 of the number are the year the student's batch enrolled.
    const QString ownYear = QStringLiteral("20") + htno.mid(4, 2);
    // An empty list year skips the batch comparison. A number with "21" as characters 5 and 6,
    // checked against a "2019" list, reports the 2019 list and the 2021 batch.
    if (!listYear.isEmpty() && listYear != ownYear) {
        return QStringLiteral("This list is of the %1 batch; you are in the %2 batch")
            .arg(listYear, ownYear);
    }
    switch (list) {
        case StudentList::Passed:
            return QStringLiteral("You are not on the passed list shown");
        case StudentList::Failed:
            return QStringLiteral("You are not on the failed list shown");
        case StudentList::Subject:
            return QStringLiteral("You are not on this subject's list");
    }
    return {};
}

}  // namespace zenmark
