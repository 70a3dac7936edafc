#pragma once

#include "widgets/platform_icon.h"
#include "widgets/pressable.h"

#include <QColor>

namespace zenmark {

// The round icon button: a disc of tint under the icon while hovered or focused, a stronger
// one while pressed, and the app's amber ring while it holds the keyboard focus. Disabled, it
// shows no tint and dims a glyph. It paints a glyph or an SVG picture; a button with another
// icon overrides paintIcon(). `side` is its preferred size; callers that need it fixed fix it.
class RoundIconButton : public Pressable {
    Q_OBJECT
  public:
    struct Look {
        // The hover tint; a press doubles its alpha.
        QColor tint = QColor(255, 255, 255, 25);
        // The disc's distance from the widget's edge.
        double discInset = 0;
        // The icon's distance from the widget's edge.
        double iconInset = 4;
    };

    explicit RoundIconButton(int side, const Look& look, QWidget* parent = nullptr);
    RoundIconButton(PlatformIcon::Glyph glyph, QColor glyphColor, int side, const Look& look,
                    QWidget* parent = nullptr);
    RoundIconButton(const QString& svgPath, int side, const Look& look, QWidget* parent = nullptr);

    void setGlyphColor(QColor color);
    QColor tintShown() const;
    QSize sizeHint() const override { return {side_, side_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void paintIcon(QPainter& painter, const QRectF& box) const;

  private:
    int side_;
    Look look_;
    PlatformIcon::Glyph glyph_ = 0;
    QColor glyphColor_;
    QString svgPath_;
};

}  // namespace zenmark
