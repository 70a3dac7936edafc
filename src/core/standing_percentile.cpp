#include "core/standing_percentile.h"

namespace zenmark {

std::optional<int> topPercent(long long rank, long long total) {
    if (rank <= 0 || total <= 0 || rank > total) return std::nullopt;
    // Whole-number ceiling of rank * 100 / total, without floating point.
    const long long percent = (rank * 100 + total - 1) / total;
    return static_cast<int>(percent < 1 ? 1 : percent);
}

QString topPercentText(long long rank, long long total) {
    const auto percent = topPercent(rank, total);
    return percent ? QStringLiteral("Top %1%").arg(*percent) : QString();
}

QString topPercentText(const QString& rank, const QString& total) {
    bool rankOk = false;
    bool totalOk = false;
    const long long rankValue = rank.trimmed().toLongLong(&rankOk);
    const long long totalValue = total.trimmed().toLongLong(&totalOk);
    if (!rankOk || !totalOk) return {};
    return topPercentText(rankValue, totalValue);
}

}  // namespace zenmark
