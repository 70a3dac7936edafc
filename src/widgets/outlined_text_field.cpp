/*
 * A composite text field: a borderless line edit child takes the typing while this widget paints
 * the fill, the outlined frame with its floating label and an optional leading icon. fieldRect()
 * places the 48-px field half a label height below the top; resizeEvent fits the edit inside it
 * and paintEvent draws around it. Focus changes of the edit and the widget's own enabled changes
 * trigger repaints, so the border colour follows them. A click on the frame moves focus into the
 * edit.
 */
#include "widgets/outlined_text_field.h"

#include "config/theme/theme.h"
#include "widgets/outlined_frame.h"
#include "widgets/themed_line_edit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

namespace zenmark {
namespace {
constexpr int fieldHeight = 48;
constexpr int sideInset = 14;
constexpr int iconSize = 22;
}  // namespace

OutlinedTextField::OutlinedTextField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), edit_(new ThemedLineEdit(this)) {
    // Styling here uses the theme for the app's fixed window width; the painting methods look the
    // theme up for this widget instead.
    const ThemeData theme = AppTheme::darkThemeMode(AppTheme::windowWidth);
    edit_->setFrame(false);
    edit_->setPlaceholderText(options_.hint);
    edit_->setMaxLength(options_.maxLength);
    edit_->setEchoMode(options_.obscured ? QLineEdit::Password : QLineEdit::Normal);
    if (options_.validator) {
        // Reparented to the edit, the validator is deleted with the field.
        options_.validator->setParent(edit_);
        edit_->setValidator(options_.validator);
    }
    edit_->setFont(theme.text.headline14.font());
    QPalette palette = edit_->palette();
    // A transparent base lets the fill and whatever lies behind show through the edit.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, theme.field.textColor);
    palette.setColor(QPalette::Highlight, theme.field.selectionBackground);
    palette.setColor(QPalette::PlaceholderText, color(Palette::textMuted));
    edit_->setPalette(palette);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The filter catches the edit's focus changes, which this widget would not see otherwise, so
    // the border repaints.
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &OutlinedTextField::textChanged);
    connect(edit_, &QLineEdit::returnPressed, this, &OutlinedTextField::submitted);
    // Focus given to the field, by tab order or setFocus(), goes to the edit.
    setFocusProxy(edit_);
    // The field is spoken by its label; a page may give a more precise name.
    edit_->setAccessibleName(options_.label.isEmpty() ? options_.hint : options_.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString OutlinedTextField::text() const {
    return edit_->text();
}

void OutlinedTextField::setText(const QString& text) {
    edit_->setText(text);
}

QColor OutlinedTextField::borderColor() const {
    return fieldBorderColor(AppTheme::darkThemeMode(this).field, isEnabled(), edit_->hasFocus());
}

double OutlinedTextField::labelHeight() const {
    // Without a label the field starts at the top, with no room reserved.
    if (options_.label.isEmpty()) return 0;
    QFont font = TextRole{AppTheme::darkThemeMode(this).field.floatingLabelSize}.font(true);
    return QFontMetricsF(font).height();
}

QRectF OutlinedTextField::fieldRect() const {
    // Inset 1 px on each side so the border pen is not cut at the widget's edges; the field stays
    // 48 px high whatever the widget's height.
    return QRectF(1, labelHeight() / 2 + 1, width() - 2, fieldHeight);
}

QSize OutlinedTextField::sizeHint() const {
    // Example: a 16-px label gives 8 + 48 + 2 = 58 px of height; the width is the window's fixed
    // width less 40.
    return QSize(AppTheme::windowWidth - 40, int(std::ceil(labelHeight() / 2)) + fieldHeight + 2);
}

void OutlinedTextField::resizeEvent(QResizeEvent*) {
    const QRectF field = fieldRect();
    // In a field 300 wide with an icon, left = 14 + 22 + 8 = 44 and the edit is 300 − 44 − 14 =
    // 242 wide, 4 px in from top and bottom.
    const double left = sideInset + (options_.leadingIcon ? iconSize + 8 : 0);
    edit_->setGeometry(QRectF(field.left() + left, field.top() + 4,
                              field.width() - left - sideInset, field.height() - 8)
                           .toRect());
}

void OutlinedTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FieldStyle style = AppTheme::darkThemeMode(this).field;
    const QRectF field = fieldRect();
    // The fill goes first so the border and the label lie on top of it.
    if (options_.fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*options_.fill);
        painter.drawRoundedRect(field, style.cornerRadius, style.cornerRadius);
    }
    paintOutlinedFrame(painter, field, style, borderColor(), options_.label,
                       TextRole{style.floatingLabelSize}.font(true), style.floatingLabelColor,
                       labelHeight());
    if (options_.leadingIcon) {
        options_.leadingIcon->paint(painter,
                                    QRectF(field.left() + sideInset,
                                           field.center().y() - iconSize / 2.0, iconSize, iconSize),
                                    borderColor());
    }
}

bool OutlinedTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // Returns the base result, so the edit still receives every event.
    return QWidget::eventFilter(watched, event);
}

void OutlinedTextField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

void OutlinedTextField::mousePressEvent(QMouseEvent*) {
    // A click on the frame, label or icon focuses the edit; clicks on the edit itself go to it
    // directly.
    edit_->setFocus(Qt::MouseFocusReason);
}

}  // namespace zenmark
