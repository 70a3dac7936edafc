#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace zenmark {

class BarChartSample9;
class BarChartSample11;

// A bar chart in a rounded card, as the ranking and analytics pages show them: the pass
// ratio chart (BarChartSample9) or the percentage chart with counts (BarChartSample11).
class ChartSlot : public QWidget {
    Q_OBJECT
  public:
    struct Data {
        QString title;
        QStringList labels;
        std::vector<double> percentages;
        QColor barColor;
        QString categoryAxisName;
        QString valueAxisName;
        std::vector<long long> baseCounts = {};
        std::optional<double> labelSpace = std::nullopt;
        bool passRatio = false;  // the pass ratio chart: green bars, no counts
    };

    explicit ChartSlot(int height, QWidget* parent = nullptr);

    void setData(Data data);
    const Data& data() const { return data_; }
    QWidget* chart() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Data data_;
    int height_;
    BarChartSample9* ratioChart_ = nullptr;
    BarChartSample11* barChart_ = nullptr;
};

}  // namespace zenmark
