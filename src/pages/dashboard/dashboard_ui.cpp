/*
 * Supplies the dashboard's text helpers: a tone-to-colour lookup and two label factories. Both
 * factories build a private QLabel subclass that paints its own text from the label's font and
 * WindowText colour, which is why styleLabel sets those two directly. ElidedLabel keeps one line
 * and cuts it at the right. ClampedLabel wraps through wrapLines up to a line limit and reports a
 * height for each width so layouts can size it. Each label shows its full text as the tooltip only
 * while the shown text is cut, rechecked on every resize.
 */
#include "pages/dashboard/dashboard_ui.h"

#include <QPainter>
#include <QResizeEvent>

#include "widgets/text_layout.h"

#include <algorithm>

namespace zenmark {

namespace {

// A label that shows as much of its one line as fits, ending in an ellipsis.
class ElidedLabel : public QLabel {
  public:
    explicit ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
        setTextFormat(Qt::PlainText);
        setText(text);
        setAccessibleName(text);
        // A minimum of 10, matched by minimumSizeHint, lets a layout squeeze the label far below
        // its text width; paintEvent then elides to whatever width remains.
        setMinimumWidth(10);
    }

    QSize minimumSizeHint() const override { return {10, QLabel::minimumSizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        // The text is elided against the current width on every paint. For example, a line wider
        // than a 120-wide label ends in an ellipsis within those 120.
        const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, width());
        painter.drawText(rect(), alignment() | Qt::AlignVCenter, shown);
    }

    QSize sizeHint() const override {
        // The hint is the full text's advance plus 2, so at its preferred width the label shows
        // the whole line uncut.
        return {fontMetrics().horizontalAdvance(full_) + 2, fontMetrics().height()};
    }

    // A cut text shows whole as the hover hint.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const bool cut = fontMetrics().elidedText(full_, Qt::ElideRight, width()) != full_;
        setToolTip(cut ? full_ : QString());
    }

  private:
    QString full_;
};

// A label of at most `maxLines` lines, the last one ending in an ellipsis when cut.
class ClampedLabel : public QLabel {
  public:
    // It is built without a parent; the layout it is added to adopts it.
    ClampedLabel(const QString& text, int maxLines) : maxLines_(maxLines) {
        setTextFormat(Qt::PlainText);
        setText(text);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // For example, three wrapped lines at a line spacing of 17 give 51. Empty text yields no
        // lines, and max keeps it one line high.
        const int lines = int(wrapLines(text(), font(), width, maxLines_).size());
        return std::max(1, lines) * fontMetrics().lineSpacing();
    }
    // Before the first layout the width can be small or zero, so the height is measured at no less
    // than 120 wide.
    QSize sizeHint() const override { return {120, heightForWidth(std::max(width(), 120))}; }
    QSize minimumSizeHint() const override { return {40, fontMetrics().lineSpacing()}; }

  protected:
    // A cut text shows whole as the hover hint.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const QStringList lines = wrapLines(text(), font(), width(), maxLines_);
        // Both sides are joined and whitespace-collapsed, so re-wrapping alone does not count as
        // cut; only words that wrapLines dropped or changed do.
        const bool cut = lines.join(QLatin1Char(' ')).simplified() != text().simplified();
        setToolTip(cut ? text() : QString());
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QStringList lines = wrapLines(text(), font(), width(), maxLines_);
        const int lineHeight = fontMetrics().lineSpacing();
        // The lines are centred vertically. For example, a height of 60 with three lines of 17
        // starts at y = (60 - 51) / 2 = 4.
        int y = (height() - int(lines.size()) * lineHeight) / 2;
        for (const QString& line : lines) {
            painter.drawText(QRect(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             line);
            y += lineHeight;
        }
    }

  private:
    int maxLines_;
};

// Both painting labels read the font and the palette's WindowText colour, so this is all the
// styling they need.
void styleLabel(QLabel* label, const TextRole& role, bool bold, QColor color) {
    label->setFont(role.font(bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

QColor toneColor(Tone tone) {
    switch (tone) {
        case Tone::brandGreen:
            return color(Palette::brandGreen);
        case Tone::accentAmber:
            return color(Palette::accentAmber);
        case Tone::infoBlue:
            return color(Palette::infoBlue);
        case Tone::accentPink:
            return color(Palette::accentPink);
        case Tone::alertRed:
            return color(Palette::alertRed);
        case Tone::textPrimary:
            break;
    }
    // Tone::textPrimary breaks out of the switch to this shared return, as does any value no case
    // matches.
    return color(Palette::textPrimary);
}

QLabel* makeElidedLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                        QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    styleLabel(label, role, bold, color);
    return label;
}

QLabel* makeClampedLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                         int maxLines) {
    auto* label = new ClampedLabel(text, maxLines);
    styleLabel(label, role, bold, color);
    return label;
}

}  // namespace zenmark
