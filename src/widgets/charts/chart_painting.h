// Pieces every chart shares: fonts at fixed sizes, the tooltip box, axis names, the
// information button with its explanation dialog, and the one animation value the
// animated charts run on.
#pragma once

#include "config/theme/theme.h"
#include "widgets/round_icon_button.h"

#include <QEasingCurve>
#include <QObject>
#include <QRectF>
#include <QVariantAnimation>

#include <functional>
#include <vector>

namespace zenmark {

namespace chart_style {
// The chart tooltips' background: a dark blue-grey that stands apart from the dark page
// and from every bar colour, so the box reads as lying over the chart.
inline constexpr QRgb tooltipBackground = 0xFF455A64;
inline constexpr double tooltipRadius = 4;
inline constexpr double tooltipPadding = 8;
inline constexpr double tooltipMaxWidth = 120;
// Axis names sit in a band of this thickness beside the axis labels.
inline constexpr double axisNameBand = 16;
// Transitions between two drawings of a chart.
inline constexpr int transitionMs = 150;
}  // namespace chart_style

// The app's typeface at a size that does not scale with the window.
QFont fixedFont(double pixelSize, bool bold);
// The text roles for the window that holds `widget`.
AppTextTheme chartTextTheme(const QWidget* widget);

struct TooltipLine {
    QString text;
    QColor color;
    QFont font;
};

enum class TooltipSide { above, right };

// Paints a tooltip box for `lines` `gap` away from `anchor` on the given side, centred on
// it and moved inside `bounds` (to the other side when there is no room). Returns the box.
QRectF paintTooltip(QPainter& painter, const std::vector<TooltipLine>& lines, QPointF anchor,
                    double gap, const QRectF& bounds, TooltipSide side = TooltipSide::above);

// Draws `text` turned a quarter turn counter-clockwise (reading bottom to top), centred in
// `band`.
void drawUpwardText(QPainter& painter, const QRectF& band, const QString& text);

// Centres an axis name along its axis after leaving `leadingInset` free at the axis' start.
QRectF axisNameSpan(const QRectF& band, double leadingInset, Qt::Orientation orientation);

// The small outlined information button beside a chart's heading. `onPressed` opens the
// chart's explanation.
class ChartInfoButton : public RoundIconButton {
    Q_OBJECT
  public:
    explicit ChartInfoButton(const QString& hint, QWidget* parent = nullptr);
};

// Opens the dialog that explains a chart: "Understanding the Line Chart" over `body`, with
// the one action "Got it!".
void openChartExplanation(const QWidget* from, const QString& body);

// One animated value from 0 to 1 on Qt's animation clock. It runs only while its widget is
// visible (a hidden widget pauses it, showing it again resumes), and every tick repaints the
// widget.
class ChartAnimation : public QObject {
    Q_OBJECT
  public:
    ChartAnimation(QWidget* widget, int durationMs, QEasingCurve easing);

    // Starts again from 0 (now, or when the widget is next shown).
    void restart();
    // Jumps to the end, as when the animation has run its course.
    void finish();
    // The eased progress, 0 … 1.
    double value() const;
    bool isRunning() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* widget_;
    QVariantAnimation animation_;
    QEasingCurve easing_;
    bool pending_ = false;
};

}  // namespace zenmark
