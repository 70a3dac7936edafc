/*
 * Wraps a DataTable set up for student lists. tableOptions maps StudentTable::Options onto
 * DataTableOptions and marks each column searchable or sortable by its key. The constructor then
 * loads the students as one Json array and, when a hall ticket is given, marks the own row against
 * the "Htno" column. Whether the list was empty is kept from construction for searchField.
 */
#include "widgets/ranking/student_table.h"

#include <QVBoxLayout>

namespace zenmark {

namespace {

// These columns are searched; college and department only when the page shows them.
bool searchesColumn(const std::string& key) {
    return key == "Htno" || key == "Name" || key == "college_name" || key == "department_name";
}

DataTableOptions tableOptions(StudentTable::Options options) {
    DataTableOptions table;
    table.title = options.header;
    table.titleColor = options.headerColor;
    table.titleRole = options.headerRole;
    table.headingRole = options.headingRole;
    table.columnSpacing = options.columnSpacing;
    table.sideMargin = options.sideMargin;
    table.searchTrailingIcon = options.searchTrailingIcon;
    for (DataTableColumn& column : options.columns) {
        column.searchable = searchesColumn(column.key);
        // Only an "Htno" column can sort, and only when the sortable flag is set.
        column.sortable = options.sortable && column.key == "Htno";
    }
    table.columns = std::move(options.columns);
    table.minimumWidth = options.minimumWidth;
    table.searchField = true;
    table.searchCursorColor = options.accent;
    table.resetButton = options.resettable;
    // "Find me" appears only when a hall ticket number is given.
    table.findMeButton = !options.ownHallTicket.isEmpty();
    return table;
}

}  // namespace

StudentTable::StudentTable(std::vector<Json> students, Options options, QWidget* parent)
    : QWidget(parent), empty_(students.empty()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // These are copied before options is moved into tableOptions, which would leave them empty.
    const QString own = options.ownHallTicket;
    const QString notListed = options.notListed;
    table_ = new DataTable(tableOptions(std::move(options)), this);
    table_->setRows(Json(std::move(students)));
    const auto& columns = table_->options().columns;
    // The "Htno" column is looked up by key, so it need not be first for the own row.
    for (int i = 0; i < int(columns.size()); ++i) {
        if (!own.isEmpty() && columns[size_t(i)].key == "Htno")
            table_->setOwnRow(i, own, notListed);
    }
    layout->addWidget(table_, 1);
}

QLineEdit* StudentTable::searchField() const {
    // An empty list gives null even though the table and its field exist.
    return empty_ ? nullptr : table_->searchEdit();
}

void StudentTable::sortByHallTicket() {
    // This does nothing unless the first column is sortable, which tableOptions allows only for an
    // "Htno" column with the sortable flag set.
    if (table_->options().columns.empty() || !table_->options().columns.front().sortable) return;
    table_->sortBy(0);
}

void StudentTable::resetTable() {
    table_->resetTable();
}

}  // namespace zenmark
