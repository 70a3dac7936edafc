#include "pages/dashboard/results_page.h"

#include "core/student_record.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/main_page_title.h"
#include "pages/dashboard/profile_details.h"
#include "pages/dashboard/semester_summary_card.h"

#include <QVBoxLayout>

namespace zenmark {

ResultsPage::ResultsPage(const Json& resultsData, const QString& avatarUrl, QWidget* parent)
    : QWidget(parent) {
    setObjectName("ResultsPage");
    setAccessibleName(QStringLiteral("Results"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new MainPageTitle(QStringLiteral("Results")));
    page->addWidget(new ProfileDetails(resultsData, avatarUrl));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                               Spacing::pageMargin);
    column->setSpacing(Spacing::wideGap);
    const Json recordInfo = recordInfoOf(resultsData);
    for (const Json& entry : semesterEntries(resultsData)) {
        column->addWidget(new SemesterSummaryCard(entry, recordInfo));
    }
    column->addStretch();
    page->addWidget(makeScrollArea(content), 1);
}

}  // namespace zenmark
