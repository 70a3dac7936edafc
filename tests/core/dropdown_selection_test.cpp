// Which entry an open searchable drop-down highlights and lists for the typed text.
#include "core/dropdown_selection.h"

#include <QTest>

using namespace zenmark;

class DropdownSelectionTest : public QObject {
    Q_OBJECT

    const std::vector<DropdownChoice> entries_ = {
        {"2450", "Valmora Institute"}, {"2451", "Northfield College"}, {"2452", "valley tech"}};

  private slots:
    // Matching is a case-insensitive substring test on labels only. Empty text highlights nothing
    // (-1) but lists all three. "VAL" matches "Valmora Institute" and "valley tech", so index 0 is
    // highlighted and two are listed. "2451" is a value and matches no label.
    void highlightIsTheFirstLabelContainingTheText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<int>("listed");
        QTest::newRow("empty text highlights nothing") << "" << -1 << 3;
        QTest::newRow("case is ignored") << "VAL" << 0 << 2;
        QTest::newRow("matches inside a label") << "field" << 1 << 1;
        QTest::newRow("no match") << "zz" << -1 << 0;
        QTest::newRow("labels, not values") << "2451" << -1 << 0;
    }

    void highlightIsTheFirstLabelContainingTheText() {
        QFETCH(QString, typed);
        QFETCH(int, highlighted);
        QFETCH(int, listed);
        QCOMPARE(highlightedEntry(entries_, typed), highlighted);
        QCOMPARE(int(filteredEntries(entries_, typed).size()), listed);
    }

    // With the flag true, the text is matched against values: "245" hits all three and "2451" one.
    // Empty text matches none, which falls back to all three. With the flag false the text is
    // ignored.
    void selectionCandidatesMatchValuesAndFallBackToAll() {
        QCOMPARE(selectionCandidates(entries_, true, "245").size(), size_t(3));
        QCOMPARE(selectionCandidates(entries_, true, "2451").size(), size_t(1));
        QCOMPARE(selectionCandidates(entries_, true, "").size(), size_t(3));  // none → all
        QCOMPARE(selectionCandidates(entries_, false, "2451").size(), size_t(3));
    }
};

// QTEST_MAIN creates a full application object, which this test's types may need.
QTEST_MAIN(DropdownSelectionTest)
#include "dropdown_selection_test.moc"
