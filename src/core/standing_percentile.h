#pragma once

#include <QString>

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

}  // namespace zenmark
