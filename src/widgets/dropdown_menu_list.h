#pragma once

#include "config/theme/theme.h"
#include "core/dropdown_selection.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace zenmark {

// How one row of a drop-down's open list looks.
struct DropdownRowStyle {
    QColor textColor = color(Palette::textPrimary);
    QColor background = color(Palette::background);
    bool bold = true;
    Qt::Alignment alignment = Qt::AlignCenter;
};

struct DropdownEntry {
    QString value;
    QString label;
    DropdownRowStyle style = {};
};

// The open list of a drop-down: a rounded menu panel inside the window, under its field.
class DropdownMenuList : public QWidget {
    Q_OBJECT
  public:
    DropdownMenuList(QWidget* window, std::function<void(int)> onChosen);

    // Shows the given entries (by index into `entries`), highlighting `highlighted` and
    // scrolling it into view.
    void showEntries(const std::vector<DropdownEntry>& entries, const std::vector<int>& shown,
                     int highlighted);
    void moveHighlight(int step);
    int highlighted() const { return highlighted_; }
    void chooseHighlighted();
    int rowCount() const { return static_cast<int>(shown_.size()); }
    // Chooses the row that shows entry `index`, as a click would.
    void chooseEntry(int index);

    static constexpr int rowHeight = 40;
    static constexpr double shadowOpacity = 0.6;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    class Rows;
    friend class DropdownListAccessible;

    void keepHighlightInView();

    void applyShadow();

    std::function<void(int)> onChosen_;
    std::vector<DropdownEntry> entries_;
    std::vector<int> shown_;
    int highlighted_ = -1;
    QScrollArea* scroll_;
    Rows* rows_;
};

}  // namespace zenmark
