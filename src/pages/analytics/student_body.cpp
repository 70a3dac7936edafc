/*
 * Shows the gender make-up of a batch as a ring chart under a header that names the selection. The
 * constructor draws the placeholder ring and the header at once. Each filter change stores the
 * selection and fetches. A readable answer replaces the ring's figures and sets the header to the
 * selection that answer was asked for. An unreadable answer changes nothing on screen.
 */
#include "pages/analytics/student_body.h"

#include "config/theme/theme.h"
#include "widgets/charts/pie_chart.h"
#include "widgets/plain_label.h"
#include "widgets/ranking/selection_header.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {

// The ring drawn until the first answer arrives; the answer's figures then animate in.
GenderPieData StudentBody::placeholderRing() {
    GenderPieData data;
    data.malePercent = 69;
    data.studentCount = 100;
    data.maleStudents = 69;
    data.femaleStudents = 31;
    return data;
}

StudentBody::StudentBody(const QString& hallTicketNumber, QWidget* parent)
    : FilteredPage({"StudentBody",
                    tr("Demographics"),
                    hallTicketNumber,
                    {"Year", "College", "Department"},
                    {},
                    150},
                   parent) {
    QWidget* column = header()->parentWidget();
    auto* heading = plainLabel(tr("Gender Ratio"), column);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.display24.font(true));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textPrimary).name()));
    content()->addWidget(heading);
    auto* card = new QWidget(column);
    card->setObjectName("ringCard");
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#ringCard { background: %1; border-radius: 20px; }")
                            .arg(color(Palette::surface).name()));
    card->setFixedHeight(400);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(30, 20, 30, 20);
    ring_ = new PieChart(placeholderRing(), card);
    cardLayout->addWidget(ring_);
    content()->addWidget(card);
    content()->addStretch();
    showSelection(selection_);
    showContent();
}

void StudentBody::fetchData() {
    // Copied so the answer is paired with the filters it was asked for, even if selection_ changes
    // before it arrives.
    const FilterSelection requested = selection_;
    fetch(QueryFamily::StudentBody, requested,
          [this, requested](const Json& json) { handleAnswer(requested, json); });
}

void StudentBody::handleAnswer(const FilterSelection& requested, const Json& json) {
    auto answer = readStudentBodyAnswer(json);
    // A failed read leaves the ring and the header as they were.
    if (answer.ok()) apply(requested, answer.value());
}

void StudentBody::onFilterApplied(const FilterSelection& selection) {
    selection_ = selection;
    // Before any answer the header follows the filter at once. After one, it keeps naming the
    // shown figures until apply brings the new ones.
    if (!answer_) showSelection(selection_);
    fetchData();
}

void StudentBody::showSelection(const FilterSelection& selection) {
    // The college goes on the first line. The batch and department lines carry no semester, hence
    // the empty string.
    header()->setContent(selection.value(FilterKey::college),
                         batchAndDepartmentLines(selection, QString()));
}

void StudentBody::apply(const FilterSelection& selection, StudentBodyAnswer answer) {
    answer_ = answer;
    showSelection(selection);
    GenderPieData data;
    data.malePercent = answer.malePercent;
    data.studentCount = answer.totalStudents;
    data.maleStudents = answer.maleCount;
    data.femaleStudents = answer.femaleCount;
    ring_->setData(data);
}

}  // namespace zenmark
