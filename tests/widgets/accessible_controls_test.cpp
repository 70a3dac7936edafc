// The shared controls as a screen reader drives them through Qt's accessibility interfaces
// (what the desktop bridge calls): a press through the interface does what a mouse click
// does, a drop-down opens and chooses through its list's items, a digit box is a text field
// that a tool fills, a calculator's row is a list item that can be removed, figures describe
// their values and tell readers when they change, focus moved by a reader scrolls its control
// into view, and a message bar is announced as an alert.
#include "app/keep_focus_in_view.h"
#include "app/message_bar_host.h"
#include "config/theme/fonts.h"
#include "core/filter_selection.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/rankings/filter_menu.h"
#include "support/accessibility_check.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/accessible_items.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/charts/line_chart_sample2.h"
#include "widgets/charts/pie_chart_sample2.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/dropdown_menu_list.h"
#include "widgets/inputs/last_three_digit_input.h"
#include "widgets/inputs/single_digit_box.h"
#include "widgets/inputs/swipe_to_remove.h"
#include "widgets/platform_icon.h"
#include "widgets/tab_strip.h"

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

using namespace zenmark;

namespace {
// Declared here so that PressFixtureMaker, which Q_DECLARE_METATYPE needs at global scope, can
// name the struct before it is defined below.
struct PressFixture;
}
using PressFixtureMaker = std::function<::PressFixture()>;
// Registers the maker type, so a QTest data column can hold a fixture factory per row.
Q_DECLARE_METATYPE(PressFixtureMaker)

namespace {

QAccessibleInterface* iface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A failed QVERIFY here returns only from this helper. QTest still records the failure, but the
// calling test goes on to its next line.
void doAction(QAccessibleInterface* target, const QString& action) {
    QVERIFY(target && target->actionInterface());
    QVERIFY2(target->actionInterface()->actionNames().contains(action),
             qPrintable(target->actionInterface()->actionNames().join(", ")));
    // The press is queued rather than run inside doAction, so processing events afterwards is what
    // lets the control react before the test reads its state.
    target->actionInterface()->doAction(action);
    // The press runs after the bridge's call has returned, as from the event loop.
    QCoreApplication::processEvents();
}

// A control with what it shows after a press, built twice: once to be clicked with the mouse,
// once to be pressed through its accessibility interface.
struct PressFixture {
    // Owns the whole control. target points into it and is only valid while root lives.
    std::unique_ptr<QWidget> root;
    Pressable* target = nullptr;
    // Reads state held through shared pointers or the widget itself, so it still works after the
    // fixture is moved out of its factory.
    std::function<QString()> outcome;
};

PressFixture buttonFixture() {
    // Shared so that the press callback and the outcome reader see the same counter after this
    // function returns. One press makes the outcome "1".
    auto count = std::make_shared<int>(0);
    auto* button = new CustomButton(
        "Calculate SGPA", PlatformIcon::check, [count] { ++*count; }, true);
    return {std::unique_ptr<QWidget>(button), button, [count] { return QString::number(*count); }};
}

PressFixture tabStripFixture() {
    auto* strip = new TabStrip({"College", "Department", "Student"});
    // Given a real size, so the third tab has an area for the mouse click to land on.
    strip->resize(370, TabStrip::stripHeight);
    auto activated = std::make_shared<QStringList>();
    QObject::connect(strip, &TabStrip::tabActivated, [activated](int index, bool changed) {
        *activated << QString("%1/%2").arg(index).arg(changed);
    });
    // The outcome reads as "current index, each activation as index/changed, selected". One press
    // on the third tab gives "2 2/1 selected", where changed=true prints as 1.
    return {std::unique_ptr<QWidget>(strip), strip->tabButton(2), [strip, activated] {
                return QString::number(strip->currentIndex()) + " " + activated->join(",") +
                       (iface(strip->tabButton(2))->state().selected ? " selected" : "");
            }};
}

PressFixture bottomBarFixture() {
    auto picked = std::make_shared<QList<int>>();
    // Records each index the bar reports, in order.
    auto* bar = new AppBNB([picked](int index) { *picked << index; });
    bar->resize(370, AppBNB::barHeight);
    return {std::unique_ptr<QWidget>(bar), bar->item(1), [bar, picked] {
                // picked->value(0, -1) is the first reported index, or -1 before any. The expected
                // "1 1 selected" therefore means the selected index is 1, the first report was 1,
                // item 1 is marked selected and item 0 no longer is.
                return QString::number(bar->selectedIndex()) + " " +
                       QString::number(picked->value(0, -1)) +
                       (iface(bar->item(1))->state().selected ? " selected" : "") +
                       (iface(bar->item(0))->state().selected ? " first still selected" : "");
            }};
}

PressFixture filterChipFixture() {
    // The change callback is ignored; the outcome comes only from the college chip's checked
    // state.
    auto* menu = new FilterMenu({FilterKind::year, FilterKind::college, FilterKind::department},
                                [](auto) {});
    menu->resize(370, 760);
    Pressable* chip = menu->chip(FilterKind::college);
    return {std::unique_ptr<QWidget>(menu), chip,
            [chip] { return iface(chip)->state().checked ? "checked" : "unchecked"; }};
}

}  // namespace

class AccessibleControlsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        loadAppFonts();
        // Installed once for the whole run; focusMovedByAReaderBringsTheControlIntoView depends on
        // it being in place.
        keepFocusInView();
    }

    void pressThroughTheInterfaceDoesWhatAClickDoes_data();
    void pressThroughTheInterfaceDoesWhatAClickDoes();
    void aDisabledControlOffersNoPress();
    void aDropdownIsAComboBoxChosenThroughItsList();
    void figuresSayTheirValuesAndTellWhenTheyChange();
    void aDigitBoxIsATextFieldATypingToolFills();
    void aRemovableRowIsAListItemWithARemoveAction();
    void focusMovedByAReaderBringsTheControlIntoView();
    void aMessageBarIsAnnouncedAsAnAlert();
};

// Each row holds a fixture factory, the role the pressed target must report, and the outcome text
// after exactly one press.
void AccessibleControlsTest::pressThroughTheInterfaceDoesWhatAClickDoes_data() {
    QTest::addColumn<PressFixtureMaker>("make");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("button") << PressFixtureMaker(buttonFixture) << int(QAccessible::Button) << "1";
    QTest::newRow("tab strip") << PressFixtureMaker(tabStripFixture) << int(QAccessible::PageTab)
                               << "2 2/1 selected";
    QTest::newRow("bottom bar") << PressFixtureMaker(bottomBarFixture) << int(QAccessible::PageTab)
                                << "1 1 selected";
    QTest::newRow("filter chip") << PressFixtureMaker(filterChipFixture)
                                 << int(QAccessible::CheckBox) << "checked";
}

void AccessibleControlsTest::pressThroughTheInterfaceDoesWhatAClickDoes() {
    QFETCH(PressFixtureMaker, make);
    QFETCH(int, role);
    QFETCH(QString, clicked);

    // The mouse path runs first on its own fixture, to confirm that the expected outcome is what a
    // real click produces.
    PressFixture byMouse = make();
    byMouse.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(byMouse.root.get()));
    QTest::mouseClick(byMouse.target, Qt::LeftButton, {}, byMouse.target->rect().center());
    QCOMPARE(byMouse.outcome(), clicked);

    // A new fixture, so the state left by the mouse click cannot make the reader's press look
    // successful.
    PressFixture byReader = make();
    byReader.root->show();
    QAccessibleInterface* pressed = iface(byReader.target);
    QCOMPARE(int(pressed->role()), role);
    const QString before = byReader.outcome();
    doAction(pressed, QAccessibleActionInterface::pressAction());
    QCOMPARE(byReader.outcome(), clicked);
    // Guards against a fixture that already shows the clicked outcome before any press.
    QVERIFY(before != clicked);
}

void AccessibleControlsTest::aDisabledControlOffersNoPress() {
    int presses = 0;
    CustomButton button(
        "Next", PlatformIcon::check, [&] { ++presses; }, true);
    button.setEnabled(false);
    QAccessibleInterface* control = iface(&button);
    QVERIFY(control->state().disabled);
    QVERIFY(!control->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // The press is attempted anyway, to show that a disabled button ignores it rather than merely
    // hiding it from the list of actions.
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(presses, 0);
}

void AccessibleControlsTest::aDropdownIsAComboBoxChosenThroughItsList() {
    QWidget window;
    window.resize(370, 760);
    auto* layout = new QVBoxLayout(&window);
    std::optional<QString> picked;
    auto* year = new CustomDropdownButton({{"2019", "2019"}, {"2020", "2020"}, {"2021", "2021"}},
                                          [&](std::optional<QString> value) { picked = value; },
                                          {false, "Year", "Select Year"});
    layout->addWidget(year, 0, Qt::AlignTop);
    // A tall slot, as a page's layout may give: the reader still gets the field's own place.
    year->setFixedHeight(250);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* combo = iface(year);
    QCOMPARE(combo->role(), QAccessible::ComboBox);
    QCOMPARE(combo->text(QAccessible::Name), QString("Year"));
    // Before any choice the value is empty, not the hint text.
    QCOMPARE(combo->text(QAccessible::Value), QString());
    QVERIFY2(combo->rect().height() < 70, qPrintable(QString::number(combo->rect().height())));
    QCOMPARE(combo->rect().topLeft(),
             year->mapToGlobal(year->fieldRect().toAlignedRect().topLeft()));
    QVERIFY(combo->state().collapsed);

    doAction(combo, QAccessibleActionInterface::pressAction());
    QVERIFY(year->isMenuOpen());
    QVERIFY(combo->state().expanded);
    // The list's interface is fetched while the menu is open and is reused after it closes and
    // opens again.
    QAccessibleInterface* list = iface(year->menuList());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    QStringList names;
    // Every row must agree with the list both ways: its parent is the list, and indexOfChild
    // returns the index it was fetched by. No row is selected before a choice is made.
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), i);
        QVERIFY(!item->state().selected);
        names << item->text(QAccessible::Name);
    }
    QCOMPARE(names, QStringList({"2019", "2020", "2021"}));
    // Each row reports where it is drawn, inside the open list.
    QVERIFY(list->rect().contains(list->child(1)->rect()));
    QCOMPARE(
        list->childAt(list->child(1)->rect().center().x(), list->child(1)->rect().center().y()),
        list->child(1));

    // Pressing the second row chooses "2020", passes it to the callback and closes the menu.
    doAction(list->child(1), QAccessibleActionInterface::pressAction());
    QCOMPARE(picked, std::optional<QString>("2020"));
    QVERIFY(!year->isMenuOpen());
    QCOMPARE(combo->text(QAccessible::Value), QString("2020"));
    // The desktop's bridge hands a combo box's value on as its text.
    QVERIFY(combo->textInterface());
    QCOMPARE(combo->textInterface()->text(0, combo->textInterface()->characterCount()),
             QString("2020"));

    // Open again: the chosen row is the selected one.
    doAction(combo, QAccessibleActionInterface::pressAction());
    QVERIFY(list->child(1)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
    // A press on the open field closes it, as a click does.
    doAction(combo, QAccessibleActionInterface::pressAction());
    QVERIFY(!year->isMenuOpen());
}

void AccessibleControlsTest::figuresSayTheirValuesAndTellWhenTheyChange() {
    // Starts at 5, so the later change to 7.63 is a real change of value.
    GpaGuageChart gauge({5, "SGPA"});
    QAccessibleInterface* gaugeIface = iface(&gauge);
    QCOMPARE(gaugeIface->role(), QAccessible::Chart);
    int descriptionsTold = 0;
    // Counts only description changes for this gauge. The listener is cleared right after setData,
    // so events from later code are not counted.
    setAnnouncementListener([&](QAccessibleEvent* event) {
        if (event->type() == QAccessible::DescriptionChanged && event->object() == &gauge)
            ++descriptionsTold;
    });
    gauge.setData({7.63, "SGPA"});
    setAnnouncementListener({});
    QCOMPARE(descriptionsTold, 1);
    QCOMPARE(gaugeIface->text(QAccessible::Description), QString("SGPA 7.63 out of 10"));
    // The value interface gives the raw number with a maximum of 10, while the description rounds
    // to the value's own two decimals.
    QCOMPARE(gaugeIface->valueInterface()->currentValue().toDouble(), 7.63);
    QCOMPARE(gaugeIface->valueInterface()->maximumValue().toDouble(), 10.0);
    // A NaN value is described as not available instead of as a number.
    gauge.setData({NAN, "SGPA"});
    QCOMPARE(gaugeIface->text(QAccessible::Description), QString("SGPA not available"));

    // Percentages may be strings or numbers. The description lists passed, failed and detained in
    // that fixed order.
    PieChartSample2 pie({Json{
        {"pass_percentage", "75.42"}, {"fail_percentage", 23.08}, {"det_percentage", "1.5"}}});
    pie.resize(340, 400);
    QAccessibleInterface* pieIface = iface(&pie);
    QCOMPARE(pieIface->text(QAccessible::Description),
             QString("Passed 75.42 %, failed 23.08 %, detained 1.5 %"));
    const auto sectionNames = [pieIface] {
        QStringList names;
        for (int i = 0; i < pieIface->childCount(); ++i) {
            // Only list-item children are sections; the pie has other children as well.
            if (pieIface->child(i)->role() == QAccessible::ListItem)
                names << pieIface->child(i)->text(QAccessible::Name);
        }
        return names;
    };
    const QStringList sections = sectionNames();
    // Sections come in drawing order (failed, detained, passed), which differs from the
    // description's order.
    QCOMPARE(sections, QStringList({"Failed 23.08 %", "Detained 1.5 %", "Passed 75.42 %"}));
    // Keys that are missing produce no section, so only "Passed" is left.
    pie.setData({Json{{"pass_percentage", 100}}});
    QCOMPARE(pieIface->text(QAccessible::Description), QString("Passed 100 %"));
    QCOMPARE(sectionNames(), QStringList({"Passed 100 %"}));

    // The line chart's points, then a semester held without an SGPA as a backlog marker; the
    // mode toggle adds the CGPA.
    LineChartSample2 line({Json{{"1", "8.68"}, {"2", "X"}, {"3", 7.5}}, 8.1, true});
    line.resize(340, 420);
    QAccessibleInterface* lineIface = iface(&line);
    QCOMPARE(lineIface->text(QAccessible::Description),
             QString("Semester 1: SGPA 8.68, Semester 3: SGPA 7.50, Semester 2: backlogs"));
    line.toggleMode();
    QCOMPARE(lineIface->text(QAccessible::Description),
             QString("Semester 1: SGPA 8.68, Semester 3: SGPA 7.50, CGPA 8.10, "
                     "Semester 2: backlogs"));
    // Counted from the end: the backlog marker is last, and the point for semester 3 is third from
    // last once the CGPA entry is shown.
    QAccessibleInterface* lastPoint = lineIface->child(lineIface->childCount() - 3);
    QCOMPARE(lastPoint->text(QAccessible::Name), QString("Semester 3: SGPA 7.50"));
    // Accessibility rects are in screen coordinates, so the drawn pixel is mapped through
    // mapToGlobal before the containment check.
    const QPoint drawnAt = line.mapToGlobal(line.toPixel({3, 7.5}).toPoint());
    QVERIFY(lastPoint->rect().contains(drawnAt));
    QAccessibleInterface* marker = lineIface->child(lineIface->childCount() - 1);
    QCOMPARE(marker->text(QAccessible::Name), QString("Semester 2: backlogs"));
    QVERIFY(marker->rect().contains(line.mapToGlobal(line.backlogMarker(2).toPoint())));
}

void AccessibleControlsTest::aDigitBoxIsATextFieldATypingToolFills() {
    QStringList completed;
    // The callback receives the three digits as one string once all three boxes are filled.
    LastThreeDigitInput input([&](const QString& digits) { completed << digits; });
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    // Focus starts on the first box, so the test can check that setting its text moves focus to
    // the second box.
    input.box(0)->setFocus();

    QAccessibleInterface* first = iface(input.box(0));
    QCOMPARE(first->role(), QAccessible::EditableText);
    QVERIFY(first->state().editable);
    QVERIFY(first->textInterface() && first->editableTextInterface());
    QCOMPARE(first->textInterface()->characterCount(), 0);

    // Set as a reader's tool sets a field's text: the box takes the digit and the focus moves
    // on, as typing does; what is not one digit is refused.
    first->editableTextInterface()->replaceText(0, 0, "x");
    QCOMPARE(input.box(0)->digit(), QString());
    first->editableTextInterface()->replaceText(0, 0, "4");
    QCOMPARE(input.box(0)->digit(), QString("4"));
    QCOMPARE(first->textInterface()->text(0, 1), QString("4"));
    QCOMPARE(first->text(QAccessible::Value), QString("4"));
    QVERIFY(input.box(1)->hasFocus());
    // Boxes 1 and 2 each get "2". The callback then fires once, with "4" + "2" + "2" = "422".
    for (int i : {1, 2}) iface(input.box(i))->editableTextInterface()->replaceText(0, 0, "2");
    QCOMPARE(completed, QStringList({"422"}));

    // Deleting the text empties the box, and the number is no longer complete.
    first->editableTextInterface()->deleteText(0, 1);
    QCOMPARE(input.box(0)->digit(), QString());
    QVERIFY(!input.isComplete());
}

void AccessibleControlsTest::aRemovableRowIsAListItemWithARemoveAction() {
    int asked = 0;
    auto* content = new QLabel("Semester 3");
    // The callback only counts requests; nothing removes the row here.
    SwipeToRemove row(content, [&asked] { ++asked; });
    row.setAccessibleName("Semester 3");
    row.show();
    QAccessibleInterface* item = iface(&row);
    QCOMPARE(item->role(), QAccessible::ListItem);
    doAction(item, "Remove");
    QCOMPARE(asked, 1);  // asked as the Delete key asks; the owner confirms
    // The last row of a list cannot go: no action is offered.
    row.setRemovable(false);
    QVERIFY(!item->actionInterface()->actionNames().contains("Remove"));
}

void AccessibleControlsTest::focusMovedByAReaderBringsTheControlIntoView() {
    QScrollArea area;
    area.resize(370, 300);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addWidget(new QLineEdit);  // where the focus goes first
    // 900 pixels of space in a 300-pixel-high area puts the button well below the visible part.
    column->addSpacing(900);
    auto* below = new CustomButton(
        "Gender Ratio", PlatformIcon::check, [] {}, true);
    column->addWidget(below);
    area.setWidget(body);
    area.setWidgetResizable(true);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // shownArea is empty while no part of the button is in the viewport.
    QVERIFY(test::shownArea(&area, below).isEmpty());

    // Focus is moved through the accessibility action, not by setFocus, which is the path a screen
    // reader takes.
    doAction(iface(below), QAccessibleActionInterface::setFocusAction());
    QVERIFY(below->hasFocus());
    QVERIFY(!test::shownArea(&area, below).isEmpty());
}

void AccessibleControlsTest::aMessageBarIsAnnouncedAsAnAlert() {
    // What readers are told, in order, as (event, object) pairs.
    QList<QPair<QAccessible::Event, QObject*>> told;
    setAnnouncementListener([&told](QAccessibleEvent* event) {
        told.append({event->type(), event->object()});
    });
    // Counts Alert events recorded for one object.
    const auto alertsFor = [&told](QObject* object) {
        return told.count({QAccessible::Alert, object});
    };

    QWidget window;
    window.resize(370, 760);
    auto* host = new MessageBarHost(&window);
    window.show();
    auto* bar = new CustomSnackBar(MessageKind::Success, "Success!", "SGPA Computed successfully");
    host->enqueue({bar, 1000});
    QAccessibleInterface* alert = iface(bar);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), QString("Success!"));
    QCOMPARE(alert->text(QAccessible::Description), QString("SGPA Computed successfully"));
    // With the queue empty, the first bar becomes the shown content at once, and it is announced
    // once.
    QCOMPARE(host->currentContent(), bar);
    QCOMPARE(alertsFor(bar), 1);

    // A plain text bar is named by its text, and announced when it shows, not when it queues.
    auto* plain = new QLabel("<b>Offline:</b> results as of 14 Dec 2026");
    host->enqueue({plain, 1000});
    QCOMPARE(alertsFor(plain), 0);
    // Waits up to 3000 ms for the first bar to leave and the label to show. The label is announced
    // on showing, and the first bar is not announced again.
    QTRY_COMPARE_WITH_TIMEOUT(host->currentContent(), plain, 3000);
    QCOMPARE(alertsFor(plain), 1);
    QCOMPARE(alertsFor(bar), 1);
    QCOMPARE(iface(plain)->role(), QAccessible::AlertMessage);
    QCOMPARE(iface(plain)->text(QAccessible::Name), QString("Offline: results as of 14 Dec 2026"));
    // Cleared so the listener, which captures a local list, is not called after this test returns.
    setAnnouncementListener({});
}

QTEST_MAIN(AccessibleControlsTest)
#include "accessible_controls_test.moc"
