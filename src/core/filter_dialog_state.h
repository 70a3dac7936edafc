#pragma once

#include "core/filter_selection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zenmark {

// The choices of one open filter dialog: which sections show, what is picked, and what
// Apply hands over. Each pick clears the picks after it and hides their sections; a
// derivation that fails keeps the next section hidden.
class FilterDialogState {
  public:
    FilterDialogState(FilterDialogKind kind, ReferenceMap reference);

    FilterDialogKind kind() const { return kind_; }

    void pickYear(const QString& year);
    void pickCollege(const QString& college);
    void pickDepartment(const QString& department);
    void reset();

    std::optional<QString> year() const { return year_; }
    std::optional<QString> college() const { return college_; }
    std::optional<QString> department() const { return department_; }

    bool collegeSectionShown() const { return collegeShown_; }
    bool departmentSectionShown() const { return departmentShown_; }
    // The lists offered now; they outlive a failed derivation, as the menu keeps them.
    QStringList colleges() const { return colleges_; }
    QStringList departments() const { return departments_; }

    // Reset and Apply show only once the dialog's last section has a pick.
    bool buttonsShown() const;
    // What Apply hands over; nullopt while the buttons are hidden.
    std::optional<FilterSelection> selection() const;

  private:
    FilterDialogKind kind_;
    ReferenceMap reference_;
    std::optional<QString> year_;
    std::optional<QString> college_;
    std::optional<QString> department_;
    bool collegeShown_ = false;
    bool departmentShown_ = false;
    QStringList colleges_;
    QStringList departments_;
};

}  // namespace zenmark
