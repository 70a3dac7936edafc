#pragma once

#include <QWidget>

#include <functional>

namespace zenmark {

class Pressable;

// The top bar of the role, identity and login pages: the small apps picture 25 from the left
// edge (pressable) and an optional centred title.
class OnboardingTopBar : public QWidget {
    Q_OBJECT
  public:
    OnboardingTopBar(const QString& title, const QString& iconDescription,
                     std::function<void()> onIconPressed, QWidget* parent = nullptr);

    QString title() const { return title_; }
    Pressable* iconButton() const { return icon_; }
    QSize sizeHint() const override;

    static constexpr int barHeight = 56;
    static constexpr int iconLeft = 25;
    static constexpr int iconSize = 10;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString title_;
    Pressable* icon_;
};

}  // namespace zenmark
