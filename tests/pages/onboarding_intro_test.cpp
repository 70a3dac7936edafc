// The introduction carousel, its pages and the welcome page: the jump-versus-slide rules of
// the controls, the desktop ways of turning pages, the batch lines from the server, and where
// "Done" leads.
#include "app/my_app.h"
#include "app/navigator.h"
#include "config/theme/theme.h"
#include "core/features_table_data.h"
#include "pages/intro/features_table.h"
#include "pages/intro/get_started_page.h"
#include "pages/intro/intro_carousel.h"
#include "pages/intro/intro_to_zenmark.h"
#include "pages/intro/on_boarding_screen.h"
#include "pages/intro/page11.h"
#include "pages/intro/typed_text.h"
#include "support/accessibility_check.h"
#include "support/rich_text_sizes.h"
#include "support/fake_supabase_server.h"
#include "support/test_client.h"
#include "widgets/custom_button.h"
#include "widgets/pressable.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace zenmark;
using namespace zenmark::testing;

// Registers Json as a metatype so it can be the answer column in batchLinesFromTheServer_data.
Q_DECLARE_METATYPE(zenmark::Json)

namespace {
// Endpoint for the enrollment years; init() gives it a default answer and batchLinesFromTheServer
// replaces it per row.
constexpr auto yearsPath = "/rest/v1/rpc/fetch_enrollment_years";

// Object names in carousel order, from index 0 to pageCount() - 1.
QStringList pageNames(IntroCarousel* carousel) {
    QStringList names;
    for (int i = 0; i < carousel->pageCount(); ++i) names << carousel->page(i)->objectName();
    return names;
}
}  // namespace

class OnboardingIntroTest : public QObject {
    Q_OBJECT

  private:
    FakeSupabaseServer server_;
    std::unique_ptr<MyApp> app_;

    // Creates a new app with the pages of `below` at the bottom and a new P on top; with `below`
    // empty, P becomes the only page through pushAndRemoveAll. Returns null if the window is never
    // exposed.
    template <typename P>
    P* start(std::initializer_list<Page*> below = {}) {
        app_ = std::make_unique<MyApp>();
        bool first = true;
        for (Page* page : below) {
            if (first)
                app_->navigator()->pushAndRemoveAll(page);
            else
                app_->navigator()->push(page);
            first = false;
        }
        auto* page = new P;
        if (first)
            app_->navigator()->pushAndRemoveAll(page);
        else
            app_->navigator()->push(page);
        app_->show();
        if (!QTest::qWaitForWindowExposed(app_.get())) return nullptr;
        return page;
    }

  private slots:
    void init() {
        server_.clearRequests();
        installClientFor(server_);
        // A default years answer, so any page that fetches the years during a slot receives one.
        server_.on("POST", yearsPath, 200, Json::array({"2021", "2022"}));
    }

    void cleanup() { app_.reset(); }

    void pagesInOrderAndControls() {
        auto* screen = start<OnBoardingScreen>();
        QVERIFY(screen);
        IntroCarousel* carousel = screen->carousel();
        // Eight pages, with Page11 second; index 7 is the last page that "Skip" and jumpTo(7)
        // target.
        QCOMPARE(pageNames(carousel), QStringList({"Page0", "Page11", "Page1", "Page2", "Page3",
                                                   "Page4", "Page5", "FeaturesTable"}));
        QCOMPARE(carousel->page(6)->accessibleName(), QString("Search Results"));
        QCOMPARE(carousel->leftLabel(), QString("Skip"));
        QCOMPARE(carousel->rightLabel(), QString("Next"));
        ZENMARK_VERIFY_ACCESSIBLE(screen);

        // "Skip" jumps to the last page at once.
        carousel->leftControl()->click();
        // The jump lands on index 7 with no slide running.
        QCOMPARE(carousel->currentIndex(), 7);
        QVERIFY(!carousel->isSliding());
        QVERIFY(carousel->isLastPage());
        QCOMPARE(carousel->leftLabel(), QString("Back"));
        QCOMPARE(carousel->rightLabel(), QString("Done"));

        // "Back" jumps to the first page at once; "Next" slides.
        carousel->leftControl()->click();
        QCOMPARE(carousel->currentIndex(), 0);
        QVERIFY(!carousel->isSliding());
        // "Next" sets the index to 1 at once while the slide animation still runs; the wait of up
        // to 1500 ms lets it finish before the slot ends.
        carousel->rightControl()->click();
        QCOMPARE(carousel->currentIndex(), 1);
        QVERIFY(carousel->isSliding());
        QVERIFY(QTest::qWaitFor([&] { return !carousel->isSliding(); }, 1500));
    }

    void desktopWaysOfTurning() {
        auto* screen = start<OnBoardingScreen>();
        IntroCarousel* carousel = screen->carousel();
        // Starts from the last page without a slide.
        carousel->jumpTo(7);

        // Left from the last page brings back "Skip" and "Next".
        QTest::keyClick(carousel->rightControl(), Qt::Key_Left);
        QCOMPARE(carousel->currentIndex(), 6);
        QVERIFY(!carousel->isLastPage());
        QCOMPARE(carousel->rightLabel(), QString("Next"));
        QVERIFY(QTest::qWaitFor([&] { return !carousel->isSliding(); }, 1500));

        // A horizontal wheel turns forward.
        QWidget* over = carousel->page(6);
        const QPoint at = over->rect().center();
        // An angle delta of -120 on the x axis and none on y is one horizontal notch; sendEvent
        // delivers it synchronously, so the index can be read right after.
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
        QCOMPARE(carousel->currentIndex(), 7);
        QVERIFY(QTest::qWaitFor([&] { return !carousel->isSliding(); }, 1500));

        // A drag to the right turns back.
        QWidget* table = carousel->page(7);
        const QPoint from = table->rect().center();
        QTest::mousePress(table, Qt::LeftButton, {}, from);
        // A press at the centre, moves in 20-pixel steps up to 160 pixels to the right, then the
        // release, turns back from 7 to 6.
        for (int dx = 20; dx <= 160; dx += 20) QTest::mouseMove(table, from + QPoint(dx, 0));
        QTest::mouseRelease(table, Qt::LeftButton, {}, from + QPoint(160, 0));
        QCOMPARE(carousel->currentIndex(), 6);
    }

    void typedTextStartsWhenItsPageShows() {
        auto* screen = start<OnBoardingScreen>();
        IntroCarousel* carousel = screen->carousel();
        auto* first = carousel->page(0)->findChild<TypedText*>();
        auto* later = carousel->page(3)->findChild<TypedText*>();
        QVERIFY(first && later);
        // The height at the start is compared after several letters, to show the space for the
        // full text was kept from the beginning.
        const int reserved = first->height();
        QVERIFY(first->isStarted());
        QVERIFY(!later->isStarted());
        // After six letter intervals at least two letters show, and what shows is always a prefix
        // of the full text.
        QTest::qWait(TypedText::letterMs * 6);
        QVERIFY(first->shownText().size() >= 2);
        QVERIFY(first->fullText().startsWith(first->shownText()));
        QCOMPARE(first->height(), reserved);  // the full height is kept from the start
        carousel->jumpTo(3);
        // Text on a later page starts only when that page is reached by jumpTo(3).
        QVERIFY(later->isStarted());
    }

    void batchLinesFromTheServer_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("lines");
        // Each year becomes a bullet line running four years on, so 2021 gives 2021-2025; an empty
        // array, any entry that is not a number, a list of 100,000 entries or a non-array all give
        // no lines.
        QTest::newRow("two years")
            << Json::array({"2021", "2022"}) << QString::fromUtf8("\n• 2021-2025\n• 2022-2026");
        QTest::newRow("no years") << Json::array() << QString();
        QTest::newRow("a year that is no number") << Json::array({"2021", "20x2"}) << QString();
        // A line per year in an item of fixed height: a list no university has is refused.
        QTest::newRow("100,000 years") << hostile::longList(100'000, "2021") << QString();
        QTest::newRow("not an array") << Json::object() << QString();
    }

    void batchLinesFromTheServer() {
        QFETCH(Json, answer);
        QFETCH(QString, lines);
        server_.on("POST", yearsPath, 200, answer);
        // Page11 is built without an app and fetches the years itself; the 150 ms wait after the
        // request lets its answer arrive before the lines are read.
        Page11 page;
        QVERIFY(server_.waitForRequestsTo(yearsPath, 1));
        QTest::qWait(150);
        QCOMPARE(page.batchLines(), lines);
        QVERIFY(page.batchItemText().contains("B.E. Batches Included"));
        if (!lines.isEmpty()) {
            QVERIFY(page.batchItemText().contains("2022-2026"));
            // When lines exist, the item text also carries the brand green's colour name.
            QVERIFY(page.batchItemText().contains(color(Palette::brandGreen).name()));
        }
    }

    void featuresTable() {
        // Five rows; indices 5 and -1 give null. Every row is "yes" for students, and only the
        // first two are "yes" for non-students.
        QCOMPARE(FeaturesTableData::rowCount(), 5);
        QVERIFY(!FeaturesTableData::getRow(5));
        QVERIFY(!FeaturesTableData::getRow(-1));
        const QStringList other = {FeaturesTableData::yes, FeaturesTableData::yes,
                                   FeaturesTableData::no, FeaturesTableData::no,
                                   FeaturesTableData::no};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(FeaturesTableData::getRow(i)->student, QString(FeaturesTableData::yes));
            QCOMPARE(FeaturesTableData::getRow(i)->nonStudent, other[i]);
        }
        QCOMPARE(FeaturesTableData::getRow(4)->feature, QString("Personalised Dashboard"));
        FeaturesTable table;
        QCOMPARE(table.findChild<QLabel*>("columnFeatures")->toolTip(),
                 QString("Zenmark App Features"));
        QCOMPARE(table.findChild<QLabel*>("columnStudent")->toolTip(),
                 QString("User Type : Student"));
        QCOMPARE(table.findChild<QLabel*>("columnOther")->toolTip(),
                 QString("User Type : Non Student"));
    }

    void doneLeadsOn() {
        // The first contact: "Done" replaces the carousel with the role choice.
        auto* screen = start<OnBoardingScreen>();
        // From the only page, "Done" on the last page replaces the carousel with the role choice,
        // leaving depth 1.
        screen->carousel()->jumpTo(7);
        screen->carousel()->rightControl()->click();
        QCOMPARE(app_->navigator()->currentPage()->pageName(), QString("UserRole"));
        QCOMPARE(app_->navigator()->depth(), 1);

        // From the about page: "Done" closes, and "Start" on the last page goes to the first.
        auto* about = start<IntroToZenmark>({new GetStartedPage});
        QCOMPARE(about->objectName(), QString("IntroToZenmark"));
        QCOMPARE(about->accessibleName(), QString("About"));
        ZENMARK_VERIFY_ACCESSIBLE(about);
        about->carousel()->jumpTo(7);
        QCOMPARE(about->carousel()->leftLabel(), QString("Start"));
        about->carousel()->rightControl()->click();
        QCOMPARE(app_->navigator()->depth(), 1);
        QCOMPARE(app_->navigator()->currentPage()->pageName(), QString("GetStartedPage"));
    }

    // After a first launch or a logout the carousel is the only page: back from it closes the
    // window instead of leaving it empty.
    void backFromTheOnlyIntroductionClosesTheWindow_data() {
        // Selects between Esc and the mouse back button as the way of going back.
        QTest::addColumn<bool>("mouseButton");
        QTest::newRow("Esc") << false;
        QTest::newRow("mouse back button") << true;
    }

    void backFromTheOnlyIntroductionClosesTheWindow() {
        QFETCH(bool, mouseButton);
        auto* screen = start<OnBoardingScreen>();
        QVERIFY(screen);
        QCOMPARE(app_->navigator()->depth(), 1);
        if (mouseButton)
            QTest::mouseClick(app_->windowHandle(), Qt::BackButton, {}, QPoint(185, 380));
        else
            QTest::keyClick(app_->windowHandle(), Qt::Key_Escape);
        // The window hides while the carousel stays the current page: back neither pops it nor
        // leaves the stack empty.
        QVERIFY(QTest::qWaitFor([&] { return !app_->isVisible(); }));
        QCOMPARE(app_->navigator()->currentPage(), static_cast<Page*>(screen));
    }

    void getStartedPage() {
        auto* page = start<GetStartedPage>();
        ZENMARK_VERIFY_ACCESSIBLE(page);
        // The welcome line in display28 as the theme sizes it, not cut to whole pixels.
        const double display28 = AppTheme::darkThemeMode(AppTheme::windowWidth).text.display28.size;
        QLabel* welcome = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->accessibleName() == "Welcome To Zenmark") welcome = label;
        }
        QVERIFY(welcome);
        for (double size : richTextPixelSizes(welcome))
            QVERIFY2(qAbs(size - display28) < 0.01, qPrintable(QString::number(size)));

        // "Get Started" pushes the role choice (depth 2); after popping it, back on the welcome
        // page hides the window.
        page->getStartedButton()->click();
        QCOMPARE(app_->navigator()->currentPage()->pageName(), QString("UserRole"));
        QCOMPARE(app_->navigator()->depth(), 2);
        app_->navigator()->pop();
        // Back on the welcome page ends the application: its window closes.
        app_->back();
        QVERIFY(QTest::qWaitFor([&] { return !app_->isVisible(); }));
    }
};

// Generates main() for this test object; the .moc include compiles the meta-object of the Q_OBJECT
// class defined in this file.
QTEST_MAIN(OnboardingIntroTest)
#include "onboarding_intro_test.moc"
