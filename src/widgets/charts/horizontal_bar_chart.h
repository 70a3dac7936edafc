// The horizontal bar chart behind BarChartSample9 and BarChartSample11: a heading, then one
// bar per category from the top down, growing to the right over a 0 … 100 track, category
// labels at the left and the value axis along the bottom. The two samples differ only in
// their HorizontalBarStyle. Pages use the samples (bar_chart_sample9.h, bar_chart_sample11.h).
#pragma once

#include "widgets/accessible_items.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace zenmark {

class ChartAnimation;

// The label column's width: 60 when absent, held within 0 … 200.
double usableLabelSpace(std::optional<double> labelSpace);

struct HorizontalBarStyle {
    QString iconPath;
    std::optional<QColor> iconTint;
    QString title;
    QFont titleFont;
    bool elideTitle = false;
    QColor barColor;
    double aspect = 1;      // height / width of the chart below the heading
    QMargins chartMargins;  // around the chart
    double valueReserved = 30;
    double valueLabelGap = 8;
    bool roundValueLabels = false;  // truncated otherwise
    QString valueAxisName;
    QString categoryAxisName;
    double categoryLabelSize = 10;
    int categoryLabelLines = 1;
    double labelSpace = 60;
    bool twoLineTooltip = false;  // percentage and estimated count
};

class HorizontalBarChart : public QWidget, public AccessibleParts {
    Q_OBJECT
  public:
    HorizontalBarChart(HorizontalBarStyle style, QWidget* parent = nullptr);

    // The categories drawn: as many as the shortest of the lists.
    int categoryCount() const { return count_; }
    QRectF plotRect() const;
    // The bar of category i as drawn at the end of any transition.
    QRectF barRect(int index) const;
    // The tooltip lines for the pointer at `position`, empty away from the bars.
    QStringList tooltipAt(QPointF position) const;
    // The whole text of the category label under `position` when it is drawn cut; empty
    // elsewhere.
    QString cutLabelAt(QPointF position) const;
    void finishAnimation();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    std::vector<AccessibleItem> accessibleParts() const override;

  protected:
    // Called by the samples with their inputs.
    void setBars(QStringList labels, QList<double> percentages, QList<qint64> baseCounts,
                 bool withCounts);
    HorizontalBarStyle& style() { return style_; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    struct CategoryLabel {
        QRectF box;
        QStringList lines;
        bool cut = false;
    };
    CategoryLabel categoryLabel(int index) const;
    int labelLineLimit() const;
    int labelStride() const;
    double headingHeight() const;
    double slot() const;
    double barThickness() const;
    double barCenter(int index) const;
    QRectF barRectFor(int index, double percentage) const;
    int barAt(QPointF position) const;
    void paintHeading(QPainter& painter);
    void paintAxes(QPainter& painter, const QRectF& plot);

    HorizontalBarStyle style_;
    QStringList labels_;
    QList<double> percentages_;
    QList<qint64> baseCounts_;
    int count_ = 0;
    std::vector<double> from_;
    ChartAnimation* transition_;
    std::optional<QPointF> pointer_;
};

}  // namespace zenmark
