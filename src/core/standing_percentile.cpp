#include "core/standing_percentile.h"

namespace zenmark {

std::optional<int> topPercent(long long rank, long long total) {
    if (rank <= 0 || total <= 0 || rank > total) return std::nullopt;
    // Whole-number ceiling of rank * 100 / total, without floating point; the product is
    // taken in 128 bits so that totals near the top of the 64-bit range stay exact.
    const __int128 scaled = static_cast<__int128>(rank) * 100;
    const __int128 percent = (scaled + total - 1) / total;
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

std::optional<long long> rankedListSize(const Json& stats, size_t rowCount, bool passedList) {
    const auto count = [&stats](const char* key) -> std::optional<long long> {
        if (!stats.is_object()) return std::nullopt;
        const auto found = stats.find(key);
        if (found == stats.end() || !found->is_number_integer()) return std::nullopt;
        return found->get<long long>();
    };
    const auto rows = static_cast<long long>(rowCount);
    const auto matches = [rows](std::optional<long long> value) { return value == rows; };
    if (rows <= 0) return std::nullopt;
    if (passedList) {
        return matches(count("pass_count")) ? std::optional<long long>(rows) : std::nullopt;
    }
    // The other list holds everyone who did not pass: the failed alone, or with the
    // detained, malpractice and not-attempted students, depending on the server.
    const auto total = count("total_students");
    const auto passed = count("pass_count");
    const bool allOthers = total && passed && *total - *passed == rows;
    return matches(count("fail_count")) || allOthers ? std::optional<long long>(rows)
                                                     : std::nullopt;
}

}  // namespace zenmark
