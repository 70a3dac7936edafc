// LineChartSample2: a student's grade points over semesters 1 … 8 as a curved line, with a
// toggle between SGPA mode (one green line) and CGPA mode (a flat CGPA line under it) and an
// information button that explains the chart.
//
//     auto* chart = new LineChartSample2({record["sgpa_semester_data"], cgpa, passed});
//     chart->setData({...});  // redraws in the current mode; the mode is kept
//
// LineChartData: `semesterSgpa`, a JSON object keyed "1" … "8" whose values are texts
// ("7.85", "X") or real numbers; integer numbers, null, "X" and other keys are skipped and
// the line bridges the gap. A semester held without an SGPA ("X", null) gets a hollow red
// marker on the semester axis instead, so that a student with backlogs still sees it.
// `currentCgpa` is the flat line in CGPA mode; without `hasCgpa` the line is labelled "No
// CGPA yet", since its height then stands for no CGPA at all. `hasPassed` colours that line:
// true accentAmber, false or absent alertRed. The axes stay 1 … 8 and 5 … 10;
// points outside are cut off at the plot's edge.
// The component fills its width; it is the toggle row plus a square chart (inset 15 left
// and right, 40 at the top) high.
#pragma once

#include "core/json.h"
#include "widgets/accessible_items.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace zenmark {

class ChartAnimation;
class Pressable;

struct LineChartData {
    Json semesterSgpa = Json::object();
    double currentCgpa = 0;
    std::optional<bool> hasPassed;
    bool hasCgpa = true;
};

class LineChartSample2 : public QWidget, public AccessibleParts {
    Q_OBJECT
  public:
    explicit LineChartSample2(LineChartData data = {}, QWidget* parent = nullptr);

    void setData(LineChartData data);
    const LineChartData& data() const { return data_; }

    bool showCgpa() const { return showCgpa_; }
    // Flips between SGPA and CGPA mode, as the toggle does.
    void toggleMode();
    QString toggleLabel() const;

    struct Series {
        QColor color;
        std::vector<QPointF> points;  // in axis units
        double fillOpacity = 0.2;
    };
    // The chart descriptions of the two modes, in drawing order.
    std::vector<Series> mainData() const;
    std::vector<Series> cgpaData() const;

    // The plotting area in widget coordinates and an axis point's place in it.
    QRectF plotRect() const;
    QPointF toPixel(QPointF point) const;
    // The tooltip lines for the pointer at `position` (empty when no point is within reach).
    QStringList tooltipAt(QPointF position) const;

    void finishAnimation();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Where a semester without an SGPA is marked, in widget coordinates.
    QPointF backlogMarker(int semester) const;
    // The SGPA points, then the CGPA in CGPA mode.
    std::vector<AccessibleItem> accessibleParts() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    struct Touched {
        int series;
        QPointF point;
    };
    std::vector<Series> currentData() const;
    std::vector<Touched> touchedAt(QPointF position, const std::vector<Series>& series) const;
    QRectF chartSquare() const;
    void startTransition();
    void layoutRow();
    QStringList spokenPoints() const;
    QStringList backlogTooltipsAt(QPointF position) const;
    void paintBacklogMarkers(QPainter& painter) const;
    void paintNoCgpaLabel(QPainter& painter, const QFont& font) const;

    LineChartData data_;
    bool showCgpa_ = false;
    std::vector<Series> from_;
    ChartAnimation* transition_;
    Pressable* toggle_;
    Pressable* info_;
    std::optional<QPointF> pointer_;
};

}  // namespace zenmark
