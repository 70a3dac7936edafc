// SGPA and CGPA: weighted averages rounded to the hundredth on the exact decimal inputs.
#include "core/gpa_calculation.h"

#include <QTest>

using namespace zenmark;

namespace {

// "9,8,,10" → grade points for s1, s2, s4 (s3 has none).
QHash<QString, int> gradesFor(const QStringList& subjects, const QString& grades) {
    QHash<QString, int> out;
    const QStringList parts = grades.split(',');
    // Walks the subjects and the comma parts in step and stops at the shorter list. An empty part
    // leaves that subject out of the hash, so calculateSgpa sees it as a subject with no grade.
    for (int i = 0; i < subjects.size() && i < parts.size(); ++i) {
        if (!parts[i].isEmpty()) out.insert(subjects[i], parts[i].toInt());
    }
    return out;
}

// Lets the data rows be written as raw JSON text and read through the library's own parser.
Json parsed(const QString& text) {
    return Json::parse(toStdString(text));
}

}  // namespace

class GpaCalculationTest : public QObject {
    Q_OBJECT

  private slots:
    void sgpa_data() {
        QTest::addColumn<QString>("subjects");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("grades");
        QTest::addColumn<double>("expected");
        // 4·9 + 3·8 + 3·10 = 90 points over 10 credits gives exactly 9.0.
        QTest::newRow("whole result") << "a,b,c"
                                      << R"({"a":4,"b":3,"c":3})"
                                      << "9,8,10" << 9.0;
        // 3·8 + 3·9 + 1·7 = 58 points over 7 credits is 8.2857…, which rounds to 8.29.
        QTest::newRow("rounds up 8.2857") << "a,b,c"
                                          << R"({"a":3,"b":3,"c":1})"
                                          << "8,9,7" << 8.29;
        // 21 + 40 = 61 points over 8 credits is exactly 7.625. A tie at the third decimal goes up
        // to 7.63.
        QTest::newRow("exact tie 7.625 rounds up") << "a,b"
                                                   << R"({"a":3,"b":5})"
                                                   << "7,8" << 7.63;
        // Credits need not be whole: 3.5·7 + 0.5·10 = 29.5 over 4 credits is 7.375, which rounds
        // to 7.38.
        QTest::newRow("real credits, tie 7.375 rounds up") << "a,b"
                                                           << R"({"a":3.5,"b":0.5})"
                                                           << "7,10" << 7.38;
        // 75 points over 9 credits is 8.333…, just under the tie, so the result is 8.33.
        QTest::newRow("rounds down below the tie") << "a,b,c"
                                                   << R"({"a":3,"b":3,"c":3})"
                                                   << "8,8,9" << 8.33;
        // One subject without a grade zeroes the whole SGPA instead of being skipped. The call
        // still succeeds.
        QTest::newRow("a missing grade gives 0") << "a,b,c,d"
                                                 << R"({"a":3,"b":3,"c":3,"d":2})"
                                                 << "8,9,,7" << 0.0;
        // A credit total of 0 gives 0.0 rather than a division error.
        QTest::newRow("zero credits give 0") << "a,b"
                                             << R"({"a":0,"b":0})"
                                             << "9,9" << 0.0;
        // Unlike a missing grade, a subject missing from the credit map is simply skipped. Only a
        // counts here: 4·9/4 = 9.0.
        QTest::newRow("subject not in credits is skipped") << "a,b"
                                                           << R"({"a":4})"
                                                           << "9,5" << 9.0;
    }

    // Each row must first return an ok Result, and only then is its value compared. QCOMPARE
    // compares doubles fuzzily, so the two-decimal expectations match the rounded results.
    void sgpa() {
        QFETCH(QString, subjects);
        QFETCH(QString, credits);
        QFETCH(QString, grades);
        QFETCH(double, expected);
        const QStringList names = subjects.split(',');
        const Result<double> result =
            calculateSgpa(names, parsed(credits), gradesFor(names, grades));
        QVERIFY(result.ok());
        QCOMPARE(result.value(), expected);
    }

    // No credit map at all gives 0.0. A credit written as text fails the whole call, and the error
    // message names the subject "a". This is stricter than the CGPA credit map, which reads
    // numeric text.
    void sgpaWithoutCreditsOrWithATextCredit() {
        QCOMPARE(calculateSgpa({"a"}, std::nullopt, {{"a", 9}}).value(), 0.0);
        const Result<double> bad =
            calculateSgpa({"a", "b"}, parsed(R"({"a":"3","b":4})"), {{"a", 9}, {"b", 8}});
        QVERIFY(!bad.ok());
        QVERIFY2(bad.error().message.contains("a"), qPrintable(bad.error().message));
    }

    void cgpa_data() {
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("sgpas");
        QTest::addColumn<double>("expected");
        // 20·8.5 + 22·7.75 + 24·9.1 = 558.9 over 66 credits is 8.4681…, which rounds to 8.47.
        QTest::newRow("worked case 8.4681") << R"({"1":20,"2":22,"3":24})"
                                            << R"({"1":8.5,"2":7.75,"3":9.1})" << 8.47;
        // The JSON numbers 8.11 and 8.12 are read as the decimals written. Their mean is therefore
        // an exact tie that rounds up.
        QTest::newRow("exact tie 8.115 rounds up") << R"({"1":1,"2":1})"
                                                   << R"({"1":8.11,"2":8.12})" << 8.12;  // 8.115
        QTest::newRow("tie 7.625 from typed reals") << R"({"1":1,"2":1})"
                                                    << R"({"1":7.5,"2":7.75})" << 7.63;
        // For the CGPA, credits given as numeric text count like numbers, so the worked total is
        // unchanged.
        QTest::newRow("credits as numeric text") << R"({"1":20,"2":"22","3":24})"
                                                 << R"({"1":8.5,"2":7.75,"3":9.1})" << 8.47;
        // "n/a" counts as 0 credits, so only semester 1 weighs: 20·8/20 = 8.0.
        QTest::newRow("credits that do not parse count 0") << R"({"1":20,"2":"n/a"})"
                                                           << R"({"1":8,"2":10})" << 8.0;
        // Semester 2 has credits but no SGPA, which zeroes the whole CGPA.
        QTest::newRow("missing sgpa gives 0") << R"({"1":20,"2":22})"
                                              << R"({"1":8})" << 0.0;
        // The text "0" also reads as 0. With a credit total of 0 the result is 0.0.
        QTest::newRow("zero credits give 0") << R"({"1":0,"2":"0"})"
                                             << R"({"1":8,"2":9})" << 0.0;
        // Both maps may hold numeric text: 2·2 + 0·0 + 20·9 = 184 over 22 credits is 8.3636…,
        // which gives 8.36.
        QTest::newRow("values as numeric texts") << R"({"1":"2","2":"0","3":20})"
                                                 << R"({"1":"2","2":"0","3":9})" << 8.36;
    }

    // The semester keys come from the credit map in its own order.
    void cgpa() {
        QFETCH(QString, credits);
        QFETCH(QString, sgpas);
        QFETCH(double, expected);
        const Json map = parsed(credits);
        QCOMPARE(calculateCgpa(keysInOrder(map), map, parsed(sgpas)), expected);
    }

    // Either map being absent gives 0.0 instead of an error.
    void cgpaWithoutMaps() {
        QCOMPARE(calculateCgpa({"1"}, std::nullopt, parsed(R"({"1":8})")), 0.0);
        QCOMPARE(calculateCgpa({"1"}, parsed(R"({"1":8})"), std::nullopt), 0.0);
    }

    void exactDecimalsKeepTies() {
        // 8.115 as a double is 8.11499…; read as written it is an exact tie.
        const auto value = ExactDecimal::fromDouble(8.115);
        QVERIFY(value);
        // roundedQuotient rounds ties away from zero, as the −61/8 = −7.625 → −7.63 case below
        // confirms.
        QCOMPARE(roundedQuotient(*value, ExactDecimal::fromInteger(1)), std::optional(8.12));
        QCOMPARE(ExactDecimal::parse("abc"), std::nullopt);
        // parse trims surrounding spaces and rejects letters. A default-constructed divisor yields
        // no value at all.
        QCOMPARE(ExactDecimal::parse(" 22 ")->mantissa, __int128(22));
        QCOMPARE(roundedQuotient(ExactDecimal::fromInteger(-61), ExactDecimal::fromInteger(8)),
                 std::optional(-7.63));
        QCOMPARE(roundedQuotient(ExactDecimal::fromInteger(1), ExactDecimal{}), std::nullopt);
    }

    // A lateral-entry student's official CGPA covers the semesters studied here: the first
    // year's credits from the server must not enter the sum.
    void lateralEntryLeavesOutTheFirstYear_data() {
        // In these rows, hall tickets whose last three digits are 300, 305 or 999 count as
        // lateral, while 101 and 299 do not.
        QTest::addColumn<QString>("htno");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("credits");
        QTest::newRow("regular student: unchanged") << "245019660101"
                                                    << R"({"1":20,"2":22,"3":24})"
                                                    << R"({"1":20,"2":22,"3":24})";
        // Keys "1" and "2" are dropped. The remaining keys keep their order and their text or
        // number form.
        QTest::newRow("lateral: semesters 1 and 2 go") << "245019660305"
                                                       << R"({"1":20,"2":22,"3":24,"4":"21"})"
                                                       << R"({"3":24,"4":"21"})";
        QTest::newRow("lateral, answer without the first year") << "245019660999"
                                                                << R"({"3":24})"
                                                                << R"({"3":24})";
        // Only first-year credits leave an empty map, yet a setup is still returned.
        QTest::newRow("lateral, only the first year: nothing to compute") << "245019660300"
                                                                          << R"({"1":20,"2":22})"
                                                                          << "{}";
        // A key that is not a number is not treated as a first-year semester, so it stays.
        QTest::newRow("lateral, a key that is no number stays") << "245019660305"
                                                                << R"({"1":20,"x":5,"3":24})"
                                                                << R"({"x":5,"3":24})";
        QTest::newRow("299 is not lateral") << "245019660299"
                                            << R"({"1":20})"
                                            << R"({"1":20})";
    }

    void lateralEntryLeavesOutTheFirstYear() {
        QFETCH(QString, htno);
        QFETCH(QString, answer);
        QFETCH(QString, credits);
        // Every row expects an empty SGPA map. The semester keys must follow the filtered credits
        // in order.
        const auto setup = cgpaSetupFrom(parsed(answer), htno);
        QVERIFY(setup);
        QCOMPARE(setup->credits.dump(), parsed(credits).dump());
        QCOMPARE(setup->sgpas.dump(), std::string("{}"));
        QCOMPARE(setup->semesterKeys, keysInOrder(parsed(credits)));
    }

    // Regular students get semesters 1 through the completed count. Lateral students start at 3,
    // so two or fewer completed semesters leave nothing to choose.
    void semesterChoicesStartWhereTheCgpaStarts_data() {
        QTest::addColumn<QString>("htno");
        QTest::addColumn<long long>("completed");
        QTest::addColumn<QList<int>>("choices");
        QTest::newRow("regular, 4 completed") << "245019660101" << 4LL << QList<int>{1, 2, 3, 4};
        QTest::newRow("regular, none") << "245019660101" << 0LL << QList<int>{};
        QTest::newRow("lateral, 5 completed") << "245019660305" << 5LL << QList<int>{3, 4, 5};
        QTest::newRow("lateral, 3 completed") << "245019660305" << 3LL << QList<int>{3};
        QTest::newRow("lateral, 2 completed: nothing") << "245019660305" << 2LL << QList<int>{};
    }

    void semesterChoicesStartWhereTheCgpaStarts() {
        QFETCH(QString, htno);
        QFETCH(long long, completed);
        QFETCH(QList<int>, choices);
        QCOMPARE(cgpaSemesterChoices(completed, htno), choices);
    }

    void setupNeedsAnObjectAndBranchCodeIsTheMiddle() {
        // Both an array and a null answer give no setup. branchCodeOf takes the five characters
        // after the first four: "2450|19660|101".
        QVERIFY(!cgpaSetupFrom(Json::array(), "245019660101"));
        QVERIFY(!cgpaSetupFrom(Json(), "245019660101"));
        QCOMPARE(branchCodeOf("245019660101"), QString("19660"));
    }
};

QTEST_GUILESS_MAIN(GpaCalculationTest)
#include "gpa_calculation_test.moc"
