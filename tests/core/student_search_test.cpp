// The search's refusal rules and the ranks it can open, before any page is involved.
#include "core/student_search.h"

#include <QTest>

using namespace zenmark;

// Pins the input checks and messages of the student search, plus the rank map it builds from a
// record.
class StudentSearchTest : public QObject {
    Q_OBJECT

  private slots:
    // The check column holds the enum cast to int, so SearchInputCheck needs no meta-type
    // registration. Padding is one "X" per missing digit: 5 typed digits leave 7, and an empty
    // input leaves 12. An over-long input gets no padding. Twelve characters with a letter, sign,
    // blank or non-ASCII digits are refused as NotANumber rather than WrongLength.
    void inputChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("padding");
        QTest::newRow("twelve digits") << "245019660101" << int(SearchInputCheck::Search) << "";
        QTest::newRow("short") << "12345" << int(SearchInputCheck::WrongLength) << "XXXXXXX";
        QTest::newRow("empty") << "" << int(SearchInputCheck::WrongLength) << "XXXXXXXXXXXX";
        QTest::newRow("thirteen") << "2450196601011" << int(SearchInputCheck::WrongLength) << "";
        QTest::newRow("letters") << "24501966010A" << int(SearchInputCheck::NotANumber) << "";
        QTest::newRow("a sign") << "+24501966010" << int(SearchInputCheck::NotANumber) << "";
        QTest::newRow("blanks") << " 24501966010" << int(SearchInputCheck::NotANumber) << "";
        QTest::newRow("other digits")
            << "２４５０１９６６０１０１" << int(SearchInputCheck::NotANumber) << "";
    }

    void inputChecks() {
        QFETCH(QString, typed);
        QFETCH(int, check);
        QFETCH(QString, padding);
        QCOMPARE(int(checkSearchInput(typed)), check);
        QCOMPARE(rejectionPadding(typed), padding);
    }

    // The three rejection messages differ in form. WrongLength ignores the typed text,
    // UnknownNumber puts " : " before the number, and Failed appends the number after a single
    // space.
    void rejectionMessages() {
        QCOMPARE(searchRejectionMessage(SearchRejection::WrongLength, "123"),
                 QString("Enter a valid 12-digit Hall Ticket Number"));
        QCOMPARE(searchRejectionMessage(SearchRejection::UnknownNumber, "245019660999"),
                 QString("Invalid Hall Ticket Number : 245019660999"));
        QCOMPARE(searchRejectionMessage(SearchRejection::Failed, "24501966010A"),
                 QString("Invalid Hall Ticket Number 24501966010A"));
    }

    // The map takes clg from cgparank_yc, clgDep from cgparank_ycd, dep from cgparank_yd and year
    // from cgparank_y. Totals are read from numbers; the twelve-digit total_students_y shows that
    // large integers stay plain digits.
    void rankMapNeedsAllFourRanks() {
        Json record = {{"cgparank_ycd", "3"},       {"cgparank_yc", "12"},
                       {"cgparank_yd", "40"},       {"cgparank_y", "300"},
                       {"total_students_ycd", 60},  {"total_students_yc", 480},
                       {"total_students_yd", 2400}, {"total_students_y", 245019660101LL},
                       {"department_name", "CSE"},  {"college_name", "Valmora Institute"}};
        const auto ranks = rankMapFrom(record);
        QVERIFY(ranks);
        QCOMPARE(ranks->clg, QString("12"));
        QCOMPARE(ranks->clgDep, QString("3"));
        QCOMPARE(ranks->dep, QString("40"));
        QCOMPARE(ranks->year, QString("300"));
        QCOMPARE(ranks->clgDepTot, QString("60"));
        QCOMPARE(ranks->yearTot, QString("245019660101"));  // integers never in exponent form
        QCOMPARE(ranks->clgName, QString("Valmora Institute"));

        // Each of the two ranks is tried both absent and present as null, and either way no map is
        // built.
        for (const char* key : {"cgparank_yd", "cgparank_y"}) {
            Json without = record;
            without.erase(key);
            QVERIFY2(!rankMapFrom(without), key);
            without[key] = nullptr;
            QVERIFY2(!rankMapFrom(without), key);
        }
        // A missing college name still gives a map, with clgName read as "--".
        record.erase("college_name");
        QCOMPARE(rankMapFrom(record)->clgName, QString("--"));
    }
};

QTEST_GUILESS_MAIN(StudentSearchTest)
#include "student_search_test.moc"
