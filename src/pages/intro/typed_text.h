#pragma once

#include <QTimer>
#include <QWidget>

namespace zenmark {

// A text written out letter by letter, one letter every 40 ms, once, and then left standing.
// It reserves the height of the whole text from the start, so nothing below it moves while it
// types. Typing starts with start() (the carousel calls it when the page first shows).
class TypedText : public QWidget {
    Q_OBJECT
  public:
    TypedText(const QString& text, Qt::Alignment alignment, QWidget* parent = nullptr);

    QString fullText() const { return text_; }
    QString shownText() const { return text_.left(shown_); }
    bool isStarted() const { return started_; }
    void start();
    void finish();  // shows the whole text at once

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int letterMs = 40;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int flags() const;

    QString text_;
    Qt::Alignment alignment_;
    int shown_ = 0;
    bool started_ = false;
    QTimer timer_;
};

}  // namespace zenmark
