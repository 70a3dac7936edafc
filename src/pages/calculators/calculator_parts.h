#pragma once

#include "config/theme/theme.h"
#include "widgets/shimmer.h"

#include <QLabel>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace zenmark {

// The pieces both calculators are built from.

// The shimmering bar that stands in for the drop-down until the semesters are known.
class LoadingBar : public ShimmerBox {
    Q_OBJECT
  public:
    explicit LoadingBar(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {AppTheme::windowWidth - 80, barHeight}; }

    static constexpr int barHeight = 45;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A text that wraps to at most `maxLines` lines and ends in an ellipsis when cut.
class ElidedText : public QWidget {
    Q_OBJECT
  public:
    ElidedText(const QString& text, QFont font, QColor color, int maxLines,
               QWidget* parent = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor color_;
    int maxLines_;
};

QLabel* makeLabel(const QString& text, const TextRole& role, bool bold, QRgb colour,
                  QWidget* parent = nullptr);

// A scroll area on the page's background, named for screen readers.
QScrollArea* plainScrollArea(const QString& accessibleName);

// A thin line between the list and the button.
QWidget* makeDivider();

// The page's text roles, for the window's width.
AppTextTheme calculatorText();

}  // namespace zenmark
