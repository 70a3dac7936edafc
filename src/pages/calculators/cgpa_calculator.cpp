/*
 * Computes a student's CGPA from the SGPAs typed for each completed semester, and plans the SGPA
 * needed to reach a target CGPA. Control runs in stages. On first show the semester count is
 * fetched and offered in a drop-down. Picking a count clears all rows and results and fetches the
 * credits for that many semesters. Each credited semester gets a row whose input writes into
 * sgpas_. Calculate combines semesterKeys_, credits_ and sgpas_, then shows the gauge, the trend
 * chart and the target card. The target plan needs all eight semesters' credits; these are fetched
 * once, on first use, and the plan is recomputed on every edit of the target field.
 */
#include "pages/calculators/cgpa_calculator.h"

#include "backend/rpc_calls.h"
#include "core/gpa_calculation.h"
#include "core/target_cgpa.h"
#include "pages/calculators/calculator_parts.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/charts/line_chart_sample2.h"
#include "widgets/custom_button.h"
#include "widgets/custom_card.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/inputs/alert_dialog.h"
#include "widgets/inputs/single_decimal_number_input.h"
#include "widgets/inputs/swipe_to_remove.h"
#include "widgets/outlined_text_field.h"
#include "widgets/title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zenmark {
namespace {

constexpr PlatformIcon::Glyph calculateGlyph = 0xea5f;
constexpr int listHeight = 250;
constexpr int gaugeCardHeight = 250;
constexpr int chartCardHeight = 400;

}  // namespace

CgpaCalculator::CgpaCalculator(const QString& hallTicketNumber, QWidget* parent)
    : Page(parent), hallTicketNumber_(hallTicketNumber) {
    setObjectName("CgpaCalculator");
    setAccessibleName("CGPA Calculator");
    const AppTextTheme& text = pageText();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new TitleBar("CGPA Calculator"));
    scroll_ = makeScrollArea(nullptr, "CGPA Calculator");
    outer->addWidget(scroll_, 1);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 20);
    column->setSpacing(Spacing::gap);
    scroll_->setWidget(body);
    body->setAutoFillBackground(false);

    // Only a lateral-entry hall ticket gets the note. Otherwise lateralNote_ stays null and the
    // choice card shows no note.
    if (isLateralEntry(hallTicketNumber_)) {
        lateralNote_ = makeLabel("Lateral entry: your CGPA counts from Semester 3.", text.body11,
                                 false, Palette::textMuted);
    }
    column->addWidget(makeChoiceCard(
        makeLabel("How many semesters completed?", text.headline16, true, Palette::textPrimary),
        lateralNote_, &choice_));

    listSection_ = new QWidget;
    auto* list = new QVBoxLayout(listSection_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(Spacing::gap);
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(15, 8, 25, 8);
    headerRow->addWidget(makeLabel("Semester #", text.display20, false, Palette::textPrimary), 1);
    headerRow->addWidget(makeLabel("SGPA", text.display20, false, Palette::textPrimary));
    list->addWidget(new CustomCard(header, false));
    auto* calculate = new CustomButton(
        "Calculate CGPA", calculateGlyph, [this] { pressCalculate(); }, true);
    calculate->setAccessibleName("Calculate CGPA");
    rows_ = addRowList(list, "Semesters", listHeight, calculate);
    // Hidden until a semester count's credits arrive with at least one semester.
    listSection_->hide();
    column->addWidget(listSection_);

    gaugeCard_ = makeGaugeCard(gaugeCardHeight, "CGPA", &gauge_);
    column->addWidget(gaugeCard_);
    column->addWidget(buildTargetCard());

    chartHost_ = new QWidget;
    chartHost_->setFixedHeight(chartCardHeight - 2 * CustomCard::outerMargin);
    // Left empty: the trend chart is created and added on the first result.
    new QVBoxLayout(chartHost_);
    chartCard_ = new CustomCard(chartHost_, false);
    chartCard_->hide();
    column->addWidget(chartCard_);
    column->addStretch();
}

void CgpaCalculator::firstShown() {
    fetchSemesterCount();
    // Deferred to the event loop so the message opens after the page is shown.
    QTimer::singleShot(0, this, [this] {
        showMessage(this, MessageKind::Information, "Select!", "How many semesters completed?",
                    3000);
    });
}

void CgpaCalculator::fetchSemesterCount() {
    zenmark::fetchSemesterCount(hallTicketNumber_, this, [this](long long count) {
        semesters_.clear();
        // cgpaSemesterChoices gives the counts this hall ticket may pick, possibly none.
        for (int n : cgpaSemesterChoices(count, hallTicketNumber_)) semesters_.push_back(n);
        // A lateral-entry batch before its third semester has nothing to compute: the note
        // says why, in place of a loading bar that would never end.
        if (semesters_.empty() && lateralNote_) choice_->hide();
        showSemesters();
    });
}

void CgpaCalculator::showSemesters() {
    // With no choices the stack keeps its loading bar.
    if (semesters_.empty()) return;
    std::vector<DropdownEntry> entries;
    // Each entry's value is the bare number, which becomes semestersDone_ and goes into the
    // credits request. The label adds " done".
    for (int n : semesters_) entries.push_back({QString::number(n), QString::number(n) + " done"});
    dropdown_ = new CustomDropdownButton(std::move(entries),
                                         [this](std::optional<QString> value) {
                                             if (value) chooseSemestersDone(*value);
                                         },
                                         {false, "Semester Done", "Semester Completed"});
    dropdown_->setAccessibleName("Semester Done");
    choice_->addWidget(dropdown_);
    choice_->setCurrentWidget(dropdown_);
}

void CgpaCalculator::chooseSemestersDone(const QString& value) {
    // The rows, the result and its charts go at once; the new credits follow.
    semestersDone_ = value;
    semesterKeys_.clear();
    // semesterKeys_ is emptied too, so the old semesters take no part until the new credits
    // arrive.
    cgpa_ = 0;
    credits_ = Json::object();
    sgpas_ = Json::object();
    clearRows();
    gaugeCard_->hide();
    targetCard_->hide();
    chartCard_->hide();
    listSection_->hide();
    fetchSemesterCredits();
}

void CgpaCalculator::fetchSemesterCredits() {
    calls::fetchSemCredits(branchCodeOf(hallTicketNumber_), *semestersDone_, this,
                           creditsLatest_.track([this](const Result<Json>& answer) {
                               // Only the answer for the latest choice counts.
                               if (!answer.ok()) return;
                               // A reply that yields no setup leaves the cleared page as it is,
                               // with the list hidden.
                               auto setup = cgpaSetupFrom(answer.value(), hallTicketNumber_);
                               if (!setup) return;
                               credits_ = std::move(setup->credits);
                               sgpas_ = std::move(setup->sgpas);
                               semesterKeys_ = setup->semesterKeys;
                               // Rows are rebuilt from scratch, one per semester key in the
                               // setup's order.
                               clearRows();
                               for (const QString& key : semesterKeys_) buildSemesterCard(key);
                               listSection_->setVisible(!semesterKeys_.empty());
                           }));
}

void CgpaCalculator::clearRows() {
    removeAllRows(rowWidgets_);
}

void CgpaCalculator::buildSemesterCard(const QString& key) {
    const AppTextTheme& text = pageText();
    auto* card = new QFrame;
    card->setObjectName("semesterCard");
    card->setStyleSheet(
        QStringLiteral("QFrame#semesterCard { background: %1; border-radius: 10px; }")
            .arg(color(Palette::surfaceRaised).name()));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(15, 8, 12, 8);
    layout->addWidget(new ElidedText(key, text.display20.font(true), color(Palette::infoBlue), 1),
                      1);
    auto* input = new SingleDecimalNumberInput([this, key](double sgpa) {
        // Each typed SGPA is stored under its semester key. Clearing the field removes the key, so
        // that semester then has no SGPA.
        if (sgpas_) (*sgpas_)[toStdString(key)] = sgpa;
    });
    input->setOnCleared([this, key] {
        if (sgpas_) sgpas_->erase(toStdString(key));
    });
    input->lineEdit()->setAccessibleName("SGPA of semester " + key);
    layout->addWidget(input);

    auto* row = new SwipeToRemove(card, [this, key] { confirmRemoval(key); });
    row->setAccessibleName("Semester " + key);
    // Rows are built only after semesterKeys_ is filled, so a lone semester gets a row that cannot
    // be swiped away.
    row->setRemovable(semesterKeys_.size() >= 2);
    // Inserting at the row count keeps the rows in key order, above the list's closing stretch.
    rows_->insertWidget(int(rowWidgets_.size()), row);
    rowWidgets_.push_back({key, row, input});
}

void CgpaCalculator::confirmRemoval(const QString& key) {
    const QString message = "Are you sure you want to remove " +
                            emphasised("Semester " + key, color(Palette::accentAmber));
    // Held as a QPointer so the dialog's callback can tell whether the row still exists.
    QPointer<SwipeToRemove> row = semesterRow(key);
    auto* alert = new AlertDialog(
        "Remove Semester", color(Palette::alertRed), message,
        {{"Cancel", color(Palette::infoBlue)},
         {"Remove", color(Palette::alertRed), [this, key] { removeSemester(key); }}});
    // The dialog's close callback springs the row back only while the row still exists.
    openAlertDialog(this, alert, [row] {
        if (row) row->springBack();
    });
}

void CgpaCalculator::removeSemester(const QString& key) {
    // Keeps at least one semester and ignores a key that is already gone, such as a second
    // confirmation for the same row.
    if (semesterKeys_.size() < 2 || !semesterKeys_.contains(key)) return;
    semesterKeys_.removeAll(key);
    if (credits_) credits_->erase(toStdString(key));
    if (sgpas_) sgpas_->erase(toStdString(key));
    // removeRow also refreshes the removable flag of every remaining row.
    removeRow(rowWidgets_, [&key](const SemesterRow& row) { return row.key == key; });
    showMessage(this, MessageKind::Success, "Success", "Semester " + key + " removed", 2000);
}

double CgpaCalculator::calculateCGPA() const {
    return calculateCgpa(semesterKeys_, credits_, sgpas_);
}

void CgpaCalculator::pressCalculate() {
    const double result = calculateCGPA();
    // A result of exactly 0 is taken as no usable SGPAs, and any previous result stays on screen.
    if (result == 0) {
        showMessage(this, MessageKind::Warning, "Warning!", "Provide valid SGPAs", 2000);
        return;
    }
    cgpa_ = result;
    showResult();
    showMessage(this, MessageKind::Success, "Success!", "CGPA Computed successfully", 1000);
}

void CgpaCalculator::showResult() {
    gauge_->setData({cgpa_, "CGPA"});
    // The chart gets the typed SGPAs (an empty object if there are none) and the CGPA. The third
    // value is left empty.
    const LineChartData trend{sgpas_.value_or(Json::object()), cgpa_, std::nullopt};
    if (!chart_) {
        chart_ = new LineChartSample2(trend);
        chartHost_->layout()->addWidget(chart_);
    } else {
        chart_->setData(trend);
    }
    gaugeCard_->show();
    targetCard_->show();
    chartCard_->show();
    updateTargetPlan();
    // Scrolls after layout has placed the newly shown cards, bringing the gauge into view with a
    // 10-pixel vertical margin.
    QTimer::singleShot(0, this, [this] { scroll_->ensureWidgetVisible(gaugeCard_, 0, 10); });
}

QWidget* CgpaCalculator::buildTargetCard() {
    const AppTextTheme& text = pageText();
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(Spacing::gap, Spacing::gap, Spacing::gap, Spacing::gap);
    layout->setSpacing(Spacing::gap);
    // The validator accepts up to two digits, an optional point and up to two decimals, such as
    // "8.5" or "10.25". Anything targetCgpaFrom then rejects gets the 0-to-10 hint.
    targetField_ = new OutlinedTextField(
        {QStringLiteral("Target CGPA"), QStringLiteral("e.g. 8.5"), std::nullopt, false, 5,
         new QRegularExpressionValidator(
             QRegularExpression(QStringLiteral("^[0-9]{0,2}(\\.[0-9]{0,2})?$")))});
    targetField_->setAccessibleName(QStringLiteral("Target CGPA"));
    targetField_->lineEdit()->setAccessibleName(QStringLiteral("Target CGPA"));
    // Every edit replans at once.
    connect(targetField_, &OutlinedTextField::textChanged, this, [this] { updateTargetPlan(); });
    layout->addWidget(targetField_);
    targetAnswer_ = makeLabel("", text.headline16, true, Palette::textPrimary);
    targetAnswer_->setObjectName("targetAnswer");
    targetAnswer_->setWordWrap(true);
    layout->addWidget(targetAnswer_);
    targetNote_ = makeLabel("", text.body11, false, Palette::textMuted);
    targetNote_->setWordWrap(true);
    targetNote_->hide();
    layout->addWidget(targetNote_);
    targetCard_ = new CustomCard(host, false);
    targetCard_->setObjectName("targetCard");
    targetCard_->hide();
    return targetCard_;
}

void CgpaCalculator::updateTargetPlan() {
    const QString typed = targetField_->text().trimmed();
    QString answer;
    QString note;
    if (typed.isEmpty()) {
        answer = QStringLiteral("What SGPA do I need? Type the CGPA you aim for.");
    } else if (const auto target = targetCgpaFrom(typed); !target) {
        answer = QStringLiteral("Type a target CGPA from 0 to 10.");
    } else if (!courseCredits_) {
        fetchCourseCredits();
    } else if (const auto plan =
                   planTargetCgpa({semesterKeys_, credits_.value_or(Json::object()),
                                   sgpas_.value_or(Json::object()), semestersDone_->toInt()},
                                  *courseCredits_, *target)) {
        answer = targetPlanText(*plan);
        note = targetPlanNote(*plan);
    }
    targetAnswer_->setText(answer);
    targetAnswer_->setAccessibleName(answer);
    targetNote_->setText(note);
    // The note line takes space only when there is a note.
    targetNote_->setVisible(!note.isEmpty());
}

void CgpaCalculator::fetchCourseCredits() {
    // Requested only once per page, even while the reply is still pending.
    if (courseCreditsRequested_) return;
    courseCreditsRequested_ = true;
    // All eight semesters: what the remaining ones weigh. Semesters not published yet (or a
    // failed call) are counted at the average of the semesters done, and the note says so.
    calls::fetchSemCredits(branchCodeOf(hallTicketNumber_), QStringLiteral("8"), this,
                           [this](const Result<Json>& answer) {
                               // A failed call or a non-object answer becomes an empty object, so
                               // planning goes ahead with what is known.
                               courseCredits_ = answer.ok() && answer.value().is_object()
                                                    ? answer.value()
                                                    : Json::object();
                               updateTargetPlan();
                           });
}

// A linear lookup by semester key; returns null when no row has the key.
SingleDecimalNumberInput* CgpaCalculator::sgpaInput(const QString& key) const {
    for (const SemesterRow& row : rowWidgets_) {
        if (row.key == key) return row.input;
    }
    return nullptr;
}

SwipeToRemove* CgpaCalculator::semesterRow(const QString& key) const {
    for (const SemesterRow& row : rowWidgets_) {
        if (row.key == key) return row.row;
    }
    return nullptr;
}

bool CgpaCalculator::isResultShown() const {
    // Reads the card's own hidden flag, so it reports a result even while the page itself is not
    // visible.
    return !gaugeCard_->isHidden();
}

}  // namespace zenmark
