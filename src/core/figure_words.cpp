/*
 * Turns chart and gauge values into phrases for a screen reader. The list builders make one phrase
 * per pie section, line point, semester or bar, and sentence joins a list with commas. passSummary
 * also lowers the first letter of each part after the first. Non-finite values in gauges, credits,
 * pie sections and bars are said to be unavailable or are left out.
 */
#include "core/figure_words.h"

#include <cmath>

namespace zenmark::figure_words {
namespace {

QString percent(double value) {
    QString text = chart_text::shortestReal(value);
    // When shortestReal yields a trailing ".0", it is dropped, so a text of "75.0" becomes "75 %".
    if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
    return text + QStringLiteral(" %");
}

QString sectionName(pass_pie::Status status) {
    switch (status) {
        case pass_pie::Status::passed:
            return QStringLiteral("Passed");
        case pass_pie::Status::failed:
            return QStringLiteral("Failed");
        case pass_pie::Status::notAttempted:
            return QStringLiteral("Not attempted");
        case pass_pie::Status::malpractice:
            return QStringLiteral("Malpractice");
        case pass_pie::Status::detained:
            return QStringLiteral("Detained");
    }
    return {};
}

}  // namespace

QString gauge(const QString& label, double value, int scaleEnd) {
    if (!std::isfinite(value)) return label + QStringLiteral(" not available");
    // The value always has two decimals: label SGPA, value 8.5 and scaleEnd 10 give "SGPA 8.50 out
    // of 10".
    return label + ' ' + QString::number(value, 'f', 2) + QStringLiteral(" out of ") +
           QString::number(scaleEnd);
}

QString credits(double earned, double total) {
    if (!std::isfinite(earned)) return QStringLiteral("Credits not available");
    QString text = QStringLiteral("Credits ") + QString::number(earned, 'f', 1);
    // The total is spoken only when it is finite and positive, so earned 132 with total 0 reads
    // "Credits 132.0".
    if (std::isfinite(total) && total > 0)
        text += QStringLiteral(" of ") + QString::number(total, 'f', 1);
    return text;
}

QStringList passSections(const std::vector<pass_pie::Section>& sections) {
    // Spoken in the legend's order, which puts the passes first.
    constexpr pass_pie::Status order[] = {
        pass_pie::Status::passed, pass_pie::Status::failed, pass_pie::Status::notAttempted,
        pass_pie::Status::malpractice, pass_pie::Status::detained};
    QStringList parts;
    // The outer loop over the fixed order sets the spoken order. A status that appears twice in
    // sections gives one phrase per occurrence. Sections with zero, negative or non-finite values
    // are skipped.
    for (pass_pie::Status status : order) {
        for (const pass_pie::Section& section : sections) {
            if (section.status == status && section.value > 0 && std::isfinite(section.value))
                parts << sectionName(status) + ' ' + percent(section.value);
        }
    }
    return parts;
}

QStringList semesterPoints(const std::vector<QPointF>& points, const QString& measure) {
    QStringList parts;
    for (const QPointF& point : points) {
        parts << QStringLiteral("Semester %1: %2 %3")
                     .arg(std::lround(point.x()))
                     .arg(measure, QString::number(point.y(), 'f', 2));
    }
    return parts;
}

QStringList semesterBacklogs(const std::vector<long long>& counts) {
    QStringList parts;
    for (size_t i = 0; i < counts.size(); ++i) {
        const long long count = counts[i];
        const QString amount = count == 0   ? QStringLiteral("no backlogs")
                               : count == 1 ? QStringLiteral("1 backlog")
                                            : QString::number(count) + QStringLiteral(" backlogs");
        // Semesters are numbered by their position from 1, not taken from the counts.
        parts << QStringLiteral("Semester %1: %2").arg(i + 1).arg(amount);
    }
    return parts;
}

QStringList percentageBars(const QStringList& labels, const QList<double>& percentages) {
    QStringList parts;
    // Only pairs present in both lists are spoken; extra labels or percentages are ignored.
    const qsizetype count = std::min(labels.size(), percentages.size());
    for (qsizetype i = 0; i < count; ++i) {
        // simplified() collapses runs of whitespace, line breaks included, into single spaces, so
        // a wrapped label reads as one line.
        const QString label = labels[i].simplified();
        parts << label + QStringLiteral(": ") +
                     (std::isfinite(percentages[i]) ? percent(percentages[i])
                                                    : QStringLiteral("not available"));
    }
    return parts;
}

QString passSummary(const std::vector<pass_pie::Section>& sections) {
    QStringList parts = passSections(sections);
    // Starts at 1 so the first part keeps its capital. Every part from passSections begins with a
    // name followed by a space, so index 0 exists.
    for (qsizetype i = 1; i < parts.size(); ++i) parts[i][0] = parts[i][0].toLower();
    return sentence(parts);
}

QString sentence(const QStringList& parts, const QString& empty) {
    return parts.isEmpty() ? empty : parts.join(QStringLiteral(", "));
}

}  // namespace zenmark::figure_words
