#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

namespace zenmark {

class TabStrip;

// Turns a page's tabs by a sideways gesture on the page: a drag of the left button, or a
// horizontal wheel (a touchpad's sideways scroll, a tilting wheel). It watches the page, so
// it sees only what the page's own controls leave: a drag that starts on a button or a table
// and a sideways scroll of a wide table stay theirs. The tabs stop at both ends.
class TabSwipe : public QObject {
    Q_OBJECT
  public:
    TabSwipe(QWidget* page, TabStrip* tabs);

    // How far a drag goes sideways before it turns a tab, in logical pixels.
    static constexpr int dragDistance = 60;
    // One notch of a wheel; a touchpad's small steps add up to it.
    static constexpr int wheelStep = 120;
    // A gesture turns one tab: wheel steps that follow within this time are part of it.
    static constexpr int gesturePauseMs = 350;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void turn(int step);

    TabStrip* tabs_;
    bool dragging_ = false;
    QPoint dragStart_;
    int wheelTotal_ = 0;
    bool wheelTurned_ = false;
    QElapsedTimer lastWheel_;
};

}  // namespace zenmark
