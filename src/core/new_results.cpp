#include "core/new_results.h"

#include "core/student_record.h"

#include <QMap>

#include <cmath>

namespace zenmark {

namespace {

// A semester's number, when it is a whole positive number (as integer or text).
std::optional<int> semesterNumber(const Json& entry) {
    const std::optional<double> number = readNumber(entry, "semester");
    if (!number || *number < 1 || *number > 1000 || std::floor(*number) != *number) {
        return std::nullopt;
    }
    return int(*number);
}

// An SGPA other than "X", the empty text or nothing.
bool hasSgpa(const Json& entry) {
    if (!hasValue(entry, "sgpa")) return false;
    const QString sgpa = textOr(entry, "sgpa", QString()).trimmed();
    return !sgpa.isEmpty() && sgpa.compare(QLatin1String("X"), Qt::CaseInsensitive) != 0;
}

// Semester number to whether it has an SGPA; a later entry for the same semester replaces
// an earlier one, as on the pages.
QMap<int, bool> semesterSgpas(const Json& record) {
    QMap<int, bool> sgpas;
    for (const Json& entry : semesterEntries(record)) {
        if (const std::optional<int> number = semesterNumber(entry)) {
            sgpas.insert(*number, hasSgpa(entry));
        }
    }
    return sgpas;
}

}  // namespace

QList<int> newResultSemesters(const Json& stored, const Json& fresh) {
    if (!stored.is_object() || !fresh.is_object()) return {};
    const QMap<int, bool> before = semesterSgpas(stored);
    const QMap<int, bool> now = semesterSgpas(fresh);
    QList<int> news;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto old = before.constFind(it.key());
        const bool appeared = old == before.cend();
        const bool graded = !appeared && !old.value() && it.value();
        if (appeared || graded) news << it.key();
    }
    return news;
}

QString newResultsMessage(const QList<int>& semesters) {
    if (semesters.isEmpty()) return {};
    const QString prefix = QStringLiteral("New results: ");
    if (semesters.size() == 1) {
        return prefix + QStringLiteral("Semester %1").arg(semesters.first());
    }
    QStringList leading;
    for (qsizetype i = 0; i + 1 < semesters.size(); ++i) leading << QString::number(semesters[i]);
    return prefix + QStringLiteral("Semesters ") + leading.join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + QString::number(semesters.last());
}

}  // namespace zenmark
