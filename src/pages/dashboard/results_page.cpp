/*
 * Lays out the student's results page. A title and the profile details sit fixed at the top, and
 * below them is a scrolling column with one SemesterSummaryCard per semester entry. When the page
 * is given a transcript, a centred row of "Save as PDF" and "Print" buttons heads the column. Each
 * button passes the stored record and fetch time to the print helpers. setTranscriptFetchedAt can
 * change that time after the page is built.
 */
#include "pages/dashboard/results_page.h"

#include "core/student_record.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/main_page_title.h"
#include "pages/dashboard/profile_details.h"
#include "pages/dashboard/semester_summary_card.h"
#include "print/transcript_output.h"
#include "widgets/custom_button.h"

#include <QHBoxLayout>

#include <QVBoxLayout>

namespace zenmark {

namespace {

// Icon glyph codes for the two transcript buttons, passed straight to CustomButton.
constexpr PlatformIcon::Glyph pdfGlyph = 0xe415;
constexpr PlatformIcon::Glyph printGlyph = 0xe8ad;

}  // namespace

// The optional transcript is moved into transcript_, and the button lambdas read it from there.
ResultsPage::ResultsPage(const Json& resultsData, const QString& avatarUrl,
                         std::optional<Transcript> transcript, QWidget* parent)
    : QWidget(parent), transcript_(std::move(transcript)) {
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
    // The action row is built only when a transcript is present. The button lambdas dereference
    // transcript_, so they can only exist when it holds a value.
    if (transcript_) column->addWidget(makeTranscriptActions());
    // The record info is worked out once and shared by every semester card. It is not read again
    // for each entry.
    const Json recordInfo = recordInfoOf(resultsData);
    // Cards follow the order of semesterEntries. An empty list leaves only the stretch, so the
    // column shows just the optional action row.
    for (const Json& entry : semesterEntries(resultsData)) {
        column->addWidget(new SemesterSummaryCard(entry, recordInfo));
    }
    column->addStretch();
    // Stretch factor 1 gives the scroll area all the height left under the fixed title and details
    // header.
    page->addWidget(makeScrollArea(content), 1);
}

QWidget* ResultsPage::makeTranscriptActions() {
    auto* row = new QWidget;
    row->setObjectName("TranscriptActions");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lambda reads transcript_ at press time, not at build time. A setTranscriptFetchedAt call
    // made before a press is therefore reflected in the saved file's time.
    auto* save = new CustomButton(
        QStringLiteral("Save as PDF"), pdfGlyph,
        [this] { saveTranscriptAs(this, transcript_->record, transcript_->fetchedAt); }, true);
    save->setAccessibleName(QStringLiteral("Save as PDF"));
    save->setToolTip(QStringLiteral("Save your results as a PDF document"));
    auto* print = new CustomButton(
        QStringLiteral("Print"), printGlyph,
        [this] { printTranscript(this, transcript_->record, transcript_->fetchedAt); }, true);
    print->setAccessibleName(QStringLiteral("Print"));
    print->setToolTip(QStringLiteral("Print your results"));
    // Stretches on both sides keep the two buttons together in the middle of the row.
    layout->addStretch();
    layout->addWidget(save);
    layout->addWidget(print);
    layout->addStretch();
    return row;
}

}  // namespace zenmark
