#pragma once

#include "core/student_table_state.h"
#include "widgets/ranking/paged_table_slot.h"

#include <QWidget>

class QLineEdit;

namespace zenmark {

class Pressable;

// A searchable, paged list of students: a search field over the paged table. The ranking
// table sorts by hall ticket number when its first heading is clicked and has a reset
// control; the subject table shows a fixed arrow and never sorts. An empty list shows only
// "No data available.".
class StudentTable : public QWidget {
    Q_OBJECT
  public:
    struct Column {
        TableColumn look;
        const char* key;
    };
    struct Options {
        QString header;
        QColor headerColor;
        std::vector<Column> columns;
        int minimumWidth = 700;
        QColor accent;  // cursor and icon
        StudentTableState::Options search;
        bool resettable = false;    // the "Reset Table" control
        int fixedArrowColumn = -1;  // a descending arrow that sorts nothing
    };

    StudentTable(std::vector<Json> students, Options options, QWidget* parent = nullptr);

    const StudentTableState& state() const { return state_; }
    QLineEdit* searchField() const { return search_; }
    PagedTableSlot* table() const { return table_; }
    Pressable* resetButton() const { return reset_; }
    void sortByHallTicket();
    void resetTable();

  private:
    void showRows();

    StudentTableState state_;
    Options options_;
    QLineEdit* search_ = nullptr;
    PagedTableSlot* table_ = nullptr;
    Pressable* reset_ = nullptr;
};

}  // namespace zenmark
