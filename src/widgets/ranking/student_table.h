#pragma once

#include "core/json.h"
#include "widgets/tables/data_table.h"

#include <QWidget>

#include <vector>

class QLineEdit;

namespace zenmark {

class Pressable;

// A searchable, paged list of students on the shared paged table. The search looks at the
// hall ticket number and the name, and at the college and department when their columns
// show. The ranking table sorts by hall ticket number when its first heading is clicked and
// has a reset control; the subject table never sorts. An empty list shows only
// "No data available.".
class StudentTable : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString header;
        QColor headerColor;
        std::vector<DataTableColumn> columns;  // searchable/sortable are set from the flags
        int minimumWidth = 700;
        QColor accent;            // the search field's text cursor and selection
        bool sortable = false;    // by "Htno", the first column
        bool resettable = false;  // the "Reset Table" control
        TableTextRole headerRole = TableTextRole::display20;
        TableTextRole headingRole = TableTextRole::body10;  // column labels
        double columnSpacing = 30;
        double sideMargin = 20;
        QString searchTrailingIcon;  // an SVG resource at the search field's end, if any
        // The signed-in student's number: adds "Find me", which shows their row. `notListed`
        // is its hint while the list does not hold the number.
        QString ownHallTicket;
        QString notListed;
    };

    StudentTable(std::vector<Json> students, Options options, QWidget* parent = nullptr);

    DataTable* table() const { return table_; }
    // Null when the list is empty.
    QLineEdit* searchField() const;
    Pressable* resetButton() const { return table_->resetControl(); }
    Pressable* findMeButton() const { return table_->findMeControl(); }
    void sortByHallTicket();
    void resetTable();

  private:
    DataTable* table_ = nullptr;
    bool empty_ = true;
};

}  // namespace zenmark
