/*
 * Computes the charts' drawable values from raw JSON and numbers, with no widget involved. Reads
 * are tolerant: missing keys, unparsable texts and non-finite numbers give nullopt, 0, an empty
 * label or a "--" placeholder instead of failing. The line chart reads semester keys "1" to "8",
 * and the bar chart backlogs read the same keys. The pie reads fixed percentage and count keys
 * through readPercentage and readCount. chart_text holds the number formatting shared by the
 * tooltips and labels.
 */
#include "core/chart_inputs.h"
#include "core/counts.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace zenmark {

namespace chart_text {

QString shortestReal(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The 'f' format with shortest precision gives the shortest round-trip digits without an
    // exponent; whole values get ".0", so 50 becomes "50.0".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains('.')) text += QStringLiteral(".0");
    return text;
}

long long roundHalfAway(double value) {
    // Non-finite input gives 0. The clamp to ±9e18 keeps the value inside long long's range before
    // the cast, and std::round sends halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(value)) return 0;
    constexpr double limit = 9.0e18;
    return static_cast<long long>(std::round(std::clamp(value, -limit, limit)));
}

}  // namespace chart_text

namespace {

// A finite decimal number written in a text, blanks around it ignored.
std::optional<double> numberInText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> finite(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// A pointer rather than a reference, so callers can tell an absent key (nullptr) from a value that
// is present but null.
const Json* member(const Json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A whole-number count: an integer, a real without a fraction, or a text holding one, in
// 0 … maxCount.
std::optional<long long> readCount(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return countOf(*value);
    // A real is accepted only when isBadCount does not reject it, then cast, so 12.0 gives 12.
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (isBadCount(*value)) return std::nullopt;
        return static_cast<long long>(number);
    }
    if (value->is_string()) {
        bool ok = false;
        // Texts must be plain base-10 integers after trimming: " 12 " gives 12, but "12.0" fails
        // and gives nullopt.
        const long long count = toQString(value->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok && count >= 0 && count <= maxCount) return count;
    }
    return std::nullopt;
}

}  // namespace

namespace line_chart {

// An integer 8 gives nothing, while 8.0 and the text "8" both give 8.
std::optional<double> parseToDouble(const Json& value) {
    if (value.is_string()) return numberInText(toQString(value.get<std::string>()));
    // An integer-typed number is not a recorded SGPA (those are texts or reals).
    if (value.is_number_float()) return finite(value.get<double>());
    return std::nullopt;
}

std::vector<QPointF> sgpaPoints(const Json& semesterSgpa) {
    std::vector<QPointF> points;
    // Keys are looked up as the texts "1" to "8"; any other key in the map is ignored.
    for (int semester = 1; semester <= 8; ++semester) {
        const Json* value = member(semesterSgpa, std::to_string(semester));
        if (!value) continue;
        if (const auto sgpa = parseToDouble(*value)) points.emplace_back(semester, *sgpa);
    }
    return points;
}

std::vector<int> semestersWithoutSgpa(const Json& semesterSgpa) {
    std::vector<int> semesters;
    for (int semester = 1; semester <= 8; ++semester) {
        const Json* value = member(semesterSgpa, std::to_string(semester));
        // Only null and text values can be marked; a number of any kind is skipped, and a text
        // that parses, such as "7.2", is a point instead of a mark.
        if (!value || !(value->is_null() || value->is_string())) continue;
        if (!parseToDouble(*value)) semesters.push_back(semester);
    }
    return semesters;
}

std::vector<QPointF> cgpaPoints(const std::vector<QPointF>& sgpaPoints, double currentCgpa) {
    std::vector<QPointF> points;
    if (!std::isfinite(currentCgpa)) return points;
    points.reserve(sgpaPoints.size());
    // Each SGPA point keeps its x and takes the CGPA as y: points at semesters 1, 2 and 4 with a
    // CGPA of 7.8 give (1,7.8), (2,7.8) and (4,7.8).
    for (const QPointF& point : sgpaPoints) points.emplace_back(point.x(), currentCgpa);
    return points;
}

QString leftTitleWidgets(double value) {
    if (!std::isfinite(value)) return {};
    // Truncation picks the label: 5.9 gives "  5" with two leading spaces, 10.4 gives "10", and
    // 4.99 gives nothing.
    const double whole = std::trunc(value);
    if (whole >= 5 && whole <= 9) return QStringLiteral("  ") + QString::number(int(whole));
    if (whole == 10) return QStringLiteral("10");
    return {};
}

QString bottomTitleWidgets(double value) {
    if (!std::isfinite(value)) return {};
    const double whole = std::trunc(value);
    if (whole >= 1 && whole <= 8) return QString::number(int(whole));
    return {};
}

QString tooltipText(double y) {
    return chart_text::shortestReal(y);
}

}  // namespace line_chart

namespace bar_chart {

std::vector<long long> semesterBacklogs(const Json& semesterBacklogs) {
    // The pattern admits a sign, so "-2" parses and is then clamped to 0; texts such as "3.0" and
    // reals count as 0.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?\\d+$"));
    std::vector<long long> counts(8, 0);
    for (int x = 0; x < 8; ++x) {
        const Json* value = member(semesterBacklogs, std::to_string(x + 1));
        if (!value) continue;
        long long count = 0;
        if (value->is_string()) {
            const QString text = toQString(value->get<std::string>()).trimmed();
            if (wholeNumber.match(text).hasMatch()) count = text.toLongLong();
        } else if (value->is_number_integer()) {
            count = countOf(*value).value_or(0);
        }
        // Each slot is clamped to 0 … maxCount; semesters with no key keep their initial 0.
        counts[x] = std::clamp(count, 0LL, maxCount);
    }
    return counts;
}

int drawableCount(int labels, int percentages, int baseCounts) {
    // Negative sizes count as 0, and baseCounts joins the minimum only when it is 0 or more: (5,
    // 4) gives 4 and (5, 4, 3) gives 3.
    int count = std::min(std::max(labels, 0), std::max(percentages, 0));
    if (baseCounts >= 0) count = std::min(count, baseCounts);
    return count;
}

double drawnPercentage(double percentage) {
    if (std::isnan(percentage)) return 0;
    // The infinities clamp to the ends, so -inf draws 0 and +inf draws 100.
    return std::clamp(percentage, 0.0, 100.0);
}

QString truncatedLabel(double value) {
    if (!std::isfinite(value)) return {};
    // Truncation is toward zero: 72.9 gives "72" and -3.7 gives "-3".
    return QString::number(static_cast<long long>(std::trunc(value)));
}

QString roundedLabel(double value) {
    if (!std::isfinite(value)) return {};
    return QString::number(chart_text::roundHalfAway(value));
}

QString sample9Tooltip(double percentage) {
    if (!std::isfinite(percentage)) return QStringLiteral("--%");
    return truncatedLabel(percentage) + '%';
}

QString sample11TooltipValue(double percentage) {
    if (!std::isfinite(percentage)) return QStringLiteral("--%");
    return chart_text::shortestReal(percentage) + '%';
}

QString sample11TooltipCount(double percentage, long long baseCount) {
    // The count is estimated from the percentage: 72.5 of 40 gives 29, and 33.3 of 10 gives 3.33,
    // which rounds to 3.
    const double count = percentage * static_cast<double>(baseCount) / 100.0;
    if (!std::isfinite(count)) return QStringLiteral("--");
    return QString::number(chart_text::roundHalfAway(count));
}

}  // namespace bar_chart

namespace pass_pie {

namespace {

struct SectionKey {
    Status status;
    const char* key;
    double fallback;
};

// The order of this table is the drawing order of the sections, and every fallback is 0.
constexpr SectionKey sectionKeys[] = {
    {Status::failed, "fail_percentage", 0},
    {Status::detained, "det_percentage", 0},
    {Status::malpractice, "mal_percentage", 0},
    // A missing pass share is no share: drawing it as a whole green pie would pass off an
    // answer that never came as one where everybody passed.
    {Status::passed, "pass_percentage", 0},
    {Status::notAttempted, "not_attempted_percentage", 0},
};

QString titleFor(const Json* stored, double drawn) {
    // The stored text is kept as the server wrote it ("12.50" stays "12.50"); a value the
    // section could not use is titled by what is drawn instead.
    if (stored && readPercentage(*stored)) {
        if (stored->is_string()) return toQString(stored->get<std::string>()).trimmed() + '%';
        return textForm(*stored) + '%';
    }
    // This branch is reached for values the section could not use, such as a missing key. The
    // shortest 'g' form writes 12.5 as "12.5%".
    return QString::number(drawn, 'g', QLocale::FloatingPointShortest) + '%';
}

}  // namespace

std::optional<double> readPercentage(const Json& value) {
    // Integer and real numbers are both accepted here, unlike parseToDouble.
    if (value.is_number()) return finite(value.get<double>());
    if (value.is_string()) return numberInText(toQString(value.get<std::string>()));
    return std::nullopt;
}

std::vector<Section> showingSections(const Json& passStats) {
    std::vector<Section> sections;
    sections.reserve(std::size(sectionKeys));
    for (const SectionKey& entry : sectionKeys) {
        const Json* stored = member(passStats, entry.key);
        const std::optional<double> read = stored ? readPercentage(*stored) : std::nullopt;
        // A missing or unreadable share takes the fallback, and a negative one becomes 0, so "-3"
        // gives a zero-sized section.
        const double value = std::max(0.0, read.value_or(entry.fallback));
        Section section{entry.status, value, {}};
        // Zero-sized sections stay in the list, untitled, so the list always holds all five in the
        // same order.
        if (value > 0) section.title = titleFor(stored, value);
        sections.push_back(section);
    }
    return sections;
}

std::vector<LegendRow> legendRows(const Json& passStats, const std::string& strengthKey) {
    const auto count = [&](const char* key) {
        // A missing key or an unreadable count shows as 0.
        return readCount(member(passStats, key)).value_or(0);
    };
    // These three rows are always present, even at 0; Strength and Passed share Status::passed and
    // differ only in the strength flag.
    std::vector<LegendRow> rows{
        {QStringLiteral("Strength"), Status::passed, true, count(strengthKey.c_str())},
        {QStringLiteral("Passed"), Status::passed, false, count("pass_count")},
        {QStringLiteral("Failed"), Status::failed, false, count("fail_count")},
    };
    const struct {
        const char* label;
        Status status;
        const char* key;
    } optionalRows[] = {
        {"Not-Attempted", Status::notAttempted, "not_attempted_count"},
        {"Malpractice", Status::malpractice, "mal_count"},
        {"Detained", Status::detained, "det_count"},
    };
    for (const auto& row : optionalRows) {
        const long long value = count(row.key);
        // An optional row is dropped when its count is 0, including a count that is missing or
        // unreadable.
        if (value != 0) rows.push_back({QString::fromLatin1(row.label), row.status, false, value});
    }
    return rows;
}

}  // namespace pass_pie

}  // namespace zenmark
