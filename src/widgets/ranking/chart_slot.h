#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace zenmark {

// A simple horizontal bar chart in a card: a title, one bar per category with its label
// and percentage. It stands where the charts of the chart library go and takes the same
// inputs, so a page that swaps it needs no other change.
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
    };

    explicit ChartSlot(int height, QWidget* parent = nullptr);

    void setData(Data data);
    const Data& data() const { return data_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Data data_;
    int height_;
};

}  // namespace zenmark
