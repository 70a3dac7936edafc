/*
 * Shows how the subjects of one semester of a batch fare and, once a subject is picked, its
 * details. Each tab change or filter change clears the pick and fetches. handleAnswer stores a
 * readable answer with the selection it was asked for, and rebuildView then redraws everything
 * from that stored state: the header, the picker's list, the subject ranking, and for the picked
 * subject its pass/fail pie, its grade chart and either the college/department chart or the
 * student table. The picked subject is held as a pointer into answer_, so each replacement of
 * answer_ clears it. The switch only flips collegeView_ and redraws the group chart.
 */
#include "pages/analytics/subject_analytics.h"

#include "config/theme/theme.h"
#include "core/find_me.h"
#include "core/preference_store.h"
#include "widgets/charts/pie_chart_sample3.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/selection_header.h"
#include "widgets/ranking/student_table.h"
#include "widgets/ranking/switch_button.h"
#include "widgets/tab_strip.h"
#include "widgets/text_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zenmark {

namespace {

// One tab per semester. semNumForTab turns a tab index into the semNum filter value.
const QStringList semesterTabs{"Sem 1", "Sem 2", "Sem 3", "Sem 4",
                               "Sem 5", "Sem 6", "Sem 7", "Sem 8"};

QLabel* centredLabel(const QString& text, QColor ink, QWidget* parent) {
    QLabel* label = makeLabel(text, pageText().display20, true, ink, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Each subject name serves as both the entry's value and its label, shown centred.
std::vector<DropdownEntry> pickerEntries(const QStringList& names) {
    std::vector<DropdownEntry> entries;
    DropdownRowStyle style;
    style.alignment = Qt::AlignCenter;
    for (const QString& name : names) entries.push_back({name, name, style});
    return entries;
}

StudentTable::Options subjectTableOptions() {
    const QColor white = color(Palette::white);
    const QColor ink = color(Palette::textPrimary);
    StudentTable::Options options;
    options.header = QStringLiteral("Students Performance");
    options.headerColor = white;
    options.accent = color(Palette::accentAmber);
    options.columns = {{"H.T. N.O.", "Hall Ticket Number", "Htno", 1.0, white, ink},
                       {"Student Name", "Name of the student", "Name", 1.2, white, ink},
                       {"Grade", "Grade Scored", "grade", 1.0, white, ink},
                       {"Backlogs", "Total Active Backlogs", "total_backlogs", 1.0, white, ink}};
    options.minimumWidth = 500;
    return options;
}

// Maps each row through f into a vector of f's result type. decltype does not evaluate its
// operand, so an empty rows is fine and gives an empty vector.
template <typename T, typename F>
auto column(const std::vector<T>& rows, F f) {
    std::vector<decltype(f(rows.front()))> out;
    for (const T& row : rows) out.push_back(f(row));
    return out;
}

}  // namespace

SubjectAnalytics::SubjectAnalytics(const QString& hallTicketNumber, QWidget* parent)
    : FilteredPage({"SubjectAnalytics",
                    tr("Subject Analytics"),
                    hallTicketNumber,
                    {"College", "Department", "Pass/Failed"},
                    semesterTabs,
                    100},
                   parent) {
    // The first tab is active at start, so the semester filter begins with its number.
    selection_[FilterKey::semNum] = semNumForTab(0);
    showLoading();

    pickerText_ = new TextController(this);
    CustomDropdownButton::Options options;
    options.searchable = true;
    options.label = tr("Subject");
    options.hint = tr("Select a Subject");
    options.controller = pickerText_;
    picker_ = new CustomDropdownButton(
        {},
        [this](std::optional<QString> name) {
            // A cleared pick (no value) is ignored, so the previous subject stays shown.
            if (name) pickSubject(*name);
        },
        options, this);
    picker_->setAccessibleName(tr("Subject"));
    if (picker_->searchField()) picker_->searchField()->setAccessibleName(tr("Subject"));
    band()->addSpacing(20);
    band()->addWidget(picker_);
    band()->addSpacing(20);

    QWidget* columnWidget = header()->parentWidget();
    subjectRanking_ = new ChartSlot(100, columnWidget);
    content()->addWidget(subjectRanking_);

    passFailCard_ = new QWidget(columnWidget);
    auto* passFailLayout = new QVBoxLayout(passFailCard_);
    passFailLayout->setContentsMargins(0, 0, 0, 0);
    subjectTitle_ = centredLabel({}, color(Palette::infoBlue), passFailCard_);
    passFailLayout->addWidget(subjectTitle_);
    passFailLayout->addWidget(
        centredLabel(tr("Pass / Fail Ratio"), color(Palette::textPrimary), passFailCard_));
    auto* pieCard = new QWidget(passFailCard_);
    pieCard->setObjectName("pieCard");
    pieCard->setAttribute(Qt::WA_StyledBackground);
    pieCard->setStyleSheet(QStringLiteral("#pieCard { background: %1; border-radius: 20px; }")
                               .arg(color(Palette::surface).name()));
    pieCard->setFixedHeight(430);
    auto* pieLayout = new QVBoxLayout(pieCard);
    pieLayout->setContentsMargins(30, 20, 30, 20);
    passFail_ = new PieChartSample3({}, pieCard);
    pieLayout->addWidget(passFail_);
    passFailLayout->addWidget(pieCard);
    content()->addWidget(passFailCard_);

    grades_ = new ChartSlot(9 * 50, columnWidget);
    content()->addWidget(grades_);

    groupCard_ = new QWidget(columnWidget);
    auto* groupLayout = new QVBoxLayout(groupCard_);
    groupSwitch_ = new SwitchButton(groupCard_);
    // Toggles between the picked subject's college and department charts without refetching.
    groupSwitch_->setOnPressed([this] {
        collegeView_ = !collegeView_;
        showGroupChart();
    });
    groupLayout->addWidget(groupSwitch_, 0, Qt::AlignHCenter);
    groupChart_ = new ChartSlot(440, groupCard_);
    groupLayout->addWidget(groupChart_);
    groupCard_->setFixedHeight(510);
    content()->addWidget(groupCard_);

    // Holds the student table, which rebuildView makes anew for each pick. The host's layout is
    // kept in studentsBox_ so the table can be swapped.
    auto* studentsHost = new QWidget(columnWidget);
    studentsHost->setFixedHeight(500);
    studentsBox_ = new QVBoxLayout(studentsHost);
    studentsBox_->setContentsMargins(0, 10, 0, 10);
    content()->addWidget(studentsHost);
    content()->addStretch();
}

void SubjectAnalytics::fetchData() {
    // Marked as loading before the request. Both the answer path and the failure path clear the
    // flag and redraw.
    loading_ = true;
    showLoading();
    const FilterSelection requested = selection_;
    fetch(
        QueryFamily::SubjectAnalytics, requested,
        [this, requested](const Json& json) { handleAnswer(requested, json); },
        [this] {
            loading_ = false;
            rebuildView();
        });
}

void SubjectAnalytics::handleAnswer(const FilterSelection& requested, const Json& json) {
    // Ranking figures are read only for a single department, the only case in which rebuildView
    // shows the subject ranking.
    const bool needsRankingFigures = requested.value(FilterKey::department) != allDepartmentsValue;
    auto answer = readSubjectAnswer(json, needsRankingFigures);
    if (answer.ok()) {
        answer_ = std::move(answer.value());
        // The old pick pointed into the answer just replaced, so it is dropped along with its
        // name.
        picked_ = nullptr;
        selectedSubject_.reset();
        // shown_ and the two all-flags describe the answer on screen, not the filters being
        // edited, so the header and the card choices match the figures.
        shown_ = requested;
        allColleges_ = requested.value(FilterKey::college) == allCollegesValue;
        allDepartments_ = requested.value(FilterKey::department) == allDepartmentsValue;
    }
    // A failed read keeps the previous answer but still ends loading.
    loading_ = false;
    rebuildView();
}

void SubjectAnalytics::clearSubjects() {
    pickerText_->clear();
    selectedSubject_.reset();
    picked_ = nullptr;
}

void SubjectAnalytics::onTabActivated(int index, bool changed) {
    // Re-activating the current tab fetches nothing.
    if (!changed) return;
    clearSubjects();
    selection_[FilterKey::semNum] = semNumForTab(index);
    fetchData();
}

void SubjectAnalytics::onFilterApplied(const FilterSelection& selection) {
    clearSubjects();
    selection_ = selection;
    // The filter selection replaces selection_ entirely, so the semester is put back from the
    // current tab.
    selection_[FilterKey::semNum] = semNumForTab(tabStrip()->currentIndex());
    fetchData();
}

void SubjectAnalytics::pickSubject(const QString& name) {
    // find returns null for a name not in the answer. That name is still stored, and rebuildView
    // then shows no subject cards and no ranking.
    const SubjectStats* subject = answer_.find(name);
    // A subject whose grade shares are unreadable stays unpicked.
    if (subject && !subject->gradeShares) return;
    picked_ = subject;
    selectedSubject_ = name;
    rebuildView();
}

void SubjectAnalytics::rebuildView() {
    // Before the first answer shown_ is empty, so the header shows the requested filters.
    const FilterSelection& selection = shown_.isEmpty() ? selection_ : shown_;
    header()->setContent(selection.value(FilterKey::college),
                         batchAndDepartmentLines(selection, selection.value(FilterKey::semNum)));
    // The picker's list changes only with a new answer, never under its own pick.
    if (answer_.names() != pickerNames_) {
        pickerNames_ = answer_.names();
        picker_->setEntries(pickerEntries(pickerNames_));
        picker_->rebuild();
    }

    // An empty name counts as no pick.
    const bool picked = selectedSubject_ && !selectedSubject_->isEmpty();
    // The ranking stands in for the subject cards. It shows only with no pick, a single department
    // and at least one subject.
    const bool ranking = !picked && !allDepartments_ && !answer_.subjects.empty();
    subjectRanking_->setVisible(ranking);
    if (ranking) {
        // 100 pixels per subject; for example, 6 subjects give a 600-pixel chart.
        subjectRanking_->setFixedHeight(int(100 * answer_.subjects.size()));
        // A subject missing its fail percentage or its appeared count is plotted with 0.
        subjectRanking_->setData(
            {tr("Subject Ranking"), answer_.names(),
             column(answer_.subjects,
                    [](const SubjectStats& s) { return s.failPercentage.value_or(0); }),
             color(Palette::alertRed), tr("Subjects"), tr("Fail Percentage"),
             column(answer_.subjects,
                    [](const SubjectStats& s) { return s.totalAppeared.value_or(0); }),
             100.0});
    }

    // picked_ is used only while a non-empty name is picked.
    const SubjectStats* subject = picked ? picked_ : nullptr;
    passFailCard_->setVisible(subject != nullptr);
    grades_->setVisible(subject && subject->hasGradeDistribution);
    // Both lower sections start hidden and any previous student table is removed. The branches
    // below show at most one of them.
    groupCard_->setVisible(false);
    studentsBox_->parentWidget()->setVisible(false);
    if (studentTable_) {
        studentsBox_->removeWidget(studentTable_);
        // Deleted once the event loop is free. As a QPointer, studentTable_ would also read null
        // if the table were destroyed elsewhere.
        studentTable_->deleteLater();
        studentTable_ = nullptr;
    }
    if (subject) {
        subjectTitle_->setText(subject->name);
        passFail_->setData({subject->summary});
        if (subject->gradeShares) {
            const auto& shares = *subject->gradeShares;
            QStringList labels;
            std::vector<double> values;
            for (const auto& [grade, share] : shares) {
                labels << grade;
                values.push_back(share);
            }
            // Each grade bar carries the subject's total appeared count as its count.
            grades_->setData(
                {tr("Grades Distribution"), labels, values, color(Palette::brandGreen),
                 tr("Grades"), tr("Percentage"),
                 std::vector<long long>(values.size(), subject->totalAppeared.value_or(0)), 40.0});
        }
        const bool hasColleges = subject->collegeRanking && !subject->collegeRanking->empty();
        const bool hasDepartments =
            subject->departmentRanking && !subject->departmentRanking->empty();
        // With all colleges and all departments, the group card needs both rankings, because the
        // switch moves between them.
        if (allColleges_ && allDepartments_) {
            groupCard_->setVisible(hasColleges && hasDepartments);
        } else if (allColleges_ || allDepartments_) {
            groupCard_->setVisible(true);
        } else if (subject->students) {
            studentsBox_->parentWidget()->setVisible(true);
            StudentTable::Options options = subjectTableOptions();
            // The table gets the student's own hall ticket and a not-listed reason worked out from
            // it, the selected year and the subject list.
            options.ownHallTicket = ownHallTicketNumber(*openPreferenceStore());
            options.notListed = notListedReason(
                options.ownHallTicket, selection.value(FilterKey::year), StudentList::Subject);
            studentTable_ = new StudentTable(*subject->students, std::move(options),
                                             studentsBox_->parentWidget());
            studentsBox_->addWidget(studentTable_);
        }
        // Every redraw starts the switch on the college side.
        collegeView_ = true;
        showGroupChart();
    }
    // An answer with no subjects shows the empty state, after the sections above are hidden.
    if (answer_.subjects.empty()) return showEmpty();
    showContent();
}

void SubjectAnalytics::showGroupChart() {
    // A subject without one of the rankings draws an empty chart from this empty list.
    const std::vector<BarRow> none;
    const std::vector<BarRow>& colleges =
        picked_ && picked_->collegeRanking ? *picked_->collegeRanking : none;
    const std::vector<BarRow>& departments =
        picked_ && picked_->departmentRanking ? *picked_->departmentRanking : none;
    const std::vector<BarRow>& rows = collegeView_ ? colleges : departments;
    QStringList labels;
    std::vector<double> values;
    std::vector<long long> counts;
    for (const BarRow& row : rows) {
        labels << row.name;
        values.push_back(row.percentage);
        counts.push_back(row.count);
    }
    // The switch's label and colour follow the side being drawn.
    if (collegeView_) {
        groupSwitch_->setSide(tr("College"), color(Palette::infoBlue));
        groupChart_->setData({tr("College Performance"), labels, values, color(Palette::infoBlue),
                              tr("Colleges"), tr("Pass Percentage"), counts});
    } else {
        groupSwitch_->setSide(tr("Department"), color(Palette::materialYellow));
        groupChart_->setData({tr("Depart.. Performance"), labels, values,
                              color(Palette::accentAmber), tr("Departments"), tr("Pass Percentage"),
                              counts, 80.0});
    }
}

}  // namespace zenmark
