#include "widgets/tables/table_search_field.h"

#include "config/theme/theme.h"
#include "widgets/platform_icon.h"
#include "widgets/svg_icon.h"
#include "widgets/themed_line_edit.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace zenmark {

namespace {
constexpr int iconSide = 22;
constexpr int sidePadding = 14;
constexpr int iconGap = 10;
}  // namespace

TableSearchField::TableSearchField(const QString& hint, const QString& trailingIcon,
                                   QColor cursorColor, QWidget* parent)
    : QWidget(parent),
      edit_(new ThemedLineEdit(this)),
      trailingIcon_(trailingIcon),
      cursorColor_(cursorColor) {
    edit_->setPlaceholderText(hint);
    edit_->setAccessibleName(hint);
    edit_->setFrame(false);
    edit_->setClearButtonEnabled(false);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, color(Palette::white));
    palette.setColor(QPalette::PlaceholderText, color(Palette::textMuted));
    palette.setColor(QPalette::Highlight, cursorColor_);
    edit_->setPalette(palette);
    edit_->setCursorColor(cursorColor_);
    // A style sheet on any page around the table replaces the palette's Base with a white
    // panel; the field's own sheet keeps it see-through on every page.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; "
                                        "color: %1; }")
                             .arg(color(Palette::white).name()));
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusProxy(edit_);
    applyFonts();
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        applyFonts();
        emit textChanged(text);
    });
}

void TableSearchField::applyFonts() {
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    // The typed text is body10; the hint shows in body11 while the field is empty.
    edit_->setFont(edit_->text().isEmpty() ? text.body11.font() : text.body10.font());
}

void TableSearchField::resizeEvent(QResizeEvent*) {
    const int left = sidePadding + iconSide + iconGap;
    const int right = sidePadding + (trailingIcon_.isEmpty() ? 0 : iconSide + iconGap);
    edit_->setGeometry(left, 0, std::max(0, width() - left - right), height());
}

void TableSearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(Palette::surfaceRaised));
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const double top = (height() - iconSide) / 2.0;
    PlatformIcon::paint(painter, QRectF(sidePadding, top, iconSide, iconSide), PlatformIcon::search,
                        color(Palette::textMuted));
    if (!trailingIcon_.isEmpty()) {
        SvgIcon::paint(painter, QRectF(width() - sidePadding - iconSide, top, iconSide, iconSide),
                       trailingIcon_, std::nullopt);
    }
}

}  // namespace zenmark
