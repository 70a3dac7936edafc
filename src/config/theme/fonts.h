#pragma once

#include <QFont>
#include <QString>

namespace zenmark {

// One text role: the app's typeface at a size that scales with the window width.
// Pages make a role bold or recolour it; nothing else about a role changes.
struct TextRole {
    double size = 0;
    // Line height as a multiple of the size, for painters that lay out lines themselves.
    static constexpr double lineHeight = 1.4;

    QFont font(bool bold = false) const;
    double lineSpacing() const { return size * lineHeight; }
};

struct AppTextTheme {
    TextRole display28;
    TextRole display24;
    TextRole display20;
    TextRole headline16;
    TextRole headline14;
    TextRole body11;
    TextRole body10;
    TextRole body9;
    TextRole label8;
    TextRole label7;
};

// The factor that text sizes are multiplied by at a window width (logical pixels).
// Bands are tested from the widest down; each lower bound is inclusive. From 990 on the
// factor stays at the value the widest band reaches (990 / 400), so text stops growing on
// very wide windows; widths below 1 count as 1 so that sizes stay positive.
double textScaleFactor(double width);

AppTextTheme getAppTextTheme(double width);

// The family name that text roles use: the embedded M PLUS Rounded 1c, or a sans fallback
// when it could not be loaded.
QString appFontFamily();
QString platformIconFontFamily();

// Registers the embedded fonts with Qt. Call after QGuiApplication exists; later calls do
// nothing. Prints a console line and falls back to a sans family when the typeface cannot be
// loaded. The first call fills Qt's font database from the system, which takes milliseconds:
// the app makes it after its first frame, which shows no text.
void loadAppFonts();

}  // namespace zenmark
