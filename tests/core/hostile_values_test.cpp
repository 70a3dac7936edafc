// Values a broken or hostile server may send: JSON nested past the limit, repeated keys, and
// counts that no batch can have (negative, or unsigned values that wrap when read signed).
#include "core/analytics_answers.h"
#include "core/chart_inputs.h"
#include "core/json_reader.h"
#include "core/ranking_answers.h"

#include <QTest>

#include <functional>

using namespace zenmark;

using Reader = std::function<bool(const zenmark::Json&)>;
// Registering these types lets a reader function travel in a QTest column. One row can then pair
// any answer reader with a good answer and the key to corrupt.
Q_DECLARE_METATYPE(zenmark::Json)
Q_DECLARE_METATYPE(Reader)

namespace {

QByteArray nested(int depth) {
    // nested(3) is "[[[1]]]", a single 1 inside that many arrays.
    return QByteArray(depth, '[') + "1" + QByteArray(depth, ']');
}

}  // namespace

class HostileValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void readingJson_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("read");  // the value read again as text; empty: refused
        // Exactly 64 levels are read and written back unchanged, while one more level is refused.
        // The limit therefore includes 64.
        QTest::newRow("64 levels") << nested(64) << QString(nested(64));
        QTest::newRow("65 levels") << nested(65) << QString();
        // Sixty-five nested objects hit the same limit as sixty-five arrays.
        QTest::newRow("objects count too")
            << QByteArray(R"({"a":)").repeated(65) + "1" + QByteArray(65, '}') << QString();
        QTest::newRow("100,000 levels") << nested(100'000) << QString();
        // The repeated "z" keeps its first position but takes its last value, 4. The other keys
        // keep the order of the text.
        QTest::newRow("order kept, repeated key last value first place")
            << QByteArray(R"({"z":1,"a":{"y":2,"b":3},"z":4})") << R"({"z":4,"a":{"y":2,"b":3}})";
        // 2^64−1 is written back as the same unsigned number rather than wrapping. The −5 and 2.5
        // keep their own types.
        QTest::newRow("unsigned stays unsigned")
            << QByteArray("[18446744073709551615,-5,2.5]") << "[18446744073709551615,-5,2.5]";
        // Truncated text and text after the value both make the whole read fail.
        QTest::newRow("cut off") << QByteArray(R"({"a":[1,2)") << QString();
        QTest::newRow("trailing garbage") << QByteArray("{} x") << QString();
    }
    void readingJson() {
        QFETCH(QByteArray, text);
        QFETCH(QString, read);
        const Result<Json> value = readJson(text);
        // A read succeeds exactly when the row expects text back.
        QCOMPARE(value.ok(), !read.isEmpty());
        if (value.ok()) QCOMPARE(QString::fromStdString(value.value().dump()), read);
    }

    // A count outside 0 … 10^9 fails the whole answer instead of showing "-1" or "-9223…".
    void countsNoBatchCanHaveFailTheAnswer_data() {
        QTest::addColumn<Reader>("reads");
        QTest::addColumn<Json>("good");
        QTest::addColumn<QString>("key");

        // Each fixture is a complete, valid answer. The test corrupts one key at a time and
        // expects the reader to reject it.
        const Json body = {{"male_count", 60},
                           {"female_count", 40},
                           {"total_students", 100},
                           {"male_percentage", 60.0}};
        const auto readsBody = [](const Json& a) { return readStudentBodyAnswer(a).ok(); };
        QTest::newRow("student body: male") << Reader(readsBody) << body << "male_count";
        QTest::newRow("student body: female") << Reader(readsBody) << body << "female_count";
        QTest::newRow("student body: total") << Reader(readsBody) << body << "total_students";

        const auto readsRanking = [](const Json& a) {
            // The stats under test are wrapped in a full ranking answer with an empty student
            // list.
            const Json answer = {{"students", Json::array()}, {"stats", a}};
            return readStudentRankingAnswer(answer).ok();
        };
        const Json stats = {{"pass_count", 80},
                            {"fail_count", 20},
                            {"total_students_y", 100},
                            {"pass_percentage", 80.0}};
        QTest::newRow("student ranking: passed") << Reader(readsRanking) << stats << "pass_count";
        QTest::newRow("student ranking: strength")
            << Reader(readsRanking) << stats << "total_students_y";

        const auto readsSemester = [](const Json& a) {
            // A semester row must sit in an array, and a subject row in a "stats" list. The
            // subject is read with its flag false, which the subject test shows makes ranking
            // figures optional.
            return readSemesterAnswer(Json::array({a})).ok();
        };
        const Json semester = {{"label", "Sem 1"},
                               {"fail_count", 3},
                               {"fail_percentage", 2.5},
                               {"total_students", 120},
                               {"pass_count", 117}};
        QTest::newRow("semester ranking: total")
            << Reader(readsSemester) << semester << "total_students";
        QTest::newRow("semester ranking: failed")
            << Reader(readsSemester) << semester << "fail_count";

        const auto readsSubject = [](const Json& a) {
            return readSubjectAnswer(Json{{"stats", Json::array({a})}}, false).ok();
        };
        const Json subject = {{"subject_name", "Maths"},
                              {"total_appeared", 90},
                              {"fail_percentage", 10.0},
                              {"pass_count", 81}};
        QTest::newRow("subject analytics: appeared")
            << Reader(readsSubject) << subject << "total_appeared";
    }
    void countsNoBatchCanHaveFailTheAnswer() {
        QFETCH(Reader, reads);
        QFETCH(Json, good);
        QFETCH(QString, key);
        QVERIFY(reads(good));
        // 2^64−1 and 2^63 are the unsigned values that turn negative when read as signed. −5 is
        // negative, 10^9+1 is one past the largest count, and 2.5 is not whole.
        for (const Json& bad : {Json(std::uint64_t(18446744073709551615ULL)),
                                Json(std::uint64_t(9223372036854775808ULL)), Json(-5),
                                Json(1'000'000'001), Json(2.5)}) {
            Json answer = good;
            answer[key.toStdString()] = bad;
            QVERIFY2(!reads(answer), bad.dump().c_str());
        }
        // The upper bound of 10^9 is inclusive.
        Json largest = good;
        largest[key.toStdString()] = 1'000'000'000;
        QVERIFY(reads(largest));
    }

    void pieLegendNeverShowsAWrappedCount() {
        const Json stats = {{"total_students_y", std::uint64_t(18446744073709551615ULL)},
                            {"pass_count", "-5"},
                            {"fail_count", 7}};
        // Unlike the answer readers, the legend does not fail. It shows the wrapped total and the
        // text "-5" as 0 in its first two rows, while the plain 7 survives in the third.
        const auto rows = pass_pie::legendRows(stats, "total_students_y");
        QCOMPARE(rows.at(0).count, 0);
        QCOMPARE(rows.at(1).count, 0);
        QCOMPARE(rows.at(2).count, 7);
    }
};

QTEST_GUILESS_MAIN(HostileValuesTest)
#include "hostile_values_test.moc"
