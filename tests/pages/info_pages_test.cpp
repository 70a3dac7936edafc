// The information pages: the developers' cards from every kind of answer, and what each link
// would open.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/open_address.h"
#include "backend/app_links.h"
#include "config/theme/theme.h"
#include "pages/dashboard/ranks.h"
#include "pages/dashboard/search_students_result.h"
#include "pages/info/about.h"
#include "pages/info/developer.h"
#include "pages/info/privacy_policy.h"
#include "pages/info/terms_and_conditions.h"
#include "support/accessibility_check.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "widgets/pressable.h"
#include "widgets/title_bar.h"

#include <QLabel>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// Walks every descendant of root, not only direct children, and returns the first Pressable whose
// accessible name equals name exactly, or nullptr when none matches.
Pressable* pressableNamed(QWidget* root, const QString& name) {
    for (Pressable* p : root->findChildren<Pressable*>()) {
        if (p->accessibleName() == name) return p;
    }
    return nullptr;
}

// Takes each label's accessible name when it has one and its shown text otherwise, so a heading is
// found under whichever string the label exposes; the order is that of findChildren.
QStringList labelTexts(QWidget* root) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        texts << (label->accessibleName().isEmpty() ? label->text() : label->accessibleName());
    }
    return texts;
}

// Records the addresses that would open; `works` says whether the system manages.
struct Opened {
    // Every address passed to the opener while this object lives, in the order of the calls.
    QList<QUrl> urls;
    // The installed opener records the address before returning works, so a failing opener still
    // shows what it was asked to open.
    explicit Opened(bool works = true) {
        setAddressOpenerForTesting([this, works](const QUrl& url) {
            urls << url;
            return works;
        });
    }
    // Resets the opener to an empty one, so each Opened must end before the next is made; the
    // inner block in the legal-text test relies on this.
    ~Opened() { setAddressOpenerForTesting({}); }
};

}  // namespace

// Each test builds its own fake server, client and MyApp on the stack, so nothing carries over
// from one test to the next.
class InfoPagesTest : public QObject {
    Q_OBJECT

  private slots:
    // These pages' bars are on `surface` with a bold title, unlike the theme's plain bar.
    void titleBarsOnSurface_data() {
        // The row name is also the page key that the ternary chain below compares against.
        QTest::addColumn<QString>("page");
        for (const char* page : {"About", "Developer", "PrivacyPolicy", "TermsAndConditions",
                                 "SearchStudentScreen", "Ranks"})
            QTest::newRow(page) << page;
    }

    void titleBarsOnSurface() {
        QFETCH(QString, page);
        FakeSupabaseServer server;
        installClientFor(server);
        MyApp app;
        // Any key not matched earlier falls through to Ranks with an empty map; the static_casts
        // give the conditional branches the common type Page*.
        Page* shown = page == "About"                ? static_cast<Page*>(new About)
                      : page == "Developer"          ? new Developer
                      : page == "PrivacyPolicy"      ? new PrivacyPolicy
                      : page == "TermsAndConditions" ? new TermsAndConditions
                      : page == "SearchStudentScreen"
                          ? static_cast<Page*>(new SearchStudentScreen(true, "245019660101", "u1"))
                          : new Ranks(RankMap{});
        app.navigator()->push(shown);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto* bar = shown->findChild<TitleBar*>();
        QVERIFY(bar);
        QVERIFY(bar->titleFont().bold());
        // The grab is in device pixels, so the logical point is scaled: at ratio 2 the pixel read
        // is (120, 8).
        const QImage shot = bar->grab().toImage();
        // Between the back control and the title.
        QCOMPARE(shot.pixelColor(QPoint(60, 4) * shot.devicePixelRatio()).rgb(),
                 color(Palette::surface).rgb());
    }

    // Each row gives the answer status, the raw body and the card names expected in order; where
    // the server leaves out a name, the expected name is the page's own full name, and an empty
    // list expects the warning view.
    void developersFromEveryKindOfAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("full") << 200 << R"({"developers":{"Eberly":{"name":"Tomas E."},
                                                   "Marlow":{"name":"Idris M."}}})"
                              << QStringList{"Tomas E.", "Idris M."};
        QTest::newRow("Marlow without a name")
            << 200 << R"({"developers":{"Eberly":{"name":"Tomas E."},"Marlow":{"pic":null}}})"
            << QStringList{"Tomas E.", "Idris Marlow Penhaligon"};
        QTest::newRow("Marlow missing") << 200 << R"({"developers":{"Eberly":{}}})"
                                        << QStringList{"Tomas Eberly", "Idris Marlow Penhaligon"};
        QTest::newRow("empty") << 200 << R"({"developers":{}})" << QStringList{};
        QTest::newRow("null") << 200 << "null" << QStringList{};
        QTest::newRow("failed") << 500 << R"({"message":"down"})" << QStringList{};
    }

    void developersFromEveryKindOfAnswer() {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QStringList, names);
        FakeSupabaseServer server;
        server.on("POST", "/rest/v1/rpc/get_developers_profile",
                  FakeAnswer::json(status, Json::parse(toStdString(answer))).after(100));
        clearPreferenceStore();
        installClientFor(server);
        MyApp app;
        app.show();
        auto* page = new Developer;
        app.navigator()->push(page);
        QCOMPARE(page->view(), Developer::View::Loading);
        QTRY_VERIFY(page->view() != Developer::View::Loading);
        // The page asks for the developers with an empty JSON object as the body.
        QCOMPARE_JSON(server.requestsTo("/rest/v1/rpc/get_developers_profile").first().json,
                      Json::object());
        // Whether cards or the warning is expected is derived from the row: no expected names
        // means Warning.
        QCOMPARE(page->view(), names.isEmpty() ? Developer::View::Warning : Developer::View::Cards);
        QStringList shown;
        for (const DeveloperProfile& card : page->cards()) shown << card.name;
        QCOMPARE(shown, names);
        // Waiting a further 100 ms and still counting one request shows the page made no second
        // fetch after a good, empty or failed answer.
        QTest::qWait(100);
        QCOMPARE(server.countTo("/rest/v1/rpc/get_developers_profile"), 1);
        ZENMARK_VERIFY_ACCESSIBLE(page);
    }

    void developerLinksOpenOnlyWebPages() {
        FakeSupabaseServer server;
        server.on("POST", "/rest/v1/rpc/get_developers_profile", 200,
                  Json{{"developers",
                        {{"Eberly",
                          {{"name", "T"},
                           {"github", "https://code.example/t"},
                           {"linkedin", "file:///etc/passwd"}}},
                         {"Marlow", {{"name", "I"}}}}}});
        clearPreferenceStore();
        installClientFor(server);
        Opened opened;
        MyApp app;
        app.show();
        auto* page = new Developer;
        app.navigator()->push(page);
        QTRY_COMPARE(page->view(), Developer::View::Cards);
        pressableNamed(page, "Code profile of T")->click();
        pressableNamed(page, "Network profile of T")->click();
        pressableNamed(page, "Network profile of I")->click();
        QCOMPARE(opened.urls,
                 QList<QUrl>({QUrl("https://code.example/t"), QUrl(links::marlowNetworkProfile)}));
    }

    void aboutOpensTheIntroductionTheLegalTextsAndTheLinks() {
        FakeSupabaseServer server;
        clearPreferenceStore();
        installClientFor(server);
        Opened opened;
        MyApp app;
        app.show();
        auto* about = new About;
        app.navigator()->push(about);
        QCOMPARE(about->accessibleName(), QString("About Zenmark"));
        ZENMARK_VERIFY_ACCESSIBLE(about);

        // Pairs of a button's accessible name and the object name of the page it should push.
        const QList<std::pair<QString, QString>> opens = {
            {"Explore Zenmark", "IntroToZenmark"},
            {"Privacy Policy", "PrivacyPolicy"},
            {"Terms & Conditions", "TermsAndConditions"}};
        // Each pushed page is popped, and the loop waits until About is current again, so the next
        // lookup and click act on About.
        for (const auto& [button, page] : opens) {
            Pressable* pressable = pressableNamed(about, button);
            QVERIFY2(pressable, qPrintable(button));
            pressable->click();
            QCOMPARE(app.navigator()->currentPage()->objectName(), page);
            app.navigator()->pop();
            QTRY_COMPARE(app.navigator()->currentPage(), about);
        }
        // The two external links are clicked last and must open in the same order, after the
        // navigation buttons opened nothing.
        pressableNamed(about, "Website")->click();
        pressableNamed(about, "Instagram")->click();
        QCOMPARE(opened.urls,
                 QList<QUrl>({QUrl(links::productWebsite), QUrl(links::socialProfile)}));
    }

    // messageMs is how long the no-mail message stays up: 1000 ms on the privacy page and 2000 ms
    // on the terms page.
    void legalTextsHaveTheirHeadingsAndWriteMail_data() {
        QTest::addColumn<bool>("privacy");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("messageMs");
        QTest::newRow("privacy")
            << true
            << QStringList{"» Information Collection and Use",
                           "» Third-Party Services",
                           "» Data Retention Policy",
                           "» Opt-Out Rights",
                           "» Contact Us",
                           "We do not tamper with or modify any data retrieved from official "
                           "sources."}
            << "Privacy%20Policy%20Inquiry" << 1000;
        QTest::newRow("terms") << false
                               << QStringList{"Acceptance of Terms",
                                              "» User Accounts",
                                              "» Use of the Application",
                                              "» Disclaimer on Data Accuracy",
                                              "» Intellectual Property",
                                              "» Limitation of Liability",
                                              "» Screenshot Sharing Policy",
                                              "1. Personal Responsibility:",
                                              "2. Prohibited Activities:",
                                              "3. Liability:",
                                              "4. Ethical Use:",
                                              "» Modification of Terms",
                                              "» Contact Us"}
                               << "Terms%20and%20Conditions%20Inquiry" << 2000;
    }

    void legalTextsHaveTheirHeadingsAndWriteMail() {
        QFETCH(bool, privacy);
        QFETCH(QStringList, headings);
        QFETCH(QString, subject);
        QFETCH(int, messageMs);
        MyApp app;
        app.show();
        Page* page = privacy ? static_cast<Page*>(new PrivacyPolicy) : new TermsAndConditions;
        app.navigator()->push(page);
        const QStringList texts = labelTexts(page);
        for (const QString& heading : headings)
            QVERIFY2(texts.contains(heading), qPrintable(heading));
        ZENMARK_VERIFY_ACCESSIBLE(page);

        {
            Opened opened;
            // The mail control's accessible name is the contact address itself.
            pressableNamed(page, links::contactEmail)->click();
            QCOMPARE(opened.urls.size(), 1);
            // Compared fully encoded: spaces in the subject become %20 and the comma after Hello
            // becomes %2C.
            QCOMPARE(opened.urls.first().toString(QUrl::FullyEncoded),
                     "mailto:" + QString(links::contactEmail) + "?subject=" + subject +
                         "&body=Hello%2C");
            // A successful open leaves the message area empty.
            QVERIFY(!app.messageBars()->currentContent());
        }
        // Made after the inner Opened has ended, so this opener reports failure and the page must
        // show the message.
        Opened failing(false);
        pressableNamed(page, links::contactEmail)->click();
        auto* bar = qobject_cast<QLabel*>(app.messageBars()->currentContent());
        QVERIFY(bar);
        QCOMPARE(bar->text(), QString("No email client found on this device."));
        // Shown for its own time: still there a little before it, gone a little after.
        QTest::qWait(messageMs - 300);
        QVERIFY(app.messageBars()->currentContent());
        QTRY_VERIFY_WITH_TIMEOUT(!app.messageBars()->currentContent(), 900);
    }
};

// Creates the application object and runs every private slot of InfoPagesTest in declaration
// order, each data-driven slot once per row.
QTEST_MAIN(InfoPagesTest)
#include "info_pages_test.moc"
