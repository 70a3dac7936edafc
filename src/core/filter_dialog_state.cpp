/*
 * Tracks one filter dialog's picks in the order year, college, department, deriving each next
 * section's list from the reference map. pickYear comes first. It clears the later picks and hides
 * both later sections, and pickCollege does nothing until a year is picked and the college section
 * shows. buttonsShown decides when the dialog is complete for its kind. selection turns the picks
 * into Apply's values, with the all-colleges and all-departments values for sections left
 * unpicked.
 */
#include "core/filter_dialog_state.h"

#include <utility>

namespace zenmark {

FilterDialogState::FilterDialogState(FilterDialogKind kind, ReferenceMap reference)
    : kind_(kind), reference_(std::move(reference)) {}

void FilterDialogState::pickYear(const QString& year) {
    year_ = year;
    college_.reset();
    department_.reset();
    collegeShown_ = false;
    departmentShown_ = false;
    // A Y dialog is complete with the year alone; YC and YCD move on to colleges, and YD goes
    // straight to departments.
    switch (kind_) {
        case FilterDialogKind::Y:
            break;
        case FilterDialogKind::YC:
        case FilterDialogKind::YCD:
            // When the derivation fails, colleges_ keeps its last contents while the section stays
            // hidden.
            if (auto colleges = collegesForYear(reference_, kind_, year)) {
                colleges_ = *colleges;
                collegeShown_ = true;
            }
            break;
        case FilterDialogKind::YD:
            if (auto departments = departmentsForYear(reference_, kind_, year)) {
                departments_ = *departments;
                departmentShown_ = true;
            }
            break;
    }
}

void FilterDialogState::pickCollege(const QString& college) {
    if (!collegeShown_ || !year_) return;
    college_ = college;
    // Only a YCD dialog has a department list that depends on the college.
    if (kind_ != FilterDialogKind::YCD) return;
    department_.reset();
    // The department section shows at once; a failed derivation keeps the last list.
    departmentShown_ = true;
    if (auto departments = departmentsForCollege(reference_, *year_, college)) {
        departments_ = *departments;
    }
}

void FilterDialogState::pickDepartment(const QString& department) {
    if (!departmentShown_) return;
    department_ = department;
}

void FilterDialogState::reset() {
    year_.reset();
    college_.reset();
    department_.reset();
    collegeShown_ = false;
    departmentShown_ = false;
}

bool FilterDialogState::buttonsShown() const {
    switch (kind_) {
        case FilterDialogKind::Y:
            return year_.has_value();
        case FilterDialogKind::YC:
            return year_ && collegeShown_ && college_.has_value();
        case FilterDialogKind::YD:
            return year_ && departmentShown_ && department_.has_value();
        case FilterDialogKind::YCD:
            return year_ && collegeShown_ && departmentShown_ && college_ && department_;
    }
    return false;
}

std::optional<FilterSelection> FilterDialogState::selection() const {
    if (!buttonsShown()) return std::nullopt;
    // For a YD dialog with a year and a department picked, college_ is unset, so the selection
    // carries the all-colleges value.
    return FilterSelection{{FilterKey::year, year_.value_or(QString())},
                           {FilterKey::college, college_.value_or(allCollegesValue)},
                           {FilterKey::department, department_.value_or(allDepartmentsValue)}};
}

}  // namespace zenmark
