// The correction page for a hall ticket number the server does not know: its texts, its two
// dialogs and the report that reaches the server.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "pages/onboarding/htno_dialog.h"
#include "pages/onboarding/htno_invalid.h"
#include "pages/onboarding/user_info_2.h"
#include "support/accessibility_check.h"
#include "support/test_client.h"
#include "widgets/custom_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/inputs/last_three_digit_input.h"

#include <QLabel>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {
// Endpoint that the "Yes" of the report dialog posts to; the report tests count and read the
// requests recorded under this path.
constexpr auto reportPath = "/rest/v1/rpc/insert_missing_htno";
// Twelve digits: the nine-digit prefix given to UserInfo2 in open() followed by the "042" pasted
// into its boxes, so the digits page and the report must both yield this exact number.
constexpr auto htno = "245022733042";
}  // namespace

// Each slot builds a fresh app through open(), and cleanup() destroys it, so no page, dialog or
// message bar carries over from one slot to the next.
class OnboardingCorrectionTest : public QObject {
    Q_OBJECT

  private:
    // Lives as long as the test object; init() clears its recorded requests, so request counts
    // start at zero in every slot.
    FakeSupabaseServer server_;
    std::unique_ptr<MyApp> app_;
    // Kept so showsTheRejectedNumber can check that "Update" returns to this same object rather
    // than to a new digits page.
    UserInfo2* digits_ = nullptr;

    // Builds a two-page stack: the digits page alone through pushAndRemoveAll, then the correction
    // page on top. The paste at position 0 fills all three boxes before the correction page covers
    // them, so htnoInput() on the digits page already equals htno.
    InvalidHtnoPage* open() {
        app_ = std::make_unique<MyApp>();
        digits_ = new UserInfo2("245022733");
        app_->navigator()->pushAndRemoveAll(digits_);
        app_->show();
        digits_->digitInput()->paste(0, "042");
        auto* page = new InvalidHtnoPage(htno);
        app_->navigator()->push(page);
        return page;
    }

    // Null when the message bar host shows nothing or shows another kind of widget, so callers
    // poll it inside qWaitFor before reading its title.
    CustomSnackBar* bar() {
        return qobject_cast<CustomSnackBar*>(app_->findChild<MessageBarHost*>()->currentContent());
    }

    // Null when the overlay host's top content is not an HtnoDialog, which is how the slots check
    // that a dialog has closed.
    HtnoDialog* topDialog() {
        return qobject_cast<HtnoDialog*>(app_->findChild<OverlayHost*>()->topContent());
    }

  private slots:
    // Qt Test calls this before every slot: recorded requests are dropped first, then the test
    // client is installed for server_.
    void init() {
        server_.clearRequests();
        installClientFor(server_);
    }

    // Runs after every slot; resetting app_ tears down the pages and dialogs before the next slot
    // calls open().
    void cleanup() { app_.reset(); }

    void showsTheRejectedNumber() {
        InvalidHtnoPage* page = open();
        QCOMPARE(page->objectName(), QString("InvalidHtnoPage"));
        // The expected text keeps its literal line breaks and the space after the question mark;
        // any difference in the label fails the comparison.
        QCOMPARE(page->findChild<QLabel*>("question")->text(),
                 QString("Are you sure that you have entered the correct \nHall Ticket Number? "
                         "\nTry again by correcting the last three digit"));
        ZENMARK_VERIFY_ACCESSIBLE(page);

        // "Update" returns to the digits as they were left.
        page->updateButton()->click();
        // Same pointer as digits_, with its three digits still filled, so the full number comes
        // back unchanged.
        QCOMPARE(app_->navigator()->currentPage(), digits_);
        QCOMPARE(digits_->htnoInput(), QString(htno));
    }

    void leaveDialog() {
        InvalidHtnoPage* page = open();
        // Called directly, so the dialog's text can be checked without going through a button.
        HtnoDialog* dialog = page->_showErrorDialog();
        QVERIFY(dialog);
        // fromUtf8 is needed because the expected text holds a typographic apostrophe; the
        // trailing space belongs to the text.
        QCOMPARE(dialog->plainText(),
                 QString::fromUtf8("We couldn’t process your request, because you might have "
                                   "entered an Invalid Hall Ticket Number. "));
        // "Update" only closes the dialog.
        dialog->rightAction()->click();
        QVERIFY(!topDialog());
        QCOMPARE(app_->navigator()->currentPage(), page);

        // "Exit" opens a second dialog; its left action leaves the correction flow, ending with
        // GetStartedPage on top of a stack three deep.
        page->exitButton()->click();
        QVERIFY(topDialog());
        topDialog()->leftAction()->click();
        QVERIFY(!topDialog());
        QCOMPARE(app_->navigator()->currentPage()->pageName(), QString("GetStartedPage"));
        QCOMPARE(app_->navigator()->depth(), 3);
    }

    void reportReachesTheServerAsText() {
        // The report endpoint answers with no content; this slot checks what was sent, not what
        // came back.
        server_.on("POST", reportPath, FakeAnswer::noContent());
        InvalidHtnoPage* page = open();
        page->reportButton()->click();
        HtnoDialog* dialog = topDialog();
        QVERIFY(dialog);
        // The double space before "you" is part of the expected dialog text.
        QCOMPARE(dialog->plainText(),
                 QString::fromUtf8("We couldn’t find the Hall Ticket Number  you requested in our "
                                   "records. Would you like to notify us about it?"));
        // "No" sends nothing.
        dialog->leftAction()->click();
        // The short wait gives a wrongly sent request time to arrive before the count of zero is
        // taken.
        QTest::qWait(50);
        QCOMPARE(server_.countTo(reportPath), 0);

        // Counts are cumulative: the first pass waits for one request and the second for two, so a
        // second "Yes" must send again instead of being dropped.
        for (int i = 1; i <= 2; ++i) {  // each "Yes" sends again
            page->_showReportDialog()->rightAction()->click();
            QVERIFY(server_.waitForRequestsTo(reportPath, i));
        }
        // htno_input travels as a JSON string here, unlike the integer the number check sends in
        // the identity tests.
        const Json sent = server_.requestsTo(reportPath).constFirst().json;
        QVERIFY(sent["htno_input"].is_string());
        QCOMPARE(QString::fromStdString(sent["htno_input"].get<std::string>()), QString(htno));
        // The title must match the app's spelling exactly, "Notifyed" included.
        QVERIFY(QTest::qWaitFor([&] { return bar() && bar()->title() == "Issue Notifyed!"; }));
        QCOMPARE(bar()->message(),
                 QString("Request received to check if HTNO: [245022733042] exists"));
        QCOMPARE(app_->navigator()->currentPage(), page);
    }

    // A 500 answer must end with the "Error!" bar and nothing queued behind it, so no success bar
    // follows the failure.
    void failedReportIsNotAnnounced() {
        server_.on("POST", reportPath, 500, Json{{"message", "boom"}});
        InvalidHtnoPage* page = open();
        page->_showReportDialog()->rightAction()->click();
        QVERIFY(server_.waitForRequestsTo(reportPath, 1));
        QVERIFY(QTest::qWaitFor([&] { return bar() && bar()->title() == "Error!"; }));
        QCOMPARE(app_->findChild<MessageBarHost*>()->queuedCount(), 0);
    }
};

// Generates main(), which runs the private slots in the order they are declared; the .moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(OnboardingCorrectionTest)
#include "onboarding_correction_test.moc"
#include "widgets/pressable.h"
