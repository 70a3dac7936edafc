#pragma once

#include <QWidget>

class QLabel;

namespace zenmark {

class TypedText;

// The top bar of the introduction pages: the bolt drawn tiny (10 × 10) as a leading mark 25
// from the left edge, and the page title centred.
class IntroPageBar : public QWidget {
    Q_OBJECT
  public:
    explicit IntroPageBar(const QString& title, QWidget* parent = nullptr);
    QString title() const { return title_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

// Building blocks the eight pages share.
namespace intro {
// Lays out an introduction page: the top bar with `title`, then `body`. The page is named
// after its class for tests and screen readers.
void buildWithBar(QWidget* page, const QString& title, QWidget* body);
// A typed text in role display20, `textPrimary`.
TypedText* typed(const QString& text, Qt::Alignment alignment);
// A label of rich text (already marked up) in a text role, wrapping.
QLabel* richText(const QString& html, double pixelSize, Qt::Alignment alignment);
// An SVG picture of the given height, its width from the picture's own proportions.
QWidget* pictureOfHeight(const QString& path, int height, int maxWidth = 330);
// A vertically scrollable holder with a transparent background; it takes the focus so that
// the keyboard can scroll it, and `name` is what a screen reader says for it.
QWidget* scrollable(QWidget* content, const QString& name);
// `text` in a colour, escaped for rich text.
QString coloured(const QString& text, QRgb colour, bool bold = false);
}  // namespace intro

}  // namespace zenmark
