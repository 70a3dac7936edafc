// The model, cell painter and heading of DataTable (data_table.h): the current page of a
// TableQuery as `rowsPerPage` lines, blank past the last row.
#pragma once

#include "core/table_query.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <vector>

namespace zenmark {

struct DataTableColumn;

class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    DataTableModel(const TableQuery& query, const std::vector<DataTableColumn>& columns,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The most lines a heading label may take.
    int labelLines(int section) const;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setFonts(QFont cell, QFont heading);
    // Call after the query's rows, page, search or sort changed.
    void refresh();
    // A received row drawn on a highlight (nothing: none).
    void setHighlightedRow(std::optional<int> row);
    std::optional<int> highlightedRow() const { return highlighted_; }

  private:
    // The column's note on a cell of a received row; none on blank lines.
    QVariant cellNote(const QModelIndex& index) const;

    const TableQuery& query_;
    const std::vector<DataTableColumn>& columns_;
    QFont cellFont_;
    QFont headingFont_;
    int shownLines_ = 0;
    std::optional<int> highlighted_;
};

// Paints a cell: its text cut with an ellipsis inside the column's paddings, a thin line
// under the row, and (for the frozen column) the heading colour behind it.
class DataTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    DataTableDelegate(bool frozen, QObject* parent = nullptr);
    void setPaddings(std::vector<std::pair<double, double>> paddings);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // A cell cut with an ellipsis shows its whole text as its hover hint.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Whether the cell's text is cut in a cell of `cell`'s size.
    bool cutsText(const QRect& cell, const QModelIndex& index) const;

  private:
    QRectF textBox(const QRectF& cell, int column) const;

    bool frozen_;
    std::vector<std::pair<double, double>> paddings_;
};

// The heading row: on shimmerBase with rounded top corners at the table's two ends, labels
// wrapped to two lines, and the sort indicator on the sorted column only.
class TableHeaderView : public QHeaderView {
    Q_OBJECT
  public:
    // `roundsRightEnd`: false for the frozen first column, whose right edge meets the rest.
    TableHeaderView(const TableQuery& query, bool roundsRightEnd, QWidget* parent = nullptr);
    void setPaddings(std::vector<std::pair<double, double>> paddings);

    // Whether the column's label is cut at the heading's current widths.
    bool cutsLabel(int logicalIndex) const;
    // The heading the keyboard is on while the table has the focus (-1: none); it is drawn
    // with a ring.
    void setKeyboardSection(int logicalIndex);

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;

  private:
    // The label as painted in `textBox`: whole, or cut with an ellipsis.
    QString shownLabel(int logicalIndex, const QRectF& textBox) const;
    QRectF labelBox(const QRect& rect, int logicalIndex) const;

    const TableQuery& query_;
    bool roundsRightEnd_;
    int keyboardSection_ = -1;
    std::vector<std::pair<double, double>> paddings_;
};

}  // namespace zenmark
