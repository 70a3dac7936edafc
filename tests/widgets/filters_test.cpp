// The filter button, the "Filter Options" page and the dialogs, on a ranking page.
#include "app/message_bar_host.h"
#include "pages/ranking_page_harness.h"
#include "pages/rankings/college_ranking.h"
#include "pages/rankings/students_rankings.h"
#include "widgets/custom_snack_bar.h"

using namespace zenmark;
using namespace zenmark::testing;

namespace {

FilterMenu* currentMenu(RankingPageHarness& harness) {
    return qobject_cast<FilterMenu*>(harness.app->navigator()->currentPage());
}

FilterDialog* waitForDialog(RankingPageHarness& harness) {
    FilterDialog* dialog = nullptr;
    QTest::qWaitFor([&] {
        dialog = qobject_cast<FilterDialog*>(harness.app->overlays()->topContent());
        return dialog != nullptr;
    });
    return dialog;
}

}  // namespace

class FiltersTest : public QObject {
    Q_OBJECT

  private slots:
    void menuChipsFollowTheKindsThePageAllows() {
        RankingPageHarness harness;
        harness.server.on("POST", rpcPath("collegeranking_y"), 200, Json::array());
        auto* page = harness.open<CollegeRanking>();
        // The note shows once the page is up.
        QTRY_VERIFY(harness.app->messageBars()->currentContent());
        auto* note = qobject_cast<CustomSnackBar*>(harness.app->messageBars()->currentContent());
        QVERIFY(note);
        QCOMPARE(note->title(), QString("Note!"));
        QCOMPARE(note->message(), QString("Use filters to view relevant data."));

        page->filterWidget()->click();
        FilterMenu* menu = currentMenu(harness);
        QVERIFY(menu);
        QCOMPARE(menu->accessibleName(), QString("Filter Options"));
        QVERIFY(!menu->chip("College")->isEnabled());  // not allowed on this page
        QVERIFY(menu->chip("Department")->isEnabled());
        menu->chip("College")->click();
        QVERIFY(!menu->collegeSelected());
        ZENMARK_VERIFY_ACCESSIBLE(menu);

        // The button is busy: a second press opens no second menu.
        page->filterWidget()->click();
        QCOMPARE(harness.app->navigator()->depth(), 2);

        // Back: no fetch, no dialog, and the button works again.
        menu->handleBack();
        QTRY_COMPARE(harness.app->navigator()->currentPage(), static_cast<Page*>(page));
        QVERIFY(harness.app->overlays()->isEmpty());
        QVERIFY(!page->filterWidget()->isBusy());
        QCOMPARE(harness.server.countTo(rpcPath("fetch_yd")), 0);

        // Only "Year": no reference fetch, the year dialog.
        QTRY_VERIFY(!page->filterWidget()->years().isEmpty());
        page->filterWidget()->click();
        currentMenu(harness)->setFiltersButton()->click();
        FilterDialog* dialog = waitForDialog(harness);
        QVERIFY(dialog);
        QCOMPARE(int(dialog->state().kind()), int(FilterDialogKind::Y));
        QVERIFY(!dialog->applyButton()->isVisibleTo(dialog));
        QVERIFY(dialog->yearField()->choose("2020"));
        QVERIFY(dialog->applyButton()->isVisibleTo(dialog));
        ZENMARK_VERIFY_ACCESSIBLE(dialog);
        // Reset hands nothing over and hides the buttons.
        dialog->resetButton()->click();
        QVERIFY(!dialog->applyButton()->isVisibleTo(dialog));
        harness.app->overlays()->closeTop();
        QTRY_VERIFY(!page->filterWidget()->isBusy());
        QCOMPARE(harness.calls("collegeranking").size(), 1);
    }

    // The reference map keeps its kind: after a good fetch_yc, a failed fetch_yd never
    // offers the colleges as departments. Later dialogs offer the map's years.
    // A dialog opened before the list of years arrived gets its year field when it comes.
    void yearsThatArriveLateFillTheOpenDialog() {
        RankingPageHarness harness;
        FakeAnswer slowYears = FakeAnswer::json(200, Json::array({"2021", "2022"}));
        slowYears.delayMs = 600;
        harness.server.on("POST", rpcPath("fetch_enrollment_years"), slowYears);
        auto* page = harness.open<CollegeRanking>();
        page->filterWidget()->click();
        currentMenu(harness)->setFiltersButton()->click();
        FilterDialog* dialog = waitForDialog(harness);
        QVERIFY(dialog);
        QVERIFY(!dialog->yearField());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->yearField(), 5000);
        QVERIFY(dialog->yearField()->isVisibleTo(dialog));
        QVERIFY(dialog->yearField()->choose("2022"));
        QVERIFY(dialog->applyButton()->isVisibleTo(dialog));
    }

    void aFailedReferenceFetchNeverMixesKinds() {
        RankingPageHarness harness;
        harness.server.on("POST", rpcPath("studentranking_py"), 200,
                          Json::parse(R"({"students": [], "stats": {}})"));
        harness.server.on("POST", rpcPath("fetch_yd"), 500, Json{{"message", "down"}});
        auto* page = harness.open<StudentRanking>();
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));

        page->filterWidget()->click();
        currentMenu(harness)->chip("College")->click();
        currentMenu(harness)->setFiltersButton()->click();
        FilterDialog* dialog = waitForDialog(harness);
        QVERIFY(dialog);
        QCOMPARE(page->filterWidget()->years(), QStringList{"2021"});
        harness.app->overlays()->closeTop();
        QTRY_VERIFY(!page->filterWidget()->isBusy());

        page->filterWidget()->click();
        currentMenu(harness)->chip("Department")->click();
        currentMenu(harness)->setFiltersButton()->click();
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_yd"), 1));
        dialog = waitForDialog(harness);
        QVERIFY(dialog);
        QCOMPARE(int(dialog->state().kind()), int(FilterDialogKind::YD));
        QVERIFY(dialog->yearField()->choose("2021"));
        QVERIFY(!dialog->state().departmentSectionShown());
        QVERIFY(!dialog->departmentField());
    }
};

QTEST_MAIN(FiltersTest)
#include "filters_test.moc"
