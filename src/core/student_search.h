#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace zenmark {

// What the search does with a typed hall ticket number before any call.
enum class SearchInputCheck {
    Search,       // 12 decimal digits: ask the server
    WrongLength,  // refused: not 12 characters
    NotANumber,   // 12 characters that are not all digits: refused like a failed call
};

SearchInputCheck checkSearchInput(const QString& typed);

// The three ways a search is refused, each with its own message.
enum class SearchRejection { WrongLength, UnknownNumber, Failed };

QString searchRejectionMessage(SearchRejection rejection, const QString& typed);

// The amber letters that pad a rejected input to twelve characters in the chip.
QString rejectionPadding(const QString& typed);

// The searched student's CGPA ranks as the Ranks page shows them; only when all four
// ranks are present and not null.
struct RankMap {
    QString clg, clgDep, dep, year;              // ranks
    QString clgTot, clgDepTot, depTot, yearTot;  // totals
    QString depName, clgName;
};

std::optional<RankMap> rankMapFrom(const Json& record);

// A record value as the pages print it: texts as they are, integers without exponent, null
// or absent as `missing`.
QString displayText(const Json& record, const char* key, const QString& missing = "--");

}  // namespace zenmark
