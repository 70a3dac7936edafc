#pragma once

#include "core/json.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace zenmark {

// Where a rank stands in its scope, as the share of the scope at or above it: rank 3 of 300
// is the top 1%, rank 31 of 300 the top 11%. Rounded up to a whole per cent so that nobody
// is placed higher than they stand; the best any rank reads is "Top 1%".
// No figure when the rank or the total is missing, not positive, or the rank exceeds the
// total (an inconsistent answer is shown without a percentile rather than with a wrong one).
std::optional<int> topPercent(long long rank, long long total);

// "Top 3%", or an empty text when there is no figure.
QString topPercentText(long long rank, long long total);

// The same from the texts the server sends ("12", "1,024" is not a number): empty when
// either is not a whole number.
QString topPercentText(const QString& rank, const QString& total);

// The size of the scope behind the ranks of a student ranking list, when the answer shows
// that the list is that whole scope: the number of rows, when it agrees with the answer's
// own count of passed students (for the passed list) or of those who did not pass (for the
// other list: "fail_count", or "total_students" less "pass_count"). Nothing otherwise, so
// that a list the server cut short never makes a rank look better than it is.
std::optional<long long> rankedListSize(const Json& stats, std::size_t rowCount, bool passedList);

}  // namespace zenmark
