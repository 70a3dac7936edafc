#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace zenmark {

// Search and sort over a list of student rows, as the ranking tables do them. The rows
// keep the order received; the shown rows are indexes into them.
class StudentTableState {
  public:
    struct Options {
        // Besides "Htno" and "Name", the search also looks at these when their column shows.
        bool searchCollege = false;
        bool searchDepartment = false;
        // Only the ranking table sorts (by "Htno"); the subject table never does.
        bool sortable = true;
    };

    StudentTableState() = default;
    StudentTableState(std::vector<Json> rows, Options options);

    // Lower-case substring match in received order; the sort, when one is set, still holds.
    void setSearch(const QString& text);
    // The first sort is ascending; sorting again flips the direction.
    void toggleHallTicketSort();
    // Received order, no sort, no search.
    void reset();

    const std::vector<Json>& rows() const { return rows_; }
    const std::vector<int>& shown() const { return shown_; }
    const Json& shownRow(int index) const { return rows_[static_cast<size_t>(shown_[index])]; }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    QString search() const { return search_; }
    bool isSorted() const { return sorted_; }
    bool ascending() const { return ascending_; }

  private:
    void refilter();
    void applySort();

    std::vector<Json> rows_;
    std::vector<QString> haystacks_;  // each row's searchable texts in lower case, joined
    Options options_;
    std::vector<int> shown_;
    QString search_;
    bool sorted_ = false;
    bool ascending_ = true;
};

}  // namespace zenmark
