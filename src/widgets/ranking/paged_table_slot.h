#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;
class QToolButton;

namespace zenmark {

// One column of a paged table: its label, hover hint, colours and share of the width.
struct TableColumn {
    QString label;
    QString hint;
    QColor labelColor;
    QColor cellColor;
    double relativeWidth = 1.0;
};

// A table of ten rows per page under a header, with first/previous/next/last controls; the
// last page is filled up with blank rows. It shows one page at a time, so a list of any
// length costs one page of cells.
class PagedTableSlot : public QWidget {
    Q_OBJECT
  public:
    using RowSource = std::function<QStringList(int row)>;

    PagedTableSlot(const QString& header, QColor headerColor, std::vector<TableColumn> columns,
                   int minimumWidth, QWidget* parent = nullptr);

    // `count` rows, each read from `source` only when its page shows.
    void setRows(int count, RowSource source);
    // A sort arrow on `column` (-1: none).
    void setSortIndicator(int column, bool ascending);

    int rowCount() const { return count_; }
    int pageCount() const;
    int currentPage() const { return page_; }
    void setPage(int page);
    // The texts of the ten rows on screen ("" for the blank filler rows).
    std::vector<QStringList> pageTexts() const;
    QStringList columnLabels() const;
    int sortColumn() const { return sortColumn_; }
    QTableWidget* table() const { return table_; }

    static constexpr int rowsPerPage = 10;

  signals:
    void headingClicked(int column);

  private:
    void fillPage();

    std::vector<TableColumn> columns_;
    QTableWidget* table_;
    QLabel* pageLabel_;
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    int count_ = 0;
    RowSource source_;
    int page_ = 0;
    int sortColumn_ = -1;
};

}  // namespace zenmark
