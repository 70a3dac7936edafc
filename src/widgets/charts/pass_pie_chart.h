// The pass/fail pie shared by PieChartSample2 (student rankings, strength from
// "total_students") and PieChartSample3 (subject pass/fail cards, strength from
// "total_appeared"): five sections (failed, detained, malpractice, passed, not attempted)
// around a hole, the section under the pointer enlarged, and a legend of counts below.
//
//     auto* pie = new PieChartSample2({stats});   // stats: the answer's "stats" object
//     pie->setData({newStats});
//
// PassPieData: `passStats`, the JSON object as the server sent it. Percentages may be
// numbers or numeric texts; a missing or unusable one gives 0 (100 for "pass_percentage").
// Counts missing or not whole show as 0; the optional rows show only when not 0.
// The whole is 1.3 times as wide as high at its natural size; given more height, the legend
// stays at the bottom and the pie is centred above it (never larger than 200 × 200).
#pragma once

#include "core/chart_inputs.h"
#include "core/json.h"
#include "widgets/accessible_items.h"

#include <QWidget>

#include <string>
#include <vector>

namespace zenmark {

class ChartAnimation;

struct PassPieData {
    Json passStats = Json::object();
};

class PassPieChart : public QWidget, public AccessibleParts {
    Q_OBJECT
  public:
    PassPieChart(PassPieData data, std::string strengthKey, QWidget* parent = nullptr);

    void setData(PassPieData data);
    const PassPieData& data() const { return data_; }

    // The five sections in drawing order and the legend rows, as drawn.
    std::vector<pass_pie::Section> showingSections() const;
    std::vector<pass_pie::LegendRow> legendRows() const;
    // The section under the pointer, or -1.
    int highlightedSection() const { return highlightedSection_; }
    // The section at a point of the widget (-1 over none).
    int sectionAt(QPointF point) const;
    // Where the middle of a section's ring lies (for tests and pictures); null when it takes
    // no room.
    QPointF sectionMidpoint(int index) const;
    // The ring thickness a section is drawn with at this moment.
    double currentThickness(int index) const;
    void finishAnimation();

    static QColor statusColor(pass_pie::Status status);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The sections that take room, in drawing order.
    std::vector<AccessibleItem> accessibleParts() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    struct Geometry {
        QPointF center;
        double scale = 1;
        QRectF legend;
    };
    Geometry layoutGeometry() const;
    double legendHeight() const;
    void setHighlighted(int index);
    void startTransition();
    std::vector<double> targetValues() const;
    std::vector<double> shownValues() const;
    double targetThickness(int index) const;

    PassPieData data_;
    std::string strengthKey_;
    int highlightedSection_ = -1;
    std::vector<pass_pie::Section> sections_;
    std::vector<pass_pie::LegendRow> legend_;
    // The drawing the transition starts from.
    std::vector<double> fromValues_;
    std::vector<double> fromThickness_;
    ChartAnimation* transition_;
};

}  // namespace zenmark
