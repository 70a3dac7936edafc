/*
 * Holds both chart widgets in one vertical layout and shows only one of them, chosen by
 * Data::passRatio. setData stores the data, copies the vectors into the QLists the chart data
 * takes, feeds only the visible chart and switches visibility. paintEvent draws only the shadowed
 * card behind the child charts.
 */
#include "widgets/ranking/chart_slot.h"

#include "config/theme/theme.h"
#include "widgets/charts/bar_chart_sample11.h"
#include "widgets/charts/bar_chart_sample9.h"
#include "widgets/custom_card.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {

ChartSlot::ChartSlot(int height, QWidget* parent) : QWidget(parent), height_(height) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is fixed here and reported again by sizeHint through height_.
    setFixedHeight(height);
    auto* layout = new QVBoxLayout(this);
    // These margins sit inside the 5-pixel card inset of paintEvent, so the charts stay on the
    // card.
    layout->setContentsMargins(10, 15, 10, 10);
    ratioChart_ = new BarChartSample9({}, this);
    barChart_ = new BarChartSample11({}, this);
    layout->addWidget(ratioChart_);
    layout->addWidget(barChart_);
    // Starting with the bar chart shown matches the default passRatio of false.
    ratioChart_->hide();
}

void ChartSlot::setData(Data data) {
    data_ = std::move(data);
    setAccessibleName(data_.title);
    // Both charts take the same percentages, so they are converted once for either branch.
    const QList<double> percentages(data_.percentages.begin(), data_.percentages.end());
    ratioChart_->setVisible(data_.passRatio);
    barChart_->setVisible(!data_.passRatio);
    if (data_.passRatio) {
        ratioChart_->setData({data_.labels, percentages, data_.labelSpace});
    } else {
        QList<qint64> counts(data_.baseCounts.begin(), data_.baseCounts.end());
        barChart_->setData({data_.labels, percentages, counts, data_.categoryAxisName,
                            data_.valueAxisName, data_.title, data_.barColor, data_.labelSpace});
    }
    update();
}

QWidget* ChartSlot::chart() const {
    // This follows the same flag as setData, so callers get the chart that is visible.
    return data_.passRatio ? static_cast<QWidget*>(ratioChart_) : barChart_;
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
}

}  // namespace zenmark
