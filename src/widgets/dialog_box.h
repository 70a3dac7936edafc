#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

namespace zenmark {

// One button of a dialog: its text, colour and what it does after the dialog has closed.
struct DialogAction {
    QString label;
    QColor color;
    std::function<void()> onPressed = {};
};

// The generic dialog box every dialog fills: a title, any content, and a row of actions.
class DialogBox : public QWidget {
    Q_OBJECT
  public:
    DialogBox(const QString& title, QWidget* content, std::vector<DialogAction> actions,
              QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Opens a dialog box as a modal layer of the window that holds `from`. An action closes the
// dialog first, then runs. Returns the box (owned by the window's layers).
DialogBox* openDialog(const QWidget* from, const QString& title, QWidget* content,
                      std::vector<DialogAction> actions, bool dismissible = true);

}  // namespace zenmark
