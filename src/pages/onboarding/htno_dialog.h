#pragma once

#include "widgets/dialog_box.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace zenmark {

class Pressable;

// The dialogs of the correction page: a title whose closing "?" is red, the rejected number's
// chip, a text with one emphasised part, and one action at each end of the foot. Opened as a
// modal layer of the window.
class HtnoDialog : public DialogBox {
    Q_OBJECT
  public:
    struct Action {
        QString label;
        QRgb colour;
        std::function<void()> onPressed;  // runs after the dialog has closed
    };
    struct Content {
        QString title;  // before the red "?"
        QString htno;
        QString textHtml;  // already marked up
        Action left;
        Action right;
    };

    explicit HtnoDialog(Content content, QWidget* parent = nullptr);

    Pressable* leftAction() const { return left_; }
    Pressable* rightAction() const { return right_; }
    QString plainText() const { return plainText_; }

    // Opens the dialog over the window that holds `from`; null when there is no window.
    static HtnoDialog* open(const QWidget* from, Content content);

  private:
    Pressable* left_;
    Pressable* right_;
    QString plainText_;
};

// The rejected number in a rounded `deepRed` chip with the "unverified" picture.
class HtnoChip : public QWidget {
    Q_OBJECT
  public:
    HtnoChip(const QString& htno, bool compact, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zenmark
