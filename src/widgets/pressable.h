#pragma once

#include <QWidget>

#include <functional>

namespace zenmark {

// The one base for everything pressable: hover, press, disabled state, keyboard activation
// and the click. Concrete buttons only paint.
class Pressable : public QWidget {
    Q_OBJECT
  public:
    explicit Pressable(QWidget* parent = nullptr);

    // What a screen reader is told the control is. A page tab is "on" while its page shows,
    // a check box while it is ticked.
    enum class AccessibleKind { Button, PageTab, CheckBox };

    void setOnPressed(std::function<void()> action) { onPressed_ = std::move(action); }
    void setAccessibleKind(AccessibleKind kind, std::function<bool()> isOn = {});
    AccessibleKind accessibleKind() const { return kind_; }
    bool isOn() const { return isOn_ && isOn_(); }
    // Tells screen readers that isOn() may have changed.
    void announceState();
    bool isHovered() const { return hovered_; }
    bool isDown() const { return down_; }
    // Runs the press action as a click would.
    void click();

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::function<void()> onPressed_;
    AccessibleKind kind_ = AccessibleKind::Button;
    std::function<bool()> isOn_;
    bool hovered_ = false;
    bool down_ = false;
};

}  // namespace zenmark
