// The results, semester and subject pages, and the profile with its standing.
#include "app/my_app.h"
#include "app/navigator.h"
#include "config/theme/theme.h"
#include "dashboard_fixture.h"
#include "pages/dashboard/profile_page.h"
#include "pages/dashboard/results_page.h"
#include "pages/dashboard/semester_summary_card.h"
#include "pages/dashboard/semesters.h"
#include "pages/dashboard/standing_block.h"
#include "pages/dashboard/subject_card.h"
#include "pages/dashboard/subjects.h"
#include "support/accessibility_check.h"
#include "support/test_client.h"

#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// Reads the label's WindowText colour; a missing label gives an invalid QColor, which never equals
// a palette colour.
QColor labelColour(const QWidget* root, const QString& name) {
    const auto* label = root->findChild<QLabel*>(name);
    return label ? label->palette().color(QPalette::WindowText) : QColor();
}

// A missing label gives an empty string rather than failing the test.
QString labelText(const QWidget* root, const QString& name) {
    const auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

// Each tile's second line ("" when it has none), with the tile's accessible description.
QStringList percentileLines(const QWidget* root) {
    // isVisibleTo(tile) judges visibility relative to the tile, not the window; when the line
    // equals the accessible description it appears once, otherwise both are joined by " / ", so a
    // mismatch fails the comparison with both texts visible.
    QStringList lines;
    for (const RankTile* tile : root->findChildren<RankTile*>()) {
        const auto* label = tile->findChild<QLabel*>("rankPercentile");
        const QString line = label && label->isVisibleTo(tile) ? label->text() : QString();
        lines << (line == tile->accessibleDescription()
                      ? line
                      : line + " / " + tile->accessibleDescription());
    }
    return lines;
}

}  // namespace

// Unlike the main screen test, init installs a bare fake server with no prepared answers; the
// pages here are built straight from record copies.
class DashboardResultsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
    std::unique_ptr<MyApp> app_;

    Page* current() const { return app_->navigator()->currentPage(); }

    // The results copy is made from the record and wrapped in a HostPage, which becomes the only
    // page; the inner page is returned for inspection.
    ResultsPage* openResults(const Json& record) {
        auto* page = new ResultsPage(makeRecordCopies(record).results, "");
        app_->navigator()->pushAndRemoveAll(new HostPage(page));
        return page;
    }

  private slots:
    void init() {
        clearPreferenceStore();
        server_ = std::make_unique<FakeSupabaseServer>();
        installClientFor(*server_);
        app_ = std::make_unique<MyApp>();
        QVERIFY(settle(*app_));
    }
    void cleanup() {
        app_.reset();
        installSupabase(nullptr);
        server_.reset();
    }

    // Fixture semester 1 reads " 8.45 / 10" in green; semester 2 has SGPA "X" in amber and one
    // backlog in red.
    void semesterCardsShowTheirColours() {
        ResultsPage* page = openResults(studentRecordFixture());
        ZENMARK_VERIFY_ACCESSIBLE(page);
        const auto cards = page->findChildren<SemesterSummaryCard*>();
        QCOMPARE(int(cards.size()), 2);
        QCOMPARE(cards[0]->sgpaCard()->value(), QString(" 8.45 / 10"));
        QCOMPARE(cards[0]->sgpaCard()->valueColor(), color(Palette::brandGreen));
        QCOMPARE(cards[0]->backlogsCard()->valueColor(), color(Palette::brandGreen));
        QCOMPARE(cards[1]->sgpaCard()->value(), QString("X"));
        QCOMPARE(cards[1]->sgpaCard()->valueColor(), color(Palette::accentAmber));
        QCOMPARE(cards[1]->backlogsCard()->value(), QString("1"));
        QCOMPARE(cards[1]->backlogsCard()->valueColor(), color(Palette::alertRed));
        QCOMPARE(labelText(page, "batchLine"), QString("CSE : 2019 - 2023"));
        QCOMPARE(labelText(page, "yearSemesterLine"), QString("3rd Year/ 5th Semester"));
        QCOMPARE(labelColour(page, "studentName"), color(Palette::accentPink));
    }

    void semesterPageShowsRanksAndSubjects() {
        ResultsPage* page = openResults(studentRecordFixture());
        auto* card = page->findChildren<SemesterSummaryCard*>().first();
        card->setFocus();
        // Return on a focused summary card opens that semester's page.
        QTest::keyClick(card, Qt::Key_Return);
        auto* semester = qobject_cast<Semesters*>(current());
        QVERIFY(semester);
        QCOMPARE(semester->accessibleName(), QString("Semester 1"));
        ZENMARK_VERIFY_ACCESSIBLE(semester);
        auto* block = semester->findChild<StandingBlock*>();
        QVERIFY(block);
        const auto tiles = block->findChildren<RankTile*>();
        QCOMPARE(int(tiles.size()), 4);
        // Department within the college: the semester's rank over the semester's own count.
        QCOMPARE(labelText(tiles[0], "rankValue"), QString("3"));
        QVERIFY(labelText(tiles[0], "rankTotal").contains(">100"));
        QCOMPARE(labelColour(tiles[0], "rankValue"), color(Palette::accentAmber));
        QCOMPARE(labelText(tiles[1], "rankLabel"), QString("Valmora Institute of Technology"));
        QCOMPARE(labelText(tiles[3], "rankLabel"), QString("VU"));
        QCOMPARE(labelColour(tiles[3], "rankValue"), color(Palette::brandGreen));
        // 3 of 100, 9 of 300, 15 of 500, 40 of 2000.
        QCOMPARE(percentileLines(block), (QStringList{"Top 3%", "Top 3%", "Top 3%", "Top 2%"}));
        QCOMPARE(labelColour(tiles[0], "rankPercentile"), color(Palette::textMuted));

        const auto subjects = semester->findChildren<SubjectCard*>();
        QCOMPARE(int(subjects.size()), 2);
        QCOMPARE(labelText(subjects[0], "subcode"), QString(" MA1 "));
        QCOMPARE(labelText(subjects[1], "subcode"), QString("PH1L"));
        QCOMPARE(labelColour(subjects[0], "grade"), color(Palette::brandGreen));
        QCOMPARE(labelColour(subjects[1], "grade"), color(Palette::accentAmber));

        // Empty statistics: the press does nothing.
        subjects[1]->click();
        QCOMPARE(current(), static_cast<Page*>(semester));
        subjects[0]->click();
        auto* subject = qobject_cast<Subjects*>(current());
        QVERIFY(subject);
        ZENMARK_VERIFY_ACCESSIBLE(subject);
        QVERIFY(subject->gradeMap());
        QCOMPARE((*subject->gradeMap())[8], 2.5);
        QVERIFY(subject->findChild<QWidget*>("PieChartSample3"));
        QVERIFY(subject->findChild<QWidget*>("BarChartSample11"));
        QVERIFY(labelTexts(subject).contains("<b>Credits : </b>4"));
    }

    // A semester's ranks stand over that semester's own counts; an older answer without them
    // falls back to the record's. The percentile reads the same total as the tile.
    void semesterStandingUsesTheSemestersOwnCounts_data() {
        // Percentiles are rounded up: with semester counts 38 of 40 is 95%, 182 of 246 is 73.98%
        // and reads 74%, 120 of 160 is 75%, 2092 of 2500 is 83.68% and reads 84%.
        QTest::addColumn<bool>("semesterCounts");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("percentiles");
        // Ranks 38, 182, 120 and 2092; the record's CGPA counts are 32, 120, 150 and 1923.
        QTest::newRow("semester counts") << true << QStringList{"40", "246", "160", "2500"}
                                         << QStringList{"Top 95%", "Top 74%", "Top 75%", "Top 84%"};
        // Over the record's counts, 38 of 32, 182 of 120 and 2092 of 1923 exceed their totals and
        // give no line; only 120 of 150, 80%, shows.
        QTest::newRow("older answer") << false << QStringList{"32", "120", "150", "1923"}
                                      << QStringList{"", "", "Top 80%", ""};
    }

    void semesterStandingUsesTheSemestersOwnCounts() {
        QFETCH(bool, semesterCounts);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, percentiles);
        Json record = studentRecordFixture();
        record["total_students_ycd"] = 32;
        record["total_students_yc"] = 120;
        record["total_students_yd"] = 150;
        record["total_students_y"] = 1923;
        Json& first = record["semester_data"][0];
        first["sgparank_ycd"] = "38";
        first["sgparank_yc"] = "182";
        first["sgparank_yd"] = "120";
        first["sgparank_y"] = "2092";
        // Any semester counts the fixture has are removed first, so the older-answer row truly has
        // none.
        for (const char* key : {"total_students_sem_y", "total_students_sem_yc",
                                "total_students_sem_yd", "total_students_sem_ycd"}) {
            first.erase(key);
        }
        if (semesterCounts) {
            first["total_students_sem_ycd"] = 40;
            first["total_students_sem_yc"] = 246;
            first["total_students_sem_yd"] = 160;
            first["total_students_sem_y"] = 2500;
        }
        ResultsPage* page = openResults(record);
        page->findChildren<SemesterSummaryCard*>().first()->click();
        auto* semester = qobject_cast<Semesters*>(current());
        QVERIFY(semester);
        const auto tiles = semester->findChild<StandingBlock*>()->findChildren<RankTile*>();
        QCOMPARE(int(tiles.size()), 4);
        // Each total is checked as the text after the last ">" in the rankTotal label.
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(labelText(tiles[i], "rankTotal").endsWith(">" + totals[i]),
                     qPrintable(labelText(tiles[i], "rankTotal")));
        }
        QCOMPARE(percentileLines(semester), percentiles);
    }

    // The fixture's second semester gives no standing block and a single subject graded in red.
    void semesterWithoutRanksShowsOnlySubjects() {
        ResultsPage* page = openResults(studentRecordFixture());
        page->findChildren<SemesterSummaryCard*>().at(1)->click();
        auto* semester = qobject_cast<Semesters*>(current());
        QVERIFY(semester);
        QVERIFY(!semester->findChild<StandingBlock*>());
        const auto subjects = semester->findChildren<SubjectCard*>();
        QCOMPARE(int(subjects.size()), 1);
        QCOMPARE(labelColour(subjects[0], "grade"), color(Palette::alertRed));
        // An empty grade distribution: the pass/fail card only.
        subjects[0]->click();
        auto* subject = qobject_cast<Subjects*>(current());
        QVERIFY(subject);
        // No grade map means the pass/fail pie chart is shown without the bar chart.
        QVERIFY(!subject->gradeMap());
        QVERIFY(subject->findChild<QWidget*>("PieChartSample3"));
        QVERIFY(!subject->findChild<QWidget*>("BarChartSample11"));
    }

    // Only "Failed" swaps the ranks for the backlog bar graph, while any status but "Passed" is
    // red, so "Detained" keeps the ranks but shows in red.
    void profileShowsRanksOrBacklogs_data() {
        QTest::addColumn<QString>("performance");
        QTest::addColumn<bool>("showsRanks");
        QTest::addColumn<QColor>("statusColour");
        QTest::newRow("passed") << "Passed" << true << color(Palette::brandGreen);
        QTest::newRow("failed") << "Failed" << false << color(Palette::alertRed);
        QTest::newRow("other") << "Detained" << true << color(Palette::alertRed);
    }
    void profileShowsRanksOrBacklogs() {
        QFETCH(QString, performance);
        QFETCH(bool, showsRanks);
        QFETCH(QColor, statusColour);
        Json record = studentRecordFixture();
        record["performance"] = performance.toStdString();
        auto* page = new ProfilePage(makeRecordCopies(record).profile, "");
        app_->navigator()->pushAndRemoveAll(new HostPage(page));
        ZENMARK_VERIFY_ACCESSIBLE(page);
        QCOMPARE(bool(page->findChild<QWidget*>("rankingHeading")), showsRanks);
        QCOMPARE(bool(page->findChild<QWidget*>("SingleStudentRanks")), showsRanks);
        QCOMPARE(bool(page->findChild<QWidget*>("BarGraphCard")), !showsRanks);
        const QWidget* status = page->findChild<QWidget*>("statStatus");
        QCOMPARE(labelText(status, "value"), performance);
        QCOMPARE(labelColour(status, "value"), statusColour);
        QCOMPARE(labelText(page->findChild<QWidget*>("statCGPA"), "value"), QString("8.46"));
        QCOMPARE(page->findChild<QWidget*>("LineGraphCard")->height(), 380);
    }

    // The profile's ranks with the texts they had, and under them where they stand; a rank or
    // a count that is missing or not a whole number gives no second line.
    void profileRanksSayWhereTheyStand() {
        // A "--" rank and an "n/a" count are not whole numbers, so two tiles have no second line;
        // 31 of 300 is 10.3% and is rounded up to "Top 11%".
        Json record = studentRecordFixture();
        record["cgparank_yc"] = "--";
        record["total_students_yd"] = "n/a";
        record["cgparank_y"] = "31";
        record["total_students_y"] = 300;
        auto* page = new ProfilePage(makeRecordCopies(record).profile, "");
        app_->navigator()->pushAndRemoveAll(new HostPage(page));
        const auto tiles = page->findChildren<RankTile*>();
        QCOMPARE(int(tiles.size()), 4);
        QCOMPARE(labelText(tiles[0], "rankValue"), QString("2"));
        QVERIFY(labelText(tiles[0], "rankTotal").contains(">120"));
        QCOMPARE(labelText(tiles[1], "rankValue"), QString("--"));
        QCOMPARE(percentileLines(page), (QStringList{"Top 2%", "", "", "Top 11%"}));
        for (const RankTile* tile : tiles) {
            // The line fits its tile: the tile keeps its size and the line is not cut.
            QCOMPARE(tile->size(), QSize(120, 100));
            const auto* line = tile->findChild<QLabel*>("rankPercentile");
            if (line && line->isVisibleTo(tile)) {
                QVERIFY(line->geometry().bottom() < tile->height());
                QVERIFY(line->height() >= line->sizeHint().height());
            }
        }
    }

    // A record with no CGPA, semesters or most ranks, and with a text and a null credit value,
    // still builds both pages.
    void aRecordWithMissingKeysStillShows() {
        const Json record = Json::parse(R"({"Htno": 245019660101, "Name": "Lee",
            "performance": "Passed", "department_name": "CSE", "credits_earned": "x",
            "total_credits": null})");
        const StudentRecordCopies copies = makeRecordCopies(record);
        auto* profile = new ProfilePage(copies.profile, "");
        app_->navigator()->pushAndRemoveAll(new HostPage(profile));
        const QWidget* cgpa = profile->findChild<QWidget*>("statCGPA");
        // A missing CGPA shows "_.__" in red, and missing backlogs, year and semester show "--".
        QCOMPARE(labelText(cgpa, "value"), QString("_.__"));
        QCOMPARE(labelColour(cgpa, "value"), color(Palette::alertRed));
        QCOMPARE(labelText(profile->findChild<QWidget*>("statBacklogs"), "value"), QString("--"));
        const auto tiles = profile->findChildren<RankTile*>();
        QCOMPARE(int(tiles.size()), 4);
        QCOMPARE(labelText(tiles[1], "rankLabel"), QString("--"));
        QCOMPARE(labelText(tiles[1], "rankValue"), QString("--"));
        // A missing total never appears as the literal text "null".
        QVERIFY(!labelText(tiles[1], "rankTotal").contains("null"));
        QCOMPARE(percentileLines(profile), (QStringList{"", "", "", ""}));
        QCOMPARE(labelText(profile, "yearSemesterLine"), QString("-- Year/ -- Semester"));

        ResultsPage* results = openResults(record);
        QVERIFY(results->findChildren<SemesterSummaryCard*>().isEmpty());
    }
};

QTEST_MAIN(DashboardResultsTest)
#include "dashboard_results_test.moc"
