#include "pages/analytics/student_body.h"

#include "config/theme/theme.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/selection_header.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {

StudentBody::StudentBody(const QString& hallTicketNumber, QWidget* parent)
    : FilteredPage({"StudentBody",
                    tr("Demographics"),
                    hallTicketNumber,
                    {"Year", "College", "Department"},
                    {},
                    150},
                   parent) {
    QWidget* column = header()->parentWidget();
    auto* heading = new QLabel(tr("Gender Ratio"), column);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.display24.font(true));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textPrimary).name()));
    content()->addWidget(heading);
    ring_ = new ChartSlot(300, column);
    content()->addWidget(ring_);
    figures_ = new QLabel(column);
    figures_->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.headline14.font(true));
    figures_->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textPrimary).name()));
    content()->addWidget(figures_);
    content()->addStretch();
    // The page shows at once: the header of the selection asked for over an empty ring.
    showSelection(selection_);
    ring_->setData({tr("Gender Ratio"), {}, {}, color(Palette::infoBlue), {}, {}});
    figures_->setText(tr("Loading…"));
    showContent();
}

void StudentBody::fetchData() {
    const FilterSelection requested = selection_;
    fetch(QueryFamily::StudentBody, requested,
          [this, requested](const Json& json) { handleAnswer(requested, json); });
}

void StudentBody::handleAnswer(const FilterSelection& requested, const Json& json) {
    auto answer = readStudentBodyAnswer(json);
    if (answer.ok()) apply(requested, answer.value());
}

void StudentBody::onFilterApplied(const FilterSelection& selection) {
    selection_ = selection;
    if (!answer_) showSelection(selection_);
    fetchData();
}

void StudentBody::showSelection(const FilterSelection& selection) {
    header()->setContent(selection.value(FilterKey::college),
                         batchAndDepartmentLines(selection, QString()));
}

void StudentBody::apply(const FilterSelection& selection, StudentBodyAnswer answer) {
    answer_ = answer;
    showSelection(selection);
    const double male = answer.malePercent;
    ring_->setData({tr("Gender Ratio"),
                    {tr("Male"), tr("Female")},
                    {male, 100.0 - male},
                    color(Palette::infoBlue),
                    {},
                    {}});
    figures_->setText(QStringLiteral("Total Students      : %1\nMale Students       : %2 (%3 %)\n"
                                     "Female Students   : %4 (%5 %)")
                          .arg(answer.totalStudents)
                          .arg(answer.maleCount)
                          .arg(QString::number(male, 'f', 2))
                          .arg(answer.femaleCount)
                          .arg(QString::number(100.0 - male, 'f', 2)));
}

}  // namespace zenmark
