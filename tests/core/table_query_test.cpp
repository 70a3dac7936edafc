// The paged table's rows: cell texts from JSON, pages with blank filler lines, search across
// the chosen columns, sorting, and the page staying valid as the list shrinks.
#include "core/table_query.h"

#include <QTest>

using namespace zenmark;

namespace {

// Htno, Name, Department; department is searched only when asked.
std::vector<QStringList> students() {
    // Two rows share the hall ticket 246521733012 (Bharat K, then Dev Rao), which lets the sort
    // check show that ties keep the received order.
    return {
        {"246521733045", "Asha Rao", "CSE"},    {"246521733012", "Bharat K", "ECE"},
        {"246521733099", "Chitra N", "CSE"},    {"246521733012", "Dev Rao", "MECH"},
        {"246521733001", "Esha Pillai", "ECE"},
    };
}

// Rows hold "0" to "count - 1" as text, so sorting on column 0 compares strings, not numbers.
std::vector<QStringList> numbered(int count) {
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i) rows.push_back({QString::number(i), QStringLiteral("row")});
    return rows;
}

// Collects one column across every row that visibleRows reports, in its current filtered and
// sorted order.
QStringList column(const TableQuery& query, int index) {
    QStringList texts;
    for (int row : query.visibleRows()) texts << query.cell(row, index);
    return texts;
}

// Gives one entry per line of the current page, with "-" wherever rowOnLine returns no row because
// the line is filler.
QStringList pageLines(const TableQuery& query) {
    QStringList lines;
    for (int line = 0; line < query.rowsPerPage(); ++line) {
        const std::optional<int> row = query.rowOnLine(line);
        lines << (row ? query.cell(*row, 0) : QStringLiteral("-"));
    }
    return lines;
}

}  // namespace

class TableQueryTest : public QObject {
    Q_OBJECT

  private slots:
    // Numbers keep their JSON form, so the hall ticket shows in full and 50.0 keeps ".0". Null and
    // missing keys become empty cells. A non-object item still yields a row of empty cells. Input
    // that is not an array yields no rows.
    void cellsKeepTheKindOfEachValue() {
        const Json rows = Json::parse(R"([
            {"Htno": 246521733045, "gpa": 50.0, "pct": 72.25, "name": "Asha", "rank": null},
            {"Htno": "246521733012", "extra": 1},
            "not an object"
        ])");
        const auto cells = TableQuery::rowsFromJson(rows, {"Htno", "gpa", "pct", "name", "rank"});
        QCOMPARE(int(cells.size()), 3);
        QCOMPARE(cells[0], (QStringList{"246521733045", "50.0", "72.25", "Asha", ""}));
        QCOMPARE(cells[1], (QStringList{"246521733012", "", "", "", ""}));
        QCOMPARE(cells[2], (QStringList{"", "", "", "", ""}));
        QVERIFY(TableQuery::rowsFromJson(Json::object(), {"Htno"}).empty());
        QVERIFY(TableQuery::rowsFromJson(Json(nullptr), {"Htno"}).empty());
    }

    void pagesEndWithBlankFillerLines() {
        TableQuery query(10);
        query.setRows(numbered(23));
        QCOMPARE(query.pageCount(), 3);
        QCOMPARE(query.pageLabel(), QString("1–10 of 23"));
        QVERIFY(!query.canGoBack());
        QVERIFY(query.canGoForward());
        query.setPage(2);
        QCOMPARE(pageLines(query),
                 (QStringList{"20", "21", "22", "-", "-", "-", "-", "-", "-", "-"}));
        QCOMPARE(query.pageLabel(), QString("21–23 of 23"));
        QVERIFY(!query.canGoForward());
        // Never before the first page or past the last one.
        query.setPage(7);
        QCOMPARE(query.page(), 2);
        query.setPage(-3);
        QCOMPARE(query.page(), 0);
    }

    // Exactly 20 rows make 2 pages, with no empty third. An empty list still reports one page,
    // labelled "0–0 of 0".
    void anExactlyFullLastPageAndAnEmptyList() {
        TableQuery query(10);
        query.setRows(numbered(20));
        QCOMPARE(query.pageCount(), 2);
        TableQuery empty(10);
        empty.setRows({});
        QCOMPARE(empty.pageCount(), 1);
        QCOMPARE(empty.pageLabel(), QString("0–0 of 0"));
        QVERIFY(!empty.rowOnLine(0));
    }

    // "3301" occurs only within 246521733012, so it finds both rows with that hall ticket. Each
    // searched cell is matched on its own, so "raocse" finds nothing even though "Rao" and "CSE"
    // sit in adjacent cells.
    void searchMatchesLowerCasedSubstringsOfSearchedColumns_data() {
        QTest::addColumn<QList<int>>("searched");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        const QList<int> htnoAndName{0, 1};
        const QList<int> withDepartment{0, 1, 2};
        QTest::newRow("name, any case")
            << htnoAndName << "RAO" << QStringList{"Asha Rao", "Dev Rao"};
        QTest::newRow("hall ticket digits")
            << htnoAndName << "3301" << QStringList{"Bharat K", "Dev Rao"};
        QTest::newRow("department not searched") << htnoAndName << "cse" << QStringList{};
        QTest::newRow("department searched")
            << withDepartment << "cse" << QStringList{"Asha Rao", "Chitra N"};
        QTest::newRow("never across two cells") << withDepartment << "raocse" << QStringList{};
        QTest::newRow("empty text keeps all")
            << htnoAndName << ""
            << QStringList{"Asha Rao", "Bharat K", "Chitra N", "Dev Rao", "Esha Pillai"};
    }
    void searchMatchesLowerCasedSubstringsOfSearchedColumns() {
        QFETCH(QList<int>, searched);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        TableQuery query(10);
        query.setRows(students(), std::vector<int>(searched.begin(), searched.end()));
        query.setSearchText(text);
        QCOMPARE(column(query, 1), names);
    }

    // Every keystroke, including deletions back to an empty search, must give the same rows as a
    // fresh query fed the same text. Shortening the text therefore has to bring earlier rows back.
    void typingOnAndDeletingGiveTheSameMatchesAsFresh() {
        TableQuery query(10);
        query.setRows(students(), {0, 1});
        for (const QString& step : {"e", "es", "esh", "es", "e", "", "a", "ra"}) {
            query.setSearchText(step);
            TableQuery fresh(10);
            fresh.setRows(students(), {0, 1});
            fresh.setSearchText(step);
            QCOMPARE(query.visibleRows(), fresh.visibleRows());
        }
    }

    // setPage(5) is made before the search, and each new search text returns to page 0. A search
    // that matches nothing still leaves one page, with no row on any line.
    void aSearchGoesBackToPageOneAndStaysOnAValidPage() {
        TableQuery query(10);
        std::vector<QStringList> rows = numbered(57);
        query.setRows(std::move(rows), {0});
        query.setPage(5);
        query.setSearchText("5");  // 5, 15, 25, 35, 45, 50 … 56: 12 rows, 2 pages
        QCOMPARE(query.page(), 0);
        QCOMPARE(query.visibleCount(), 12);
        query.setPage(1);
        query.setSearchText("56");  // one match: the only page
        QCOMPARE(query.page(), 0);
        QCOMPARE(pageLines(query).first(), QString("56"));
        query.setSearchText("nothing");
        QCOMPARE(query.visibleCount(), 0);
        QCOMPARE(query.pageCount(), 1);
        QVERIFY(!query.rowOnLine(0));
    }

    // Ascending order by hall ticket is 001, 012, 012, 045, 099. Descending gives 099, 045, then
    // the two 012 rows still in received order, then 001. Searching keeps the chosen order, and
    // reset restores the received order.
    void sortTogglesIsKeptWhileSearchingAndResets() {
        TableQuery query(10);
        query.setRows(students(), {0, 1});
        query.sortBy(0);
        QCOMPARE(query.sortColumn(), std::optional<int>(0));
        QVERIFY(query.ascending());
        // Equal hall ticket numbers keep the received order.
        QCOMPARE(column(query, 1),
                 (QStringList{"Esha Pillai", "Bharat K", "Dev Rao", "Asha Rao", "Chitra N"}));
        query.sortBy(0);
        QVERIFY(!query.ascending());
        QCOMPARE(column(query, 1),
                 (QStringList{"Chitra N", "Asha Rao", "Bharat K", "Dev Rao", "Esha Pillai"}));
        query.setSearchText("a");
        QCOMPARE(column(query, 1),
                 (QStringList{"Chitra N", "Asha Rao", "Bharat K", "Dev Rao", "Esha Pillai"}));
        query.setSearchText("rao");
        QCOMPARE(column(query, 1), (QStringList{"Asha Rao", "Dev Rao"}));
        QCOMPARE(query.sortColumn(), std::optional<int>(0));
        // Another column starts ascending again.
        query.sortBy(1);
        QVERIFY(query.ascending());
        query.reset();
        QVERIFY(!query.sortColumn());
        QCOMPARE(query.searchText(), QString());
        QCOMPARE(column(query, 1),
                 (QStringList{"Asha Rao", "Bharat K", "Chitra N", "Dev Rao", "Esha Pillai"}));
    }

    // Descending as text, the 35 rows run 9 to 4, then 34 to 30 and 3, then 29 to 20 and 2, then
    // 19 to 10, 1 and 0. That puts "10" 33rd, on page 3 at ten per page. findRow finds "10" even
    // though the current search "2" hides it.
    void revealClearsTheSearchAndTurnsToTheRowsPage() {
        TableQuery query(10);
        query.setRows(numbered(35), {0});
        query.sortBy(0);
        query.sortBy(0);  // descending as text: "9", "8", …, "34", …
        query.setSearchText("2");
        const std::optional<int> row = query.findRow(0, "10");
        QCOMPARE(row, std::optional<int>(10));
        const std::optional<int> line = query.reveal(*row);
        QVERIFY(line);
        QCOMPARE(query.searchText(), QString());
        QCOMPARE(query.sortColumn(), std::optional<int>(0));  // the sort stays
        QCOMPARE(query.rowOnLine(*line), row);
        QCOMPARE(query.page(), 3);  // the 33rd of 35 in this order
        // A number the table does not hold changes nothing.
        query.setSearchText("3");
        // A missing value, an out-of-range row or a column that does not exist yields nothing, and
        // the search text stays as it was.
        QVERIFY(!query.findRow(0, "99"));
        QVERIFY(!query.reveal(99));
        QCOMPARE(query.searchText(), QString("3"));
        QVERIFY(!query.findRow(7, "1"));
    }

    // setRows clears both the search and the sort, so all three new rows are visible in received
    // order.
    void newRowsStartOver() {
        TableQuery query(10);
        query.setRows(students(), {1});
        query.sortBy(1);
        query.setSearchText("rao");
        query.setRows(numbered(3), {1});
        QCOMPARE(query.searchText(), QString());
        QVERIFY(!query.sortColumn());
        QCOMPARE(query.visibleCount(), 3);
    }
};

// Generates a main() with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TableQueryTest)
#include "table_query_test.moc"
