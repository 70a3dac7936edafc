// Building the hall ticket number, reading check_htno_exists, and the year/college/department
// cascade of the identity page.
#include "core/hall_ticket.h"
#include "core/ycd_selection.h"

#include <QTest>

using namespace zenmark;

// Registers Json as a metatype so it can be used as a QTest data column in checkAnswers_data.
Q_DECLARE_METATYPE(zenmark::Json)

namespace {
// Each year maps to colleges, each college to departments, and each department to a nine-digit
// hall-ticket prefix. Years and colleges are written out of sorted order on purpose, so the
// cascade test can show that the map's order is kept.
const Json ycd = Json::parse(R"({
    "2022": {
        "Valmora College": {"CSE": "245022733", "ECE": "245022734"},
        "Aster Institute": {"MECH": "245022101"}
    },
    "2021": {"Zenith College": {"EEE": "245021103"}}
})");
}  // namespace

class HallTicketTest : public QObject {
    Q_OBJECT

  private slots:
    void assembly_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("number");  // "" : no number
        // A nine-digit prefix plus three digits yields the twelve-digit number.
        QTest::newRow("nine-digit prefix") << "245022733"
                                           << "042"
                                           << "245022733042";
        // Too few digits, a letter, a non-digit prefix or an empty prefix all give no number.
        // value_or turns that into "".
        QTest::newRow("two digits") << "245022733"
                                    << "04"
                                    << "";
        QTest::newRow("a letter") << "245022733"
                                  << "0a2"
                                  << "";
        QTest::newRow("prefix not digits") << "24502273X"
                                           << "042"
                                           << "";
        QTest::newRow("no prefix") << ""
                                   << "042"
                                   << "";
    }

    void assembly() {
        QFETCH(QString, prefix);
        QFETCH(QString, digits);
        QFETCH(QString, number);
        QCOMPARE(assembleHallTicket(prefix, digits).value_or(QString()), number);
    }

    void numberTravelsAsAnInteger() {
        // The number fits a qint64. A trailing letter is refused, and twenty digits overflow the
        // type and are refused too.
        QCOMPARE(hallTicketAsInteger("245022733042").value_or(-1), Q_INT64_C(245022733042));
        QVERIFY(!hallTicketAsInteger("24502273304x"));
        QVERIFY(!hallTicketAsInteger("99999999999999999999"));  // does not fit
        // Because the number goes into the JSON as an integer, the dumped parameters carry it
        // unquoted.
        const Json params = {{"htno_input", *hallTicketAsInteger("245022733042")}};
        QVERIFY(params["htno_input"].is_number_integer());
        QCOMPARE(QString::fromStdString(params.dump()), QString(R"({"htno_input":245022733042})"));
    }

    void checkAnswers_data() {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("name");
        // A status must be the boolean true to count as known. A name is taken only when it is
        // text.
        QTest::newRow("known") << false << Json{{"status", true}, {"Name", "ASHA RAO"}} << true
                               << true << "ASHA RAO";
        QTest::newRow("unknown") << false << Json{{"status", false}} << true << false << "";
        QTest::newRow("empty object") << false << Json::object() << true << false << "";
        // The text "true" is not the boolean, so the ticket reads as unknown even though the check
        // succeeds.
        QTest::newRow("status as text") << false << Json{{"status", "true"}} << true << false << "";
        QTest::newRow("name not a text")
            << false << Json{{"status", true}, {"Name", 7}} << true << true << "";
        // A null or array answer, like a failed call, makes the check itself fail. An empty object
        // is read as an unknown ticket.
        QTest::newRow("null answer") << false << Json() << false << false << "";
        QTest::newRow("array answer") << false << Json::array({true}) << false << false << "";
        QTest::newRow("failed call") << true << Json() << false << false << "";
    }

    void checkAnswers() {
        QFETCH(bool, failed);
        QFETCH(Json, answer);
        QFETCH(bool, checked);
        QFETCH(bool, known);
        QFETCH(QString, name);
        const Result<Json> result =
            failed ? Result<Json>(Error{"boom", 500, ""}) : Result<Json>(answer);
        const Result<HtnoCheck> check = readHtnoCheck(result);
        QCOMPARE(check.ok(), checked);
        if (!checked) return;
        QCOMPARE(check.value().known, known);
        QCOMPARE(check.value().name, name);
    }

    void cascadeKeepsTheServersOrderAndResets() {
        YcdSelection s;
        // Years appear in the map's order, but the college section stays hidden until a year is
        // chosen.
        s.setReferenceMap(ycd);
        QCOMPARE(s.years, QStringList({"2022", "2021"}));
        QVERIFY(!s.showColleges);

        s.chooseYear("2022");
        QCOMPARE(s.colleges, QStringList({"Valmora College", "Aster Institute"}));
        QVERIFY(s.showColleges && !s.showDepartments && !s.showNext);

        s.chooseCollege("Valmora College");
        QCOMPARE(s.departments, QStringList({"CSE", "ECE"}));
        s.chooseDepartment("ECE");
        QVERIFY(s.showNext);
        // A prefix exists only once year, college and department are all chosen. ECE under Valmora
        // gives its own prefix.
        QCOMPARE(s.prefix().value_or(""), QString("245022734"));

        // Another college: the department goes, the list is refilled, "Next" hides.
        s.chooseCollege("Aster Institute");
        QVERIFY(!s.selectedDepartment && !s.showNext && s.showDepartments);
        QCOMPARE(s.departments, QStringList({"MECH"}));
        QVERIFY(!s.prefix());

        // Another year: college and department go, and their sections hide.
        s.chooseDepartment("MECH");
        // Even after a department was picked again, changing the year clears both college and
        // department.
        s.chooseYear("2021");
        QVERIFY(!s.selectedCollege && !s.selectedDepartment);
        QVERIFY(s.showColleges && !s.showDepartments && !s.showNext);
        QCOMPARE(s.colleges, QStringList({"Zenith College"}));
        QVERIFY(s.departments.isEmpty());
    }

    void oddReferenceDataGivesEmptyLists() {
        YcdSelection s;
        // A college level that is not an object, or a year missing from the map, leaves the
        // college list empty instead of failing.
        s.setReferenceMap(Json::parse(R"({"2022": ["not", "an", "object"]})"));
        s.chooseYear("2022");
        QVERIFY(s.colleges.isEmpty());
        s.chooseYear("1999");  // a year the map lacks
        QVERIFY(s.colleges.isEmpty());
    }
};

QTEST_GUILESS_MAIN(HallTicketTest)
#include "hall_ticket_test.moc"
