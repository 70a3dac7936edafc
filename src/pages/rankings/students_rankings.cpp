/*
 * Builds the Student Ranking page on top of FilteredPage: a pie card of the pass/fail share, a
 * distribution card that switches between GPA and backlog charts, and a list card whose table is
 * rebuilt for each list. The page fetch always asks for passed students. It stores the answer in
 * answer_ and the selection it was for in shown_, then rebuilds every card from them. The list
 * card's switch runs its own fetch, guarded by cardLatest_, and that fetch replaces only the
 * table; each new page fetch forgets any card answer still on its way. Failures keep the last good
 * view or list.
 */
#include "pages/rankings/students_rankings.h"

#include "config/theme/theme.h"
#include "core/find_me.h"
#include "core/preference_store.h"
#include "core/standing_percentile.h"
#include "widgets/charts/pie_chart_sample2.h"
#include "widgets/circular_progress.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/selection_header.h"
#include "widgets/ranking/student_table.h"
#include "widgets/ranking/switch_button.h"
#include "widgets/tab_strip.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {

namespace {

// Wraps a rounded card in the surface colour and returns its inner layout through `inner` for the
// caller to fill.
QWidget* card(QWidget* parent, QVBoxLayout** inner) {
    auto* box = new QWidget(parent);
    box->setObjectName("rankingCard");
    // A plain QWidget paints its stylesheet background only with this attribute set.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#rankingCard { background: %1; border-radius: 20px; }")
                           .arg(color(Palette::surface).name()));
    *inner = new QVBoxLayout(box);
    (*inner)->setContentsMargins(10, 10, 10, 10);
    return box;
}

// The rank column has no room for a second line: where the rank stands in the list's scope
// is the cell's hover hint and accessible description, when that scope's size is known.
std::function<QString(const QString&)> rankNote(std::optional<long long> scopeSize) {
    // With an unknown scope size the returned function is empty, so the rank cells carry no hint.
    if (!scopeSize) return {};
    const QString total = QString::number(*scopeSize);
    return [total](const QString& rank) { return topPercentText(rank, total); };
}

// Column choice: hall ticket and name come first, college and department only when asked for, then
// GPA and rank for a passed list or backlogs, status and rank for a failed one.
StudentTable::Options tableOptions(bool passed, bool showCollege, bool showDepartment,
                                   std::optional<long long> rankScopeSize) {
    const QColor ink = color(Palette::textPrimary);
    StudentTable::Options options;
    options.header = passed ? QStringLiteral("Passed Student Ranking")
                            : QStringLiteral("Failed Student Ranking");
    options.headerColor = color(passed ? Palette::brandGreen : Palette::alertRed);
    options.accent = options.headerColor;
    options.columns = {{"H.T.No.", "Hall Ticket Number", "Htno", 0.67, ink, ink},
                       {"Name", "Student Name", "Name", 1.2, ink, ink}};
    if (showCollege) {
        options.columns.push_back(
            {"College", "Engineering College", "college_name", 1.0, ink, ink});
    }
    if (showDepartment) {
        options.columns.push_back(
            {"Department", "Engineering Department", "department_name", 1.0, ink, ink});
    }
    if (passed) {
        const QColor green = color(Palette::brandGreen);
        const QColor blue = color(Palette::infoBlue);
        options.columns.push_back({"GPA", "CGPA", "gpa", 1.0, green, green});
        options.columns.push_back({"Rank", "Student Rank", "gparank", 0.67, blue, blue});
    } else {
        const QColor red = color(Palette::alertRed);
        const QColor pink = color(Palette::accentPink);
        const QColor amber = color(Palette::accentAmber);
        options.columns.push_back({"Backlogs", "Backlogs", "backlogs", 1.0, red, red});
        options.columns.push_back({"Status", "Student Rank", "sem_status", 1.0, pink, pink});
        options.columns.push_back({"Rank", "Student Rank", "backlogsrank", 0.67, amber, amber});
    }
    // Rank is the last column in both modes, so back() is where the scope hint goes.
    options.columns.back().cellNote = rankNote(rankScopeSize);
    // A table with both the college and department columns needs 900 pixels; any other mix needs
    // 700.
    options.minimumWidth = showCollege && showDepartment ? 900 : 700;
    // Narrow spacing, so that a whole hall ticket number fits its frozen column.
    options.columnSpacing = 5;
    options.sideMargin = 10;
    options.headerRole = TableTextRole::headline16;
    options.headingRole = TableTextRole::headline14;
    options.searchTrailingIcon = passed ? QStringLiteral(":/assets/icons/AppsIcon.svg")
                                        : QStringLiteral(":/assets/icons/AppsIconRed.svg");
    options.sortable = true;
    options.resettable = true;
    return options;
}

}  // namespace

StudentRanking::StudentRanking(const QString& hallTicketNumber, QWidget* parent)
    : FilteredPage({"StudentRanking",
                    tr("Student Ranking"),
                    hallTicketNumber,
                    {"College", "Department"},
                    overallAndSemesterTabs(),
                    100},
                   parent) {
    // The page fetch always asks for passed students; only the list card's switch asks for failed
    // ones.
    selection_[FilterKey::performanceStatus] = QStringLiteral("Pass");
    selection_[FilterKey::gpaStatus] = gpaStatusForTab(0);
    showLoading();

    QWidget* column = header()->parentWidget();
    pieHeading_ = makeCardHeading(tr("Pass / Fail Ratio"), column);
    content()->addWidget(pieHeading_);
    QVBoxLayout* pieLayout = nullptr;
    pieCard_ = card(column, &pieLayout);
    pieCard_->setFixedHeight(430);
    pie_ = new PieChartSample2({}, pieCard_);
    pieLayout->addWidget(pie_);
    content()->addWidget(pieCard_);

    QVBoxLayout* inner = nullptr;
    distributionCard_ = card(column, &inner);
    distributionSwitch_ = new SwitchButton(distributionCard_);
    // The GPA/backlogs switch only redraws from the answer_ already held; it fetches nothing.
    distributionSwitch_->setOnPressed([this] {
        showGpa_ = !showGpa_;
        showDistribution();
    });
    inner->addWidget(distributionSwitch_, 0, Qt::AlignHCenter);
    distributionChart_ = new ChartSlot(400, distributionCard_);
    inner->addWidget(distributionChart_);
    distributionCard_->setFixedHeight(510);
    content()->addWidget(distributionCard_);

    QWidget* listCard = card(column, &inner);
    passFailSwitch_ = new SwitchButton(listCard);
    passFailSwitch_->setFixedSize(60, 40);
    // Unlike the distribution switch, the pass/fail switch fetches a new list.
    passFailSwitch_->setOnPressed([this] { togglePassFail(); });
    inner->addWidget(passFailSwitch_, 0, Qt::AlignHCenter);
    auto* tableHost = new QWidget(listCard);
    tableHost->setFixedHeight(500);
    tableBox_ = new QVBoxLayout(tableHost);
    tableBox_->setContentsMargins(0, 0, 0, 0);
    // The progress indicator and each later table share tableBox_ inside the fixed-height host, so
    // swapping them keeps the card's height.
    cardProgress_ = new CircularProgress(color(Palette::brandGreen), tableHost);
    tableBox_->addWidget(cardProgress_, 0, Qt::AlignCenter);
    inner->addWidget(tableHost);
    content()->addWidget(listCard);
    content()->addStretch();
}

void StudentRanking::fetchData() {
    // The loading bolt replaces the body at once, unlike the group ranking pages, which keep the
    // old answer on screen while fetching.
    showLoading();
    cardLatest_.forget();  // a list-card answer still on its way belongs to the old view
    const FilterSelection requested = selection_;
    fetch(
        QueryFamily::StudentRanking, requested,
        [this, requested](const Json& json) { handleAnswer(requested, json); },
        [this] { keepLastView(); });
}

// An unreadable answer is treated like a failed fetch.
void StudentRanking::handleAnswer(const FilterSelection& requested, const Json& json) {
    auto answer = readStudentRankingAnswer(json);
    if (answer.ok()) return applyPage(requested, std::move(answer.value()));
    keepLastView();
}

// A failure keeps the last good view; before the first answer there is none, and empty
// cards under the header would pass for a batch without students.
void StudentRanking::keepLastView() {
    if (shown_.isEmpty()) return showEmpty();
    rebuildView();
}

void StudentRanking::onTabActivated(int index, bool changed) {
    // Tapping the tab already on screen does nothing here. A new tab resets the list to passed
    // students.
    if (!changed) return;
    selection_[FilterKey::gpaStatus] = gpaStatusForTab(index);
    selection_[FilterKey::performanceStatus] = QStringLiteral("Pass");
    fetchData();
}

void StudentRanking::onFilterApplied(const FilterSelection& selection) {
    selection_ = selection;
    // A new filter also puts the list back on passed students, while the tab on screen keeps its
    // GPA status.
    selection_[FilterKey::performanceStatus] = QStringLiteral("Pass");
    selection_[FilterKey::gpaStatus] = gpaStatusForTab(tabStrip()->currentIndex());
    fetchData();
}

void StudentRanking::applyPage(const FilterSelection& selection, StudentRankingAnswer answer) {
    answer.keepGpaViewOf(answer_);
    answer_ = std::move(answer);
    // shown_ is set only here, from a readable page answer, so it names the selection of the data
    // on screen.
    shown_ = selection;
    rebuildView();
}

void StudentRanking::rebuildView() {
    // Before any answer the header shows the selection asked for, above empty cards.
    const FilterSelection& selection = shown_.isEmpty() ? selection_ : shown_;
    const QString gpaStatus = selection.value(FilterKey::gpaStatus);
    header()->setContent(
        selection.value(FilterKey::college),
        batchAndDepartmentLines(selection, gpaStatus == "CGPA" ? QString() : gpaStatus));
    // The header is set before this check because showEmpty keeps the header above the note.
    if (answer_.isEmpty()) {
        // Charts of nothing but zeros would say less than the plain note.
        cardLoading_ = false;
        return showEmpty();
    }
    const bool pie = answer_.showsPie();
    pieHeading_->setVisible(pie);
    pieCard_->setVisible(pie);
    pie_->setData({answer_.stats});
    // Every rebuild starts the distribution on GPA and the list on Pass, which matches the page
    // fetch that asked for Pass.
    showGpa_ = true;
    distributionCard_->setVisible(answer_.showsDistribution());
    showDistribution();

    showFailed_ = false;
    cardLoading_ = false;
    passFailSwitch_->setSide(tr("Pass"), color(Palette::materialGreen));
    showStudents(answer_.students, answer_.stats);
    showContent();
}

void StudentRanking::showDistribution() {
    if (showGpa_) {
        distributionSwitch_->setSide(tr("GPA"), color(Palette::brandGreen));
        // Every bar gets the same count, the whole pass count, or 0 when it is unknown. For
        // example, three GPA ranges with passCount 120 give {120, 120, 120}.
        const std::vector<long long> counts(answer_.gpa.labels.size(),
                                            answer_.passCount.value_or(0));
        distributionChart_->setData({tr("GPA Distribution"), answer_.gpa.labels,
                                     answer_.gpa.percentages, color(Palette::brandGreen),
                                     tr("GPA Range"), tr("Percentage"), counts});
    } else {
        distributionSwitch_->setSide(tr("Backlogs"), color(Palette::materialRed));
        // Likewise every backlog bar gets the whole fail count, or 0 when it is unknown.
        const std::vector<long long> counts(answer_.backlogs.labels.size(),
                                            answer_.failCount.value_or(0));
        distributionChart_->setData({tr("Backlog Distribution"), answer_.backlogs.labels,
                                     answer_.backlogs.percentages, color(Palette::alertRed),
                                     tr("Backlog Count"), tr("Percentage"), counts});
    }
}

void StudentRanking::togglePassFail() {
    showFailed_ = !showFailed_;
    passFailSwitch_->setSide(showFailed_ ? tr("Fail") : tr("Pass"),
                             color(showFailed_ ? Palette::alertRed : Palette::materialGreen));
    fetchCard();
}

void StudentRanking::fetchCard() {
    // The card asks for the selection on screen, in the mode of its switch.
    FilterSelection requested = shown_.isEmpty() ? selection_ : shown_;
    requested[FilterKey::performanceStatus] = showFailed_ ? "Fail" : "Pass";
    // selection_ follows the card's mode, so the fallback used before any page answer carries it
    // too; a tab change or a new filter resets it to Pass.
    selection_[FilterKey::performanceStatus] = requested[FilterKey::performanceStatus];
    cardLoading_ = true;
    cardProgress_->setArcColor(color(showFailed_ ? Palette::alertRed : Palette::brandGreen));
    cardProgress_->show();
    // The old table is only hidden, so a failed or unreadable card answer can show it again.
    if (studentTable_) studentTable_->hide();
    auto shown = [this](const Json& result) {
        cardLoading_ = false;
        auto answer = readStudentRankingAnswer(result);
        // A bad answer restores the old list under the switch's new label.
        if (!answer.ok()) return keepPreviousList();
        showStudents(std::move(answer.value().students), answer.value().stats);
    };
    auto failed = [this] {
        cardLoading_ = false;
        keepPreviousList();
    };
    // Passing cardLatest_ means only the latest card request's answer or failure is applied,
    // independently of the page's own guard.
    fetch(QueryFamily::StudentRanking, requested, shown, failed, &cardLatest_);
}

void StudentRanking::keepPreviousList() {
    // A failure keeps the previous list under the new switch label.
    cardProgress_->hide();
    if (studentTable_) studentTable_->show();
}

void StudentRanking::showStudents(std::vector<Json> students, const Json& stats) {
    const FilterSelection& selection = shown_.isEmpty() ? selection_ : shown_;
    // The college and department columns appear only when the selection spans all colleges or all
    // departments.
    const bool showCollege = selection.value(FilterKey::college) == allCollegesValue;
    const bool showDepartment = selection.value(FilterKey::department) == allDepartmentsValue;
    if (studentTable_) {
        // The old table leaves the layout at once, and deleteLater leaves its destruction to the
        // event loop.
        tableBox_->removeWidget(studentTable_);
        studentTable_->hide();
        studentTable_->deleteLater();
    }
    cardProgress_->hide();
    // rankedListSize gets the answer's stats, the list length and whether the list is of passed
    // students; an empty result leaves the rank cells without a hint.
    const auto scopeSize = rankedListSize(stats, students.size(), !showFailed_);
    StudentTable::Options options =
        tableOptions(!showFailed_, showCollege, showDepartment, scopeSize);
    // The table gets the user's stored hall ticket, and notListedReason gets it with the
    // selection's year and the list kind to say why it may be absent.
    options.ownHallTicket = ownHallTicketNumber(*openPreferenceStore());
    options.notListed = notListedReason(options.ownHallTicket, selection.value(FilterKey::year),
                                        showFailed_ ? StudentList::Failed : StudentList::Passed);
    // The new table goes into the same host as the progress indicator, under the fixed height set
    // in the constructor.
    studentTable_ =
        new StudentTable(std::move(students), std::move(options), tableBox_->parentWidget());
    tableBox_->addWidget(studentTable_);
}

}  // namespace zenmark
