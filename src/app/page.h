#pragma once

#include <QWidget>

namespace zenmark {

class Navigator;

// A screen on the navigation stack. A page decides what the back action (Esc, the mouse's
// back button, a title bar's back control) does; by default it closes itself, or the window
// when it is the only page.
class Page : public QWidget {
    Q_OBJECT
  public:
    explicit Page(QWidget* parent = nullptr);

    virtual void handleBack();

    // The page's own name, for logs and placeholders.
    virtual QString pageName() const;

  protected:
    // Runs once, when the page is shown for the first time: pages start their fetch here.
    virtual void firstShown() {}

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    Navigator* navigator() const;

  private:
    bool shownOnce_ = false;
};

}  // namespace zenmark
