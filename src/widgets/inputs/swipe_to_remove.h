#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace zenmark {

// A list row that can be asked to go: dragged from right to left past a third of its width
// (a red strip with a bin shows behind it), or on a desktop by the Delete key while the row has
// focus, or by "Remove" in its context menu. Each only asks (`onRemoveAsked`); the owner
// confirms and either removes the row or calls springBack().
class SwipeToRemove : public QWidget {
    Q_OBJECT
  public:
    SwipeToRemove(QWidget* content, std::function<void()> onRemoveAsked, QWidget* parent = nullptr);

    // A row that is the last of its list cannot be removed.
    void setRemovable(bool removable);
    bool isRemovable() const { return removable_; }
    double offset() const { return offset_; }
    void springBack();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double threshold = 1.0 / 3.0;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void setOffset(double offset);
    void askToRemove();

    QWidget* content_;
    std::function<void()> onRemoveAsked_;
    bool removable_ = true;
    bool dragging_ = false;
    double pressX_ = 0;
    double offset_ = 0;
    QVariantAnimation* spring_;
};

}  // namespace zenmark
