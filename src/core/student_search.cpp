/*
 * Screens a typed hall ticket number before any search call, words the refusals, and turns a found
 * record into the texts the Ranks page prints. checkSearchInput decides whether a call is made,
 * and searchRejectionMessage with rejectionPadding describe a refusal. rankMapFrom reads a result
 * through displayText only when all four CGPA ranks are there.
 */
#include "core/student_search.h"

#include <QRegularExpression>

namespace zenmark {

SearchInputCheck checkSearchInput(const QString& typed) {
    // Length is tested first, so 12 characters with a letter give NotANumber while 11 digits give
    // WrongLength.
    if (typed.size() != 12) return SearchInputCheck::WrongLength;
    // Plain digits only: a sign or blanks would still convert to a number.
    static const QRegularExpression twelveDigits(QStringLiteral("^[0-9]{12}$"));
    return twelveDigits.match(typed).hasMatch() ? SearchInputCheck::Search
                                                : SearchInputCheck::NotANumber;
}

// Failed, and any value outside the enum, falls through to the last message, which differs from
// UnknownNumber's only in lacking the colon.
QString searchRejectionMessage(SearchRejection rejection, const QString& typed) {
    switch (rejection) {
        case SearchRejection::WrongLength:
            return QStringLiteral("Enter a valid 12-digit Hall Ticket Number");
        case SearchRejection::UnknownNumber:
            return QStringLiteral("Invalid Hall Ticket Number : ") + typed;
        case SearchRejection::Failed:
            break;
    }
    return QStringLiteral("Invalid Hall Ticket Number ") + typed;
}

// One "X" per missing character: "1234567" gives "XXXXX", and 12 or more characters give none.
QString rejectionPadding(const QString& typed) {
    return QString(std::max<qsizetype>(0, 12 - typed.size()), QLatin1Char('X'));
}

QString displayText(const Json& record, const char* key, const QString& missing) {
    if (!record.is_object()) return missing;
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return missing;
    return textForm(*it);
}

// All four rank keys must be present and non-null before anything is read. The totals and names
// are not required and print as "--" when missing.
std::optional<RankMap> rankMapFrom(const Json& record) {
    for (const char* key : {"cgparank_ycd", "cgparank_yc", "cgparank_yd", "cgparank_y"}) {
        if (!record.is_object() || !record.contains(key) || record.at(key).is_null()) {
            return std::nullopt;
        }
    }
    RankMap ranks;
    ranks.clg = displayText(record, "cgparank_yc");
    ranks.clgDep = displayText(record, "cgparank_ycd");
    ranks.dep = displayText(record, "cgparank_yd");
    ranks.year = displayText(record, "cgparank_y");
    ranks.clgTot = displayText(record, "total_students_yc");
    ranks.clgDepTot = displayText(record, "total_students_ycd");
    ranks.depTot = displayText(record, "total_students_yd");
    ranks.yearTot = displayText(record, "total_students_y");
    ranks.depName = displayText(record, "department_name");
    ranks.clgName = displayText(record, "college_name");
    return ranks;
}

}  // namespace zenmark
