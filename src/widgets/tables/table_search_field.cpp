#include "widgets/tables/table_search_field.h"

#include "config/theme/theme.h"
#include "widgets/platform_icon.h"
#include "widgets/svg_icon.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace zenmark {

TableSearchField::Look TableSearchField::tableLook(QColor cursorColor) {
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    Look look;
    // The typed text is body10; the hint shows in body11 while the field is empty.
    look.typedFont = text.body10.font();
    look.hintFont = text.body11.font();
    look.hintInTextColor = true;
    look.selectionColor = cursorColor;
    return look;
}

TableSearchField::TableSearchField(const QString& hint, const QString& trailingIcon,
                                   QColor cursorColor, QWidget* parent)
    : TableSearchField(hint, trailingIcon, tableLook(cursorColor), parent) {}

TableSearchField::TableSearchField(const QString& hint, const QString& trailingIcon,
                                   const Look& look, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), trailingIcon_(trailingIcon), look_(look) {
    edit_->setPlaceholderText(hint);
    edit_->setAccessibleName(hint);
    edit_->setFrame(false);
    edit_->setClearButtonEnabled(false);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, look_.textColor);
    palette.setColor(QPalette::PlaceholderText, color(Palette::textMuted));
    if (look_.selectionColor.isValid()) palette.setColor(QPalette::Highlight, look_.selectionColor);
    edit_->setPalette(palette);
    // A style sheet on any page around the table replaces the palette's Base with a white
    // panel; the field's own sheet keeps it see-through on every page. A colour in the sheet
    // tints the hint too, so it is there only when the hint takes the text's colour.
    const QString textColor = look_.hintInTextColor
                                  ? QStringLiteral(" color: %1;").arg(look_.textColor.name())
                                  : QString();
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none;%1 }").arg(textColor));
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    applyFonts();
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        applyFonts();
        emit textChanged(text);
    });
}

void TableSearchField::applyFonts() {
    edit_->setFont(edit_->text().isEmpty() ? look_.hintFont : look_.typedFont);
}

bool TableSearchField::eventFilter(QObject* watched, QEvent* event) {
    // The outline follows the text's focus.
    if (watched == edit_ && look_.focusOutline.isValid() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void TableSearchField::resizeEvent(QResizeEvent*) {
    const int left = look_.sidePadding + look_.iconSide + look_.iconGap;
    const int right = trailingIcon_.isEmpty()
                          ? look_.sidePadding
                          : look_.trailingInset + look_.trailingSide + look_.trailingGap;
    const int editHeight =
        look_.editFillsHeight ? height() : std::min(height(), edit_->sizeHint().height());
    edit_->setGeometry(left, (height() - editHeight) / 2, std::max(0, width() - left - right),
                       editHeight);
}

void TableSearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = height() / 2.0;
    painter.setBrush(color(Palette::surfaceRaised));
    if (look_.focusOutline.isValid()) {
        // Inset by half the outline's width, so that the outline's pixels stay inside.
        painter.setPen(edit_->hasFocus() ? QPen(look_.focusOutline, 1) : QPen(Qt::NoPen));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    // Whole pixels, as a layout would place the icons.
    const int iconTop = (height() - look_.iconSide) / 2;
    PlatformIcon::paint(painter, QRectF(look_.sidePadding, iconTop, look_.iconSide, look_.iconSide),
                        PlatformIcon::search, color(Palette::textMuted));
    if (!trailingIcon_.isEmpty()) {
        const int side = look_.trailingSide;
        SvgIcon::paint(
            painter,
            QRectF(width() - look_.trailingInset - side, (height() - side) / 2, side, side),
            trailingIcon_, std::nullopt);
    }
}

}  // namespace zenmark
