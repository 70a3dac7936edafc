// The developers' cards with their defaults, and the addresses the information pages open.
#include "core/developers_profile.h"

#include <QTest>

using namespace zenmark;

namespace {

// Eberly comes before Marlow here, and the cards come out in this order whatever order the answer
// uses. Each entry holds pic, name, github and linkedin in that order, as the checks on the second
// card show.
const std::vector<DeveloperDefaults> defaults = {
    {"Eberly",
     {"https://zenmark.example/e.png", "Tomas Eberly", "https://code.example/e",
      "https://network.example/e"}},
    {"Marlow",
     {"https://zenmark.example/m.png", "Idris Marlow Penhaligon", "https://code.example/m",
      "https://network.example/m"}},
};

}  // namespace

class DevelopersProfileTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row is an answer that yields no cards at all: a top level that is not an object, a
    // missing or null "developers", an empty object, or a list where an object keyed by developer
    // is expected.
    void unusableAnswersGiveNoCards_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("null") << "null";
        QTest::newRow("array") << "[]";
        QTest::newRow("no developers key") << R"({"devs":{}})";
        QTest::newRow("developers null") << R"({"developers":null})";
        QTest::newRow("developers empty") << R"({"developers":{}})";
        QTest::newRow("developers a list") << R"({"developers":[{"name":"x"}]})";
    }

    void unusableAnswersGiveNoCards() {
        QFETCH(QString, answer);
        // An empty optional means "no cards", not cards built from the defaults.
        QVERIFY(!developerCardsFrom(Json::parse(toStdString(answer)), defaults));
    }

    // In Marlow's entry a null pic, a missing name and a numeric linkedin (7) each fall back to
    // that field's default, while the text github is kept. Eberly's entry is used whole.
    void missingFieldsAndEntriesFallBack() {
        const Json answer = {
            {"developers",
             {{"Marlow",
               {{"pic", nullptr}, {"github", "https://code.example/idris"}, {"linkedin", 7}}},
              {"Eberly",
               {{"pic", "https://cdn.example/t.png"},
                {"name", "T. Eberly"},
                {"github", "https://code.example/tomas"},
                {"linkedin", "https://n.example/t"}}}}}};
        const auto cards = developerCardsFrom(answer, defaults);
        QVERIFY(cards);
        // There is one card per defaults entry, not per answer entry.
        QCOMPARE(int(cards->size()), 2);
        QCOMPARE(cards->at(0).name, QString("T. Eberly"));  // Eberly first, whatever the order
        QCOMPARE(cards->at(1).name, QString("Idris Marlow Penhaligon"));
        QCOMPARE(cards->at(1).pic, QString("https://zenmark.example/m.png"));
        QCOMPARE(cards->at(1).github, QString("https://code.example/idris"));
        QCOMPARE(cards->at(1).linkedin, QString("https://network.example/m"));

        // An answer without one developer's entry shows that card from the defaults.
        const auto partial =
            developerCardsFrom(Json::parse(R"({"developers":{"Eberly":{"name":"T"}}})"), defaults);
        // Eberly has only a name here, and Marlow's entry is absent, so every field of the second
        // card comes from the defaults.
        QVERIFY(partial);
        QCOMPARE(partial->at(1).name, QString("Idris Marlow Penhaligon"));
        QCOMPARE(partial->at(1).github, QString("https://code.example/m"));
    }

    // Only http and https addresses pass. The file, javascript and app schemes are refused, and so
    // is empty text.
    void onlyWebPagesOpenFromTheServer() {
        QVERIFY(isWebAddress("https://code.example/tomas"));
        QVERIFY(isWebAddress("http://code.example"));
        QVERIFY(!isWebAddress("file:///etc/passwd"));
        QVERIFY(!isWebAddress("javascript:alert(1)"));
        QVERIFY(!isWebAddress("zenmark://reset-password"));
        QVERIFY(!isWebAddress(""));
    }

    // Spaces become %20 and the comma %2C in both subject and body, while the address is left as
    // written.
    void mailLinkEncodesSubjectAndBody() {
        QCOMPARE(mailLink("contact@zenmark.example", "Privacy Policy Inquiry", "Hello,"),
                 QString("mailto:contact@zenmark.example?subject=Privacy%20Policy%20Inquiry"
                         "&body=Hello%2C"));
        QCOMPARE(mailLink("a@b.example", "Terms and Conditions Inquiry", "Hello,"),
                 QString("mailto:a@b.example?subject=Terms%20and%20Conditions%20Inquiry"
                         "&body=Hello%2C"));
    }
};

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(DevelopersProfileTest)
#include "developers_profile_test.moc"
