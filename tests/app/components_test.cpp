// The shared components: drop-down selection rules, buttons, message bars, fields.
#include "app/message_bar_host.h"
#include "config/theme/fonts.h"
#include "config/theme/theme.h"
#include "support/fake_supabase_server.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/lottie_view.h"
#include "widgets/network_image.h"
#include "widgets/outlined_text_field.h"

#include <QBuffer>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zenmark;

namespace {

// Gives each entry the same string in both of its members, so choose("CSE") and the selected value
// both use the displayed text.
std::vector<DropdownEntry> entries(const QStringList& values) {
    std::vector<DropdownEntry> result;
    for (const QString& v : values) result.push_back({v, v});
    return result;
}

// The colour most pixels of a horizontal line of the image have, ignoring the background.
QColor pixelAt(QWidget& widget, QPoint point) {
    // Renders the widget off screen with grab() and reads the single pixel at point, so the checks
    // below see what painting produced rather than a stored property.
    return widget.grab().toImage().pixelColor(point);
}

// Alpha is ignored, and each RGB channel may differ by up to 39 to allow for antialiasing. For
// example, (10,200,30) against (45,170,60) differs by 35, 30 and 30, so it counts as near.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

class ComponentsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test slot, so every widget measured or painted below is built
    // after the app fonts are loaded.
    void initTestCase() { loadAppFonts(); }

    void dropdownRebuildKeepsOrClearsTheChoice_data() {
        QTest::addColumn<bool>("searchable");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        // kept says whether selectedValue() survives setEntries(). In searchable rows the entries
        // stay the same, and the text typed after choosing decides the result: "ec" matches only
        // ECE, so the choice is dropped, while "zz" and "cs" keep it. In the other rows typed is
        // unused and only the new entry list matters.
        QTest::addColumn<bool>("kept");
        // The choice is "CSE" in every row.
        QTest::newRow("typed text only in the other entry")
            << true << QStringList{"CSE", "ECE"} << "ec" << QStringList{"CSE", "ECE"} << false;
        QTest::newRow("typed text in no entry")
            << true << QStringList{"CSE", "ECE"} << "zz" << QStringList{"CSE", "ECE"} << true;
        QTest::newRow("typed text in the chosen entry")
            << true << QStringList{"CSE", "ECE"} << "cs" << QStringList{"CSE", "ECE"} << true;
        // EEE and MEC replace both old entries, so "CSE" has nothing to stay attached to and the
        // choice is cleared.
        QTest::newRow("entries replaced without the choice")
            << false << QStringList{"CSE", "ECE"} << "" << QStringList{"MEC", "EEE"} << false;
        QTest::newRow("entries replaced with the choice")
            << false << QStringList{"CSE", "ECE"} << "" << QStringList{"EEE", "CSE"} << true;
    }

    void dropdownRebuildKeepsOrClearsTheChoice() {
        QFETCH(bool, searchable);
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QFETCH(bool, kept);
        TextController controller;
        QList<std::optional<QString>> reported;
        // Each value the field reports is appended, so the size check at the end counts every
        // report, including any made by the rebuild.
        CustomDropdownButton field(entries(before), [&](auto v) { reported << v; },
                                   {searchable, "Department", "Select", &controller});
        QVERIFY(field.choose("CSE"));
        QCOMPARE(reported, QList<std::optional<QString>>{QString("CSE")});
        QCOMPARE(controller.text(), QString("CSE"));
        // Only a searchable field has editable text; for the other rows, typed is an empty
        // placeholder and is never applied.
        if (searchable) controller.setText(typed);

        field.setEntries(entries(after));

        QCOMPARE(field.selectedValue().has_value(), kept);
        if (!kept) QCOMPARE(controller.text(), QString());
        // A kept choice in a searchable field leaves the typed text untouched instead of rewriting
        // it back to "CSE".
        if (kept && searchable) QCOMPARE(controller.text(), typed);
        QCOMPARE(reported.size(), 1);  // a rebuild reports nothing
    }

    void dropdownStartsFromThePresetText() {
        // Text already in the controller that matches an entry becomes the initial selection
        // without any choose() call, while an empty controller selects nothing.
        TextController controller("2021");
        CustomDropdownButton field(entries({"2020", "2021"}), [](auto) {},
                                   {false, "Year", {}, &controller});
        QCOMPARE(field.selectedValue(), std::optional<QString>("2021"));
        TextController empty;
        CustomDropdownButton blank(entries({"2020"}), [](auto) {}, {false, "Year", {}, &empty});
        QVERIFY(!blank.selectedValue());
    }

    void searchableDropdownFiltersHighlightsAndChoosesWithTheKeyboard() {
        QWidget window;
        window.resize(370, 760);
        TextController controller;
        std::optional<QString> chosen;
        // The field is a child of the stack window, so the window deletes it. It must be shown and
        // exposed before keyboard input reaches it.
        auto* field = new CustomDropdownButton(
            entries({"Aravali College", "Bhavani College", "Chandra Institute"}),
            [&](auto v) { chosen = v; }, {true, "College", "Search", &controller}, &window);
        field->move(50, 50);
        field->resize(field->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus is set on the inner search line edit first, because keyClicks sends its events to
        // that widget.
        field->searchField()->setFocus();
        // Typing opens the menu and filters it: "chan" matches only Chandra Institute.
        QTest::keyClicks(field->searchField(), "chan");
        QVERIFY(field->isMenuOpen());
        QCOMPARE(field->menuList()->rowCount(), 1);
        // highlighted() is 2 while only one row is visible, so it indexes the full entry list,
        // where Chandra Institute is third.
        QCOMPARE(field->menuList()->highlighted(), 2);
        // Return chooses the highlighted entry, reports it through the callback, writes it into
        // the controller and closes the menu.
        QTest::keyClick(field->searchField(), Qt::Key_Return);
        QCOMPARE(chosen, std::optional<QString>("Chandra Institute"));
        QCOMPARE(controller.text(), QString("Chandra Institute"));
        QVERIFY(!field->isMenuOpen());
        QVERIFY(!field->searchField()->hasFocus());  // a choice takes the focus away
    }

    void nonSearchableDropdownTakesNoText() {
        // The options list is given without a controller here. A non-searchable field creates no
        // search line edit, so searchField() returns null.
        CustomDropdownButton field(entries({"2020"}), [](auto) {}, {false, "Year"});
        QVERIFY(!field.searchField());
    }

    void buttonDefaultsToTheBrandColours() {
        // Without an explicit style, the text, icon and border colours come from the palette
        // checked below.
        CustomButton button(
            "Filter", PlatformIcon::filterList, [] {}, true);
        QCOMPARE(button.style().textColor, color(Palette::textPrimary));
        QCOMPARE(button.style().iconColor, color(Palette::brandGreen));
        QCOMPARE(button.style().borderColor, color(Palette::brandGreen));
        button.resize(button.sizeHint());
        // The outline runs along the middle of the top edge.
        QVERIFY(near(pixelAt(button, {button.width() / 2, 1}), color(Palette::brandGreen)));
        int presses = 0;
        CustomButton counted(
            "Go", PlatformIcon::send, [&] { ++presses; }, false);
        counted.resize(counted.sizeHint());
        // mouseClick presses the centre of the button by default, and the callback must run
        // exactly once per click.
        QTest::mouseClick(&counted, Qt::LeftButton);
        QCOMPARE(presses, 1);
    }

    void snackBarCutsTheMessageAfterTwoLines() {
        const QString threeLines =
            "A message with three lines of text is cut after the second line with an "
            "ellipsis, so that the bar keeps its height whatever the server says to us.";
        CustomSnackBar bar(MessageKind::Error, "Error!", threeLines);
        // Line splitting depends on the width, so the bar is resized to 354 pixels before
        // messageLines() is read.
        bar.resize(354, CustomSnackBar::boxHeight);
        const QStringList lines = bar.messageLines();
        QCOMPARE(lines.size(), 2);
        // The last kept line ends with U+2026, the single ellipsis character, rather than three
        // dots.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        CustomSnackBar shortBar(MessageKind::Success, "Success!", "Signed in.");
        shortBar.resize(354, CustomSnackBar::boxHeight);
        // A message that fits on one line comes back whole, with no ellipsis added.
        QCOMPARE(shortBar.messageLines(), QStringList{"Signed in."});
    }

    void messageKindsUseTheirColourPairs() {
        QCOMPARE(messageColors(MessageKind::Success).color, QColor::fromRgba(0xFF06713F));
        QCOMPARE(messageColors(MessageKind::Success).bubbleColor, color(Palette::deepGreen));
        QCOMPARE(messageColors(MessageKind::Error).bubbleColor, QColor::fromRgba(0xFFC51A11));
        CustomSnackBar bar(MessageKind::Warning, "Warning!", "Check it.");
        bar.resize(354, CustomSnackBar::boxHeight);
        // The point (200,10) lies on the bar's background, so the warning kind must paint with its
        // own colour.
        QVERIFY(near(pixelAt(bar, {200, 10}), QColor::fromRgba(0xFFEE8E30)));
    }

    void messageBarsQueueAndLeaveAfterTheirTime() {
        QWidget window;
        window.resize(370, 760);
        MessageBarHost host(&window);
        window.show();
        auto* first = new QLabel("first");
        auto* second = new QLabel("second");
        auto* third = new QLabel("third");
        // Each bar asks for 150 ms. Only one shows at a time; the rest wait in order.
        host.enqueue({first, 150});
        host.enqueue({second, 150});
        host.enqueue({third, 150});
        QCOMPARE(host.currentContent(), first);
        QCOMPARE(host.queuedCount(), 2);
        // The 1000 ms timeouts leave ample room for each 150 ms bar to expire and hand over to the
        // next.
        QTRY_COMPARE_WITH_TIMEOUT(host.currentContent(), second, 1000);
        QCOMPARE(host.queuedCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(host.currentContent(), third, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!host.currentContent(), 1000);
        // Once the queue is empty, the host hides itself as well as clearing its content.
        QVERIFY(!host.isVisible());
    }

    // Five wrong codes say one thing: the newest bar takes the place of the one saying it,
    // showing or waiting, and other texts still queue.
    void aRepeatedBarTakesThePlaceOfTheOneSayingIt() {
        QWidget window;
        window.resize(370, 760);
        MessageBarHost host(&window);
        window.show();
        for (int i = 0; i < 5; ++i)
            showMessage(&window, MessageKind::Error, "Error!", "Wrong code");
        // The five identical errors collapse into one shown bar with nothing waiting.
        QCOMPARE(host.queuedCount(), 0);
        auto* showing = qobject_cast<CustomSnackBar*>(host.currentContent());
        QVERIFY(showing && showing->message() == "Wrong code");
        showMessage(&window, MessageKind::Warning, "Warning!", "Something else");
        showMessage(&window, MessageKind::Warning, "Warning!", "Something else");
        // The second identical warning replaces the first one in the queue, so only one warning
        // waits.
        QCOMPARE(host.queuedCount(), 1);
        auto* label = new QLabel("plain");
        // The 3000 ms durations keep the showing bar in place, so both labels are still in the
        // queue when the checks run. The two labels are distinct objects that match only by text.
        host.enqueue({label, 3000});
        host.enqueue({new QLabel("plain"), 3000});
        QCOMPARE(host.queuedCount(), 2);
        QCOMPARE(host.findChildren<QLabel*>().size(), 1);  // the first "plain" is gone
    }

    // A press on the bar sends it away without reaching what it covers; a press beside the
    // bar reaches the control under it.
    void aPressOnTheBarDismissesItAndOnlyIt() {
        QWidget window;
        window.resize(370, 760);
        int presses = 0;
        auto* under = new QPushButton("Next", &window);
        // The button spans the whole width of the window's bottom 120 pixels, so part of it lies
        // under the bar and part beside it.
        under->setGeometry(0, 640, 370, 120);
        connect(under, &QPushButton::clicked, [&presses] { ++presses; });
        MessageBarHost host(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showMessage(&window, MessageKind::Error, "Error!", "Enter a valid number", 4000);
        // Waits until the bar settles 8 pixels above the window's bottom edge. QRect::bottom() is
        // top + height - 1, hence 760 - 8 - 1 = 751.
        QTRY_COMPARE(host.geometry().bottom(), 760 - 8 - 1);
        // Clicks are sent through the window handle, so Qt routes them by position as for a real
        // press, and the host's area decides what receives them.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(3, 700));
        QCOMPARE(presses, 1);  // beside the bar's box
        QVERIFY(host.currentContent());
        // The point (185,700) is on the bar: the press dismisses it and the button underneath gets
        // nothing.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(185, 700));
        QCOMPARE(presses, 1);
        QVERIFY(!host.currentContent());
        QVERIFY(!host.isVisible());
        // With the bar gone, the same point reaches the button.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(185, 700));
        QCOMPARE(presses, 2);
    }

    void networkImageLoadsOrShowsItsErrorIcon() {
        testing::FakeSupabaseServer server;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A real 8x8 PNG is encoded in memory so that the ok path serves decodable bytes.
        QImage(8, 8, QImage::Format_ARGB32).save(&buffer, "PNG");
        server.on("GET", "/pictures/ok.png", testing::FakeAnswer::raw(200, png, "image/png"));
        // The status and content type are correct, but the body cannot be decoded, so a successful
        // fetch must still end in Failed.
        server.on("GET", "/pictures/broken.png",
                  testing::FakeAnswer::raw(200, "not a picture", "image/png"));

        NetworkImage loaded(server.url().resolved(QUrl("/pictures/ok.png")), {40, 40});
        // No answer is registered for none.png.
        NetworkImage missing(server.url().resolved(QUrl("/pictures/none.png")), {40, 40});
        NetworkImage broken(server.url().resolved(QUrl("/pictures/broken.png")), {40, 40});
        NetworkImage invalid(QUrl("no address"), {40, 40});
        QTRY_COMPARE(loaded.state(), NetworkImage::State::Loaded);
        QTRY_COMPARE(missing.state(), NetworkImage::State::Failed);
        QTRY_COMPARE(broken.state(), NetworkImage::State::Failed);
        // An unusable URL fails at once, without waiting for the event loop, so a plain QCOMPARE
        // suffices.
        QCOMPARE(invalid.state(), NetworkImage::State::Failed);
        missing.resize(40, 40);
        // The error icon is drawn in the middle of the box.
        QVERIFY(near(pixelAt(missing, {14, 20}), color(Palette::alertRed)));
    }

    void lottieViewPlaysLoopsOrShowsItsErrorGlyph() {
        // A bundled resource animation is expected to load and start playing without further
        // calls. The frame counter advancing shows that the timer actually runs.
        LottieView bolt(":/assets/animations/BoltAnimation2.json", {60, 60});
        bolt.show();
        QVERIFY(bolt.isLoaded());
        QVERIFY(bolt.isPlaying());
        QTRY_VERIFY(bolt.currentFrame() > 0);
        LottieView bad;
        // This JSON parses but is not a usable animation, so the view stays unloaded and paints
        // its error glyph instead.
        bad.setData("{\"v\": 1}");
        bad.resize(40, 40);
        QVERIFY(!bad.isLoaded());
        QVERIFY(near(pixelAt(bad, {12, 20}), color(Palette::alertRed)));  // beside the "!"
    }

    void fieldBorderFollowsItsState() {
        QWidget window;
        auto* field = new OutlinedTextField({"Email", "you@example.com"}, &window);
        auto* other = new QLineEdit(&window);
        other->move(0, 100);
        field->resize(300, field->sizeHint().height());
        window.resize(320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus first goes to another line edit, so the field starts out unfocused.
        other->setFocus();
        // Unfocused shows brandGreen, focused shows accentAmber, and disabled shows alertRed.
        QTRY_COMPARE(field->borderColor(), color(Palette::brandGreen));
        field->lineEdit()->setFocus();
        QTRY_COMPARE(field->borderColor(), color(Palette::accentAmber));
        // Two pixels above the bottom edge lies on the drawn border.
        const int bottom = field->height() - 2;
        QVERIFY(near(pixelAt(*field, {150, bottom}), color(Palette::accentAmber)));
        field->setEnabled(false);
        // Disabling updates the border at once, so no retry is needed here, unlike for the focus
        // changes.
        QCOMPARE(field->borderColor(), color(Palette::alertRed));
        QVERIFY(near(pixelAt(*field, {150, bottom}), color(Palette::alertRed)));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ComponentsTest)
#include "components_test.moc"
