// BarChartSample8: active backlogs per semester as eight vertical red bars (semesters 1 … 8,
// value axis 0 … 15), under the heading "Semester Backlogs Count" with an information button.
//
//     auto* chart = new BarChartSample8({record["backlog_semester_data"]});
//
// BarChart8Data: `semesterBacklogs`, a JSON object keyed "1" … "8" whose values are
// whole-number texts ("2"); a missing key, a text that is not a whole number ("2.0", "abc")
// or a negative count draws no bar. A count above 15 is cut off at the top of the plot.
// Hovering or pressing a bar shows its count.
#pragma once

#include "core/json.h"
#include "widgets/accessible_items.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace zenmark {

class ChartAnimation;
class ChartInfoButton;

struct BarChart8Data {
    Json semesterBacklogs = Json::object();
};

class BarChartSample8 : public QWidget, public AccessibleParts {
    Q_OBJECT
  public:
    explicit BarChartSample8(BarChart8Data data = {}, QWidget* parent = nullptr);

    void setData(BarChart8Data data);
    const BarChart8Data& data() const { return data_; }

    // The eight counts drawn (semester 1 first).
    const std::vector<long long>& counts() const { return counts_; }
    QRectF plotRect() const;
    // The bar of group x (0 … 7) as drawn at the end of any transition, cut to the plot.
    QRectF barRect(int x) const;
    // The tooltip text for the pointer at `position`, empty away from the bars.
    QString tooltipAt(QPointF position) const;
    void finishAnimation();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    std::vector<AccessibleItem> accessibleParts() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    double headingHeight() const;
    double groupCenter(int x) const;
    QRectF barRectFor(int x, double value) const;
    int barAt(QPointF position) const;

    BarChart8Data data_;
    std::vector<long long> counts_;
    std::vector<double> from_;
    ChartAnimation* transition_;
    ChartInfoButton* info_;
    std::optional<QPointF> pointer_;
};

}  // namespace zenmark
