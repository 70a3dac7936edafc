#pragma once

#include <QWidget>

namespace zenmark {

// The title bar of the profile and results pages: no back control, the bolt animation at
// the left and the title centred, on `surface`.
class MainPageTitle : public QWidget {
    Q_OBJECT
  public:
    explicit MainPageTitle(const QString& title, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {370, barHeight}; }

    static constexpr int barHeight = 56;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* bolt_;
    QWidget* title_;
};

}  // namespace zenmark
