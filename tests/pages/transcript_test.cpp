// The results transcript: the PDF written for a record holds what the record says, on every
// page the date it was fetched at. Read back with pdftotext, as a reader of the file sees it.
#include "core/transcript.h"
#include "pages/dashboard_fixture.h"
#include "print/transcript_output.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zenmark;

// Registers Json with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(zenmark::Json)

namespace {

// A fixed fetch time in UTC, so the footers do not depend on the host's time zone.
const QDateTime fetchedAt(QDate(2026, 12, 16), QTime(14, 5), Qt::UTC);

// A lateral-entry student (number ending 3xx) whose record starts at semester 3, with enough
// subjects in one semester to need a second page.
Json lateralRecord(int subjects) {
    // The name holds <, > and &, which must reach the PDF as written rather than as markup. The
    // null cgpa must read "No CGPA yet".
    Json record = Json::parse(R"({
        "Htno": "245019660305", "Name": "Ravi <Kumar> & Co", "college_name": "Valmora Institute of Technology",
        "department_name": "ECE", "cgpa": null, "total_credits": 66, "credits_earned": 44,
        "total_backlogs": "2", "semester_data": [{"semester": 3, "sgpa": "X", "backlogs": "2",
        "subjects": []}]})");
    Json& list = record["semester_data"][0]["subjects"];
    // Subjects numbered from 1 give codes EC31 up to EC360 for 60 subjects; the first two are
    // graded F and the rest A.
    for (int i = 1; i <= subjects; ++i) {
        list.push_back({{"subcode", "EC3" + std::to_string(i)},
                        {"name", "Signals part " + std::to_string(i)},
                        {"credits", 3},
                        {"grade", i <= 2 ? "F" : "A"}});
    }
    return record;
}

// The text of the PDF line by line as laid out, with runs of blanks folded.
QString pdfText(const QString& path) {
    QProcess process;
    // -layout keeps the page's columns, and "-" writes the text to standard output.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A run past 20 seconds or a nonzero exit gives empty text, so every expected line then fails
    // with the empty text shown.
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    // simplified() folds all whitespace, newlines included, so "Backlogs" and "0" laid out in
    // columns read as "Backlogs 0".
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

}  // namespace

class TranscriptTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Fails the whole run once instead of every test separately.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed: scripts/test installs it");
        // The transcript and the test's own transcriptFooter calls then format with the same
        // locale on any host.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QVERIFY(dir_.isValid());
    }

    void pdfHoldsTheRecord_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<Json>("record");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("pages");

        QTest::newRow("passed and a semester with backlogs")
            << "245019660101-results.pdf" << testing::studentRecordFixture()
            << QStringList{"Asha Rao",
                           "Hall ticket number 245019660101",
                           "College Valmora Institute of Technology",
                           "Department CSE",
                           "Batch 2019 - 2023",
                           "CGPA 8.46",
                           "Credits earned 120 of 120",
                           "Backlogs 0",
                           "Semester 1 · SGPA 8.45",
                           "MA1 Engineering Mathematics I 4 S",
                           "PH1L Physics Lab 1.5 A",
                           "Semester 2 · SGPA X · backlogs 1",
                           "CS1 Programming in C 3 F"}
            << 1;
        // Sixty subjects in one semester push the PDF onto a second page.
        QTest::newRow("lateral entry over two pages")
            << "245019660305-results.pdf" << lateralRecord(60)
            << QStringList{"Ravi <Kumar> & Co",
                           "Hall ticket number 245019660305",
                           "Batch 2019 - 2023",
                           "CGPA No CGPA yet",
                           "Credits earned 44 of 66",
                           "Backlogs 2",
                           "Lateral entry: the CGPA counts from Semester 3.",
                           "Semester 3 · SGPA X · backlogs 2",
                           "EC31 Signals part 1 3 F",
                           "EC360 Signals part 60 3 A"}
            << 2;
    }

    void pdfHoldsTheRecord() {
        QFETCH(QString, fileName);
        QFETCH(Json, record);
        QFETCH(QStringList, expected);
        QFETCH(int, pages);
        QCOMPARE(transcriptFileName(record), fileName);
        const QString path = dir_.filePath(fileName);
        QVERIFY(saveTranscriptPdf(path, record, fetchedAt).ok());
        const QString text = pdfText(path);
        for (const QString& line : expected)
            QVERIFY2(text.contains(line), qPrintable(line + " not in: " + text));
        for (int page = 1; page <= pages; ++page) {
            // The footer comes from the same helper, so this checks that each page n of pages
            // carries one, not its wording.
            const QString footer = transcriptFooter(fetchedAt, page, pages);
            QVERIFY2(text.contains(footer), qPrintable(footer));
        }
        // A footer for a page past the expected count would mean an extra page.
        QVERIFY(!text.contains(transcriptFooter(fetchedAt, pages + 1, pages + 1)));
    }

    void fileNameKeepsToTheNumber() {
        const Json hostile = {{"Htno", "../../etc/24501 9660101"}};
        // Dots, slashes and the space are dropped; a record without Htno falls back to "student".
        QCOMPARE(transcriptFileName(hostile), "etc245019660101-results.pdf");
        QCOMPARE(transcriptFileName(Json::object()), "student-results.pdf");
    }

    void unwritablePathFails() {
        // The parent folders do not exist, so saving must fail and say why.
        const auto saved = saveTranscriptPdf(dir_.filePath("missing/folder/x.pdf"),
                                             testing::studentRecordFixture(), fetchedAt);
        QVERIFY(!saved.ok());
        QVERIFY(!saved.error().message.isEmpty());
    }

  private:
    // Holds every PDF written here and is removed with the test object.
    QTemporaryDir dir_;
};

QTEST_MAIN(TranscriptTest)
#include "transcript_test.moc"
