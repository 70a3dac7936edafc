// The student and non-student main screens: the account check, the record fetch and its
// failures, and the pages behind the bottom bar.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "core/preference_store.h"
#include "core/record_cache.h"
#include "dashboard_fixture.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/dashboard/home_page.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/dashboard/profile_page.h"
#include "pages/dashboard/results_page.h"
#include "pages/dashboard/student_main_page.h"
#include "support/accessibility_check.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "support/test_sessions.h"
#include "widgets/loading_shimmer.h"
#include "widgets/pressable.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {
// Only requests to these three paths are kept by pathsOf, so the order of check, update and record
// calls can be compared without requests to any other path getting in the way.
constexpr auto checkPath = "/rest/v1/rpc/check_x_real";
constexpr auto updatePath = "/functions/v1/update_source";
constexpr auto recordPath = "/rest/v1/rpc/get_student_data";

// A fixed storage time for kept records, so offlineSince, offlineMark and offlineNotice can each
// be compared against one exact value.
const QDateTime keptAt(QDate(2026, 12, 16), QTime(14, 5), Qt::UTC);

// Each call opens the cache at its default folder; init clears it through this before every test,
// so no kept record carries over from one test to the next.
RecordCache keptRecords() {
    return RecordCache(RecordCache::defaultFolder());
}

// The text of the message bar showing now, if it is a notice.
QString noticeText(MyApp& app) {
    // The current content may be any widget or none at all; anything but a label gives an empty
    // string, which the tests read as no notice showing.
    auto* label = qobject_cast<QLabel*>(app.messageBars()->currentContent());
    return label ? label->text() : QString();
}

// Notes whether a widget has been painted since it was watched.
class PaintSeen : public QObject {
  public:
    // The filter is installed on the watched widget and always passes the event on, so watching
    // never changes how the widget paints; seen only ever turns true and is never reset.
    explicit PaintSeen(QWidget* widget) { widget->installEventFilter(this); }
    bool seen = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen = true;
        return QObject::eventFilter(watched, event);
    }
};

// The CGPA tile's value on the profile page.
QString shownCgpa(const QWidget* page) {
    // The value label is looked up inside the statCGPA tile; a missing tile, a missing label and a
    // hidden label all give the same empty string.
    const auto* tile = page->findChild<QWidget*>("statCGPA");
    const auto* value = tile ? tile->findChild<QLabel*>("value") : nullptr;
    return value && value->isVisible() ? value->text() : QString();
}

// The details header's note, when one is shown.
QString shownNote(const QWidget* page) {
    // As with shownCgpa, a hidden note reads as an empty string, so no note and a hidden note
    // compare alike.
    const auto* note = page->findChild<QLabel*>("detailsNote");
    return note && note->isVisible() ? note->text() : QString();
}

// Order and repeats are kept, so a second call to the same path shows up twice in the comparison.
QStringList pathsOf(const QList<RecordedRequest>& requests) {
    QStringList paths;
    for (const RecordedRequest& r : requests) {
        if (r.path == checkPath || r.path == updatePath || r.path == recordPath) paths << r.path;
    }
    return paths;
}
}  // namespace

// Each test gets a fresh fake server and app from init; cleanup destroys the app first, then
// uninstalls the client, then drops the server.
class DashboardMainScreenTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
    std::unique_ptr<MyApp> app_;

    // pushAndRemoveAll leaves this screen as the navigator's only page; the name argument is a
    // fixed text, and the checks below look for the name from the record's Name field instead.
    StudentMainScreen* openStudent(const QString& htno = "245019660101") {
        auto* screen = new StudentMainScreen(htno, "ignored name");
        app_->navigator()->pushAndRemoveAll(screen);
        return screen;
    }

  private slots:
    // Preferences and kept records are cleared before the app is built; settle lets the app finish
    // its own launch, and clearRequests then drops whatever that launch sent, so counts see only
    // the screen under test.
    void init() {
        clearPreferenceStore();
        QVERIFY(keptRecords().clearAll().ok());
        server_ = studentServer();
        app_ = std::make_unique<MyApp>();
        QVERIFY(settle(*app_));
        server_->clearRequests();
    }
    void cleanup() {
        app_.reset();
        installSupabase(nullptr);
        server_.reset();
    }

    // A true check goes straight to the record; a false one calls update_source first, so the
    // second row expects three calls.
    void checksThenFetchesTheRecordWithAnIntegerNumber_data() {
        QTest::addColumn<bool>("isReal");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("known account") << true << QStringList{checkPath, recordPath};
        QTest::newRow("account to update")
            << false << QStringList{checkPath, updatePath, recordPath};
    }
    void checksThenFetchesTheRecordWithAnIntegerNumber() {
        QFETCH(bool, isReal);
        // The check's answer is a bare JSON boolean, not an object.
        server_->on("POST", checkPath, 200, Json(isReal));
        StudentMainScreen* screen = openStudent();
        // The bolt is checked at once after opening, before any answer has been handled.
        QVERIFY(screen->findChild<QWidget*>("fetchingBolt")->isVisible());
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Ready);
        QTEST(pathsOf(server_->requests()), "calls");

        // The check and update bodies carry only the signed-in uid.
        QCOMPARE_JSON(server_->requestsTo(checkPath).first().json, Json({{"uid", testUserId}}));
        if (!isReal) {
            const RecordedRequest update = server_->requestsTo(updatePath).first();
            QCOMPARE_JSON(update.json, Json({{"uid", testUserId}}));
            QVERIFY(update.header("Content-Type").startsWith("application/json"));
        }
        const Json params = server_->requestsTo(recordPath).first().json;
        // The hall ticket number is sent as a JSON integer, not the string it was given as;
        // 245019660101 is above 2147483647, so it is read back as qint64.
        QVERIFY(params["htno_input"].is_number_integer());
        QCOMPARE(params["htno_input"].get<qint64>(), 245019660101LL);
        // Running the check leaves the uid stored in the preferences.
        QCOMPARE(openPreferenceStore()->value(PrefKey::uid).toString(), QString(testUserId));
    }

    // HTTP errors on each of the three calls, and 200 answers of the wrong shape: a string where a
    // boolean is expected, and null or an array where a record object is expected.
    void aFailedFetchLeavesTheShimmer_data() {
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("check fails") << checkPath << 500 << R"({"message": "down"})";
        QTest::newRow("check is not a boolean") << checkPath << 200 << R"("yes")";
        QTest::newRow("update fails") << updatePath << 500 << R"({"message": "no"})";
        QTest::newRow("record fails") << recordPath << 500 << R"({"message": "x"})";
        QTest::newRow("record is null") << recordPath << 200 << "null";
        QTest::newRow("record is a list") << recordPath << 200 << "[]";
    }
    void aFailedFetchLeavesTheShimmer() {
        QFETCH(QString, failingPath);
        QFETCH(int, status);
        QFETCH(QString, body);
        // The update call is reached only after a false check, so that row makes the check answer
        // false first.
        if (failingPath == updatePath) server_->on("POST", checkPath, 200, Json(false));
        // The body text becomes the fake answer's JSON: "null" parses to JSON null and "[]" to an
        // empty array.
        server_->on("POST", failingPath, status, Json::parse(body.toStdString()));
        // Another student's kept record is no stand-in for this one.
        Json other = studentRecordFixture();
        other["Htno"] = 245019660102LL;
        QVERIFY(keptRecords().store("245019660102", other, keptAt).ok());
        StudentMainScreen* screen = openStudent();
        // With no kept record for this number the screen ends Failed; another number's record
        // doesn't count.
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Failed);
        QVERIFY(screen->findChild<LoadingShimmer*>()->isVisible());
        // No bottom bar and no message bar: the shimmer is all that shows.
        QVERIFY(!screen->bottomBar()->isVisible());
        QVERIFY(!app_->messageBars()->currentContent());
        if (body == "null")
            QCOMPARE(screen->failure(), QString("Unexpected response format: null"));
        // Nothing retries.
        const int calls = int(server_->requests().size());
        // Any retry in the next 200 ms would raise the request count.
        QTest::qWait(200);
        QCOMPARE(int(server_->requests().size()), calls);
    }

    // The same kinds of failure as the shimmer test, but with a record kept for this number, so
    // the screen falls back to it.
    void aFailedFetchShowsTheKeptRecordOffline_data() {
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("check fails") << checkPath << 503 << R"({"message": "down"})";
        QTest::newRow("update fails") << updatePath << 500 << R"({"message": "no"})";
        QTest::newRow("record fails") << recordPath << 500 << R"({"message": "x"})";
        QTest::newRow("record is null") << recordPath << 200 << "null";
    }
    void aFailedFetchShowsTheKeptRecordOffline() {
        QFETCH(QString, failingPath);
        QFETCH(int, status);
        QFETCH(QString, body);
        if (failingPath == updatePath) server_->on("POST", checkPath, 200, Json(false));
        server_->on("POST", failingPath, status, Json::parse(body.toStdString()));
        // The kept name differs from the fixture's "Asha Rao", so the page's labels show which
        // record it was drawn from.
        Json kept = studentRecordFixture();
        kept["Name"] = "Asha Kept";
        QVERIFY(keptRecords().store("245019660101", kept, keptAt).ok());

        StudentMainScreen* screen = openStudent();
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Offline);
        QVERIFY(!screen->failure().isEmpty());
        QCOMPARE(screen->offlineSince(), keptAt);
        const auto* shimmer = screen->findChild<LoadingShimmer*>();
        QVERIFY(!shimmer || !shimmer->isVisible());
        QVERIFY(screen->bottomBar()->isVisible());
        QCOMPARE(screen->currentPageWidget()->objectName(), QString("ProfilePage"));
        QVERIFY(labelTexts(screen->currentPageWidget()).contains("Asha Kept"));
        // QTRY because the notice may appear after the state changes; its text is
        // offlineNotice(keptAt) and begins with "Offline: results as of ".
        QTRY_COMPARE(noticeText(*app_), offlineNotice(keptAt));
        QVERIFY(noticeText(*app_).startsWith("Offline: results as of "));
        // The pages work from the kept record as from a fetched one.
        QTest::mouseClick(screen->bottomBar()->item(1), Qt::LeftButton);
        QCOMPARE(screen->currentPageWidget()->objectName(), QString("ResultsPage"));
        // A failure never replaces what was kept.
        QCOMPARE_JSON(keptRecords().load("245019660101")->record, kept);
    }

    // The kept record either differs from the answer, equals it, or the answer fails.
    void keptRecordShowsAtOnceUntilTheAnswerArrives_data() {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("a newer record") << "newer";
        QTest::newRow("the same record") << "same";
        QTest::newRow("a failed fetch") << "failed";
    }
    void keptRecordShowsAtOnceUntilTheAnswerArrives() {
        QFETCH(QString, outcome);
        Json kept = studentRecordFixture();
        // For "newer" and "failed" the kept copy gets another name, CGPA "7.9" and loses array
        // index 1, the second semester; the fetched fixture then adds a semester, which is told as
        // "New results: Semester 2".
        if (outcome != "same") {
            kept["Name"] = "Asha Kept";
            kept["cgpa"] = "7.9";
            kept["semester_data"].erase(1);
        }
        QVERIFY(keptRecords().store("245019660101", kept, keptAt).ok());
        // Holding the record answer keeps the screen in Updating, so the frame drawn from the kept
        // record can be inspected.
        server_->holdAnswersTo(recordPath);

        StudentMainScreen* screen = openStudent();
        // Updating is already set when the screen is opened, before the event loop has run.
        QCOMPARE(screen->state(), StudentMainScreen::State::Updating);
        QWidget* keptPage = screen->currentPageWidget();
        QCOMPARE(keptPage->objectName(), QString("ProfilePage"));
        // The name label is watched before the request goes out, so a paint at any point during
        // the wait is caught.
        PaintSeen painted(keptPage->findChild<QLabel*>("studentName"));
        QVERIFY(server_->waitForRequestsTo(recordPath, 1));
        QTRY_VERIFY(painted.seen);
        // Painted from the kept record while the answer is held back.
        QCOMPARE(screen->state(), StudentMainScreen::State::Updating);
        QVERIFY(screen->bottomBar()->isVisible());
        QVERIFY(!screen->findChild<QWidget*>("fetchingBolt"));
        QVERIFY(labelTexts(keptPage).contains(kept["Name"].get<std::string>().c_str()));
        // The CGPA shows two decimals: kept "7.9" reads "7.90", while the fixture's value reads
        // "8.46".
        QCOMPARE(shownCgpa(keptPage), outcome == "same" ? QString("8.46") : QString("7.90"));
        QCOMPARE(shownNote(keptPage), QString("Updating\u2026"));
        QVERIFY(!screen->findChild<QLabel*>("offlineMark")->isVisible());
        ZENMARK_VERIFY_ACCESSIBLE(screen);

        // The 503 answer is set while the request is still held, so the held request gets it once
        // released.
        if (outcome == "failed")
            server_->on("POST", recordPath, 503, Json::parse(R"({"message": "down"})"));
        // The spy exists before the release, so a recordKept emitted during the release is still
        // counted.
        QSignalSpy freshKept(screen, &StudentMainScreen::recordKept);
        server_->releaseAnswersTo(recordPath);
        if (outcome == "failed") {
            QTRY_COMPARE(screen->state(), StudentMainScreen::State::Offline);
            // The kept record stays, and the note gives way to the lasting offline mark.
            QCOMPARE(screen->currentPageWidget(), keptPage);
            QVERIFY(labelTexts(keptPage).contains("Asha Kept"));
            QCOMPARE(shownNote(keptPage), QString());
            const auto* mark = screen->findChild<QLabel*>("offlineMark");
            QVERIFY(mark->isVisible());
            QCOMPARE(mark->text(), offlineMark(keptAt));
            QTRY_COMPARE(noticeText(*app_), offlineNotice(keptAt));
            QCOMPARE_JSON(keptRecords().load("245019660101")->record, kept);
            return;
        }
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Ready);
        QWidget* freshPage = screen->currentPageWidget();
        QVERIFY(labelTexts(freshPage).contains("Asha Rao"));
        QVERIFY(!labelTexts(freshPage).contains("Asha Kept"));
        QCOMPARE(shownCgpa(freshPage), QString("8.46"));
        QCOMPARE(shownNote(freshPage), QString());
        QVERIFY(!screen->findChild<QLabel*>("offlineMark")->isVisible());
        // The fresh record is kept once its frame is on screen.
        QVERIFY(freshKept.count() == 1 || freshKept.wait(5000));
        QCOMPARE_JSON(keptRecords().load("245019660101")->record, studentRecordFixture());
        // The fresh record drives the notice as before: only a change is told.
        QTest::qWait(100);
        QCOMPARE(noticeText(*app_),
                 outcome == "newer" ? QString("New results: Semester 2") : QString());
        // The held request was the only record fetch; the answer triggered no second one.
        QCOMPARE(server_->countTo(recordPath), 1);
    }

    void newResultsAreToldOncePerChange() {
        // Each round clears the message bars, opens a new screen in place of the old one, waits
        // for Ready and for recordKept, then returns the notice text, or "not ready"/"not kept"
        // when a wait times out.
        const auto fetchAgain = [this] {
            app_->messageBars()->clear();
            StudentMainScreen* screen = openStudent();
            QSignalSpy kept(screen, &StudentMainScreen::recordKept);
            if (!QTest::qWaitFor(
                    [&] { return screen->state() == StudentMainScreen::State::Ready; }))
                return QStringLiteral("not ready");
            if (kept.count() == 0 && !kept.wait(5000)) return QStringLiteral("not kept");
            QTest::qWait(100);
            return noticeText(*app_);
        };
        // The first fetch has nothing to compare with: it is only kept.
        QCOMPARE(fetchAgain(), QString());
        QCOMPARE_JSON(keptRecords().load("245019660101")->record, studentRecordFixture());

        // Semester 2's SGPA changes and semester 3 is added, so both are named; the next fetch of
        // the same answer tells nothing.
        Json later = studentRecordFixture();
        later["semester_data"][1]["sgpa"] = "7.20";
        later["semester_data"].push_back(
            {{"semester", 3}, {"sgpa", "X"}, {"subjects", Json::array()}});
        server_->on("POST", recordPath, 200, later);
        QCOMPARE(fetchAgain(), QString("New results: Semesters 2 and 3"));
        QCOMPARE(fetchAgain(), QString());
        QCOMPARE_JSON(keptRecords().load("245019660101")->record, later);
    }

    // The trailing "x" keeps the number from becoming an integer, so the screen fails with no
    // record request sent.
    void aNumberThatIsNotDigitsFailsWithoutFetching() {
        StudentMainScreen* screen = openStudent("24501966010x");
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Failed);
        QCOMPARE(server_->countTo(recordPath), 0);
    }

    void landsOnTheProfileAndSwitchesPages() {
        StudentMainScreen* screen = openStudent();
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Ready);
        QCOMPARE(screen->currentIndex(), 0);
        QCOMPARE(screen->currentPageWidget()->objectName(), QString("ProfilePage"));
        QCOMPARE(screen->bottomBar()->selectedIndex(), 0);
        QVERIFY(labelTexts(screen->currentPageWidget()).contains("Asha Rao"));
        ZENMARK_VERIFY_ACCESSIBLE(screen);

        // Left to right the bar reads home, results, profile.
        AppBNB* bar = screen->bottomBar();
        // Items are indexed profile 0, results 1, home 2, but laid out right to left, so item 2 is
        // leftmost.
        QVERIFY(bar->item(2)->x() < bar->item(1)->x());
        QVERIFY(bar->item(1)->x() < bar->item(0)->x());
        QTest::mouseClick(bar->item(2), Qt::LeftButton);
        // A click and Return on a focused item both switch pages, and the screen's accessible name
        // follows the page.
        QCOMPARE(screen->currentPageWidget()->objectName(), QString("Home"));
        QCOMPARE(screen->accessibleName(), QString("Home"));
        bar->item(1)->setFocus();
        QTest::keyClick(bar->item(1), Qt::Key_Return);
        QCOMPARE(screen->currentPageWidget()->objectName(), QString("ResultsPage"));
        // Switching pages never fetches the record again.
        QCOMPARE(server_->countTo(recordPath), 1);

        // Year and department for the home page come from the results copy; the fixture gives "3"
        // and "CSE".
        const HomeInputs inputs = studentHomeInputs(screen->copies().results, "", testUserId);
        QCOMPARE(inputs.year, QString("3"));
        QCOMPARE(inputs.department, QString("CSE"));

        // Back (Esc) on a main page ends the application: the window closes.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        app_->back();
        QVERIFY(!app_->isVisible());
    }

    // An empty semester list still reaches Ready; the profile copy's sgpa_semester_data becomes an
    // empty object and the results page shows no summary cards.
    void emptySemesterListIsReady() {
        Json record = studentRecordFixture();
        record["semester_data"] = Json::array();
        server_->on("POST", recordPath, 200, record);
        StudentMainScreen* screen = openStudent();
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Ready);
        QCOMPARE_JSON(screen->copies().profile["sgpa_semester_data"], Json::object());
        QTest::mouseClick(screen->bottomBar()->item(1), Qt::LeftButton);
        QVERIFY(
            screen->currentPageWidget()->findChildren<QWidget*>("SemesterSummaryCard").isEmpty());
    }

    // The check is never answered, yet home is visible at once with the stored number and
    // isStudent false.
    void nonStudentSeesHomeAtOnce() {
        server_->on("POST", checkPath, FakeAnswer::never());
        auto* screen = new OtherMainScreen;
        app_->navigator()->pushAndRemoveAll(screen);
        QVERIFY(server_->waitForRequestsTo(checkPath, 1));
        QVERIFY(screen->home()->isVisible());
        QCOMPARE(screen->home()->inputs().htno, QString("245019660101"));
        QVERIFY(!screen->home()->inputs().isStudent);
        QCOMPARE(openPreferenceStore()->value(PrefKey::uid).toString(), QString(testUserId));
        ZENMARK_VERIFY_ACCESSIBLE(screen);
    }

    // A false check sends update_source with the uid, as on the student screen.
    void nonStudentCheckUpdatesWhenFalse() {
        server_->on("POST", checkPath, 200, Json(false));
        app_->navigator()->pushAndRemoveAll(new OtherMainScreen);
        QVERIFY(server_->waitForRequestsTo(updatePath, 1));
        QCOMPARE_JSON(server_->requestsTo(updatePath).first().json, Json({{"uid", testUserId}}));
    }
};

QTEST_MAIN(DashboardMainScreenTest)
#include "dashboard_main_screen_test.moc"
