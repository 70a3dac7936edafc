// Reading the paged table of the ranking and analytics pages the way a user sees it.
#pragma once

#include "widgets/tables/data_table.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

#include <vector>

namespace zenmark::testing {

// The lines of the page on screen, blank filler lines included.
inline std::vector<QStringList> pageTexts(const DataTable* table) {
    const QAbstractItemModel* model = table->bodyView()->model();
    std::vector<QStringList> lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        lines.push_back(cells);
    }
    return lines;
}

inline QStringList columnLabels(const DataTable* table) {
    const QAbstractItemModel* model = table->bodyView()->model();
    QStringList labels;
    for (int column = 0; column < model->columnCount(); ++column)
        labels << model->headerData(column, Qt::Horizontal).toString();
    return labels;
}

// -1 when unsorted.
inline int sortColumn(const DataTable* table) {
    return table->query().sortColumn().value_or(-1);
}

// A click on a heading of the frozen first column or of the scrolling part.
inline void clickHeading(DataTable* table, int column) {
    QTableView* view = column == 0 ? table->frozenView() : table->bodyView();
    emit view->horizontalHeader()->sectionClicked(column);
}

}  // namespace zenmark::testing
