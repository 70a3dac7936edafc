#include "widgets/ranking/chart_slot.h"

#include "config/theme/theme.h"
#include "widgets/custom_card.h"

#include <QPainter>

#include <algorithm>

namespace zenmark {

ChartSlot::ChartSlot(int height, QWidget* parent) : QWidget(parent), height_(height) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);
}

void ChartSlot::setData(Data data) {
    data_ = std::move(data);
    setAccessibleName(data_.title);
    update();
}

QSize ChartSlot::sizeHint() const {
    return {AppTheme::windowWidth - 40, height_};
}

void ChartSlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(5, 5, -5, -5);
    paintElevationShadow(painter, card, 20, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(Palette::surface));
    painter.drawRoundedRect(card, 20, 20);

    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    painter.setPen(color(Palette::textPrimary));
    painter.setFont(text.headline14.font(true));
    painter.drawText(card.adjusted(10, 10, -10, 0), Qt::AlignHCenter | Qt::AlignTop, data_.title);

    const int count = static_cast<int>(
        std::min<qsizetype>(data_.labels.size(), qsizetype(data_.percentages.size())));
    if (count == 0) return;
    const QRectF plot = card.adjusted(12, 40, -16, -16);
    const double rowHeight = std::min(36.0, plot.height() / count);
    const double labelWidth = std::min(110.0, plot.width() * 0.35);
    painter.setFont(text.body9.font(true));
    for (int i = 0; i < count; ++i) {
        const QRectF row(plot.left(), plot.top() + i * rowHeight, plot.width(), rowHeight);
        painter.setPen(color(Palette::textMuted));
        const QString label =
            painter.fontMetrics().elidedText(data_.labels[i], Qt::ElideRight, int(labelWidth) - 6);
        painter.drawText(QRectF(row.left(), row.top(), labelWidth - 6, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
        const double share = std::clamp(data_.percentages[size_t(i)], 0.0, 100.0) / 100.0;
        const double barSpace = row.width() - labelWidth - 44;
        const QRectF bar(row.left() + labelWidth, row.top() + row.height() * 0.2,
                         std::max(2.0, barSpace * share), row.height() * 0.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(data_.barColor);
        painter.drawRoundedRect(bar, 3, 3);
        painter.setPen(color(Palette::textPrimary));
        painter.drawText(QRectF(bar.right() + 4, row.top(), 44, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(data_.percentages[size_t(i)], 'g', 4));
    }
}

}  // namespace zenmark
