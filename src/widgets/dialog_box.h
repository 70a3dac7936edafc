#pragma once

#include "widgets/pressable.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace zenmark {

// One action of a dialog: its text, colour and what it does. By default pressing it closes
// the dialog first and then runs; an action that keeps the dialog open (a sign-out that may
// fail) closes it itself.
struct DialogAction {
    QString label;
    QColor color;
    std::function<void()> onPressed = {};
    bool closesDialog = true;
};

// The text action of every dialog: the label in its colour, a wash of that colour while
// hovered, focused or pressed, the app's amber ring while it holds the keyboard focus, and a
// dimmed label while disabled.
class DialogTextAction : public Pressable {
    Q_OBJECT
  public:
    DialogTextAction(const QString& label, QColor color, const QFont& font,
                     QWidget* parent = nullptr);

    QString label() const { return label_; }
    QColor color() const { return color_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString label_;
    QColor color_;
};

// The frame every dialog fills: the page background with a thin white edge, the parts one
// below the other, and a foot of text actions.
class DialogBox : public QWidget {
    Q_OBJECT
  public:
    // Where the foot places its actions: after a stretch, at both ends, or spread evenly.
    enum class Foot { end, apart, evenly };
    struct Look {
        QMargins margins{24, 24, 24, 16};
        int spacing = 16;
        std::optional<QFont> actionFont;  // the theme's bold headline16 when not given
        Foot foot = Foot::end;
    };

    explicit DialogBox(const Look& look, QWidget* parent = nullptr);
    // A plain dialog: the title over `content` (may be null), then the actions.
    DialogBox(const QString& title, QWidget* content, std::vector<DialogAction> actions,
              QWidget* parent = nullptr);

    // Adds the title, in bold display20 of `color`, below the parts before.
    void addTitle(const QString& title, QColor color);
    // Adds a part below the ones before.
    void addPart(QWidget* part, Qt::Alignment alignment = {});
    // Lays out the foot with these actions (once, after the parts).
    void setActions(std::vector<DialogAction> actions);
    const std::vector<DialogTextAction*>& actionButtons() const { return buttons_; }
    DialogTextAction* actionButton(const QString& label) const;
    // Closes this dialog's layer (nothing when it is not on a layer).
    void dismiss();

    static constexpr double cornerRadius = 16;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Look look_;
    QVBoxLayout* layout_;
    std::vector<DialogTextAction*> buttons_;
};

// Opens a plain dialog box as a modal layer of the window that holds `from`. An action
// closes the dialog first, then runs. Returns the box (owned by the window's layers).
DialogBox* openDialog(const QWidget* from, const QString& title, QWidget* content,
                      std::vector<DialogAction> actions, bool dismissible = true);

}  // namespace zenmark
