/*
 * Builds the page for one semester: a title bar over a scrolling column. The column holds the
 * semester's standing block when the entry carries one, then one SubjectCard per subject, in the
 * order subjectEntries gives them.
 */
#include "pages/dashboard/semesters.h"

#include "core/student_record.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/standing_block.h"
#include "pages/dashboard/subject_card.h"
#include "widgets/pressable.h"
#include "widgets/title_bar.h"

#include <QVBoxLayout>

namespace zenmark {

Semesters::Semesters(const Json& semesterEntry, const Json& recordInfo, QWidget* parent)
    : Page(parent) {
    const QString title = semesterTitle(semesterEntry);
    setObjectName("Semesters");
    setAccessibleName(title);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new TitleBar(title, TitleBar::surfaceLook());
    page->addWidget(bar);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                               Spacing::pageMargin);
    column->setSpacing(Spacing::wideGap);
    // Entries without semester standing skip the block, so the subject cards start the column.
    if (hasSemesterStanding(semesterEntry)) {
        column->addWidget(new StandingBlock(sgpaStanding(semesterEntry, recordInfo)));
    }
    for (const Json& subject : subjectEntries(semesterEntry)) {
        column->addWidget(new SubjectCard(subject));
    }
    // The stretch holds a short list of cards at the top instead of spreading them out.
    column->addStretch();

    // Stretch factor 1 gives the scroll area all the height under the title bar.
    page->addWidget(makeScrollArea(content), 1);
}

}  // namespace zenmark
