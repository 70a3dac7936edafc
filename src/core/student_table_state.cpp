/*
 * Builds each row's lower-case search text once, in the constructor, so a search never rereads the
 * JSON. shown_ holds indexes into rows_ that pass the search, optionally reordered by hall ticket.
 * refilter always restarts from received order and then reapplies the sort when one is set, so a
 * sort survives every search change.
 */
#include "core/student_table_state.h"

#include "core/ranking_answers.h"

#include <algorithm>

namespace zenmark {

StudentTableState::StudentTableState(std::vector<Json> rows, Options options)
    : rows_(std::move(rows)), options_(options) {
    haystacks_.reserve(rows_.size());
    // Fields are joined with a separator no search text contains, so a match never spans two.
    const QChar separator(0x1F);
    for (const Json& row : rows_) {
        QString text =
            cellText(row, "Htno").toLower() + separator + cellText(row, "Name").toLower();
        if (options_.searchCollege) text += separator + cellText(row, "college_name").toLower();
        if (options_.searchDepartment) {
            text += separator + cellText(row, "department_name").toLower();
        }
        haystacks_.push_back(std::move(text));
    }
    // Runs with an empty search, so shown_ starts as every index 0 … n-1.
    refilter();
}

void StudentTableState::setSearch(const QString& text) {
    search_ = text;
    refilter();
}

void StudentTableState::toggleHallTicketSort() {
    if (!options_.sortable) return;
    ascending_ = sorted_ ? !ascending_ : true;
    sorted_ = true;
    applySort();
}

void StudentTableState::reset() {
    search_.clear();
    sorted_ = false;
    ascending_ = true;
    refilter();
}

void StudentTableState::refilter() {
    shown_.clear();
    const QString query = search_.toLower();
    for (size_t i = 0; i < rows_.size(); ++i) {
        // An empty query keeps every row; otherwise the lower-cased query must occur inside the
        // joined text.
        if (query.isEmpty() || haystacks_[i].contains(query)) shown_.push_back(static_cast<int>(i));
    }
    if (sorted_) applySort();
}

void StudentTableState::applySort() {
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(shown_.size());
    // Each key is read once per row here rather than once per comparison.
    for (int index : shown_)
        keyed.emplace_back(cellText(rows_[static_cast<size_t>(index)], "Htno"), index);
    // Stable, so rows with equal hall tickets keep their received order in both directions.
    // Descending tests b < a rather than negating, which keeps ties as ties.
    std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& a, const auto& b) {
        return ascending_ ? a.first < b.first : b.first < a.first;
    });
    // Writes back in place: the set of shown rows is the same, only its order changes.
    for (size_t i = 0; i < keyed.size(); ++i) shown_[i] = keyed[i].second;
}

}  // namespace zenmark
