/*
 * Base for pages: it paints the theme's background itself, runs firstShown on the first show only,
 * and by default takes back as a pop, or as closing the window when it is the only page.
 */
#include "app/page.h"

#include "app/navigator.h"
#include "config/theme/theme.h"

#include <QPainter>

namespace zenmark {

Page::Page(QWidget* parent) : QWidget(parent) {
    // The background comes from paintEvent instead of the style or auto-fill.
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
}

void Page::handleBack() {
    Navigator* nav = navigator();
    if (!nav) return;
    // The only page never leaves the window empty: back from it ends the application.
    if (nav->depth() <= 1) {
        if (QWidget* top = window()) top->close();
        return;
    }
    nav->pop();
}

QString Page::pageName() const {
    // Only the part after the last "::" is kept: zenmark::UserRole gives UserRole.
    return QString::fromLatin1(metaObject()->className()).section("::", -1);
}

void Page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    firstShown();
}

void Page::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(Palette::background));
}

Navigator* Page::navigator() const {
    return Navigator::of(this);
}

}  // namespace zenmark
