/*
 * Each choose method records its choice and clears everything below it, then rebuilds the next
 * list from referenceMap through the reference helpers. The show flags tell which pickers should
 * appear. prefix reads the map only when all three choices are set.
 */
#include "core/ycd_selection.h"

#include "core/reference_lists.h"

namespace zenmark {

void YcdSelection::setReferenceMap(const Json& map) {
    referenceMap = map;
    years = reference::keys(map);
}

// The year list is left untouched; only colleges, departments and the choices under the year are
// replaced.
void YcdSelection::chooseYear(const QString& year) {
    selectedYear = year;
    selectedCollege.reset();
    selectedDepartment.reset();
    colleges.clear();
    departments.clear();
    showColleges = false;
    showDepartments = false;
    showNext = false;
    colleges = reference::collegesInYcd(referenceMap, year);
    showColleges = true;
}

void YcdSelection::chooseCollege(const QString& college) {
    selectedCollege = college;
    selectedDepartment.reset();
    departments.clear();
    showNext = false;
    showDepartments = true;
    // Without a chosen year the department picker is shown but stays empty.
    if (selectedYear)
        departments = reference::departmentsInYcd(referenceMap, *selectedYear, college);
}

void YcdSelection::chooseDepartment(const QString& department) {
    // No check that a college is chosen; prefix itself requires all three.
    selectedDepartment = department;
    showNext = true;
}

std::optional<QString> YcdSelection::prefix() const {
    if (!selectedYear || !selectedCollege || !selectedDepartment) return std::nullopt;
    return reference::hallTicketPrefix(referenceMap, *selectedYear, *selectedCollege,
                                       *selectedDepartment);
}

}  // namespace zenmark
