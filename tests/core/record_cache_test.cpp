// The stored last record: what is written, what is trusted when read back, and the
// file names that numbers turn into.
#include "core/record_cache.h"
#include "support/json_compare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <functional>

using namespace zenmark;

// Registers Json with Qt's meta-type system so QTest data columns in this file can carry it.
Q_DECLARE_METATYPE(zenmark::Json)

namespace {

// The twelve-digit number every test stores under; it is text here, while record() gives the
// record's own Htno as an integer, and the cache must treat both as the same number.
constexpr auto htno = "245019660101";

// Builds a minimal answer whose Htno defaults to the integer form of htno; rows pass a text or a
// different number to test how the record is matched against the number it is stored under.
Json record(const Json& htnoValue = 245019660101LL) {
    return Json{{"Htno", htnoValue},
                {"Name", "Asha Rao"},
                {"cgpa", "8.456"},
                {"semester_data", Json::array({{{"semester", 1}, {"sgpa", "8.45"}}})}};
}

// The file as the cache writes it; the rows below spoil one part at a time.
Json envelope() {
    // The envelope's htno is text and version is 1; the rows below show that an integer htno and
    // any other version are both refused.
    return Json{{"format", "zenmark-student-record"},
                {"version", 1},
                {"htno", htno},
                {"received_at", "2026-12-16T14:05:00.000Z"},
                {"record", record()}};
}

QByteArray bytes(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

// Copies the valid envelope with one key replaced, so each row differs from a trusted file in
// exactly one place.
Json with(const char* key, const Json& value) {
    Json changed = envelope();
    changed[key] = value;
    return changed;
}

// Copies the valid envelope with one key removed, for the rows that test a missing field.
Json without(const char* key) {
    Json changed = envelope();
    changed.erase(key);
    return changed;
}

// Reads only the permission bits through stat, so the checks see the real Unix mode rather than
// Qt's mapped flags; a missing path gives 0, which no expected mode matches.
mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// Plants a file without going through the cache; a short write counts as failure, so a test never
// runs against half its content.
bool writeRaw(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The arrival carries seconds and milliseconds, so the exact comparison after load proves the
// stored time keeps full precision and not just the whole minutes used in the envelope rows.
const QDateTime arrival(QDate(2026, 12, 16), QTime(14, 5, 7, 250), Qt::UTC);

}  // namespace

class RecordCacheTest : public QObject {
    Q_OBJECT

  private:
    // One temporary folder serves the whole test object and is removed only when the object is
    // destroyed, so init clears records between tests instead.
    QTemporaryDir dir_;
    // The records folder sits one level below the temporary folder and is not made until a store
    // needs it, which lets tests see whether a failed store created it.
    QString folder() const { return dir_.filePath("records"); }

  private slots:
    // Runs before every test function and data row, so each starts without a stored record;
    // clearAll must succeed even when the folder does not exist yet.
    void init() {
        QVERIFY(dir_.isValid());
        QVERIFY(RecordCache(folder()).clearAll().ok());
    }

    // The cache is built before any file exists, so nothing is stored yet and load returns no
    // record.
    void storesTheAnswerAsReceivedForTheUserOnly() {
        RecordCache cache(folder());
        QVERIFY(!cache.load(htno));
        // A file left by another program, or an older one, is replaced with the user's mode.
        QVERIFY(QDir().mkpath(folder()));
        // Loosens the folder and the stale file to permissive Qt flags, so the mode checks below
        // prove that store narrows both rather than inheriting what was there.
        QFile::setPermissions(folder(), QFile::Permissions(0x7777));
        QVERIFY(writeRaw(cache.fileOf(htno), "old"));
        QFile::setPermissions(cache.fileOf(htno), QFile::Permissions(0x6644));

        // store replaces the stale "old" file; the error message is only built for printing when
        // the store fails.
        const Outcome stored = cache.store(htno, record(), arrival);
        QVERIFY2(stored.ok(), qPrintable(stored.ok() ? "" : stored.error().message));
        // The file ends at 0600 and the folder at 0700, so only the owner can read or write,
        // whatever modes were set before.
        QCOMPARE(modeOf(cache.fileOf(htno)), mode_t(0600));
        QCOMPARE(modeOf(folder()), mode_t(0700));
        QVERIFY(QFile::permissions(cache.fileOf(htno)) ==
                (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));

        // A fresh cache object reads the file back from disk, so this check cannot pass from state
        // held in the first object.
        const std::optional<StoredRecord> loaded = RecordCache(folder()).load(htno);
        QVERIFY(loaded);
        QCOMPARE_JSON(loaded->record, record());
        // The integer Htno stays an integer after the round trip, so the record is kept as
        // received and not turned into text.
        QVERIFY(loaded->record["Htno"].is_number_integer());
        QCOMPARE(loaded->receivedAt, arrival);
        // Only the record's own file is there: the temporary file went with the commit.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"245019660101.json"});
    }

    void aNumberGivenAsTextInTheRecordIsTheSameNumber() {
        RecordCache cache(folder());
        // The record carries Htno as text with the same digits as htno; store and load both accept
        // it, so matching treats text and integer of the same digits as equal.
        QVERIFY(cache.store(htno, record("245019660101"), arrival).ok());
        QVERIFY(cache.load(htno));
    }

    // Each row writes raw bytes as the file and says whether load should trust it; every row but
    // the first breaks exactly one rule.
    void ignoresFilesItCannotTrust_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("trusted");
        // The baseline bytes; the truncated rows cut them so the damage is certain to break the
        // JSON.
        const QByteArray valid = bytes(envelope());
        Json otherRecord = envelope();
        otherRecord["record"]["Htno"] = 245019660102LL;
        Json noRecordHtno = envelope();
        noRecordHtno["record"].erase("Htno");
        Json realHtno = envelope();
        // The same number as a real; the row expects it refused, so the record's Htno must be an
        // integer or text, never a floating number.
        realHtno["record"]["Htno"] = 245019660101.0;

        QTest::newRow("as written") << valid << true;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("truncated") << valid.left(valid.size() / 2) << false;
        QTest::newRow("last brace missing") << valid.chopped(1) << false;
        QTest::newRow("not json") << QByteArray("\x00\xff garbage", 10) << false;
        QTest::newRow("a list") << bytes(Json::array({envelope()})) << false;
        QTest::newRow("the bare record") << bytes(record()) << false;
        QTest::newRow("other format") << bytes(with("format", "something-else")) << false;
        QTest::newRow("no format") << bytes(without("format")) << false;
        QTest::newRow("newer version") << bytes(with("version", 2)) << false;
        QTest::newRow("version as text") << bytes(with("version", "1")) << false;
        QTest::newRow("another number") << bytes(with("htno", "245019660102")) << false;
        // The envelope's htno must be text: the same digits as an integer are refused, unlike the
        // record's own Htno.
        QTest::newRow("number as integer") << bytes(with("htno", 245019660101LL)) << false;
        QTest::newRow("record names another") << bytes(otherRecord) << false;
        QTest::newRow("record names none") << bytes(noRecordHtno) << false;
        QTest::newRow("record number as real") << bytes(realHtno) << false;
        QTest::newRow("record is a list") << bytes(with("record", Json::array())) << false;
        QTest::newRow("record missing") << bytes(without("record")) << false;
        QTest::newRow("bad time") << bytes(with("received_at", "yesterday")) << false;
        QTest::newRow("no time") << bytes(without("received_at")) << false;
    }
    void ignoresFilesItCannotTrust() {
        QFETCH(QByteArray, content);
        QFETCH(bool, trusted);
        RecordCache cache(folder());
        QVERIFY(QDir().mkpath(folder()));
        // The file is planted at the path fileOf gives, the same one load reads.
        QVERIFY(writeRaw(cache.fileOf(htno), content));
        const std::optional<StoredRecord> loaded = cache.load(htno);
        QCOMPARE(bool(loaded), trusted);
        if (trusted) {
            // A trusted file's time comes from received_at in the envelope, here whole minutes,
            // not from the arrival used by the other tests.
            QCOMPARE(loaded->receivedAt, QDateTime(QDate(2026, 12, 16), QTime(14, 5), Qt::UTC));
        }
    }

    // Apart from the empty, eleven- and thirteen-digit rows, every value here is twelve characters
    // long, so the check must look at each character and not just the length.
    void onlyTwelveDigitsBecomeAFileName_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("eleven digits") << "24501966010";
        QTest::newRow("thirteen digits") << "2450196601011";
        QTest::newRow("a letter") << "24501966010a";
        QTest::newRow("parent folder") << "../245019660";
        QTest::newRow("absolute path") << "/etc/passwd0";
        QTest::newRow("trailing slash") << "24501966010/";
        // Twelve digits from another script are refused, so only ASCII 0 to 9 count as digits.
        QTest::newRow("other digits") << QString::fromUtf8("٢٤٥٠١٩٦٦٠١٠١");
        QTest::newRow("blank") << " 45019660101";
    }
    void onlyTwelveDigitsBecomeAFileName() {
        QFETCH(QString, number);
        RecordCache cache(folder());
        // An invalid number gives an empty path rather than one inside or outside the folder.
        QVERIFY(cache.fileOf(number).isEmpty());
        Json named = record();
        // The record names the same bad number, so the refusal comes from the number itself and
        // not from a mismatch between the two.
        named["Htno"] = number.toStdString();
        QVERIFY(!cache.store(number, named, arrival).ok());
        QVERIFY(!cache.load(number));
        // A refused store leaves nothing behind: either the folder was never made or it is still
        // empty.
        QVERIFY(!QDir(folder()).exists() || QDir(folder()).isEmpty());
    }

    void refusesARecordOfAnotherNumber_data() {
        QTest::addColumn<Json>("answer");
        QTest::newRow("another number") << record(245019660102LL);
        QTest::newRow("no number") << Json{{"Name", "Asha"}};
        QTest::newRow("null") << Json();
        QTest::newRow("a list") << Json::array({record()});
    }
    void refusesARecordOfAnotherNumber() {
        QFETCH(Json, answer);
        RecordCache cache(folder());
        QVERIFY(!cache.store(htno, answer, arrival).ok());
        // A refused answer writes no file under htno.
        QVERIFY(!QFile::exists(cache.fileOf(htno)));
    }

    // Only an answer that reads whole as a student record is kept, and a file holding one
    // that does not is not replayed.
    void keepsOnlyRecordsThatReadWhole_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("kept");
        // Builds each row from the valid record with one change, so only that change decides
        // whether it is kept.
        const auto changed = [](const std::function<void(Json&)>& change) {
            Json r = record();
            change(r);
            return r;
        };
        // A subject entry with fields that pass, used to fill a semester up to and one past the
        // subject limit.
        const Json subject = {{"name", "Maths"}, {"grade", "A"}, {"stats", Json::object()}};
        QTest::newRow("as sent") << record() << true;
        // An empty semester list is still readable; only a missing or non-array semester_data is
        // refused.
        QTest::newRow("no semesters yet")
            << changed([](Json& r) { r["semester_data"] = Json::array(); }) << true;
        // Unknown extra fields inside a semester do not make the record unreadable.
        QTest::newRow("extra per-semester counts") << changed([](Json& r) {
            r["semester_data"][0]["total_students_sem_y"] = 240;
            r["semester_data"][0]["total_students_sem_ycd"] = 60;
        }) << true;
        QTest::newRow("semester_data missing")
            << changed([](Json& r) { r.erase("semester_data"); }) << false;
        QTest::newRow("semester_data an object")
            << changed([](Json& r) { r["semester_data"] = Json::object(); }) << false;
        QTest::newRow("entry not an object")
            << changed([](Json& r) { r["semester_data"].push_back("S2"); }) << false;
        QTest::newRow("semester 9")
            << changed([](Json& r) { r["semester_data"][0]["semester"] = 9; }) << false;
        QTest::newRow("semester missing")
            << changed([](Json& r) { r["semester_data"][0].erase("semester"); }) << false;
        // Adds 16 entries to the one already there, 17 in all, which the row expects refused.
        QTest::newRow("17 semesters") << changed([](Json& r) {
            for (int i = 0; i < 16; ++i) r["semester_data"].push_back({{"semester", 2}});
        }) << false;
        // 100 subjects in one semester pass while 101 fail, so 100 is the most a semester may
        // hold.
        QTest::newRow("100 subjects") << changed([&subject](Json& r) {
            r["semester_data"][0]["subjects"] = Json::array();
            for (int i = 0; i < 100; ++i) r["semester_data"][0]["subjects"].push_back(subject);
        }) << true;
        QTest::newRow("101 subjects") << changed([&subject](Json& r) {
            r["semester_data"][0]["subjects"] = Json::array();
            for (int i = 0; i < 101; ++i) r["semester_data"][0]["subjects"].push_back(subject);
        }) << false;
        QTest::newRow("name is an object") << changed([](Json& r) {
            r["Name"] = Json{{"first", "Asha"}};
        }) << false;
        QTest::newRow("count wraps when read signed")
            << changed([](Json& r) { r["total_students_y"] = 18446744073709551615ULL; }) << false;
        QTest::newRow("negative subject count") << changed([&subject](Json& r) {
            Json bad = subject;
            bad["stats"]["fail_count"] = -5;
            r["semester_data"][0]["subjects"] = Json::array({bad});
        }) << false;
    }
    void keepsOnlyRecordsThatReadWhole() {
        QFETCH(Json, answer);
        QFETCH(bool, kept);
        RecordCache cache(folder());
        // A refused store must also leave no file, so the two checks agree for every row.
        QCOMPARE(cache.store(htno, answer, arrival).ok(), kept);
        QCOMPARE(QFile::exists(cache.fileOf(htno)), kept);

        // The same answer is then written directly inside a valid envelope, so load applies the
        // same rule to a file the cache did not write.
        Json file = envelope();
        file["record"] = answer;
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeRaw(cache.fileOf(htno), bytes(file)));
        QCOMPARE(bool(cache.load(htno)), kept);
    }

    // One glitched answer with fewer semesters must not replace the kept record (the next
    // good one would then announce every semester as new); the same answer twice in a row
    // is what the server holds.
    void fewerSemestersReplaceTheKeptRecordOnlyWhenSentTwice() {
        // Builds a record with semesters 1 to count; a count of 0 gives an empty list.
        const auto withSemesters = [](int count) {
            Json r = record();
            r["semester_data"] = Json::array();
            for (int s = 1; s <= count; ++s)
                r["semester_data"].push_back({{"semester", s}, {"sgpa", "8.00"}});
            return r;
        };
        // Reads the kept record through a new cache object, so it shows what is on disk; it needs
        // a record to be there.
        const auto keptSemesters = [this] {
            return int(RecordCache(folder()).load(htno)->record["semester_data"].size());
        };
        using KeptAs = RecordCache::KeptAs;
        RecordCache cache(folder());
        QCOMPARE(cache.offer(htno, withSemesters(8), arrival).value(), KeptAs::Stored);

        // 0 semesters is fewer than the 8 kept, so the answer is held back and the file still
        // holds 8.
        QCOMPARE(cache.offer(htno, withSemesters(0), arrival).value(), KeptAs::HeldBack);
        QCOMPARE(keptSemesters(), 8);
        // Not fewer than the 8 kept, so it is stored at once.
        QCOMPARE(cache.offer(htno, withSemesters(8), arrival).value(), KeptAs::Stored);
        // The good answer in between ends the count: one more glitch is held back again.
        QCOMPARE(cache.offer(htno, withSemesters(0), arrival).value(), KeptAs::HeldBack);
        // 3 is fewer and differs from the held-back empty answer, so it starts a new count instead
        // of confirming the last one.
        QCOMPARE(cache.offer(htno, withSemesters(3), arrival).value(), KeptAs::HeldBack);
        QCOMPARE(keptSemesters(), 8);
        // The same 3-semester answer a second time in a row replaces the 8.
        QCOMPARE(cache.offer(htno, withSemesters(3), arrival).value(), KeptAs::Stored);
        QCOMPARE(keptSemesters(), 3);
        // More semesters than kept are stored at once, with no second sending needed.
        QCOMPARE(cache.offer(htno, withSemesters(4), arrival).value(), KeptAs::Stored);
        QCOMPARE(keptSemesters(), 4);
        // An answer that fails the record checks is refused outright and leaves the kept record as
        // it was.
        QVERIFY(!cache.offer(htno, Json{{"Htno", htno}}, arrival).ok());
        QCOMPARE(keptSemesters(), 4);
    }

    void refusesAnUnknownArrival() {
        RecordCache cache(folder());
        // An invalid QDateTime has no time to write into received_at, so store refuses it and
        // writes no file.
        QVERIFY(!cache.store(htno, record(), QDateTime()).ok());
        QVERIFY(!QFile::exists(cache.fileOf(htno)));
    }

    void aFolderThatCannotBeMadeFailsTheWrite() {
        // A plain file stands where the records folder's parent should be, so creating the folder
        // must fail.
        const QString blocker = dir_.filePath("plain-file");
        QVERIFY(writeRaw(blocker, "x"));
        RecordCache cache(blocker + "/records");
        QVERIFY(!cache.store(htno, record(), arrival).ok());
        QVERIFY(!cache.load(htno));
    }

    void clearAllDeletesEveryRecordAndNothingElse() {
        RecordCache cache(folder());
        QVERIFY(cache.clearAll().ok());  // no folder yet
        QVERIFY(cache.store(htno, record(), arrival).ok());
        QVERIFY(cache.store("245019660102", record(245019660102LL), arrival).ok());
        // A record file's name plus a suffix, the shape of a file left by an interrupted write;
        // clearAll removes it too.
        QVERIFY(writeRaw(cache.fileOf(htno) + ".Xa81Qz", "left by a failed write"));
        QVERIFY(writeRaw(QDir(folder()).filePath("notes.txt"), "not ours"));

        QVERIFY(cache.clearAll().ok());
        QVERIFY(!cache.load(htno));
        QVERIFY(!cache.load("245019660102"));
        // QDir::Hidden is included so leftover dot files would also show.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
    }

    void readsTheArrivalInTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("british") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << "16 Dec 2026, 14:05";
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany)
                                << "16 Dez. 2026, 14:05";
    }
    void readsTheArrivalInTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        // Local time with 59 seconds shows as 14:05, so seconds are dropped, not rounded up.
        const QDateTime local(QDate(2026, 12, 16), QTime(14, 5, 59), Qt::LocalTime);
        QCOMPARE(readableDateTime(local, locale), expected);
        // Both notices get the UTC instant and must show it in local time, with the same text
        // readableDateTime gives.
        QCOMPARE(offlineNotice(local.toUTC(), locale), "Offline: results as of " + expected);
        QCOMPARE(offlineMark(local.toUTC(), locale),
                 QString::fromUtf8("Offline · as of ") + expected);
    }
};

QTEST_MAIN(RecordCacheTest)
#include "record_cache_test.moc"
