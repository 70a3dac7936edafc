#pragma once

#include "core/filter_dialog_state.h"
#include "widgets/custom_dropdown_button.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace zenmark {

class Pressable;

// One of the four filter dialogs, shown as a bottom sheet: a year section, then the college
// and department sections that the dialog's kind has, and Reset and Apply once the last
// section has a pick. Apply hands the selection to `onApply`; Reset hands over nothing.
class FilterDialog : public QWidget {
    Q_OBJECT
  public:
    using OnApply = std::function<void(const FilterSelection&)>;

    FilterDialog(FilterDialogKind kind, QStringList years, ReferenceMap reference, OnApply onApply,
                 QWidget* parent = nullptr);

    // The years, when they arrive after the dialog opened: the year field replaces the shimmer.
    // Once the dialog has its field, it keeps it.
    void setYears(const QStringList& years);

    const FilterDialogState& state() const { return state_; }
    CustomDropdownButton* yearField() const { return yearField_; }
    CustomDropdownButton* collegeField() const { return collegeField_; }
    CustomDropdownButton* departmentField() const { return departmentField_; }
    Pressable* applyButton() const { return apply_; }
    Pressable* resetButton() const { return reset_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Section {
        QWidget* box = nullptr;
        QVBoxLayout* layout = nullptr;
    };

    Section addSection(const QString& heading);
    CustomDropdownButton* makeField(Section& section, CustomDropdownButton* old,
                                    const QStringList& values, const QString& label,
                                    const QString& hint,
                                    std::function<void(const QString&)> onPicked);
    void onYear(const QString& year);
    void onCollege(const QString& college);
    void onDepartment(const QString& department);
    void resetPressed();
    void applyPressed();
    void refresh();

    FilterDialogState state_;
    QStringList years_;
    OnApply onApply_;
    QVBoxLayout* layout_ = nullptr;
    Section yearSection_;
    Section collegeSection_;
    Section departmentSection_;
    QPointer<CustomDropdownButton> yearField_;
    QPointer<CustomDropdownButton> collegeField_;
    QPointer<CustomDropdownButton> departmentField_;
    QWidget* buttons_ = nullptr;
    Pressable* reset_ = nullptr;
    Pressable* apply_ = nullptr;
};

}  // namespace zenmark
