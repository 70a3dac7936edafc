#pragma once

#include "config/theme/motion.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPropertyAnimation;

namespace zenmark {

class PageDots;
class Pressable;

// The eight introduction pages in a row that turns one page at a time, with the controls
// below: "Skip" (jump to the last page), the dots, and "Next" (slide over 500 ms); on the last
// page the left control jumps back to the first and the right one is "Done". The pages also
// turn with the Left/Right keys, a horizontal drag and a horizontal wheel.
class IntroCarousel : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString firstPageLabel;        // "Back" or "Start"
        std::function<void()> onDone;  // "Done" on the last page
    };

    explicit IntroCarousel(Options options, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    int pageCount() const { return int(pages_.size()); }
    bool isLastPage() const { return isLastPage_; }
    QWidget* page(int index) const { return pages_.at(size_t(index)); }
    bool isSliding() const;

    Pressable* leftControl() const { return left_; }
    Pressable* rightControl() const { return right_; }
    QString leftLabel() const;
    QString rightLabel() const;

    // Jumps at once, as "Skip" and the first-page control do.
    void jumpTo(int index);
    // Slides over 500 ms, easing in, as "Next" does.
    void slideTo(int index);

    static constexpr int slideMs = Motion::pageSlideMs;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void arrive(int index);
    void layoutStrip();
    void snapAfterDrag();
    void left();
    void right();

    Options options_;
    QWidget* viewport_;
    QWidget* strip_;
    std::vector<QWidget*> pages_;
    PageDots* dots_;
    Pressable* left_;
    Pressable* right_;
    QPropertyAnimation* slide_;
    int current_ = 0;
    bool isLastPage_ = false;
    bool dragging_ = false;
    bool dragMoved_ = false;
    QPoint dragStart_;
    int stripStartX_ = 0;
    int wheelAccumulated_ = 0;
};

}  // namespace zenmark
