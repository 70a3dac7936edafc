// What the theme fixes for every field, list and top bar, checked on the painted pixels.
#include "config/theme/fonts.h"
#include "config/theme/theme.h"
#include "pages/dashboard/search_students_result.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/inputs/single_decimal_number_input.h"
#include "widgets/outlined_text_field.h"
#include "widgets/tables/data_table.h"
#include "widgets/themed_line_edit.h"
#include "widgets/title_bar.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace zenmark;

namespace {

// Builds one entry per string, using the same string for both of the entry's two members, so each
// shown text is also its value.
std::vector<DropdownEntry> entries(const QStringList& values) {
    std::vector<DropdownEntry> result;
    for (const QString& v : values) result.push_back({v, v});
    return result;
}

// Compares only the red, green and blue channels, each within `tolerance` either way, ignoring
// alpha; with the default 6, a pixel of 100 matches anything from 94 to 106.
bool close(QColor a, QColor b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A window-sized frame filled with `fill`, as a page or a card is.
std::unique_ptr<QWidget> frameOf(QColor fill) {
    // The caller owns the frame, and widgets parented to it are deleted with it when the pointer
    // goes out of scope. Auto-fill is needed so the palette's Window colour is actually painted
    // behind the children.
    auto frame = std::make_unique<QWidget>();
    frame->resize(AppTheme::windowWidth, 400);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, fill);
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    return frame;
}

}  // namespace

class ThemeDefaultsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before every case so the font metrics used below match the app's own fonts.
    void initTestCase() { loadAppFonts(); }

    // Each row names the kind of field to build and the caret colour it must paint.
    void textCursorHasTheDesignColour_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QRgb>("caret");
        QTest::newRow("text field") << "text field" << Palette::accentAmber;
        QTest::newRow("searchable drop-down") << "drop-down" << Palette::accentAmber;
        // For the table the colour is handed in through the options, so this row checks that the
        // table uses the colour it was given.
        QTest::newRow("table search, failed list") << "table search" << Palette::alertRed;
        QTest::newRow("student search") << "student search" << Palette::brandGreen;
        QTest::newRow("calculator field") << "calculator field" << Palette::brandGreen;
    }

    // Qt's own cursor inverts what lies under it: a near-white bar on the dark theme.
    void textCursorHasTheDesignColour() {
        // Any value of `field` other than the four named below builds a plain outlined text field.
        QFETCH(QString, field);
        QFETCH(QRgb, caret);
        const auto frame = frameOf(color(Palette::background));
        auto* layout = new QVBoxLayout(frame.get());
        QLineEdit* edit = nullptr;
        // Two letters by default; the student search and calculator rows type digits instead.
        QString typed = "ab";
        if (field == "drop-down") {
            auto* dropdown = new CustomDropdownButton(entries({"Aravali", "Bhavani"}), [](auto) {},
                                                      {true, "College", "Search"});
            layout->addWidget(dropdown);
            edit = dropdown->searchField();
        } else if (field == "table search") {
            DataTableOptions options;
            options.searchField = true;
            // `caret` comes from the data row, which is alert red for this case.
            options.searchCursorColor = color(caret);
            options.columns = {{"H.T.No.", "Hall Ticket Number", "Htno"}};
            options.columns[0].searchable = true;
            auto* table = new DataTable(options);
            table->setRows(Json::array({Json{{"Htno", "245019660101"}}}));
            layout->addWidget(table);
            edit = table->searchEdit();
        } else if (field == "student search") {
            auto* page = new SearchStudentScreen(true, "245019660101", "uid");
            layout->addWidget(page);
            edit = page->searchField();
            typed = "2450";
        } else if (field == "calculator field") {
            auto* grade = new SingleDecimalNumberInput([](double) {});
            layout->addWidget(grade);
            edit = grade->lineEdit();
            typed = "8";
        } else {
            auto* text = new OutlinedTextField({"Email", "you@example.com"});
            layout->addWidget(text);
            edit = text->lineEdit();
        }
        layout->addStretch();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Typing after focusing keeps the blink from hiding the caret at the moment of the grab.
        QTest::keyClicks(edit, typed);  // typing shows the cursor steadily

        const QImage picture = frame->grab().toImage();
        // Qt reports a box around the caret; the caret itself starts 5 px in from its left.
        const QRect box = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Maps the caret box into frame coordinates, then moves 5 px right and to mid-height; for
        // a box at (40, 8) of height 20, the sample row starts at (45, 18) in the edit.
        const QPoint at = edit->mapTo(frame.get(), box.topLeft()) + QPoint(5, box.height() / 2);
        int designed = 0;
        int light = 0;
        // Walks across the caret's width, counting pixels near the design colour (within 30 per
        // channel) and pixels that are light and nearly grey. The case needs at least one of the
        // first and none of the second.
        for (int x = 0; x < ThemedLineEdit::cursorWidth; ++x) {
            const QColor pixel = picture.pixelColor(at + QPoint(x, 0));
            designed += close(pixel, color(caret), 30);
            light += pixel.lightness() > 200 && pixel.saturation() < 40;
        }
        QVERIFY2(designed > 0, "no cursor in the design's colour");
        QCOMPARE(light, 0);
    }

    // The same field is drawn on each of the three backgrounds a field can sit on.
    void labelGapShowsWhatLiesBehindTheField_data() {
        QTest::addColumn<QRgb>("behind");
        QTest::newRow("page") << Palette::background;
        QTest::newRow("card") << Palette::surface;
        QTest::newRow("raised panel") << Palette::surfaceRaised;
    }

    void labelGapShowsWhatLiesBehindTheField() {
        QFETCH(QRgb, behind);
        const auto frame = frameOf(color(behind));
        auto* field = new OutlinedTextField({"Hall Ticket", "245019660101"}, frame.get());
        // Placed 10 px in from the frame's corner, so every sample point below adds 10.
        field->setGeometry(10, 10, 300, field->sizeHint().height());
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));

        const QImage picture = frame->grab().toImage();
        const double labelHeight =
            QFontMetricsF(
                TextRole{AppTheme::darkThemeMode(frame.get()).field.floatingLabelSize}.font(true))
                .height();
        // The top border runs at half the label's height; the gap starts 16 in from the left.
        const int borderY = 10 + int(labelHeight / 2 + 1);
        // Three pixels into the gap, which must show the frame's fill rather than the border.
        const QColor inGap = picture.pixelColor(10 + 19, borderY);
        QVERIFY2(close(inGap, color(behind)), qPrintable(inGap.name()));
        const QColor border = picture.pixelColor(10 + 250, borderY);  // beside the gap
        // The wider tolerance of 40 allows for anti-aliasing along the border line.
        QVERIFY2(close(border, field->borderColor(), 40), qPrintable(border.name()));
    }

    void openListCastsABrandGreenShadow() {
        const auto frame = frameOf(color(Palette::background));
        auto* field = new CustomDropdownButton(
            entries({"2019", "2020"}), [](auto) {}, {false, "Year", "Select year"}, frame.get());
        field->setGeometry(50, 20, field->sizeHint().width(), field->sizeHint().height());
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // The list must be open before the grab, or there is no shadow to sample.
        field->openMenu();
        QVERIFY(field->isMenuOpen());

        const QImage picture = frame->grab().toImage();
        const QRect list = field->menuList()->geometry();
        // Samples 4 px below the list's bottom edge, at its horizontal centre, with the list's
        // geometry read as coordinates on the frame's picture.
        const QColor below = picture.pixelColor(list.center().x(), list.bottom() + 4);
        const QColor page = color(Palette::background);
        // A green shadow is required to be more than 12 greener than the bare page, and greener
        // than it is red by more than 12.
        QVERIFY2(below.green() > page.green() + 12 && below.green() > below.red() + 12,
                 qPrintable(below.name()));
    }

    // Both sizes are fixed by the theme and do not follow the window width (19.5 and 15.6 at
    // the app's 370 if they did).
    void fixedSizesOfTitlesAndEntries() {
        TitleBar bar("Student Rankings");
        const QFont title = bar.titleFont();
        // The title must use role size 28 without the bold argument, at normal weight.
        QCOMPARE(title.pointSizeF(), TextRole{28}.font().pointSizeF());
        QCOMPARE(title.weight(), QFont::Normal);

        QWidget window;
        // The window takes the app's full width, so a size that followed the width would differ
        // from the fixed one.
        window.resize(AppTheme::windowWidth, AppTheme::windowHeight);
        auto* field = new CustomDropdownButton(
            entries({"CSE"}), [](auto) {}, {true, "Department", "Search"}, &window);
        field->resize(field->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QFont entry = field->searchField()->font();
        // Drop-down entries use role size 16 in its bold form.
        QCOMPARE(entry.pointSizeF(), TextRole{16}.font(true).pointSizeF());
        QCOMPARE(entry.weight(), QFont::Bold);
    }
};

QTEST_MAIN(ThemeDefaultsTest)
#include "theme_defaults_test.moc"
