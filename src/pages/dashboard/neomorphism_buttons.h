#pragma once

#include "widgets/platform_icon.h"
#include "widgets/pressable.h"

#include <functional>
#include <optional>

namespace zenmark {

// A feature tile's round button: a softly lit circle with the icon in its middle.
class NeomorphismButtons : public Pressable {
    Q_OBJECT
  public:
    // An SVG picture in its own colours.
    NeomorphismButtons(const QString& svgPath, int iconSize, std::function<void()> action,
                       QWidget* parent = nullptr);
    // A platform glyph in a colour.
    NeomorphismButtons(PlatformIcon::Glyph glyph, QColor glyphColor, int iconSize,
                       std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString svgPath_;
    std::optional<PlatformIcon::Glyph> glyph_;
    QColor glyphColor_;
    int iconSize_;
};

}  // namespace zenmark
