/*
 * Lets the student pick a semester, loads that semester's subjects with their credits from the
 * server, builds one row per subject where a grade point is typed, and shows the resulting SGPA on
 * a gauge. Control runs from firstShown through fetchSemesterCount and showSemesters, which builds
 * the dropdown, then fetchSemesterSubjects and rebuildSubjectRows, which calls buildSubjectCard
 * per subject. pressCalculate later reads the collected state and shows the gauge. The name list
 * subjects_, the credits JSON credits_ and the grade map gradePoints_ are kept in step, all keyed
 * by subject name. A swiped row is removed only after a confirmation dialog.
 */
#include "pages/calculators/sgpa_calculator.h"

#include "backend/rpc_calls.h"
#include "core/gpa_calculation.h"
#include "core/student_record.h"
#include "pages/calculators/calculator_parts.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/custom_button.h"
#include "widgets/custom_card.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/inputs/alert_dialog.h"
#include "widgets/inputs/single_number_input.h"
#include "widgets/inputs/swipe_to_remove.h"
#include "widgets/title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zenmark {
namespace {

constexpr PlatformIcon::Glyph calculateGlyph = 0xea5f;
constexpr int listHeight = 300;
constexpr int gaugeCardHeight = 250;
// More semesters than this is not a count the server means; the list would only freeze.

}  // namespace

// Builds the fixed layout once: title bar, a scroll area holding the choice card, the hidden
// subject list with its header and Calculate button, and the gauge card. The data arrives later,
// from firstShown.
SgpaCalculator::SgpaCalculator(const QString& hallTicketNumber, QWidget* parent)
    : Page(parent), hallTicketNumber_(hallTicketNumber) {
    setObjectName("SgpaCalculator");
    setAccessibleName("SGPA Calculator");
    const AppTextTheme& text = pageText();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new TitleBar("SGPA Calculator"));
    scroll_ = makeScrollArea(nullptr, "SGPA Calculator");
    outer->addWidget(scroll_, 1);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 20);
    column->setSpacing(Spacing::gap);
    scroll_->setWidget(body);
    body->setAutoFillBackground(false);

    // choice_ receives the stacked widget through the out-pointer; the semester dropdown is added
    // to it only once the semester count arrives.
    column->addWidget(makeChoiceCard(
        makeLabel("Select a Semester to Compute SGPA", text.headline14, true, Palette::textPrimary),
        nullptr, &choice_));

    listSection_ = new QWidget;
    auto* list = new QVBoxLayout(listSection_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(Spacing::gap);
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(15, 8, 15, 8);
    headerRow->addWidget(makeLabel("#", text.display20, false, Palette::textPrimary));
    headerRow->addSpacing(10);
    headerRow->addWidget(makeLabel("Course Name", text.display20, false, Palette::textPrimary), 1);
    headerRow->addWidget(makeLabel("Grade", text.display20, false, Palette::textPrimary));
    list->addWidget(new CustomCard(header, false, color(Palette::shimmerBase)));
    auto* calculate = new CustomButton(
        "Calculate SGPA", calculateGlyph, [this] { pressCalculate(); }, true);
    calculate->setAccessibleName("Calculate SGPA");
    // The returned layout receives the subject rows. buildSubjectCard inserts each row at the
    // current row count, so rows keep their order and stay before any other items this layout
    // holds.
    rows_ = addRowList(list, "Subjects", listHeight, calculate);
    // Stays hidden until a semester with at least one subject is loaded; rebuildSubjectRows sets
    // its visibility.
    listSection_->hide();
    column->addWidget(listSection_);

    gaugeCard_ = makeGaugeCard(gaugeCardHeight, "SGPA", &gauge_);
    column->addWidget(gaugeCard_);
    column->addStretch();
}

// The hint toast is deferred by a zero-ms timer to the next event-loop pass rather than shown
// while the page is still being shown.
void SgpaCalculator::firstShown() {
    fetchSemesterCount();
    QTimer::singleShot(0, this, [this] {
        showMessage(this, MessageKind::Information, "Select!", "Semester to compute SGPA", 3000);
    });
}

void SgpaCalculator::fetchSemesterCount() {
    // Turns the count into the list 1..count, so 3 gives {1, 2, 3}. A count of zero or less leaves
    // the list empty, and showSemesters then builds no dropdown.
    zenmark::fetchSemesterCount(hallTicketNumber_, this, [this](long long count) {
        semesters_.clear();
        for (int n = 1; n <= count; ++n) semesters_.push_back(n);
        showSemesters();
    });
}

void SgpaCalculator::showSemesters() {
    if (semesters_.empty()) return;
    std::vector<DropdownEntry> entries;
    for (int n : semesters_)
        entries.push_back({QString::number(n), "Semester " + QString::number(n)});
    // Each entry's value is the bare number string, such as "2", with the label "Semester 2". The
    // chosen value is kept in semesterNumber_ and turned back into a number with toInt when
    // fetching. A null choice is ignored.
    dropdown_ = new CustomDropdownButton(std::move(entries),
                                         [this](std::optional<QString> value) {
                                             if (!value) return;
                                             semesterNumber_ = *value;
                                             fetchSemesterSubjects();
                                         },
                                         {false, "Semester", "Select Semester"});
    dropdown_->setAccessibleName("Semester");
    // The dropdown is pushed into the stacked widget and made current, replacing what the choice
    // card showed before.
    choice_->addWidget(dropdown_);
    choice_->setCurrentWidget(dropdown_);
}

void SgpaCalculator::fetchSemesterSubjects() {
    if (!semesterNumber_) return;
    // The branch code passed with the semester is derived from the hall ticket number.
    calls::getSubjectsBySemester(semesterNumber_->toInt(), branchCodeOf(hallTicketNumber_), this,
                                 subjectsLatest_.track([this](const Result<Json>& answer) {
                                     // Only the latest choice's answer counts.
                                     // A row is built per subject: a list no semester can have is
                                     // refused like a failed answer.
                                     if (!answer.ok() || !answer.value().is_object() ||
                                         answer.value().size() > size_t(maxSemesterSubjects))
                                         return;
                                     // The answer object maps each subject name to its credits and
                                     // is stored whole. Grades typed for the previous semester are
                                     // dropped, and the subject order comes from the object's
                                     // keys.
                                     credits_ = answer.value();
                                     gradePoints_.clear();
                                     subjects_ = keysInOrder(*credits_);
                                     rebuildSubjectRows();
                                 }));
}

void SgpaCalculator::rebuildSubjectRows() {
    // Old rows are removed first so that switching semesters never stacks two lists. Positions
    // shown on the cards count from 1.
    removeAllRows(rowWidgets_);
    for (int i = 0; i < subjects_.size(); ++i) buildSubjectCard(i + 1, subjects_[i]);
    listSection_->setVisible(semesterNumber_.has_value() && !subjects_.empty());
}

// Typing a grade writes gradePoints_[subject], and clearing the input removes that key, so an
// empty input means "no grade" rather than a grade of zero.
QWidget* SgpaCalculator::buildSubjectCard(int position, const QString& subject) {
    const AppTextTheme& text = pageText();
    auto* card = new QFrame;
    card->setObjectName("subjectCard");
    card->setStyleSheet(
        QStringLiteral("QFrame#subjectCard { background: %1; border-radius: 10px; }")
            .arg(color(Palette::surfaceRaised).name()));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(Spacing::gap);
    auto* number = makeLabel(QString::number(position), text.body11, true, Palette::textPrimary);
    number->setFixedWidth(22);
    layout->addWidget(number);
    layout->addWidget(new ElidedText(subject, text.body11.font(true), color(Palette::infoBlue), 2),
                      1);
    auto* input =
        new SingleNumberInput([this, subject](int grade) { gradePoints_.insert(subject, grade); });
    input->setOnCleared([this, subject] { gradePoints_.remove(subject); });
    input->lineEdit()->setAccessibleName("Grade for " + subject);
    layout->addWidget(input);
    card->setMinimumHeight(50);

    auto* row = new SwipeToRemove(card, [this, subject] { confirmRemoval(subject); });
    row->setAccessibleName(subject);
    // Set once, from the subject count at build time; deleteSubject checks the count again on its
    // own.
    row->setRemovable(subjects_.size() >= 2);
    rows_->insertWidget(int(rowWidgets_.size()), row);
    rowWidgets_.push_back({subject, row, number, input});
    return row;
}

void SgpaCalculator::confirmRemoval(const QString& subject) {
    const QString message =
        "Are you sure you want to remove " + emphasised(subject, color(Palette::accentAmber));
    // A QPointer, because the row may be destroyed before the dialog's callback runs, for example
    // by the Remove action. In that case springBack is skipped.
    QPointer<SwipeToRemove> row = subjectRow(subject);
    auto* alert = new AlertDialog(
        "Remove Subject", color(Palette::alertRed), message,
        {{"Cancel", color(Palette::infoBlue)},
         {"Remove", color(Palette::alertRed), [this, subject] { deleteSubject(subject); }}});
    openAlertDialog(this, alert, [row] {
        if (row) row->springBack();
    });
}

// Refuses to drop the last subject or a name it does not know. Otherwise it removes the subject
// from the name list, the credits and the grades, deletes its row and renumbers the rows left.
// Removing the 2nd of 4 relabels the last two as 2 and 3.
void SgpaCalculator::deleteSubject(const QString& subject) {
    if (subjects_.size() < 2 || !subjects_.contains(subject)) return;
    subjects_.removeAll(subject);
    if (credits_) credits_->erase(toStdString(subject));
    gradePoints_.remove(subject);
    removeRow(rowWidgets_, [&subject](const SubjectRow& row) { return row.subject == subject; });
    for (size_t i = 0; i < rowWidgets_.size(); ++i)
        rowWidgets_[i].position->setText(QString::number(i + 1));
    showMessage(this, MessageKind::Success, "Success", "Removed : " + subject, 2000);
}

Result<double> SgpaCalculator::calculateSGPA() const {
    return calculateSgpa(subjects_, credits_, gradePoints_);
}

void SgpaCalculator::pressCalculate() {
    const Result<double> result = calculateSGPA();
    if (!result.ok()) {
        showMessage(this, MessageKind::Error, "Error!", result.error().message, 3000);
        return;
    }
    // Zero is the cannot-compute result, so the gauge is hidden and the stored SGPA is reset
    // instead of showing a zero reading.
    if (result.value() == 0) {
        sgpa_ = 0;
        gaugeCard_->hide();
        showMessage(this, MessageKind::Warning, "Warning!",
                    "Provide valid grades for each subject.", 2000);
        return;
    }
    sgpa_ = result.value();
    showGauge();
    showMessage(this, MessageKind::Success, "Success!", "SGPA Computed successfully", 1000);
}

void SgpaCalculator::showGauge() {
    gauge_->setData({sgpa_, "SGPA"});
    gaugeCard_->show();
    // Scrolling waits one event-loop pass so that the just-shown card has been laid out. The call
    // keeps it in view with a 10-px vertical margin.
    QTimer::singleShot(0, this, [this] { scroll_->ensureWidgetVisible(gaugeCard_, 0, 10); });
}

// Linear search by subject name; a name with no row gives null.
SingleNumberInput* SgpaCalculator::gradeInput(const QString& subject) const {
    for (const SubjectRow& row : rowWidgets_) {
        if (row.subject == subject) return row.input;
    }
    return nullptr;
}

SwipeToRemove* SgpaCalculator::subjectRow(const QString& subject) const {
    for (const SubjectRow& row : rowWidgets_) {
        if (row.subject == subject) return row.row;
    }
    return nullptr;
}

bool SgpaCalculator::isGaugeShown() const {
    return !gaugeCard_->isHidden();
}

}  // namespace zenmark
