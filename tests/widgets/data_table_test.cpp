// The paged table as a user meets it: pages with blank lines, the search field, sorting by
// the heading, reset, the frozen first column, the keyboard, and the empty list.
#include "widgets/tables/data_table.h"
#include "config/theme/fonts.h"
#include "config/theme/theme.h"
#include "support/accessibility_check.h"
#include "widgets/pressable.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

using namespace zenmark;

namespace {

// Builds count rows with the keys the table's columns read. Hall tickets step by 37 modulo 100, so
// the first 100 rows get distinct numbers out of order: i = 0, 1, 2, 3 give endings 000, 037, 074,
// 011. Names repeat every five rows, departments alternate starting with ECE at i = 0, the gpa
// falls by 0.05 per row from 9.5, and the rank is i + 1.
Json students(int count) {
    Json rows = Json::array();
    const char* names[] = {"Asha Rao", "Bharat K", "Chitra N", "Dev Rao", "Esha Pillai"};
    for (int i = 0; i < count; ++i) {
        rows.push_back({{"Htno", 246521733000LL + (i * 37) % 100},
                        {"Name", names[i % 5]},
                        {"department_name", i % 2 ? "CSE" : "ECE"},
                        {"gpa", 9.5 - i * 0.05},
                        {"gparank", i + 1}});
    }
    return rows;
}

// Options shared by the tests. Hall ticket and name are searchable, and the hall ticket is the
// column marked sortable here; a test marks another column itself. The 700 minimum width is what
// makes a 370-wide table scroll sideways.
DataTableOptions studentTable() {
    DataTableOptions options;
    options.title = "Passed Student Ranking";
    options.searchField = true;
    options.resetButton = true;
    options.minimumWidth = 700;
    options.columns = {
        {"H.T.No.", "Hall Ticket Number", "Htno", column_width::small},
        {"Name", "Student Name", "Name", column_width::large},
        {"Department", "Engineering Department", "department_name"},
        {"GPA", "CGPA", "gpa"},
        {"Rank", "Student Rank", "gparank", column_width::small},
    };
    options.columns[0].searchable = true;
    options.columns[0].sortable = true;
    options.columns[1].searchable = true;
    return options;
}

// Reads the display text of one cell of the body view's model, with the line counted within the
// current page, not the whole list.
QString shown(const DataTable& table, int line, int column) {
    return table.bodyView()->model()->index(line, column).data().toString();
}

// Collects a column's text over every line the body model holds, blank filler lines of a short
// page included, so a whole page can be compared at once.
QStringList shownColumn(const DataTable& table, int column) {
    QStringList texts;
    for (int line = 0; line < table.bodyView()->model()->rowCount(); ++line) {
        texts << shown(table, line, column);
    }
    return texts;
}

}  // namespace

class DataTableTest : public QObject {
    Q_OBJECT

  private slots:
    // Loads the app fonts once, before any table measures its text.
    void initTestCase() { loadAppFonts(); }

    // 23 rows at ten per page give three pages; the last page shows rows 21 to 23 followed by
    // seven empty lines, so the page keeps its height.
    void lastPageIsFilledWithBlankLines() {
        DataTable table(studentTable());
        table.resize(370, 700);
        table.setRows(students(23));
        table.show();
        // The model holds one page of ten lines, not all 23 rows.
        QCOMPARE(table.bodyView()->model()->rowCount(), 10);
        QCOMPARE(table.pageText(), QString("1–10 of 23"));
        const auto controls = table.pageControls();  // first, previous, next, last
        QVERIFY(!controls[0]->isEnabled() && !controls[1]->isEnabled());
        controls[3]->click();
        QCOMPARE(table.pageText(), QString("21–23 of 23"));
        QCOMPARE(shown(table, 2, 4), QString("23"));
        for (int line = 3; line < 10; ++line) QCOMPARE(shown(table, line, 0), QString());
        QVERIFY(!controls[2]->isEnabled() && !controls[3]->isEnabled());
        // Previous from the last page goes back one page, and First returns to page index 0.
        controls[1]->click();
        QCOMPARE(table.pageText(), QString("11–20 of 23"));
        controls[0]->click();
        QCOMPARE(table.query().page(), 0);
        ZENMARK_VERIFY_ACCESSIBLE(&table);
    }

    // The hall ticket 246521733000 must appear as plain digits, not in exponent form, and the gpa
    // as 9.5.
    void integersShowAsDigits() {
        DataTable table(studentTable());
        table.setRows(students(3));
        QCOMPARE(shown(table, 0, 0), QString("246521733000"));
        QCOMPARE(shown(table, 0, 3), QString("9.5"));
    }

    // The test starts on the last page to show that a new search moves back to page 0. Of 57 rows,
    // 23 carry "Rao" (i mod 5 is 0 in twelve rows and 3 in eleven), and the match ignores case.
    void typingSearchesNameAndHallTicketFromPageOne() {
        DataTable table(studentTable());
        table.resize(370, 700);
        table.setRows(students(57));
        table.show();
        table.lastPage();
        QTest::keyClicks(table.searchEdit(), "RAO");
        QCOMPARE(table.query().page(), 0);
        QCOMPARE(table.query().visibleCount(), 23);  // Asha Rao 12 times, Dev Rao 11 times
        QVERIFY(shownColumn(table, 1).first().contains("Rao"));
        // Searching the department is not asked for.
        table.searchEdit()->clear();
        // "cse" matches no name or hall ticket, so the page shows ten blank lines and a zero
        // count, but not the empty-list notice, which belongs to a list with no rows.
        QTest::keyClicks(table.searchEdit(), "cse");
        QCOMPARE(table.query().visibleCount(), 0);
        QCOMPARE(table.pageText(), QString("0–0 of 0"));
        QCOMPARE(shownColumn(table, 0), QStringList(10, QString()));  // blank lines, no text
        QVERIFY(!table.showsEmptyText());
    }

    // Page index 5 of 57 rows holds rows 51 to 57. "esha" matches the eleven Esha Pillai rows, so
    // the page returns to 0; asking for page 9 of two pages stops at the last one, index 1.
    void shrinkingTheListByASearchKeepsAValidPage() {
        DataTable table(studentTable());
        table.setRows(students(57));
        table.goToPage(5);
        QCOMPARE(table.pageText(), QString("51–57 of 57"));
        table.setSearchText("esha");
        QCOMPARE(table.query().page(), 0);
        QCOMPARE(table.pageText(), QString("1–10 of 11"));
        table.goToPage(9);
        QCOMPARE(table.query().page(), 1);
    }

    // Six rows give hall tickets ending 000, 037, 074, 011, 048, 085. All have twelve digits, so
    // sorting their text gives the same order as sorting the numbers.
    void headingSortsItsColumnAndResetRestoresTheList() {
        DataTable table(studentTable());
        table.resize(370, 700);
        table.setRows(students(6));
        table.show();
        // Keeps the order as received so the test can check that reset brings it back; only the
        // first six lines hold rows, and the rest are blank filler.
        const QStringList received = shownColumn(table, 0).mid(0, 6);
        QHeaderView* heading = table.bodyView()->horizontalHeader();
        // A column that does not sort ignores the press.
        emit heading->sectionClicked(1);
        QVERIFY(!table.query().sortColumn());
        // The first press on the hall ticket heading sorts ascending, and a second press reverses
        // the order.
        emit heading->sectionClicked(0);
        QStringList ascending = received;
        std::sort(ascending.begin(), ascending.end());
        QCOMPARE(shownColumn(table, 0).mid(0, 6), ascending);
        emit heading->sectionClicked(0);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(shownColumn(table, 0).mid(0, 6), descending);
        // The sort holds while searching.
        QTest::keyClicks(table.searchEdit(), "a");
        QVERIFY(!table.query().ascending());
        QCOMPARE(table.query().sortColumn(), std::optional<int>(0));
        // Reset clears both the search text and the sort, and the rows fall back to their received
        // order.
        table.resetControl()->click();
        QCOMPARE(table.searchEdit()->text(), QString());
        QVERIFY(!table.query().sortColumn());
        QCOMPARE(shownColumn(table, 0).mid(0, 6), received);
    }

    // A 700-wide table in 370 pixels must scroll sideways. The frozen view over the first column
    // should stay put while the body's other columns slide under it.
    void firstColumnStaysInPlaceWhileTheRestScrolls() {
        DataTable table(studentTable());
        table.resize(370, 700);
        table.setRows(students(12));
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QScrollBar* sideways = table.bodyView()->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);  // 700 wide in 370
        QTableView* frozen = table.frozenView();
        const QPoint frozenAt = frozen->mapTo(&table, QPoint(0, 0));
        const int firstWidth = table.bodyView()->columnWidth(0);
        // This point lies half way across the first column, 24 pixels below the frozen view's
        // heading, inside the first body line.
        const QPoint probe = frozen->mapTo(
            &table, QPoint(firstWidth / 2, frozen->horizontalHeader()->height() + 24));
        // Scrolling fully to the right leaves the frozen view at the same spot, while body column
        // 1 moves left of the first column's right edge.
        sideways->setValue(sideways->maximum());
        QCOMPARE(frozen->mapTo(&table, QPoint(0, 0)), frozenAt);
        QVERIFY(table.bodyView()->columnViewportPosition(1) < firstWidth);  // the rest moved
        // Grabs the painted table and checks a pixel near the frozen column's left edge. It must
        // show the shimmerBase palette colour, not a scrolled cell seen through it.
        const QImage image = table.grab().toImage();
        // The first column keeps its background over the scrolled columns.
        QCOMPARE(image.pixelColor(frozenAt.x() + 3, probe.y()), color(Palette::shimmerBase));
    }

    // 35 rows give four pages. PageDown turns the page both from the search field and from the
    // body view, and PageUp turns it back.
    void pageKeysTurnPagesAndTabReachesTheControls() {
        DataTable table(studentTable());
        table.resize(370, 700);
        table.setRows(students(35));
        table.show();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        table.searchEdit()->setFocus();
        QTest::keyClick(table.searchEdit(), Qt::Key_PageDown);
        QCOMPARE(table.query().page(), 1);
        table.bodyView()->setFocus();
        QTest::keyClick(table.bodyView(), Qt::Key_PageDown);
        QCOMPARE(table.query().page(), 2);
        QTest::keyClick(table.bodyView(), Qt::Key_PageUp);
        QCOMPARE(table.query().page(), 1);
        // Tab from the search field visits the reset action and the page controls.
        table.searchEdit()->setFocus();
        // Ten Tab presses collect every widget the focus lands on; the reset control and all four
        // page controls must be among them.
        QSet<QWidget*> reached;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        QVERIFY(reached.contains(table.resetControl()));
        for (Pressable* control : table.pageControls()) QVERIFY(reached.contains(control));
    }

    // With the table focused, the keyboard sorts as a click on a heading does: Space on the
    // ringed heading, Left and Right to pick another, and the description says the order.
    void keyboardSortsByTheChosenHeading() {
        // Rank is made sortable so that stepping right from the hall ticket heading passes Name,
        // which does not sort, and then reaches Rank.
        DataTableOptions options = studentTable();
        options.columns[4].sortable = true;  // "Rank" sorts too
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        // A button placed before the table gives the focus a starting point outside it.
        auto* before = new QPushButton("Back");
        column->addWidget(before);
        auto* table = new DataTable(options);
        column->addWidget(table);
        window.resize(370, 760);
        Json rows = students(6);
        table->setRows(rows);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        // Tab from Back: the search field, the reset control, then the table itself.
        for (int i = 0; i < 6 && QApplication::focusWidget() != table->bodyView(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The loop stops as soon as the body view holds focus, so it must get there within six
        // presses.
        QCOMPARE(QApplication::focusWidget(), table->bodyView());
        QVERIFY(!table->query().sortColumn());
        QVERIFY(table->bodyView()->accessibleDescription().contains("Not sorted."));
        // Space sorts by the ringed heading, which starts on the hall ticket column, ascending;
        // Return then reverses the order.
        QTest::keyClick(table->bodyView(), Qt::Key_Space);
        QCOMPARE(table->query().sortColumn(), std::optional<int>(0));
        QVERIFY(table->query().ascending());
        QTest::keyClick(table->bodyView(), Qt::Key_Return);
        QVERIFY(!table->query().ascending());
        QVERIFY2(
            table->bodyView()->accessibleDescription().startsWith("Sorted by H.T.No., descending."),
            qPrintable(table->bodyView()->accessibleDescription()));

        // "Name" does not sort; "Rank", four to the right, does.
        QTest::keyClick(table->bodyView(), Qt::Key_Right);
        // Space on Name changes nothing, and the sort stays on column 0.
        QTest::keyClick(table->bodyView(), Qt::Key_Space);
        QCOMPARE(table->query().sortColumn(), std::optional<int>(0));
        // Three more steps right reach Rank, column 4, and the description ends by naming it.
        for (int i = 0; i < 3; ++i) QTest::keyClick(table->bodyView(), Qt::Key_Right);
        QVERIFY(table->bodyView()->accessibleDescription().endsWith("Space sorts by Rank."));
        QTest::keyClick(table->bodyView(), Qt::Key_Space);
        QCOMPARE(table->query().sortColumn(), std::optional<int>(4));
        // Sorting by key leaves the focus on the body view.
        QCOMPARE(QApplication::focusWidget(), table->bodyView());
    }

    // A page control that its own press disables hands the focus to the nearest control that
    // still pages, never to a control outside the table (a page's Back).
    void focusStaysOnThePageControlsWhenOneTurnsOff_data() {
        // Each row gives the starting page, the page control pressed (by its accessible name), the
        // page reached among the four pages of 35 rows, and the control that must hold focus
        // afterwards. Moving to the last page hands focus to Previous, and moving to the first
        // hands it to Next.
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("endPage");
        QTest::addColumn<QString>("focusedAfter");
        QTest::newRow("last") << 0 << "Last page" << 3 << "Previous page";
        QTest::newRow("next onto the last") << 2 << "Next page" << 3 << "Previous page";
        QTest::newRow("first") << 2 << "First page" << 0 << "Next page";
        QTest::newRow("previous onto the first") << 1 << "Previous page" << 0 << "Next page";
    }

    void focusStaysOnThePageControlsWhenOneTurnsOff() {
        QFETCH(int, startPage);
        QFETCH(QString, pressed);
        QFETCH(int, endPage);
        QFETCH(QString, focusedAfter);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* back = new QPushButton("Back");
        column->addWidget(back);
        auto* table = new DataTable(studentTable());
        column->addWidget(table);
        window.resize(370, 760);
        table->setRows(students(35));
        table->goToPage(startPage);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Picks the page control whose accessible name matches the row's pressed name.
        Pressable* control = nullptr;
        for (Pressable* c : table->pageControls()) {
            if (c->accessibleName() == pressed) control = c;
        }
        QVERIFY(control);
        // Focus is set with the Tab reason, as a keyboard user would reach the control.
        control->setFocus(Qt::TabFocusReason);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(table->query().page(), endPage);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && focused != back);
        QCOMPARE(focused->accessibleName(), focusedAfter);
        // The next press pages again instead of pressing Back.
        QTest::keyClick(focused, Qt::Key_Space);
        // The second Space shows the focus landed on a working control: Next from page 0 goes to
        // 1, and Previous from page 3 goes to 2.
        QCOMPARE(table->query().page(), endPage == 0 ? 1 : 2);
    }

    // A cell cut with an ellipsis shows its whole text as its hover hint (with the column's
    // note under it) and keeps it as its accessible name; a cell that fits shows no hint.
    void cutCellsShowTheirWholeText() {
        // Every name cell gets the same note, so the hint on a name that fits is the note alone.
        DataTableOptions options = studentTable();
        options.columns[1].cellNote = [](const QString&) { return QString("a note"); };
        DataTable table(options);
        table.resize(370, 700);
        Json rows = students(2);
        // This name is long enough that the large name column in a 370-wide table cuts it.
        const QString longName = "Bhavani Shankar Venkata Subrahmanya Lakshmi Narasimha";
        rows[0]["Name"] = longName.toStdString();
        table.setRows(rows);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QVERIFY(table.cellTextIsCut(0, 1));
        QVERIFY(!table.cellTextIsCut(1, 1));
        QTableView* view = table.bodyView();
        // Scrolled back to the left so the name column's cells lie inside the viewport.
        view->horizontalScrollBar()->setValue(0);
        // Sends a tooltip help event at the centre of a cell and returns the hint shown, or an
        // empty string when none appears. Hiding first clears any hint left by the previous call.
        const auto hintAt = [view](int line, int column) {
            QToolTip::hideText();
            const QPoint at = view->visualRect(view->model()->index(line, column)).center();
            QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // (A hint leaves with a fade, so the cell without one goes first.)
        QCOMPARE(hintAt(1, 2), QString());
        // The cut name's hint holds the whole text and then the note on a new line, and the
        // accessible text is the whole name rather than the cut one.
        QCOMPARE(hintAt(0, 1), longName + "\na note");
        QCOMPARE(hintAt(1, 1), QString("a note"));
        QCOMPARE(view->model()->index(0, 1).data(Qt::AccessibleTextRole).toString(), longName);
        QToolTip::hideText();
    }

    // An empty array and a value that is not a list both show the "No data available." notice and
    // hide the search field. Setting real rows turns the notice off again.
    void emptyListShowsOnlyTheNotice() {
        DataTable table(studentTable());
        table.resize(370, 300);
        table.setRows(Json::array());
        table.show();
        QVERIFY(table.showsEmptyText());
        // Finds the notice as a visible label with that text among the table's child labels.
        const auto labels = table.findChildren<QLabel*>();
        const bool notice = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
            return label->isVisible() && label->text() == "No data available.";
        });
        QVERIFY(notice);
        QVERIFY(!table.searchEdit()->isVisible());
        table.setRows(Json("not a list"));
        QVERIFY(table.showsEmptyText());
        table.setRows(students(2));
        QVERIFY(!table.showsEmptyText());
    }
};

QTEST_MAIN(DataTableTest)
#include "data_table_test.moc"
