/*
 * Builds the shared grade field: a frameless QLineEdit fills the widget, and the widget paints the
 * rounded border around it, coloured by focus and error state. Enter and every loss of focus go
 * through validateAndSubmit, which asks the subclass's acceptText and opens one alert when a
 * non-empty text is refused. The showingError_ flag blocks further checks until the alert's "OK"
 * clears the field and gives the focus back. Any change that leaves the text empty calls
 * onCleared_.
 */
#include "widgets/inputs/number_input_field.h"

#include "config/theme/theme.h"
#include "widgets/inputs/alert_dialog.h"
#include "widgets/themed_line_edit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace zenmark {

NumberInputField::NumberInputField(NumberInputLook look, QWidget* parent)
    : QWidget(parent), look_(std::move(look)) {
    setFixedSize(look_.size);
    auto* edit = new ThemedLineEdit(this);
    edit->setCursorColor(color(Palette::brandGreen));
    edit_ = edit;
    edit_->setFrame(false);
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setMaxLength(look_.maxLength);
    edit_->setPlaceholderText(look_.hint);
    edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont font(appFontFamily());
    font.setPixelSize(qRound(look_.fontSize));
    font.setBold(true);
    edit_->setFont(font);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, color(Palette::textPrimary));
    palette.setColor(QPalette::PlaceholderText, color(Palette::neutralGrey));
    palette.setColor(QPalette::Highlight, color(Palette::brandGreen));
    edit_->setPalette(palette);
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; "
                       "color: %1; selection-background-color: %2; }")
            .arg(color(Palette::textPrimary).name(), color(Palette::brandGreen).name()));
    // The edit is inset 3 px at each side and 1 px at top and bottom so the painted border stays
    // visible around it; the fixed size is set above, so rect() already holds its final size here.
    edit_->setGeometry(rect().adjusted(3, 1, -3, -1));
    // The edit's own focus events reach onFocusChange through eventFilter, and the focus proxy
    // sends focus given to the field on to the edit.
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::returnPressed, this, [this] { validateAndSubmit(edit_->text()); });
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // textChanged also fires for changes made in code, so user deletion, setText("") and the
        // alert's clear() all call onCleared_.
        if (text.isEmpty() && onCleared_) onCleared_();
    });
}

QString NumberInputField::text() const {
    return edit_->text();
}

void NumberInputField::setText(const QString& text) {
    edit_->setText(text);
}

QColor NumberInputField::borderColor() const {
    if (!isEnabled() || showingError_) return color(Palette::alertRed);
    return color(edit_->hasFocus() ? Palette::accentAmber : Palette::brandGreen);
}

void NumberInputField::validateAndSubmit(const QString& text) {
    // While the alert is open its own focus change must not check the same entry again.
    if (showingError_) return;
    if (acceptText(text)) return;
    // A refused empty text opens nothing, so leaving a blank field is silent.
    if (!text.isEmpty()) showErrorDialog();
}

void NumberInputField::showErrorDialog() {
    showingError_ = true;
    update();
    auto* alert = new AlertDialog("Invalid Input", color(Palette::alertRed), look_.invalidMessage,
                                  {{"OK", color(Palette::brandGreen)}});
    // The field may be destroyed while the alert is open; the QPointer then turns the callback
    // into a no-op.
    QPointer<NumberInputField> self(this);
    openAlertDialog(this, alert, [self] {
        if (!self) return;
        // The field is cleared while showingError_ is still true, and the focus returns only after
        // the flag is reset; focus arriving in the edit runs onFocusChange(true), which checks
        // nothing.
        self->edit_->clear();
        self->showingError_ = false;
        self->update();
        self->edit_->setFocus(Qt::OtherFocusReason);
    });
}

void NumberInputField::onFocusChange(bool focused) {
    update();
    // The focus also goes when the field's page is leaving (Esc, Back) and hides it: a page
    // that is going shows no alert, which would only open over the page below.
    if (!focused && isVisible()) validateAndSubmit(edit_->text());
}

bool NumberInputField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn) onFocusChange(true);
        if (event->type() == QEvent::FocusOut) onFocusChange(false);
    }
    // The base result is returned, so the edit still receives its focus events; the filter only
    // observes them.
    return QWidget::eventFilter(watched, event);
}

void NumberInputField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so insetting the rectangle by half the pen width keeps the
    // whole stroke inside the widget; a width of 2 insets it by 1 px.
    const double half = look_.borderWidth / 2;
    painter.setPen(QPen(borderColor(), look_.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 4, 4);
}

}  // namespace zenmark
