/*
 * Matches typed text against drop-down entries. selectionCandidates and reconcileSelection match
 * on values to decide whether the current choice survives a rebuild. highlightedEntry and
 * filteredEntries match on labels for the open menu. The returned pointers and indices refer into
 * the given entries vector, so they hold only while that vector is unchanged.
 */
#include "core/dropdown_selection.h"

namespace zenmark {

std::vector<const DropdownChoice*> selectionCandidates(const std::vector<DropdownChoice>& entries,
                                                       bool searchable, const QString& typed) {
    std::vector<const DropdownChoice*> all;
    for (const DropdownChoice& entry : entries) all.push_back(&entry);
    if (!searchable) return all;
    std::vector<const DropdownChoice*> matching;
    if (!typed.isEmpty()) {
        for (const DropdownChoice& entry : entries) {
            if (entry.value.contains(typed, Qt::CaseInsensitive)) matching.push_back(&entry);
        }
    }
    // With no match, all entries are candidates, so a typed text like "xyz" that matches nothing
    // never drops a choice that is still among the entries.
    return matching.empty() ? all : matching;
}

std::optional<QString> reconcileSelection(const std::vector<DropdownChoice>& entries,
                                          bool searchable, const QString& typed,
                                          const std::optional<QString>& selected) {
    if (!selected) return std::nullopt;
    for (const DropdownChoice* candidate : selectionCandidates(entries, searchable, typed)) {
        // The selection must equal a value exactly, even though candidates were found by
        // case-insensitive matching.
        if (candidate->value == *selected) return selected;
    }
    return std::nullopt;
}

int highlightedEntry(const std::vector<DropdownChoice>& entries, const QString& typed) {
    const QString needle = typed.toLower();
    if (needle.isEmpty()) return -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].label.toLower().contains(needle)) return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> filteredEntries(const std::vector<DropdownChoice>& entries, const QString& typed) {
    std::vector<int> shown;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (typed.isEmpty() || entries[i].label.contains(typed, Qt::CaseInsensitive)) {
            shown.push_back(static_cast<int>(i));
        }
    }
    return shown;
}

}  // namespace zenmark
