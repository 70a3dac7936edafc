#pragma once

#include "config/theme/fonts.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace zenmark {

// The app's palette, by the names every page uses.
namespace Palette {
inline constexpr QRgb background = 0xFF081118;
inline constexpr QRgb surface = 0xFF11232D;
inline constexpr QRgb surfaceRaised = 0xFF1B3041;
inline constexpr QRgb shimmerBase = 0xFF2C3E4A;
inline constexpr QRgb deepGreen = 0xFF022D24;
inline constexpr QRgb deepRed = 0xFF330C0B;
inline constexpr QRgb brandGreen = 0xFF23C062;
inline constexpr QRgb alertRed = 0xFFF15C6D;
inline constexpr QRgb accentAmber = 0xFFF8BD00;
inline constexpr QRgb infoBlue = 0xFF53BDEB;
inline constexpr QRgb accentPink = 0xFFE64072;
inline constexpr QRgb textPrimary = 0xFFE9EDEF;
inline constexpr QRgb textMuted = 0xFFAEBAC1;
inline constexpr QRgb neutralGrey = 0xFF808080;
inline constexpr QRgb materialGreen = 0xFF4CAF50;
inline constexpr QRgb materialRed = 0xFFF44336;
inline constexpr QRgb materialYellow = 0xFFFFEB3B;
inline constexpr QRgb white = 0xFFFFFFFF;
}  // namespace Palette

// The spacings the pages share, in logical pixels.
namespace Spacing {
inline constexpr int pageMargin = 20;   // from a page's (or a list's) edge to its content
inline constexpr int gap = 10;          // between the items of a column or a row
inline constexpr int wideGap = 20;      // between cards and sections
inline constexpr int barPaddingX = 16;  // around the text of a plain message bar
inline constexpr int barPaddingY = 14;
}  // namespace Spacing

// The corner radii of the app's boxes: the big cards of the introduction, the sign-in form's
// card, and the small tiles and rows (list rows, shimmer placeholders, search tiles).
namespace Radius {
inline constexpr double card = 30;
inline constexpr double formCard = 20;
inline constexpr double tile = 10;
}  // namespace Radius

inline QColor color(QRgb argb) {
    return QColor::fromRgba(argb);
}

// Outlined text fields: their borders, labels and cursor.
struct FieldStyle {
    QColor labelColor;
    QColor floatingLabelColor;
    double floatingLabelSize;  // logical pixels, bold
    double borderWidth;
    double cornerRadius;
    QColor enabledBorder;
    QColor focusedBorder;
    QColor disabledBorder;
    QColor cursorColor;
    QColor selectionBackground;
    QColor textColor;
};

// Drop-down fields and their open menus.
struct MenuStyle {
    QColor entryText;
    double entryTextSize;  // bold
    QColor background;
    QColor shadow;
    double elevation;
    double cornerRadius;
    double edgeWidth;
    QColor edgeColor;
};

struct ThemeData {
    AppTextTheme text;
    QPalette palette;
    FieldStyle field;
    MenuStyle menu;
    double cardRadius;
    double topBarTitleSize;  // not scaled
    QColor bottomBarBackground;
    QColor bottomBarSelected;
    QColor bottomBarUnselected;
    QColor progressColor;
    QColor progressTrack;
};

class AppTheme {
  public:
    // The complete theme for the window that holds `context` (its width scales the text).
    static ThemeData darkThemeMode(const QWidget* context);
    static ThemeData darkThemeMode(double windowWidth);

    // The window width the app is laid out for.
    static constexpr int windowWidth = 370;
    static constexpr int windowHeight = 760;

  private:
    static ThemeData buildTheme(double width);
};

}  // namespace zenmark
