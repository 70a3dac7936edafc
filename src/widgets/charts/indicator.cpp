/*
 * Paints one legend row: a square dot in the data's colour, then the label text and the count text
 * placed with equal gaps over the rest of the width. The static paint does all of the drawing, so
 * the pie charts can paint rows straight into their own painter. The widget's paintEvent calls it
 * over its own rect. labelText and countText build the two strings that both paint and the
 * accessible name use.
 */
#include "widgets/charts/indicator.h"

#include "config/theme/theme.h"
#include "widgets/charts/chart_painting.h"

#include <QPainter>

#include <algorithm>

namespace zenmark {

namespace {
constexpr double dotSide = 10;
constexpr double dotGap = 4;
}  // namespace

Indicator::Indicator(IndicatorData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
    // Example: label "Passed", count 98 gives "Passed : 98"; trimming drops the two trailing
    // spaces.
    setAccessibleName(labelText(data_).trimmed() + countText(data_));
}

QSize Indicator::sizeHint() const {
    const QFontMetrics metrics(chartTextTheme(this).headline14.font(true));
    // A fixed width of 200; the height follows the bold headline14 font.
    return QSize(200, metrics.height());
}

QString Indicator::labelText(const IndicatorData& data) {
    return data.legendLabel + QStringLiteral("  ");
}

QString Indicator::countText(const IndicatorData& data) {
    return QStringLiteral(" : ") + QString::number(data.legendCount);
}

void Indicator::paint(QPainter& painter, const QRectF& row, const IndicatorData& data,
                      const QFont& font) {
    // Saved and restored, so the caller's painter keeps its pen, brush and font.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(data.dotColor);
    painter.drawRect(QRectF(row.left(), row.center().y() - dotSide / 2, dotSide, dotSide));

    // The label and the count are spread evenly over the rest of the row: equal gaps
    // before, between and after them; each is cut to half the row when both do not fit.
    const QRectF texts = row.adjusted(dotSide + dotGap, 0, 0, 0);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    QString label = labelText(data);
    QString count = countText(data);
    double labelWidth = metrics.horizontalAdvance(label);
    double countWidth = metrics.horizontalAdvance(count);
    // When the two texts do not fit together, each is elided to half the text area, so neither
    // crowds out the other.
    if (labelWidth + countWidth > texts.width()) {
        const double half = texts.width() / 2;
        label = metrics.elidedText(label, Qt::ElideRight, half);
        count = metrics.elidedText(count, Qt::ElideRight, half);
        labelWidth = metrics.horizontalAdvance(label);
        countWidth = metrics.horizontalAdvance(count);
    }
    // Example: a 180 px text area with a 60 px label and a 30 px count gives gaps of 30, so the
    // label starts at 30 and the count at 120.
    const double gap = std::max(0.0, (texts.width() - labelWidth - countWidth) / 3);
    const double labelLeft = texts.left() + gap;
    painter.setPen(color(Palette::textMuted));
    painter.drawText(QRectF(labelLeft, texts.top(), labelWidth + 1, texts.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, label);
    painter.setPen(data.dotColor);
    painter.drawText(
        QRectF(labelLeft + labelWidth + gap, texts.top(), countWidth + 1, texts.height()),
        Qt::AlignVCenter | Qt::AlignLeft, count);
    painter.restore();
}

void Indicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), data_, chartTextTheme(this).headline14.font(true));
}

}  // namespace zenmark
