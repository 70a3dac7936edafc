#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zenmark {

// One choice of a drop-down: the value it reports and the label it shows.
struct DropdownChoice {
    QString value;
    QString label;
};

// The entries that may hold the current choice. With search on, they are the entries whose
// value contains the typed text (ignoring case; an empty text matches none), or all entries
// when none matches; with search off, all entries.
std::vector<const DropdownChoice*> selectionCandidates(const std::vector<DropdownChoice>& entries,
                                                       bool searchable, const QString& typed);

// The choice that survives a rebuild: the current one when a candidate still has it as its
// value, else nothing (and the caller empties the field's text).
std::optional<QString> reconcileSelection(const std::vector<DropdownChoice>& entries,
                                          bool searchable, const QString& typed,
                                          const std::optional<QString>& selected);

// The entry an open searchable menu highlights: the first whose label contains the typed
// text, ignoring case; -1 for an empty text or no match.
int highlightedEntry(const std::vector<DropdownChoice>& entries, const QString& typed);

// The entries an open searchable menu lists for the typed text: those whose label contains
// it (ignoring case), or all of them for an empty text.
std::vector<int> filteredEntries(const std::vector<DropdownChoice>& entries, const QString& typed);

}  // namespace zenmark
