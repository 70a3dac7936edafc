/*
 * Checks the shared call helpers. textForm renders a JSON value as text. expectArray and
 * expectObject pass a value of the wanted kind through and otherwise fail with a message built
 * from that text. printFailureWith builds a callback that logs only failures. The kind checks also
 * take a Result and hand an existing error on untouched, keeping its message and status.
 */
#include "core/call_conventions.h"

#include "support/json_compare.h"

#include <QTest>

using namespace zenmark;

Q_DECLARE_METATYPE(zenmark::Json)

class CallConventionsTest : public QObject {
    Q_OBJECT

  private slots:
    void kindChecksAndTextForms_data();
    void kindChecksAndTextForms();
    void kindChecksPassFailuresThrough();
    void fireAndForgetPrintsOneConsoleLine();
};

// Each row gives a value, its expected text, and which of the two checks should accept it.
void CallConventionsTest::kindChecksAndTextForms_data() {
    QTest::addColumn<Json>("value");
    QTest::addColumn<QString>("textForm");
    QTest::addColumn<bool>("isArray");
    QTest::addColumn<bool>("isObject");

    QTest::newRow("text") << Json("2021") << "2021" << false << false;
    QTest::newRow("empty text") << Json("") << "" << false << false;
    QTest::newRow("null") << Json(nullptr) << "null" << false << false;
    QTest::newRow("integer") << Json(245019660101) << "245019660101" << false << false;
    // The real 2.0 keeps its decimal point, so the number's kind stays visible in the text.
    QTest::newRow("real 2.0 stays a real") << Json(2.0) << "2.0" << false << false;
    QTest::newRow("bool") << Json(false) << "false" << false << false;
    QTest::newRow("array") << Json::parse(R"([1,"a",null])") << R"([1,"a",null])" << true << false;
    // Keys print in insertion order, b before a, not sorted.
    QTest::newRow("object keeps key order") << Json::parse(R"({"b":1,"a":{"d":2.5,"c":"x"}})")
                                            << R"({"b":1,"a":{"d":2.5,"c":"x"}})" << false << true;
}

void CallConventionsTest::kindChecksAndTextForms() {
    QFETCH(Json, value);
    QFETCH(QString, textForm);
    QFETCH(bool, isArray);
    QFETCH(bool, isObject);

    QCOMPARE(zenmark::textForm(value), textForm);

    // A rejection quotes the value after a fixed prefix, for example "Unexpected response format:
    // null".
    const QString rejection = QStringLiteral("Unexpected response format: ") + textForm;
    const Result<Json> asArray = expectArray(value);
    QCOMPARE(asArray.ok(), isArray);
    if (isArray)
        QCOMPARE_JSON(asArray.value(), value);
    else
        QCOMPARE(asArray.error().message, rejection);

    const Result<Json> asObject = expectObject(value);
    QCOMPARE(asObject.ok(), isObject);
    if (isObject)
        QCOMPARE_JSON(asObject.value(), value);
    else
        QCOMPARE(asObject.error().message, rejection);
}

void CallConventionsTest::kindChecksPassFailuresThrough() {
    // Errors with status 0 and 404 must come out with their message and status unchanged.
    const Result<Json> failed = Error{"connection refused", 0};
    QCOMPARE(expectArray(failed).error().message, QStringLiteral("connection refused"));
    QCOMPARE(expectObject(Result<Json>(Error{"nope", 404})).error().status, 404);
}

void CallConventionsTest::fireAndForgetPrintsOneConsoleLine() {
    QTest::ignoreMessage(QtInfoMsg, "Error logging feature usage: permission denied");
    printFailureWith<Done>(ErrorPrefix::featureUsage)(Error{"permission denied", 401});
    // Only the failure call above is expected to print the ignored line.
    printFailureWith<Done>(ErrorPrefix::featureUsage)(Done{});  // success prints nothing
}

QTEST_GUILESS_MAIN(CallConventionsTest)
#include "call_conventions_test.moc"
