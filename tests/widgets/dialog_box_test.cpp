// The one dialog frame as the app's dialogs fill it: every dialog's actions are the same
// text action, and the keyboard focus looks the same on all of them (the app's amber ring).
#include "widgets/dialog_box.h"
#include "app/overlay_host.h"
#include "config/theme/theme.h"
#include "core/student_record.h"
#include "pages/dashboard/logout_dialog.h"
#include "pages/onboarding/htno_dialog.h"
#include "widgets/charts/chart_painting.h"
#include "widgets/inputs/alert_dialog.h"

#include <QTest>

#include <functional>

using namespace zenmark;

namespace {

// Returns true when red, green and blue each differ by at most the tolerance, 70 by default. That
// margin is loose enough for a pixel mixed from several colours.
bool near(QColor a, QColor b, int tolerance = 70) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

using OpenDialog = std::function<void(QWidget* window)>;

}  // namespace

// Registers the callable type with Qt's meta-type system so that QTest can carry it in a data
// column.
Q_DECLARE_METATYPE(OpenDialog)

class DialogBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row opens one kind of dialog on the given window and states how many actions it should
    // show.
    void everyDialogShowsFocusTheSameWay_data() {
        QTest::addColumn<OpenDialog>("open");
        QTest::addColumn<int>("actions");
        QTest::newRow("alert") << OpenDialog([](QWidget* window) {
            openAlertDialog(window, new AlertDialog("Remove Semester", color(Palette::alertRed),
                                                    "Are you sure?",
                                                    {{"Cancel", color(Palette::infoBlue)},
                                                     {"Remove", color(Palette::alertRed)}}));
        }) << 2;
        QTest::newRow("hall ticket correction") << OpenDialog([](QWidget* window) {
            HtnoDialog::open(window, {"Are You Sure ",
                                      "245022733042",
                                      "We couldn't process your request.",
                                      {"Exit", Palette::alertRed, {}},
                                      {"Update", Palette::brandGreen, {}}});
        }) << 2;
        QTest::newRow("logout") << OpenDialog([](QWidget* window) {
            openLogoutDialog(window, demonstrationHomeInputs("faculty@example.com", "u"));
        }) << 2;
        QTest::newRow("chart explanation") << OpenDialog([](QWidget* window) {
            openChartExplanation(window, "Each point is a semester.");
        }) << 1;
    }

    // The window takes the app theme's size and gets an OverlayHost; the opened dialog is then
    // read back as the host's top content.
    void everyDialogShowsFocusTheSameWay() {
        QFETCH(OpenDialog, open);
        QFETCH(int, actions);
        QWidget window;
        window.resize(AppTheme::windowWidth, AppTheme::windowHeight);
        auto* host = new OverlayHost(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        open(&window);
        auto* dialog = qobject_cast<DialogBox*>(host->topContent());
        QVERIFY(dialog);
        QCOMPARE(int(dialog->actionButtons().size()), actions);
        // The Pressable count matching the action count means the dialog holds no pressable
        // besides its actions.
        QCOMPARE(int(dialog->findChildren<Pressable*>().size()), actions);

        DialogTextAction* first = dialog->actionButtons().front();
        // Focus is given with the Tab reason, as the keyboard would give it. QTRY_VERIFY then
        // waits for the focus to arrive before the grab.
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        const QImage picture = first->grab().toImage();
        // The ring runs along the action's rounded box, 1 px in from its edge (blended with the
        // wash and the edge's antialiasing).
        const QColor edge = picture.pixelColor(first->width() / 2, 1);
        // On failure, the message shows the sampled colour's name.
        QVERIFY2(near(edge, color(Palette::accentAmber)), qPrintable(edge.name()));

        // Away from the focus, no ring.
        if (actions > 1) {
            // The last action, which does not hold focus, must show no amber at the same spot;
            // dialogs with a single action skip this check.
            const QImage other = dialog->actionButtons().back()->grab().toImage();
            QVERIFY(!near(other.pixelColor(other.width() / 2, 1), color(Palette::accentAmber)));
        }
    }
};

QTEST_MAIN(DialogBoxTest)
#include "dialog_box_test.moc"
