#pragma once

#include "app/page.h"
#include "backend/latest_answer.h"
#include "core/ycd_selection.h"

#include <QPointer>

class QVBoxLayout;

namespace zenmark {

class CustomButton;
class CustomDropdownButton;

// The student's enrollment year, college and department, from the server's reference object;
// "Next" stores the choice and asks for the last three digits of the hall ticket number.
class UserInfo1 : public Page {
    Q_OBJECT
  public:
    explicit UserInfo1(QWidget* parent = nullptr);

    const YcdSelection& selection() const { return selection_; }
    // The drop-down of a section ("year", "college", "department"); null while it shows its
    // placeholder or the section is hidden.
    CustomDropdownButton* dropdown(const QString& section) const;
    CustomButton* nextButton() const;

    void _fetchYearsCollegesDepartments();
    // Stores a fetched reference object and shows its years.
    void applyReferenceMap(const Json& referenceMap);

  protected:
    void firstShown() override;

  private:
    void rebuild();
    QWidget* buildSection(const QString& key, const QString& heading, const QString& question,
                          const QStringList& entries, const QString& label, const QString& hint,
                          const std::optional<QString>& selected,
                          std::function<void(const QString&)> onChosen);
    void next();

    YcdSelection selection_;
    LatestAnswer referenceLatest_;
    QVBoxLayout* sections_;
    QPointer<CustomButton> next_;
};

// Writes the student's choice: "year", "college", "department", in that order.
void _saveYCD(const QString& year, const QString& college, const QString& department);

}  // namespace zenmark
