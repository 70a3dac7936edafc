#pragma once

#include "widgets/dropdown_menu_list.h"
#include "widgets/text_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace zenmark {

// A drop-down field with an optional search: a rounded outlined field with a floating label,
// a trailing arrow, and an open list inside the window. A caller that wants the field emptied
// when it swaps the entry list builds a new field instead (keyed by the parent choice).
class CustomDropdownButton : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        bool searchable = false;
        QString label;
        QString hint;
        TextController* controller = nullptr;  // shared with the caller; may be null
    };

    CustomDropdownButton(std::vector<DropdownEntry> entries,
                         std::function<void(std::optional<QString>)> onSelected, Options options,
                         QWidget* parent = nullptr);
    ~CustomDropdownButton() override;

    // The caller's rebuild: new entries, then the selection test of every build.
    void setEntries(std::vector<DropdownEntry> entries);
    void rebuild();

    std::optional<QString> selectedValue() const { return selected_; }
    QString text() const;
    bool isMenuOpen() const;
    void openMenu();
    void closeMenu();
    // Chooses the entry with `value`, as a click in the open list would.
    bool choose(const QString& value);
    DropdownMenuList* menuList() const { return menu_; }
    QLineEdit* searchField() const { return search_; }

    QSize sizeHint() const override;
    // The field as drawn, below the room kept for the floating label.
    QRectF fieldRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::vector<DropdownChoice> choices() const;
    void applyChoice(int index);
    void refreshMenu();
    void placeMenu();
    int chosenEntry() const;
    void setText(const QString& text);
    void announceExpanded();
    double labelHeight() const;
    bool hasFieldFocus() const;
    void closeMenuWhenFocusMovesOn(const QFocusEvent* event);
    bool belongsToThisWindow(QObject* object) const;
    bool claimsEscape(QObject* watched, QEvent* event);

    std::vector<DropdownEntry> entries_;
    std::function<void(std::optional<QString>)> onSelected_;
    Options options_;
    TextController ownController_;  // used when the caller gives none; before controller_
    QPointer<TextController> controller_;
    std::optional<QString> selected_;
    QLineEdit* search_ = nullptr;
    QPointer<DropdownMenuList> menu_;
};

}  // namespace zenmark
