/*
 * Builds the app's dialogs: a rounded frame that stacks parts vertically and ends in a row of text
 * action buttons, the button type itself, and a helper that opens a plain dialog on the window's
 * overlay layer. Parts and titles appear in call order, and setActions appends the foot layout
 * after whatever was added so far. Each action button holds its dialog only through a guarded
 * pointer, closes it when asked, then runs the action.
 */
#include "widgets/dialog_box.h"

#include "app/overlay_host.h"
#include "config/theme/theme.h"
#include "widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace zenmark {
namespace {

constexpr int actionPadding = 32;
constexpr int actionHeight = 40;
constexpr int washAlpha = 30;
constexpr int pressedWashAlpha = 60;
constexpr int disabledLabelAlpha = 110;
constexpr double edgeWidth = 0.5;

AppTextTheme dialogText() {
    return AppTheme::darkThemeMode(AppTheme::windowWidth).text;
}

}  // namespace

DialogTextAction::DialogTextAction(const QString& label, QColor color, const QFont& font,
                                   QWidget* parent)
    : Pressable(parent), label_(label), color_(color) {
    setFont(font);
    setAccessibleName(label);
    setObjectName(label);
}

QSize DialogTextAction::sizeHint() const {
    // Width is the label's advance plus 32, height a fixed 40; a label 60 px wide gives a 92×40
    // button.
    return QSize(QFontMetrics(font()).horizontalAdvance(label_) + actionPadding, actionHeight);
}

void DialogTextAction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // No wash while disabled; a pressed button gets alpha 60, a hovered or focused one 30, and
    // focus adds the 1.5 px amber ring.
    if (isEnabled() && (isHovered() || isDown() || hasFocus())) {
        QColor wash = color_;
        wash.setAlpha(isDown() ? pressedWashAlpha : washAlpha);
        painter.setPen(hasFocus() ? QPen(zenmark::color(Palette::accentAmber), 1.5) : Qt::NoPen);
        painter.setBrush(wash);
        // Inset by 1 px so the ring is not clipped; a radius of half the height gives pill-shaped
        // ends.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    QColor text = color_;
    if (!isEnabled()) text.setAlpha(disabledLabelAlpha);
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, label_);
}

DialogBox::DialogBox(const Look& look, QWidget* parent)
    : QWidget(parent), look_(look), layout_(new QVBoxLayout(this)) {
    // Filled here so setActions can dereference actionFont without checking it.
    if (!look_.actionFont) look_.actionFont = dialogText().headline16.font(true);
    layout_->setContentsMargins(look_.margins);
    layout_->setSpacing(look_.spacing);
}

DialogBox::DialogBox(const QString& title, QWidget* content, std::vector<DialogAction> actions,
                     QWidget* parent)
    : DialogBox(Look{}, parent) {
    setAccessibleName(title);
    addTitle(title, zenmark::color(Palette::textPrimary));
    if (content) addPart(content);
    setActions(std::move(actions));
}

void DialogBox::addTitle(const QString& title, QColor color) {
    auto* heading = plainLabel(title);
    heading->setWordWrap(true);
    heading->setFont(dialogText().display20.font(true));
    heading->setStyleSheet(QStringLiteral("color: %1").arg(color.name()));
    addPart(heading);
}

void DialogBox::addPart(QWidget* part, Qt::Alignment alignment) {
    layout_->addWidget(part, 0, alignment);
}

void DialogBox::setActions(std::vector<DialogAction> actions) {
    auto* foot = new QHBoxLayout;
    // end puts one stretch first, pushing all buttons right; apart puts a stretch only between
    // buttons, so two buttons sit at both ends; evenly adds a stretch after each.
    if (look_.foot != Foot::apart) foot->addStretch();
    for (DialogAction& action : actions) {
        auto* button = new DialogTextAction(action.label, action.color, *look_.actionFont);
        // If the dialog is gone by the time the button is pressed, the lambda returns without
        // running the action.
        QPointer<DialogBox> self(this);
        button->setOnPressed(
            [self, closes = action.closesDialog, run = std::move(action.onPressed)] {
                if (!self) return;
                // Closing first means the action runs after its dialog has left the layer.
                if (closes) self->dismiss();
                if (run) run();
            });
        if (look_.foot == Foot::apart && !buttons_.empty()) foot->addStretch();
        foot->addWidget(button);
        if (look_.foot == Foot::evenly) foot->addStretch();
        buttons_.push_back(button);
    }
    layout_->addLayout(foot);
}

DialogTextAction* DialogBox::actionButton(const QString& label) const {
    for (DialogTextAction* button : buttons_) {
        // Returns the first button whose label matches, so duplicate labels reach only the first.
        if (button->label() == label) return button;
    }
    return nullptr;
}

void DialogBox::dismiss() {
    if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
}

void DialogBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(zenmark::color(Palette::white), edgeWidth));
    painter.setBrush(zenmark::color(Palette::background));
    // The half-pixel inset keeps the 0.5 px edge inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius,
                            cornerRadius);
}

DialogBox* openDialog(const QWidget* from, const QString& title, QWidget* content,
                      std::vector<DialogAction> actions, bool dismissible) {
    OverlayHost* host = OverlayHost::of(from);
    // The box is built before the host check; deleting it also deletes content, which the layout
    // has made its child.
    auto* box = new DialogBox(title, content, std::move(actions));
    if (!host) {
        delete box;
        return nullptr;
    }
    // dismissible is passed on to the host with the dialog kind.
    host->open(box, {OverlayHost::Kind::Dialog, dismissible});
    return box;
}

}  // namespace zenmark
