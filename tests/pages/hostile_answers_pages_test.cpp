// The pages against a server that answers with hostile or broken bodies: the window keeps
// answering, nothing is kept from a bad answer, server text is never read as HTML, and a
// page that got nothing says so instead of drawing figures.
#include "app/message_bar_host.h"
#include "core/record_cache.h"
#include "dashboard_fixture.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/dashboard/image_button.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/rankings/students_rankings.h"
#include "ranking_page_harness.h"
#include "support/fake_supabase_server.h"
#include "support/json_compare.h"
#include "support/responsiveness_probe.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include <limits>

using namespace zenmark;
using namespace zenmark::testing;

Q_DECLARE_METATYPE(zenmark::testing::FakeAnswer)

namespace {

constexpr auto htno = "245019660101";
constexpr auto recordPath = "/rest/v1/rpc/get_student_data";
constexpr qint64 longestPauseMs = 100;
const QDateTime keptAt(QDate(2026, 12, 16), QTime(14, 5), Qt::UTC);

RecordCache keptRecords() {
    return RecordCache(RecordCache::defaultFolder());
}

Json keptRecord() {
    Json kept = studentRecordFixture();
    kept["Name"] = "Asha Kept";
    return kept;
}

Json recordWith(const std::function<void(Json&)>& change) {
    Json record = studentRecordFixture();
    change(record);
    return record;
}

// Labels that would read their text as HTML although it holds the hostile markup.
QStringList labelsReadingHtml(const QWidget* root) {
    QStringList found;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text().contains("<img") && label->textFormat() != Qt::PlainText)
            found << label->objectName() + ": " + label->text();
    }
    return found;
}

}  // namespace

class HostileAnswersPagesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
    std::unique_ptr<MyApp> app_;

    StudentMainScreen* openStudent() {
        auto* screen = new StudentMainScreen(htno, "ignored name");
        app_->navigator()->pushAndRemoveAll(screen);
        return screen;
    }
    QString markText(StudentMainScreen* screen) {
        auto* mark = screen->findChild<QLabel*>("offlineMark");
        return mark && mark->isVisible() ? mark->text() : QString();
    }

  private slots:
    void init() {
        clearPreferenceStore();
        QVERIFY(keptRecords().clearAll().ok());
        server_ = studentServer();
        app_ = std::make_unique<MyApp>();
        QVERIFY(settle(*app_));
    }
    void cleanup() {
        app_.reset();
        installSupabase(nullptr);
        server_.reset();
    }

    // Each answer fails the fetch: the kept record is shown, marked offline for as long as it
    // is shown, and stays as it was.
    void hostileRecordsFailTheFetch_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::newRow("deep nesting") << hostile::deeplyNested(100'000);
        QTest::newRow("many keys") << hostile::manyKeys(60'000);
        QTest::newRow("20,000 semesters") << FakeAnswer::json(
            200, recordWith([](Json& r) {
                r["semester_data"] = hostile::longList(20'000, r["semester_data"][0]);
            }));
        QTest::newRow("count that wraps") << FakeAnswer::json(
            200, recordWith([](Json& r) { r["total_students_y"] = hostile::hugeCount; }));
        QTest::newRow("negative count") << FakeAnswer::json(
            200, recordWith([](Json& r) {
                r["semester_data"][0]["subjects"][0]["stats"]["fail_count"] = -5;
            }));
        QTest::newRow("semesters as an object") << FakeAnswer::json(
            200, recordWith([](Json& r) { r["semester_data"] = Json::object(); }));
    }
    void hostileRecordsFailTheFetch() {
        QFETCH(FakeAnswer, answer);
        server_->on("POST", recordPath, answer);
        QVERIFY(keptRecords().store(htno, keptRecord(), keptAt).ok());

        // Opened twice, the shorter pause counts: a busy machine may hold any process up for
        // a moment, while work that blocks the window blocks it every time.
        qint64 pause = std::numeric_limits<qint64>::max();
        StudentMainScreen* screen = nullptr;
        for (int attempt = 0; attempt < 2; ++attempt) {
            ResponsivenessProbe probe;
            screen = openStudent();
            QTRY_COMPARE(screen->state(), StudentMainScreen::State::Offline);
            pause = std::min(pause, probe.longestGap());
        }
        QVERIFY2(pause < longestPauseMs, qPrintable(QString::number(pause)));
        QVERIFY(labelTexts(screen->currentPageWidget()).contains("Asha Kept"));
        QCOMPARE(markText(screen), offlineMark(keptAt));
        QCOMPARE_JSON(keptRecords().load(htno)->record, keptRecord());

        // The mark outlives the bar and stays on every page of the kept record.
        app_->messageBars()->clear();
        QTest::mouseClick(screen->bottomBar()->item(1), Qt::LeftButton);
        QCOMPARE(markText(screen), offlineMark(keptAt));
    }

    // An expired session whose refresh the server refuses is not "offline".
    void aRefusedRefreshSaysSignedOut() {
        storeSession(*server_, makeSessionJson(secondsFromNow(-60), "refresh-1"));
        installClientFor(*server_);
        server_->on(
            "POST", "/auth/v1/token", 400,
            Json{{"error", "invalid_grant"}, {"error_description", "Refresh Token Not Found"}});
        QVERIFY(keptRecords().store(htno, keptRecord(), keptAt).ok());
        StudentMainScreen* screen = openStudent();
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Offline);
        QCOMPARE(markText(screen), QString("Signed out: sign in again"));
        QCOMPARE(server_->countTo(recordPath), 0);
    }

    // One glitched answer without semesters is shown but not kept, and the next good answer
    // announces nothing.
    void aGlitchedRecordNeitherReplacesTheKeptOneNorAnnouncesResults() {
        QVERIFY(keptRecords().store(htno, studentRecordFixture(), keptAt).ok());
        server_->on("POST", recordPath, 200,
                    recordWith([](Json& r) { r["semester_data"] = Json::array(); }));
        StudentMainScreen* screen = openStudent();
        QSignalSpy kept(screen, &StudentMainScreen::recordKept);
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Ready);
        QCOMPARE(markText(screen), QString());
        QVERIFY(kept.count() == 1 || kept.wait(5000));
        QCOMPARE_JSON(keptRecords().load(htno)->record, studentRecordFixture());

        server_->on("POST", recordPath, 200, studentRecordFixture());
        app_->messageBars()->clear();
        screen = openStudent();
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Ready);
        QTest::qWait(100);
        QVERIFY(!app_->messageBars()->currentContent());
    }

    // Names from the server are text, never markup: no label takes them for HTML (which would
    // draw big red text and load a picture from the disk).
    void htmlInServerTextIsShownAsText() {
        server_->on("POST", recordPath, 200, recordWith([](Json& r) {
                        r["Name"] = hostile::htmlText;
                        r["department_name"] = hostile::htmlText;
                        r["college_name"] = hostile::htmlText;
                        r["semester_data"][0]["subjects"][0]["name"] = hostile::htmlText;
                    }));
        StudentMainScreen* screen = openStudent();
        QTRY_COMPARE(screen->state(), StudentMainScreen::State::Ready);
        for (int page : {0, 1, 2}) {
            QTest::mouseClick(screen->bottomBar()->item(page), Qt::LeftButton);
            QTest::qWait(50);
            QCOMPARE(labelsReadingHtml(app_.get()), QStringList());
        }
        QTest::mouseClick(screen->bottomBar()->item(0), Qt::LeftButton);
        QVERIFY(labelTexts(screen->currentPageWidget()).contains(hostile::htmlText));
    }

    // A stalled or failed first fetch shows that nothing arrived, not a pie of 100 % passes
    // over zero students.
    void studentRankingWithoutAnAnswerShowsNoFigures() {
        app_.reset();
        RankingPageHarness harness;
        harness.server.on("POST", rpcPath("studentranking_py"), 500, Json{{"message", "down"}});
        auto* page = harness.open<StudentRanking>();
        QVERIFY(harness.waitForCalls("studentranking", 1));
        QTRY_COMPARE(page->bodyState(), QString("empty"));
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisible())
                QVERIFY2(!label->text().contains("100%"), qPrintable(label->text()));
        }
    }

    // A vector banner is read once: repainting it costs a copy, not another reading.
    void aVectorBannerIsReadOnce() {
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"330\" height=\"100\">";
        for (int i = 0; i < 20'000; ++i)
            svg += QString("<rect x=\"%1\" y=\"%2\" width=\"3\" height=\"3\" fill=\"#%3\"/>")
                       .arg(i % 330)
                       .arg(i % 100)
                       .arg(i % 0xfff, 3, 16, QChar('0'))
                       .toUtf8();
        svg += "</svg>";
        server_->on("GET", "/banner.svg", FakeAnswer::raw(200, svg, "image/svg+xml"));
        const QString url = server_->url().toString() + "/banner.svg";
        ImageButton button(url, QString());
        button.resize(330, 100);
        button.show();
        QVERIFY(server_->waitForRequestsTo("/banner.svg", 1));
        QTest::qWait(200);

        QElapsedTimer clock;
        clock.start();
        QSvgRenderer reading(svg);
        QVERIFY(reading.isValid());
        const qint64 oneReading = std::max<qint64>(clock.restart(), 1);
        for (int i = 0; i < 10; ++i) button.repaint();
        const qint64 tenRepaints = clock.elapsed();
        // Read on every repaint, ten repaints cost at least ten readings.
        QVERIFY2(
            tenRepaints < 3 * oneReading,
            qPrintable(
                QString("one reading %1 ms, ten repaints %2 ms").arg(oneReading).arg(tenRepaints)));
    }
};

QTEST_MAIN(HostileAnswersPagesTest)
#include "hostile_answers_pages_test.moc"
