/*
 * Shared drawing helpers for the charts: fixed-size fonts, text roles chosen by the holding
 * window's width, a tooltip box that is measured, placed and pushed inside bounds before painting,
 * rotated axis names, and the information button with its dialog. ChartAnimation turns a
 * QVariantAnimation into one eased 0 … 1 value that repaints its widget on each change. An event
 * filter on that widget holds a run back while the widget is hidden.
 */
#include "widgets/charts/chart_painting.h"

#include "app/overlay_host.h"
#include "widgets/dialog_box.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace zenmark {

QFont fixedFont(double pixelSize, bool bold) {
    return TextRole{pixelSize}.font(bold);
}

AppTextTheme chartTextTheme(const QWidget* widget) {
    // Text follows the window's width; before the window is shown (and for a chart shown on
    // its own) that is the app's window width.
    const QWidget* window = widget ? widget->window() : nullptr;
    // A null widget, a widget that is its own window, or a hidden window all fall back to
    // AppTheme::windowWidth.
    const bool placed = window && window != widget && window->isVisible();
    return AppTheme::darkThemeMode(placed ? double(window->width()) : AppTheme::windowWidth).text;
}

QRectF paintTooltip(QPainter& painter, const std::vector<TooltipLine>& lines, QPointF anchor,
                    double gap, const QRectF& bounds, TooltipSide side) {
    using namespace chart_style;
    double width = 0;
    double height = 0;
    std::vector<double> heights;
    for (const TooltipLine& line : lines) {
        const QFontMetricsF metrics(line.font);
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, tooltipMaxWidth, 1000),
                                                   Qt::AlignHCenter | Qt::TextWordWrap, line.text);
        width = std::max(width, std::min(needed.width(), tooltipMaxWidth));
        heights.push_back(needed.height());
        height += needed.height();
    }
    QRectF box(0, 0, width + 2 * tooltipPadding, height + 2 * tooltipPadding);
    // Above: the box is centred across the anchor and flips to below when its top leaves bounds.
    // Right: it is centred down the anchor and flips to the left when its right edge leaves
    // bounds.
    if (side == TooltipSide::above) {
        box.moveCenter(QPointF(anchor.x(), 0));
        box.moveBottom(anchor.y() - gap);
        if (box.top() < bounds.top()) box.moveTop(anchor.y() + gap);
    } else {
        box.moveCenter(QPointF(0, anchor.y()));
        box.moveLeft(anchor.x() + gap);
        if (box.right() > bounds.right()) box.moveRight(anchor.x() - gap);
    }
    // The clamps run right before left and bottom before top, so a box larger than bounds keeps
    // its left and top edges inside.
    if (box.right() > bounds.right()) box.moveRight(bounds.right());
    if (box.left() < bounds.left()) box.moveLeft(bounds.left());
    if (box.bottom() > bounds.bottom()) box.moveBottom(bounds.bottom());
    if (box.top() < bounds.top()) box.moveTop(bounds.top());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(tooltipBackground));
    painter.drawRoundedRect(box, tooltipRadius, tooltipRadius);
    double y = box.top() + tooltipPadding;
    for (size_t i = 0; i < lines.size(); ++i) {
        painter.setFont(lines[i].font);
        painter.setPen(lines[i].color);
        const QRectF lineBox(box.left() + tooltipPadding, y, box.width() - 2 * tooltipPadding,
                             heights[i]);
        painter.drawText(lineBox, Qt::AlignHCenter | Qt::TextWordWrap, lines[i].text);
        y += heights[i];
    }
    painter.restore();
    return box;
}

void drawUpwardText(QPainter& painter, const QRectF& band, const QString& text) {
    painter.save();
    // After translating to the centre and turning by -90°, width and height swap: a 16 × 200 band
    // gives a text rect 200 wide and 16 high.
    painter.translate(band.center());
    painter.rotate(-90);
    const QRectF turned(-band.height() / 2, -band.width() / 2, band.height(), band.width());
    painter.drawText(turned, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter.restore();
}

QRectF axisNameSpan(const QRectF& band, double leadingInset, Qt::Orientation orientation) {
    if (orientation == Qt::Horizontal) {
        // The inset is capped at the band's length, so the span never gets a negative size: a
        // 300-wide band with inset 40 leaves 260.
        const double inset = std::min(leadingInset, band.width());
        return band.adjusted(inset, 0, 0, 0);
    }
    // A vertical axis starts at its bottom end.
    const double inset = std::min(leadingInset, band.height());
    return band.adjusted(0, 0, 0, -inset);
}

namespace {
constexpr int infoSide = 32;
// The outlined information glyph.
constexpr PlatformIcon::Glyph infoOutline = 0xe88f;

QColor infoTint() {
    QColor tint = color(Palette::neutralGrey);
    tint.setAlpha(50);
    return tint;
}
}  // namespace

ChartInfoButton::ChartInfoButton(const QString& hint, QWidget* parent)
    : RoundIconButton(infoOutline, color(Palette::neutralGrey), infoSide, {infoTint(), 0, 4},
                      parent) {
    // The hint is both the tooltip and the accessible name, and the fixed size stops layouts from
    // stretching the round button.
    setToolTip(hint);
    setAccessibleName(hint);
    setFixedSize(infoSide, infoSide);
}

namespace {

class ChartExplanation : public DialogBox {
  public:
    // Uses chartTextTheme(nullptr), which gives the app's window width, because the dialog is not
    // tied to a chart's window.
    explicit ChartExplanation(const QString& body)
        : DialogBox({{24, 24, 24, 12}, 16, chartTextTheme(nullptr).headline14.font(true)}) {
        setObjectName(QStringLiteral("ChartExplanation"));
        setAccessibleName(title());
        const AppTextTheme text = chartTextTheme(nullptr);
        auto* heading = plainLabel(title());
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        heading->setFont(text.headline16.font(true));
        heading->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::infoBlue).name()));
        addPart(heading);
        auto* content = plainLabel(body);
        content->setAlignment(Qt::AlignCenter);
        content->setWordWrap(true);
        content->setFont(text.headline14.font(false));
        content->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::textPrimary).name()));
        addPart(content);
        setActions({{QStringLiteral("Got it!"), color(Palette::accentAmber)}});
    }

    static QString title() { return QStringLiteral("Understanding the Line Chart"); }
};

}  // namespace

void openChartExplanation(const QWidget* from, const QString& body) {
    OverlayHost* host = OverlayHost::of(from);
    // Without an overlay host for `from`, the call does nothing.
    if (!host) return;
    host->open(new ChartExplanation(body), {OverlayHost::Kind::Dialog, true});
}

// The widget is the QObject parent, so the animation is deleted with it. Every value change
// repaints the widget.
ChartAnimation::ChartAnimation(QWidget* widget, int durationMs, QEasingCurve easing)
    : QObject(widget), widget_(widget), easing_(std::move(easing)) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(durationMs);
    connect(&animation_, &QVariantAnimation::valueChanged, widget_, [this] { widget_->update(); });
    widget_->installEventFilter(this);
}

void ChartAnimation::restart() {
    // Stopping and rewinding first makes value() read 0 at once. A hidden widget leaves the start
    // pending until its next Show.
    animation_.stop();
    animation_.setCurrentTime(0);
    if (widget_->isVisible()) {
        animation_.start();
        pending_ = false;
    } else {
        pending_ = true;
    }
    widget_->update();
}

void ChartAnimation::finish() {
    pending_ = false;
    animation_.stop();
    // Setting the time to the duration makes value() return the eased end. Clearing pending keeps
    // a later Show from starting the run again.
    animation_.setCurrentTime(animation_.duration());
    widget_->update();
}

double ChartAnimation::value() const {
    // Reads the clock, so the value holds after finish or while paused. max(1, …) guards against a
    // zero duration; 75 of 150 ms gives progress 0.5 before easing.
    const double progress =
        std::clamp(double(animation_.currentTime()) / std::max(1, animation_.duration()), 0.0, 1.0);
    return easing_.valueForProgress(progress);
}

bool ChartAnimation::isRunning() const {
    return animation_.state() == QAbstractAnimation::Running;
}

bool ChartAnimation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        // On Show, a pending run starts and a paused one resumes. Hide pauses only a running
        // animation, and events are always passed on.
        if (event->type() == QEvent::Show) {
            if (pending_) {
                pending_ = false;
                animation_.start();
            } else if (animation_.state() == QAbstractAnimation::Paused) {
                animation_.resume();
            }
        } else if (event->type() == QEvent::Hide) {
            if (animation_.state() == QAbstractAnimation::Running) animation_.pause();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zenmark
