/*
 * Draws a page's top bar: a 48-px round back button 4 px from the left, and the title centred
 * between 56-px margins, cut with an ellipsis when it is too long. A Look picks the background,
 * the title's weight and size, and the back glyph with its size; themeLook is the default and
 * surfaceLook the alternative. Pressing Back runs the caller's action, or else the back action of
 * the nearest enclosing Page.
 */
#include "widgets/title_bar.h"

#include "app/navigator.h"
#include "app/page.h"
#include "config/theme/theme.h"
#include "widgets/platform_icon.h"
#include "widgets/round_icon_button.h"

#include <QPainter>

namespace zenmark {
namespace {

constexpr PlatformIcon::Glyph navigateBefore = 0xe408;
constexpr int backSide = 48;

TitleBar::Look themeLook() {
    // The fields in order are background, bold title, glyph, icon size 24, and a title size of 0,
    // which means the theme's top bar size.
    return {Palette::background, false, PlatformIcon::arrowBack, 24, 0};
}

}  // namespace

TitleBar::Look TitleBar::surfaceLook() {
    return {Palette::surface, true, navigateBefore, 35,
            AppTheme::darkThemeMode(AppTheme::windowWidth).text.display24.size};
}

TitleBar::TitleBar(const QString& title, std::function<void()> onBack, QWidget* parent)
    : TitleBar(title, themeLook(), std::move(onBack), parent) {}

TitleBar::TitleBar(const QString& title, const Look& look, std::function<void()> onBack,
                   QWidget* parent)
    : QWidget(parent),
      title_(title),
      look_(look),
      titleSize_(look.titleSize > 0
                     ? look.titleSize
                     : AppTheme::darkThemeMode(AppTheme::windowWidth).topBarTitleSize) {
    // Centres the glyph in the button: (48 - 24) / 2 = 12 for the theme look, and (48 - 35) / 2 =
    // 6.5 for the surface look.
    const double iconInset = (backSide - look_.backIconSize) / 2;
    back_ = new RoundIconButton(look_.backGlyph, color(Palette::textPrimary), backSide,
                                {QColor(255, 255, 255, 20), 4, iconInset}, this);
    back_->setObjectName("back");
    // A click on Back leaves the focus where it is: taking it would make a field check its
    // entry (and open an alert) just before the page goes.
    back_->setFocusPolicy(Qt::TabFocus);
    back_->setToolTip(tr("Back"));
    back_->setAccessibleName(tr("Back"));
    back_->setOnPressed([this, onBack = std::move(onBack)] {
        if (onBack) return onBack();
        // Without an action of its own, the back control is the page's back action.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            // The nearest Page up the parent chain handles Back; with no Page above, the press
            // does nothing.
            if (auto* page = qobject_cast<Page*>(w)) return page->handleBack();
        }
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TitleBar::setTitle(const QString& title) {
    title_ = title;
    update();
}

void TitleBar::setTitleSize(double size) {
    titleSize_ = size;
    update();
}

QFont TitleBar::titleFont() const {
    return TextRole{titleSize_}.font(look_.boldTitle);
}

QSize TitleBar::sizeHint() const {
    return QSize(AppTheme::windowWidth, barHeight);
}

void TitleBar::resizeEvent(QResizeEvent*) {
    back_->setGeometry(4, (height() - backSide) / 2, backSide, backSide);
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(look_.background));
    painter.setPen(color(Palette::textPrimary));
    painter.setFont(titleFont());
    // The 56-px margins clear the back button's right edge at 52 px and are the same on both
    // sides, so the title stays centred on the bar.
    const QRect textBox = rect().adjusted(56, 0, -56, 0);
    painter.drawText(textBox, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(title_, Qt::ElideRight, textBox.width()));
}

}  // namespace zenmark
