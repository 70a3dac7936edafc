#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <deque>

class QTimer;
class QVariantAnimation;

namespace zenmark {

// A message bar to show: its content (owned by the host once given) and how long it stays.
struct MessageBar {
    QWidget* content = nullptr;
    int durationMs = 4000;
    QColor background = Qt::transparent;
    // What the bar says, to tell a repeat from a new message; a plain label's text when empty.
    QString text = {};
};

// Shows one message bar at a time at the bottom of the window; bars asked for while one is
// showing wait in order and follow it, each for its own duration. A bar saying what the
// showing (or a waiting) bar says takes its place instead of queueing behind it. A press on
// the showing bar dismisses it; it takes no presses outside its own box. Callers never wait.
class MessageBarHost : public QWidget {
    Q_OBJECT
  public:
    explicit MessageBarHost(QWidget* window);

    void enqueue(MessageBar bar);
    // Removes the showing bar and everything queued.
    void clear();

    QWidget* currentContent() const { return current_.content; }
    int queuedCount() const { return static_cast<int>(queue_.size()); }

    static MessageBarHost* of(const QWidget* widget);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool replaceRepeat(MessageBar& bar);
    void showNext();
    void finishCurrent();
    void place();

    std::deque<MessageBar> queue_;
    MessageBar current_;
    QTimer* timer_;
    QVariantAnimation* slide_;
};

}  // namespace zenmark
