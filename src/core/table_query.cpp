/*
 * Keeps the received rows as cell texts, one lower-cased haystack per row, order_ as every
 * received row in sort order, and visible_ as the part of order_ that matches the search. setRows,
 * sortBy and reset rebuild order_ first, because refilter copies from it. setSearchText refilters
 * only when the lower-cased text really changes, reusing visible_ when the new text narrows the
 * old. refilter and setPage keep page_ inside the page count, and rowOnLine, pageLabel and reveal
 * convert between page lines and received rows.
 */
#include "core/table_query.h"

#include <algorithm>
#include <numeric>

namespace zenmark {

QString cellText(const Json* value) {
    if (!value || value->is_null()) return {};
    if (value->is_string()) return toQString(value->get<std::string>());
    if (value->is_number_integer()) {
        // Unsigned integers go through unsigned long long, so values above the signed range keep
        // their digits. Reals, booleans and the rest fall through to textForm.
        return value->is_number_unsigned() ? QString::number(value->get<unsigned long long>())
                                           : QString::number(value->get<long long>());
    }
    return textForm(*value);
}

// Clamped to at least 1 (0 or negative becomes 1), so every page division below is safe.
TableQuery::TableQuery(int rowsPerPage) : rowsPerPage_(std::max(1, rowsPerPage)) {}

std::vector<QStringList> TableQuery::rowsFromJson(const Json& rows,
                                                  const std::vector<std::string>& keys) {
    std::vector<QStringList> result;
    if (!rows.is_array()) return result;
    result.reserve(rows.size());
    for (const Json& row : rows) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(keys.size()));
        for (const std::string& key : keys) {
            const Json* value = nullptr;
            // A non-object row leaves value null, so it still yields keys.size() empty cells and
            // the columns stay aligned.
            if (row.is_object()) {
                const auto found = row.find(key);
                if (found != row.end()) value = &*found;
            }
            cells.append(cellText(value));
        }
        result.push_back(std::move(cells));
    }
    return result;
}

void TableQuery::setRows(std::vector<QStringList> rows, std::vector<int> searchableColumns) {
    rows_ = std::move(rows);
    columns_ = 0;
    // The widest row sets the column count; cell() returns empty for the missing cells of shorter
    // rows.
    for (const QStringList& row : rows_) columns_ = std::max(columns_, int(row.size()));
    searchable_ = std::move(searchableColumns);
    haystack_.clear();
    haystack_.reserve(rows_.size());
    for (const QStringList& row : rows_) {
        QString joined;
        for (int column : searchable_) {
            // Columns outside this row are skipped per row, so a short row simply contributes
            // fewer cells.
            if (column < 0 || column >= row.size()) continue;
            // The break goes only between cells: "abc" and "def" give "abc\ndef", so the needle
            // "cd" matches neither cell.
            if (!joined.isEmpty()) joined += '\n';
            joined += row[column];
        }
        haystack_.push_back(joined.toLower());
    }
    searchText_.clear();
    needle_.clear();
    sortColumn_.reset();
    ascending_ = true;
    // Must come before refilter, which copies or filters order_.
    rebuildSortOrder();
    refilter(false);
}

QString TableQuery::cell(int receivedRow, int column) const {
    if (receivedRow < 0 || receivedRow >= receivedCount()) return {};
    const QStringList& row = rows_[receivedRow];
    return column >= 0 && column < row.size() ? row[column] : QString();
}

void TableQuery::setSearchText(const QString& text) {
    const QString needle = text.toLower();
    // Typing on narrows the matches: only the current ones need testing.
    const bool narrowing = needle.contains(needle_);
    searchText_ = text;
    const bool changed = needle != needle_;
    needle_ = needle;
    // A change of case only ("AB" to "ab") leaves needle_ equal and skips the refilter, yet still
    // returns to the first page.
    if (changed) refilter(narrowing);
    page_ = 0;
}

void TableQuery::sortBy(int column) {
    // An unset sortColumn_ never equals a column, so the first sort of any column is ascending.
    if (sortColumn_ == column) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    rebuildSortOrder();
    // Not narrowing: visible_ still holds the old order, so the matches are taken again from the
    // new order_. The page is kept and only clamped.
    refilter(false);
}

void TableQuery::reset() {
    searchText_.clear();
    needle_.clear();
    sortColumn_.reset();
    ascending_ = true;
    rebuildSortOrder();
    refilter(false);
    page_ = 0;
}

std::optional<int> TableQuery::findRow(int column, const QString& text) const {
    if (column < 0 || column >= columns_) return std::nullopt;
    // Scans in received order, so of duplicate texts the lowest received row wins.
    for (int row = 0; row < receivedCount(); ++row) {
        if (cell(row, column) == text) return row;
    }
    return std::nullopt;
}

std::optional<int> TableQuery::reveal(int receivedRow) {
    if (receivedRow < 0 || receivedRow >= receivedCount()) return std::nullopt;
    // With the search cleared, visible_ equals order_, so the row's position depends only on the
    // sort.
    setSearchText(QString());
    const auto at = std::find(visible_.begin(), visible_.end(), receivedRow);
    if (at == visible_.end()) return std::nullopt;
    const int index = int(at - visible_.begin());
    setPage(index / rowsPerPage_);
    return index % rowsPerPage_;
}

int TableQuery::pageCount() const {
    const int count = visibleCount();
    // Ceiling division: 57 rows at 10 per page make 6 pages. Zero rows still make one page, so
    // page 0 stays valid.
    return std::max(1, (count + rowsPerPage_ - 1) / rowsPerPage_);
}

void TableQuery::setPage(int page) {
    page_ = std::clamp(page, 0, pageCount() - 1);
}

std::optional<int> TableQuery::rowOnLine(int line) const {
    if (line < 0 || line >= rowsPerPage_) return std::nullopt;
    // Computed in long long, so page × rowsPerPage cannot overflow int before the bounds check.
    const long long index = static_cast<long long>(page_) * rowsPerPage_ + line;
    if (index >= visibleCount()) return std::nullopt;
    return visible_[static_cast<size_t>(index)];
}

QString TableQuery::pageLabel() const {
    const int count = visibleCount();
    if (count == 0) return QStringLiteral("0–0 of 0");
    // Page index 1 of 57 rows at 10 per page gives 11–20; page index 5 gives 51–57.
    const int first = page_ * rowsPerPage_ + 1;
    const int last = std::min(count, first + rowsPerPage_ - 1);
    return QStringLiteral("%1–%2 of %3").arg(first).arg(last).arg(count);
}

void TableQuery::rebuildSortOrder() {
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    if (!sortColumn_) return;
    const int column = *sortColumn_;
    const bool ascending = ascending_;
    // Stable, so equal texts keep the received order in either direction.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        // A case-sensitive comparison of UTF-16 code units, so "10" sorts before "9" and "B" sorts
        // before "a".
        const int compared = QString::compare(cell(a, column), cell(b, column));
        return ascending ? compared < 0 : compared > 0;
    });
}

void TableQuery::refilter(bool narrowing) {
    if (needle_.isEmpty()) {
        visible_ = order_;
    } else {
        // visible_ is already a subsequence of order_, so narrowing keeps the sort order without
        // sorting again.
        const std::vector<int>& candidates = narrowing ? visible_ : order_;
        std::vector<int> matches;
        matches.reserve(candidates.size());
        for (int row : candidates) {
            if (haystack_[static_cast<size_t>(row)].contains(needle_)) matches.push_back(row);
        }
        visible_ = std::move(matches);
    }
    // Fewer matches pull the page back: page index 5 with 12 matches at 10 per page becomes page
    // index 1.
    page_ = std::min(page_, pageCount() - 1);
}

}  // namespace zenmark
