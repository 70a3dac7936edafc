// The grade fields of both calculators as a user reaches them: clicks and keys through the
// window. A page that leaves opens no alert; a field that shows its hint counts as missing.
#include "calculators_test_support.h"

#include "app/navigator.h"
#include "pages/calculators/cgpa_calculator.h"
#include "pages/calculators/sgpa_calculator.h"
#include "support/test_client.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/inputs/number_input_field.h"
#include "widgets/title_bar.h"

#include <QLineEdit>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// The page a calculator is opened from.
class HomeStandIn : public Page {};

// Drives either calculator through the same helpers. sgpa decides which concrete type page is cast
// to, so every cast relies on the constructor's choice.
struct Fixture {
    FakeSupabaseServer server;
    MyApp app;
    Page* page = nullptr;
    bool sgpa = true;

    // HomeStandIn is pushed first, so leaving the calculator lands on a known page.
    explicit Fixture(const QString& calculator) : sgpa(calculator == "SGPA") {
        server.on("POST", "/rest/v1/rpc/semester_done_count", 200, 4);
        server.on("POST", "/rest/v1/rpc/get_subjects_by_semester", 200,
                  Json::parse(R"({"Physics":3,"Chemistry":4})"));
        server.on("POST", "/rest/v1/rpc/fetch_sem_credits", 200, Json::parse(R"({"1":20,"2":22})"));
        clearPreferenceStore();
        installClientFor(server);
        app.navigator()->push(new HomeStandIn);
        page = sgpa ? static_cast<Page*>(new SgpaCalculator("245019660101"))
                    : static_cast<Page*>(new CgpaCalculator("245019660101"));
        app.navigator()->push(page);
        app.show();
    }

    CustomDropdownButton* dropdown() const {
        return sgpa ? static_cast<SgpaCalculator*>(page)->semesterDropdown()
                    : static_cast<CgpaCalculator*>(page)->semesterDropdown();
    }

    // The window active and two fields listed.
    bool ready() {
        // Ready means four things in order: the window is active, the dropdown is built, the
        // selection card is no taller than its size hint plus one pixel, and after choosing 2
        // exactly two visible fields exist.
        if (!QTest::qWaitForWindowActive(&app)) return false;
        if (!QTest::qWaitFor([&] { return dropdown() != nullptr; })) return false;
        // Before a choice the selection card keeps to its content.
        auto* card = page->findChild<QWidget*>("selectCard");
        if (card->height() > card->sizeHint().height() + 1) return false;
        dropdown()->choose("2");
        const bool loaded = QTest::qWaitFor([&] { return fields().size() == 2; });
        app.messageBars()->clear();
        return loaded;
    }

    // Only fields visible within the page are counted; any hidden NumberInputField children are
    // excluded.
    QList<NumberInputField*> fields() const {
        QList<NumberInputField*> visible;
        for (NumberInputField* field : page->findChildren<NumberInputField*>()) {
            if (field->isVisibleTo(page)) visible << field;
        }
        return visible;
    }

    // The click goes to the window at the widget's centre, mapped into window coordinates, so it
    // reaches the widget the way a user's click would.
    void click(QWidget* widget) {
        QTest::mouseClick(app.windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&app, widget->rect().center()));
    }

    void type(const QString& keys) {
        // Keys go to the window and reach whichever widget has focus. toLatin1 limits typed text
        // to Latin-1 characters.
        for (QChar c : keys) QTest::keyClick(app.windowHandle(), c.toLatin1());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(app.windowHandle(), key, modifiers);
    }

    void calculate() {
        if (sgpa)
            static_cast<SgpaCalculator*>(page)->pressCalculate();
        else
            static_cast<CgpaCalculator*>(page)->pressCalculate();
    }
    // Each calculator has its own warning for a missing entry.
    QString warning() const {
        return sgpa ? "Provide valid grades for each subject." : "Provide valid SGPAs";
    }
};

}  // namespace

class CalculatorFieldsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each calculator gets an entry it accepts as text but not as a value, and each page is left
    // both by Escape and by the title bar's back button.
    void leavingWithABadEntryOpensNoAlert_data() {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byBackControl");
        QTest::newRow("SGPA, grade 4, Esc") << "SGPA"
                                            << "4" << false;
        QTest::newRow("SGPA, grade 4, Back") << "SGPA"
                                             << "4" << true;
        QTest::newRow("CGPA, SGPA 4.5, Esc") << "CGPA"
                                             << "4.5" << false;
        QTest::newRow("CGPA, SGPA 4.5, Back") << "CGPA"
                                              << "4.5" << true;
    }

    // The bad value is typed but never submitted. Leaving must return to HomeStandIn, and after a
    // short wait no overlay may be open.
    void leavingWithABadEntryOpensNoAlert() {
        QFETCH(QString, calculator);
        QFETCH(QString, typed);
        QFETCH(bool, byBackControl);
        Fixture f(calculator);
        QVERIFY(f.ready());
        f.click(f.fields().first());
        QVERIFY(f.fields().first()->lineEdit()->hasFocus());
        f.type(typed);
        if (byBackControl)
            f.click(f.page->findChild<TitleBar*>()->backButton());
        else
            f.key(Qt::Key_Escape);
        QTRY_VERIFY(dynamic_cast<HomeStandIn*>(f.app.navigator()->currentPage()));
        QTest::qWait(50);
        QVERIFY(f.app.overlays()->isEmpty());
    }

    void aFieldShowingItsHintCountsAsMissing_data() {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<bool>("emptiedByAlert");
        QTest::newRow("SGPA, cleared by keys") << "SGPA" << false;
        QTest::newRow("SGPA, emptied by the alert's OK") << "SGPA" << true;
        QTest::newRow("CGPA, cleared by keys") << "CGPA" << false;
        QTest::newRow("CGPA, emptied by the alert's OK") << "CGPA" << true;
    }

    // Every field gets 9, and the calculation succeeds. Then the last field is emptied, either by
    // keys or by typing 11 and confirming the alert, and the calculation must warn again.
    void aFieldShowingItsHintCountsAsMissing() {
        QFETCH(QString, calculator);
        QFETCH(bool, emptiedByAlert);
        Fixture f(calculator);
        QVERIFY(f.ready());
        const QList<NumberInputField*> fields = f.fields();
        for (NumberInputField* field : fields) {
            f.click(field);
            f.type("9");
            f.key(Qt::Key_Return);
        }
        f.calculate();
        QCOMPARE(currentBar(f.app)->title(), QString("Success!"));
        f.app.messageBars()->clear();

        f.click(fields.last());
        if (emptiedByAlert) {
            // Ctrl+A selects the existing 9, so typing 11 replaces it rather than being appended
            // to it.
            f.key(Qt::Key_A, Qt::ControlModifier);
            f.type("11");
            f.key(Qt::Key_Return);
            QTRY_VERIFY(topAlert(f.app));
            pressAction(f.app, "OK");
            QTRY_VERIFY(f.app.overlays()->isEmpty());
        } else {
            f.key(Qt::Key_A, Qt::ControlModifier);
            f.key(Qt::Key_Backspace);
        }
        QCOMPARE(fields.last()->text(), QString());
        f.calculate();
        QCOMPARE(currentBar(f.app)->title(), QString("Warning!"));
        QCOMPARE(currentBar(f.app)->message(), f.warning());
    }
};

QTEST_MAIN(CalculatorFieldsTest)
#include "calculators_fields_test.moc"
