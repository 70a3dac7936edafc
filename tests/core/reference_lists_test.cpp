/*
 * Checks the readers of the server's reference answers: maps from year to college to department to
 * hall-ticket prefix, year-to-college and year-to-department lists, and the list of enrollment
 * years. Lists come back in the order the server sent them, and any entry of the wrong JSON kind
 * yields an empty list or no value rather than a partial one. The check functions put the
 * unexpected body into their error text, and batchLines turns year strings into bullet lines.
 */
#include "core/reference_lists.h"
#include "core/filter_selection.h"

#include <QTest>

using namespace zenmark;
using namespace zenmark::reference;

Q_DECLARE_METATYPE(zenmark::Json)

namespace {

// Keys deliberately out of sorted order: the pages list them as the server sends them.
const Json ycd = Json::parse(R"({
    "2022": {
        "Valmora College of Engineering": {"CSE": "245022733", "ECE": "245022734"},
        "Aster Institute": {"MECH": "245022101", "CIVIL": "245022102"}
    },
    "2020": {"Aster Institute": {"EEE": "245020103"}},
    "2019": ["not", "an", "object"],
    "2018": {"Broken College": "not an object", "Odd College": {"CSE": 245018733}}
})");

// Here "2020" holds text and "2019" mixes a name with a number; both must read as empty lists
// rather than dropping the odd entry.
const Json yc = Json::parse(R"({
    "2023": ["Valmora College of Engineering", "Aster Institute"],
    "2021": ["Zenith College"],
    "2020": "not an array",
    "2019": ["Fine College", 42]
})");

}  // namespace

class ReferenceListsTest : public QObject {
    Q_OBJECT

  private slots:
    void batchLines_data();
    void batchLines();
    void yearsKeepTheServersOrder();
    void nestedListsOfYcd();
    void nestedListsOfYcAndYd();
    void missingKeysAndWrongKindsGiveEmptyLists();
    void referenceKindChecks();
};

// Each row gives the years answer, whether it reads, and the exact text; "2019" becomes
// "2019-2023", so each line spans four years after its start and each begins with a newline.
void ReferenceListsTest::batchLines_data() {
    QTest::addColumn<Json>("years");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("lines");

    QTest::newRow("2019") << Json::parse(R"(["2019"])") << true << QStringLiteral("\n• 2019-2023");
    QTest::newRow("two years in order") << Json::parse(R"(["2021","2020"])") << true
                                        << QStringLiteral("\n• 2021-2025\n• 2020-2024");
    QTest::newRow("empty array") << Json::array() << true << QString();
    // One bad year fails the whole answer instead of being skipped.
    QTest::newRow("a non-numeric year fails all")
        << Json::parse(R"(["2020","20x1"])") << false << QString();
    QTest::newRow("a signed year fails") << Json::parse(R"(["+2020"])") << false << QString();
    QTest::newRow("an empty year fails") << Json::parse(R"([""])") << false << QString();
    QTest::newRow("a number instead of a text fails")
        << Json::parse("[2020]") << false << QString();
    QTest::newRow("not an array fails") << Json::parse(R"({"2020":1})") << false << QString();
}

void ReferenceListsTest::batchLines() {
    QFETCH(Json, years);
    QFETCH(bool, ok);
    QFETCH(QString, lines);

    const Result<QString> result = reference::batchLines(years);
    QCOMPARE(result.ok(), ok);
    if (ok) QCOMPARE(result.value(), lines);
}

void ReferenceListsTest::yearsKeepTheServersOrder() {
    // keys lists every year in the order sent, even those whose values are malformed.
    QCOMPARE(keys(ycd), (QStringList{"2022", "2020", "2019", "2018"}));
    QCOMPARE(texts(Json::parse(R"(["2023","2021","2022"])")),
             (QStringList{"2023", "2021", "2022"}));
    // texts gives no list at all when any element is not text.
    QCOMPARE(texts(Json::parse(R"(["2023",2021])")), std::nullopt);
}

void ReferenceListsTest::nestedListsOfYcd() {
    QCOMPARE(collegesInYcd(ycd, "2022"),
             (QStringList{"Valmora College of Engineering", "Aster Institute"}));
    QCOMPARE(departmentsInYcd(ycd, "2022", "Aster Institute"), (QStringList{"MECH", "CIVIL"}));
    QCOMPARE(hallTicketPrefix(ycd, "2022", "Valmora College of Engineering", "ECE"),
             std::optional<QString>("245022734"));
}

namespace {
// The filter dialog's list of a fetch_yc answer.
QStringList collegesOfYear(const Json& yearColleges, const QString& year) {
    // collegesForYear returns an optional; this helper maps a refusal and an empty answer alike to
    // an empty list, so the tests using it cannot tell the two apart.
    return collegesForYear({ReferenceKind::YC, yearColleges}, FilterDialogKind::YC, year)
        .value_or(QStringList{});
}
}  // namespace

void ReferenceListsTest::nestedListsOfYcAndYd() {
    QCOMPARE(collegesOfYear(yc, "2023"),
             (QStringList{"Valmora College of Engineering", "Aster Institute"}));
    const Json yd = Json::parse(R"({"2021":["IT","CSE","AIML"]})");
    QCOMPARE(departmentsForYear({ReferenceKind::YD, yd}, FilterDialogKind::YD, "2021"),
             std::optional<QStringList>({"IT", "CSE", "AIML"}));
}

void ReferenceListsTest::missingKeysAndWrongKindsGiveEmptyLists() {
    QVERIFY(collegesInYcd(ycd, "2030").isEmpty());                       // missing year
    QVERIFY(collegesInYcd(ycd, "2019").isEmpty());                       // array, not object
    QVERIFY(departmentsInYcd(ycd, "2022", "Nowhere").isEmpty());         // missing college
    QVERIFY(departmentsInYcd(ycd, "2018", "Broken College").isEmpty());  // text, not object
    // EEE exists under 2020, not 2022, so the lookup is made per year.
    QCOMPARE(hallTicketPrefix(ycd, "2022", "Aster Institute", "EEE"), std::nullopt);
    QCOMPARE(hallTicketPrefix(ycd, "2018", "Odd College", "CSE"), std::nullopt);  // a number
    QCOMPARE(hallTicketPrefix(ycd, "2019", "a", "b"), std::nullopt);
    QVERIFY(collegesOfYear(yc, "2020").isEmpty());  // text, not array
    QVERIFY(collegesOfYear(yc, "2019").isEmpty());  // holds a number
    QVERIFY(collegesOfYear(yc, "1999").isEmpty());
    QVERIFY(collegesOfYear(Json::array(), "2020").isEmpty());  // root of wrong kind
    QVERIFY(collegesInYcd(Json(nullptr), "2020").isEmpty());
    QVERIFY(keys(Json::array({"2020"})).isEmpty());
}

void ReferenceListsTest::referenceKindChecks() {
    QVERIFY(checkEnrollmentYears(Json::array()).ok());
    // The error text embeds the received JSON in compact form, as the {} here shows.
    QCOMPARE(checkEnrollmentYears(Json::object()).error().message,
             QStringLiteral("Unexpected response format: {}"));
    QVERIFY(checkReferenceMap(ycd).ok());
    QCOMPARE(checkReferenceMap(Json::parse(R"(["2020"])")).error().message,
             QStringLiteral(R"(Unexpected response format: ["2020"])"));
    QCOMPARE(checkReferenceMap(Json(nullptr)).error().message,
             QStringLiteral("Unexpected response format: null"));
}

QTEST_GUILESS_MAIN(ReferenceListsTest)
#include "reference_lists_test.moc"
