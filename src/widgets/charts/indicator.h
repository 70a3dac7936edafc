// Indicator: one legend row of the pie charts: a 10 × 10 dot, then the label followed by two
// spaces (headline14, bold, textMuted) and " : <count>" in the dot's colour, both cut with an
// ellipsis when the row is too narrow.
//
//     layout->addWidget(new Indicator({color(Palette::brandGreen), "Passed", 98}));
//
// The pies paint their rows with Indicator::paint rather than as child widgets.
#pragma once

#include <QColor>
#include <QWidget>

namespace zenmark {

struct IndicatorData {
    QColor dotColor;
    QString legendLabel;
    long long legendCount = 0;
};

class Indicator : public QWidget {
    Q_OBJECT
  public:
    explicit Indicator(IndicatorData data, QWidget* parent = nullptr);

    const IndicatorData& data() const { return data_; }
    QSize sizeHint() const override;

    // The two texts of a row, as drawn.
    static QString labelText(const IndicatorData& data);
    static QString countText(const IndicatorData& data);
    // Paints a row into `row` with the given font (the caller's headline14, bold).
    static void paint(QPainter& painter, const QRectF& row, const IndicatorData& data,
                      const QFont& font);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    IndicatorData data_;
};

}  // namespace zenmark
