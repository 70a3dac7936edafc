/*
 * Builds the app's single dark ThemeData: a QPalette filled from the Palette colours, text roles
 * scaled by window width, and fixed field, menu and bar styles. The widget overload takes the
 * width of the widget's window, or AppTheme::windowWidth (370) when the context is null. Both
 * overloads go through a one-entry cache keyed on that width, so unchanged widths reuse the last
 * build.
 */
#include "config/theme/theme.h"

#include <QWidget>

namespace zenmark {
namespace {

QPalette darkPalette() {
    QPalette p;
    // The same colours go into every group, so an inactive window looks the same as an active one.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, color(Palette::background));
        p.setColor(group, QPalette::WindowText, color(Palette::textPrimary));
        p.setColor(group, QPalette::Base, color(Palette::surface));
        p.setColor(group, QPalette::AlternateBase, color(Palette::surfaceRaised));
        p.setColor(group, QPalette::Text, color(Palette::textPrimary));
        p.setColor(group, QPalette::Button, color(Palette::surface));
        p.setColor(group, QPalette::ButtonText, color(Palette::textPrimary));
        p.setColor(group, QPalette::Highlight, color(Palette::alertRed));
        p.setColor(group, QPalette::HighlightedText, color(Palette::textPrimary));
        p.setColor(group, QPalette::ToolTipBase, color(Palette::surfaceRaised));
        p.setColor(group, QPalette::ToolTipText, color(Palette::textPrimary));
        p.setColor(group, QPalette::PlaceholderText, color(Palette::textMuted));
        p.setColor(group, QPalette::Link, color(Palette::infoBlue));
    }
    // These disabled overrides must come after the loop, or the loop would overwrite them with the
    // primary text colour.
    p.setColor(QPalette::Disabled, QPalette::Text, color(Palette::neutralGrey));
    p.setColor(QPalette::Disabled, QPalette::WindowText, color(Palette::neutralGrey));
    return p;
}

}  // namespace

ThemeData AppTheme::darkThemeMode(const QWidget* context) {
    // A null context falls back to the designed width of 370.
    const QWidget* window = context ? context->window() : nullptr;
    return darkThemeMode(window ? window->width() : double(windowWidth));
}

ThemeData AppTheme::darkThemeMode(double width) {
    // Painters ask for the theme on every frame; the window's width rarely changes.
    static double cachedWidth = -1;
    static ThemeData cached;
    if (width != cachedWidth) {
        cached = buildTheme(width);
        cachedWidth = width;
    }
    return cached;
}

ThemeData AppTheme::buildTheme(double width) {
    ThemeData t;
    t.text = getAppTextTheme(width);
    t.palette = darkPalette();
    // The values are positional, in FieldStyle's declared order: label colour, floating label
    // colour, floating label size 18, border width 2, corner radius 20, then the enabled, focused
    // and disabled borders, the cursor, the selection background and the text colour.
    t.field = FieldStyle{color(Palette::infoBlue),
                         color(Palette::brandGreen),
                         18,
                         2,
                         20,
                         color(Palette::brandGreen),
                         color(Palette::accentAmber),
                         color(Palette::alertRed),
                         color(Palette::accentAmber),
                         color(Palette::alertRed),
                         color(Palette::textPrimary)};
    // The values are positional in MenuStyle's order: entry text, entry size 16, background,
    // shadow, elevation 8, corner radius 10, edge width 2 and edge colour.
    t.menu = MenuStyle{color(Palette::textPrimary),
                       16,
                       color(Palette::deepGreen),
                       color(Palette::brandGreen),
                       8,
                       10,
                       2,
                       color(Palette::brandGreen)};
    t.cardRadius = Radius::card;
    // Fixed at 28 whatever the width, unlike the text roles.
    t.topBarTitleSize = 28;
    t.bottomBarBackground = color(Palette::surfaceRaised);
    t.bottomBarSelected = color(Palette::brandGreen);
    t.bottomBarUnselected = color(Palette::textMuted);
    t.progressColor = color(Palette::brandGreen);
    t.progressTrack = color(Palette::deepGreen);
    return t;
}

}  // namespace zenmark
