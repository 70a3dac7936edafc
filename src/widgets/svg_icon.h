#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

namespace zenmark {

// An SVG picture from the resources, optionally tinted: every painted pixel takes the tint
// and keeps its own opacity. A picture that cannot be read shows an error glyph.
class SvgIcon : public QWidget {
    Q_OBJECT
  public:
    SvgIcon(const QString& path, QSize size, std::optional<QColor> tint = std::nullopt,
            QWidget* parent = nullptr);

    void setPath(const QString& path);
    void setTint(std::optional<QColor> tint);
    QSize sizeHint() const override { return size_; }

    // Renders the picture at `size` device pixels; a null image when it cannot be read.
    static QImage render(const QString& path, QSize size, std::optional<QColor> tint);
    // Renders into `box`, or paints the error glyph when the picture cannot be read.
    static void paint(QPainter& painter, const QRectF& box, const QString& path,
                      std::optional<QColor> tint);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString path_;
    QSize size_;
    std::optional<QColor> tint_;
};

}  // namespace zenmark
