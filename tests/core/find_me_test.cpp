// Whose row "Find me" looks for, and what it says when the list on screen cannot hold it.
#include "core/find_me.h"
#include "core/preference_store.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zenmark;

// Registers StudentList so it can be a QTest data column.
Q_DECLARE_METATYPE(zenmark::StudentList)

class FindMeTest : public QObject {
    Q_OBJECT

  private slots:
    // The INI file lives in a temporary folder that is removed when the test ends. The stored
    // number is returned only once isStudent is stored as true; when that key is absent or false,
    // the result is empty.
    void ownNumberIsAStudentsOnly() {
        QTemporaryDir dir;
        QSettings store(dir.filePath("prefs.ini"), QSettings::IniFormat);
        store.setValue(PrefKey::hallTicketNumber, "245019660101");
        QCOMPARE(ownHallTicketNumber(store), QString());  // nothing says it is a student
        store.setValue(PrefKey::isStudent, false);
        QCOMPARE(ownHallTicketNumber(store), QString());  // a guest's demonstration number
        store.setValue(PrefKey::isStudent, true);
        QCOMPARE(ownHallTicketNumber(store), QString("245019660101"));
    }

    // Own batch 2019 comes from the number "245019660101". A list of another year gets the batch
    // message naming both years. A list of the same year names the list kind shown. An empty list
    // year with Subject gives the subject message, with no batch comparison.
    void reasons_data() {
        QTest::addColumn<QString>("listYear");
        QTest::addColumn<StudentList>("list");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another batch") << "2020" << StudentList::Passed
                                       << "This list is of the 2020 batch; you are in the 2019 "
                                          "batch";
        QTest::newRow("passed list")
            << "2019" << StudentList::Passed << "You are not on the passed list shown";
        QTest::newRow("failed list")
            << "2019" << StudentList::Failed << "You are not on the failed list shown";
        QTest::newRow("subject, no year")
            << "" << StudentList::Subject << "You are not on this subject's list";
    }

    // Each row passes the same hall-ticket number, so only the list's year and kind change the
    // message.
    void reasons() {
        QFETCH(QString, listYear);
        QFETCH(StudentList, list);
        QFETCH(QString, reason);
        QCOMPARE(notListedReason("245019660101", listYear, list), reason);
    }
};

QTEST_GUILESS_MAIN(FindMeTest)
#include "find_me_test.moc"
