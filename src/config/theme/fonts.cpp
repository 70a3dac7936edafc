#include "config/theme/fonts.h"

#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace zenmark {
namespace {

constexpr double widestBandEnd = 990;

// The family name inside the embedded typeface files. Fonts are named with it before the
// files are registered (after the first frame); Qt picks a font's face only when text is
// laid out, and registering a font clears Qt's font cache, so those fonts get the typeface.
constexpr auto embeddedTextFamily = "Rounded Mplus 1c";

bool& textFontsFailed() {
    static bool failed = false;
    return failed;
}

QString& loadedFamily() {
    static QString family;
    return family;
}

QString& loadedIconFamily() {
    static QString family;
    return family;
}

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QString registerFont(const QString& resource) {
    const int id = QFontDatabase::addApplicationFont(resource);
    if (id < 0) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace

QFont TextRole::font(bool bold) const {
    QFont font(appFontFamily());
    // Sizes are logical pixels; QFont takes fractional sizes only in points.
    font.setPointSizeF(size * 72.0 / logicalDpi());
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

double textScaleFactor(double width) {
    const double w = std::max(width, 1.0);
    if (w >= widestBandEnd) return widestBandEnd / 400;
    if (w >= 580) return w / 400;
    if (w >= 410) return w / 375;
    if (w >= 370) return w / 380;
    if (w >= 360) return w / 390;
    return w / 400;
}

AppTextTheme getAppTextTheme(double width) {
    const double f = textScaleFactor(width);
    return AppTextTheme{{28 * f}, {24 * f}, {20 * f}, {16 * f}, {14 * f},
                        {11 * f}, {10 * f}, {9 * f},  {8 * f},  {7 * f}};
}

QString appFontFamily() {
    if (!loadedFamily().isEmpty()) return loadedFamily();
    return textFontsFailed() ? QStringLiteral("sans-serif")
                             : QString::fromLatin1(embeddedTextFamily);
}

QString platformIconFontFamily() {
    return loadedIconFamily().isEmpty() ? QStringLiteral("Material Icons") : loadedIconFamily();
}

namespace {

void loadTextFonts() {
    if (!loadedFamily().isEmpty() || textFontsFailed()) return;
    const QString regular = registerFont(":/assets/fonts/MPLUSRounded1c-Regular.ttf");
    // The bold file carries the same family name, so it becomes that family's real bold.
    registerFont(":/assets/fonts/MPLUSRounded1c-Bold.ttf");
    if (regular.isEmpty()) {
        textFontsFailed() = true;
        qWarning().noquote() << "Could not load the MPLUSRounded1c typeface; using a sans font";
    } else {
        loadedFamily() = regular;
    }
}

void loadIconFont() {
    if (!loadedIconFamily().isEmpty()) return;
    const QString icons = registerFont(":/assets/fonts/MaterialIcons-Regular.ttf");
    if (icons.isEmpty()) {
        qWarning().noquote() << "Could not load the Material Icons font; icons show as text";
    } else {
        loadedIconFamily() = icons;
    }
}

}  // namespace

void loadAppFonts() {
    loadTextFonts();
    loadIconFont();
}

}  // namespace zenmark
