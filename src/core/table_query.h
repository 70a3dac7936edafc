// The paged table's rows without any widget: the received rows as cell texts, a search over
// chosen columns, an optional sort by one column, and the pages.
//
// Search: the lower-cased search text must be a substring of the lower-cased text of one of
// the searchable cells; matches keep the received order unless a sort is set. A sort stays
// while the search text changes. Every change of the search text goes back to page 1, and
// the page never lies past the last one.
#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace zenmark {

// A cell's text: a text as itself, numbers as JSON writes them (integers as digits, reals
// with their decimals), null or missing as empty.
QString cellText(const Json* value);

class TableQuery {
  public:
    explicit TableQuery(int rowsPerPage = 10);

    // Takes the rows (each a list of cell texts, one per column) and the columns searched.
    // Clears the search, the sort and the page.
    void setRows(std::vector<QStringList> rows, std::vector<int> searchableColumns = {});
    // Builds the cell texts from a JSON array of objects, one key per column. Anything that
    // is not an object counts as a row of empty cells; a non-array gives no rows.
    static std::vector<QStringList> rowsFromJson(const Json& rows,
                                                 const std::vector<std::string>& keys);

    int receivedCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columns_; }
    // The cell of a received row; empty outside the table.
    QString cell(int receivedRow, int column) const;

    void setSearchText(const QString& text);
    QString searchText() const { return searchText_; }

    // Sorts by `column` by plain text comparison: ascending the first time, then flipping.
    void sortBy(int column);
    std::optional<int> sortColumn() const { return sortColumn_; }
    bool ascending() const { return ascending_; }
    // Back to the received rows: no search text, no sort, page 1.
    void reset();

    // The first received row whose cell in `column` is exactly `text`.
    std::optional<int> findRow(int column, const QString& text) const;
    // Clears the search (a sort stays) and turns to the page holding `receivedRow`; its line
    // on that page, or nothing (and nothing changes) for a row the table does not hold.
    std::optional<int> reveal(int receivedRow);

    // The received-row numbers shown, in display order.
    const std::vector<int>& visibleRows() const { return visible_; }
    int visibleCount() const { return static_cast<int>(visible_.size()); }

    int rowsPerPage() const { return rowsPerPage_; }
    int pageCount() const;
    int page() const { return page_; }  // 0-based
    void setPage(int page);
    bool canGoBack() const { return page_ > 0; }
    bool canGoForward() const { return page_ + 1 < pageCount(); }
    // The received row shown on line `line` (0 … rowsPerPage - 1) of the current page, or
    // nothing for a blank filler line.
    std::optional<int> rowOnLine(int line) const;
    // "11–20 of 57"; "0–0 of 0" when nothing matches.
    QString pageLabel() const;

  private:
    void refilter(bool narrowing);
    void rebuildSortOrder();

    int rowsPerPage_;
    int columns_ = 0;
    std::vector<QStringList> rows_;
    std::vector<int> searchable_;
    // Per row, the lower-cased searchable cells joined by a line break (never typed in a
    // search field), so one substring test covers every searched column.
    std::vector<QString> haystack_;
    // All received rows in the current sort order (the received order when unsorted).
    std::vector<int> order_;
    std::vector<int> visible_;
    QString searchText_;
    QString needle_;
    std::optional<int> sortColumn_;
    bool ascending_ = true;
    int page_ = 0;
};

}  // namespace zenmark
