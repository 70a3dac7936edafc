#pragma once

#include "config/theme/theme.h"

#include <QWidget>

namespace zenmark {

// The four message kinds and their fixed colour pairs.
enum class MessageKind { Success, Warning, Error, Information };

struct MessageColors {
    QColor color;
    QColor bubbleColor;
};

MessageColors messageColors(MessageKind kind);

// The content of a message bar: a rounded coloured box with a title and a message of at
// most two lines, and the bubble picture over its lower left corner.
class CustomSnackBar : public QWidget {
    Q_OBJECT
  public:
    CustomSnackBar(const AppTextTheme& textTheme, QColor color, QColor bubbleColor,
                   const QString& title, const QString& message, QWidget* parent = nullptr);
    CustomSnackBar(MessageKind kind, const QString& title, const QString& message,
                   QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString message() const { return message_; }
    QColor color() const { return color_; }
    // The message as drawn at the current width: at most two lines.
    QStringList messageLines() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return boxHeight; }

    static constexpr int boxHeight = 110;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF textRect() const;

    AppTextTheme textTheme_;
    QColor color_;
    QColor bubbleColor_;
    QString title_;
    QString message_;
};

// Shows a message of one kind in the window's message bar queue for `durationMs`.
void showMessage(const QWidget* from, MessageKind kind, const QString& title,
                 const QString& message, int durationMs = 3000);

}  // namespace zenmark
