/*
 * Declares the icon widget and its glyph constants, code points that paint() draws as a single
 * character in the icon font. The widget asks for a square of its size argument, 24 px unless
 * given, while the glyph fills whatever box the layout gives it.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace zenmark {

// A glyph of the platform's icon set (the embedded Material Icons font), by code point.
class PlatformIcon : public QWidget {
    Q_OBJECT
  public:
    using Glyph = char16_t;
    // Each value is turned into one QChar, so a code point must fit in 16 bits.
    static constexpr Glyph search = 0xe8b6;
    static constexpr Glyph arrowBack = 0xe5c4;
    static constexpr Glyph arrowDropDown = 0xe5c5;
    static constexpr Glyph arrowDropUp = 0xe5c7;
    static constexpr Glyph close = 0xe5cd;
    static constexpr Glyph check = 0xe5ca;
    static constexpr Glyph menu = 0xe5d2;
    static constexpr Glyph info = 0xe88e;
    static constexpr Glyph person = 0xe7fd;
    static constexpr Glyph share = 0xe80d;
    static constexpr Glyph settings = 0xe8b8;
    static constexpr Glyph logout = 0xe9ba;
    static constexpr Glyph filterList = 0xe152;
    static constexpr Glyph refresh = 0xe5d5;
    static constexpr Glyph visibility = 0xe8f4;
    static constexpr Glyph visibilityOff = 0xe8f5;
    static constexpr Glyph errorGlyph = 0xe000;
    static constexpr Glyph brokenImage = 0xe3ad;
    static constexpr Glyph email = 0xe0be;
    static constexpr Glyph lock = 0xe897;
    static constexpr Glyph send = 0xe163;

    explicit PlatformIcon(Glyph glyph, QColor color, int size = 24, QWidget* parent = nullptr);

    void setGlyph(Glyph glyph);
    void setColor(QColor color);
    // Only a hint: paintEvent fills rect(), so a layout that stretches the widget enlarges the
    // glyph.
    QSize sizeHint() const override { return {size_, size_}; }

    // Paints a glyph centred in `box`, sized to the box's smaller side.
    static void paint(QPainter& painter, const QRectF& box, Glyph glyph, QColor color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Glyph glyph_;
    QColor color_;
    int size_;
};

}  // namespace zenmark
