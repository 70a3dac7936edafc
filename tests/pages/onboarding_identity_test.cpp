// The role choice and the student's identity capture against the in-process fake server:
// the cascade of year, college and department, the three digit boxes, and where the check of
// the number leads.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "core/preference_store.h"
#include "pages/onboarding/htno_invalid.h"
#include "pages/onboarding/login_screen.h"
#include "pages/onboarding/user_info_1.h"
#include "pages/onboarding/user_info_2.h"
#include "pages/onboarding/user_role.h"
#include "support/accessibility_check.h"
#include "support/test_client.h"
#include "widgets/custom_button.h"
#include "widgets/custom_card.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/inputs/last_three_digit_input.h"
#include "widgets/inputs/single_digit_box.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

// Registers FakeAnswer as a metatype, which QTest::addColumn requires for the answer column in
// checkLeadsOn_data.
Q_DECLARE_METATYPE(zenmark::testing::FakeAnswer)

namespace {
constexpr auto checkPath = "/rest/v1/rpc/check_htno_exists";
constexpr auto ycdPath = "/rest/v1/rpc/fetch_ycd";
// Nine digits; the three boxes complete a twelve-digit number, for example "042" gives
// 245022733042.
constexpr auto prefix = "245022733";

// Keys out of sorted order on purpose: the drop-downs keep the server's order.
const Json ycd = Json::parse(R"({
    "2022": {
        "Valmora College": {"CSE": "245022733", "ECE": "245022734"},
        "Aster Institute": {"MECH": "245022101"}
    },
    "2021": {"Zenith College": {"EEE": "245021103"}}
})");

// An absent key yields an empty QString, because an invalid QVariant converts to an empty string.
QString stored(const char* key) {
    return openPreferenceStore()->value(key).toString();
}

// Keys as the platform delivers them: to the window, which hands them to the focused box.
void typeInto(QWindow* window, const QString& digits) {
    // Each character goes through toLatin1, so only the ASCII digits and letters used here arrive
    // as the intended key.
    for (QChar c : digits) QTest::keyClick(window, c.toLatin1());
}

void typeDigits(LastThreeDigitInput* input, const QString& digits) {
    // Box i receives only character i, sent straight to that box, so the result does not depend on
    // focus moving from box to box; "042" puts 0, 4 and 2 into boxes 0, 1 and 2.
    for (int i = 0; i < digits.size(); ++i) QTest::keyClicks(input->box(i), digits.mid(i, 1));
}
}  // namespace

// Each slot calls start() with its own stack; init() resets preferences, requests and the ycd
// answer before it, and cleanup() destroys the app after it.
class OnboardingIdentityTest : public QObject {
    Q_OBJECT

  private:
    FakeSupabaseServer server_;
    std::unique_ptr<MyApp> app_;

    // Valid only after start() has created app_.
    Navigator* nav() { return app_->navigator(); }

    // The app with `pages` as its stack, the last on top.
    void start(std::initializer_list<Page*> pages) {
        // The first page replaces whatever the new navigator holds; every later page is pushed on
        // top of it.
        app_ = std::make_unique<MyApp>();
        bool first = true;
        for (Page* page : pages) {
            if (first)
                nav()->pushAndRemoveAll(page);
            else
                nav()->push(page);
            first = false;
        }
        app_->show();
        // Waiting for both exposure and activation matters because
        // typingOverFilledBoxesReplacesTheDigits sends keys to the window and checks
        // QApplication::focusWidget, which stays empty until the window is active.
        QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
        app_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app_.get()));
    }

    QString barTitle() {
        auto* snack =
            qobject_cast<CustomSnackBar*>(app_->findChild<MessageBarHost*>()->currentContent());
        // An empty title when no snack bar shows, so a poll for "Error!" simply keeps waiting.
        return snack ? snack->title() : QString();
    }

  private slots:
    void init() {
        // Stored preferences are cleared so every value read through stored() comes from the slot
        // itself.
        clearPreferenceStore();
        server_.clearRequests();
        installClientFor(server_);
        // A default ycd answer for every slot; failedReferenceFetchKeepsThePlaceholder registers a
        // different answer for the same path to replace it.
        server_.on("POST", ycdPath, 200, ycd);
    }

    void cleanup() { app_.reset(); }

    void roleChoices() {
        start({new UserRole});
        auto* role = qobject_cast<UserRole*>(nav()->currentPage());
        QCOMPARE(role->objectName(), QString("UserRole"));
        ZENMARK_VERIFY_ACCESSIBLE(role);
        role->studentChoice()->click();
        // "Student" pushes UserInfo1 over the role page (depth 2), and pop() returns to the same
        // role object for the second choice.
        QCOMPARE(nav()->currentPage()->pageName(), QString("UserInfo1"));
        QCOMPARE(nav()->depth(), 2);
        nav()->pop();

        role->otherChoice()->click();
        auto* login = qobject_cast<LoginScreen*>(nav()->currentPage());
        QVERIFY(login);
        QCOMPARE(nav()->depth(), 1);  // the role page was replaced
        // The "Other" path uses a fixed demo number and no name, and both are written to the
        // preference store as well as given to the login page.
        QCOMPARE(login->htno(), QString("245019660101"));
        QVERIFY(!login->showsIdentityCard() && !login->isStudent());
        QCOMPARE(stored(PrefKey::hallTicketNumber), QString("245019660101"));
        QCOMPARE(stored(PrefKey::name), QString());
    }

    void yearCollegeDepartmentCascade() {
        start({new UserInfo1});
        auto* page = qobject_cast<UserInfo1*>(nav()->currentPage());
        // The drop-downs appear only once the ycd answer has arrived, hence the poll.
        QVERIFY(QTest::qWaitFor([&] { return page->dropdown("year") != nullptr; }));
        // Years come in the server's order, "2022" before "2021", not sorted.
        QCOMPARE(page->selection().years, QStringList({"2022", "2021"}));
        QVERIFY(!page->dropdown("college"));
        ZENMARK_VERIFY_ACCESSIBLE(page);

        page->dropdown("year")->choose("2022");
        QVERIFY(QTest::qWaitFor([&] { return page->dropdown("college") != nullptr; }));
        QCOMPARE(page->selection().colleges, QStringList({"Valmora College", "Aster Institute"}));
        page->dropdown("college")->choose("Valmora College");
        QVERIFY(QTest::qWaitFor([&] { return page->dropdown("department") != nullptr; }));
        // "Next" exists only once a department is chosen.
        QVERIFY(!page->nextButton());
        page->dropdown("department")->choose("ECE");
        QVERIFY(QTest::qWaitFor([&] { return page->nextButton() != nullptr; }));

        // Another college empties the department and hides "Next".
        page->dropdown("college")->choose("Aster Institute");
        QVERIFY(QTest::qWaitFor(
            [&] { return page->selection().departments == QStringList({"MECH"}); }));
        // Once the condition holds, the short wait lets pending updates run, so the checks for
        // absence below are not taken before a late "Next" could reappear.
        QTest::qWait(20);
        QVERIFY(!page->nextButton());
        QVERIFY(!page->dropdown("department")->selectedValue());

        // Another year: the college drop-down starts empty, the department section goes.
        page->dropdown("year")->choose("2021");
        QVERIFY(QTest::qWaitFor(
            [&] { return page->selection().colleges == QStringList({"Zenith College"}); }));
        QTest::qWait(20);
        QVERIFY(!page->dropdown("college")->selectedValue());
        QVERIFY(!page->dropdown("department"));
        QVERIFY(!page->nextButton());

        page->dropdown("college")->choose("Zenith College");
        QVERIFY(QTest::qWaitFor([&] { return page->dropdown("department") != nullptr; }));
        page->dropdown("department")->choose("EEE");
        QVERIFY(QTest::qWaitFor([&] { return page->nextButton() != nullptr; }));
        // "Next" pushes UserInfo2 with the department's prefix from ycd, so 2021, Zenith College,
        // EEE gives 245021103, and stores all three choices.
        page->nextButton()->click();
        auto* digits = qobject_cast<UserInfo2*>(nav()->currentPage());
        QVERIFY(digits);
        QCOMPARE(digits->htnoPrefix(), QString("245021103"));
        QCOMPARE(nav()->depth(), 2);
        QCOMPARE(stored(PrefKey::year), QString("2021"));
        QCOMPARE(stored(PrefKey::college), QString("Zenith College"));
        QCOMPARE(stored(PrefKey::department), QString("EEE"));
    }

    void failedReferenceFetchKeepsThePlaceholder() {
        // A top-level array in place of the year object: the request goes out, but after 100 ms no
        // year drop-down exists and the years list is empty.
        server_.on("POST", ycdPath, 200, Json::array({"2022"}));
        start({new UserInfo1});
        auto* page = qobject_cast<UserInfo1*>(nav()->currentPage());
        QVERIFY(server_.waitForRequestsTo(ycdPath, 1));
        QTest::qWait(100);
        QVERIFY(!page->dropdown("year"));
        QVERIFY(page->selection().years.isEmpty());
    }

    void digitBoxes() {
        start({new UserInfo2(prefix)});
        auto* page = qobject_cast<UserInfo2*>(nav()->currentPage());
        LastThreeDigitInput* input = page->digitInput();
        input->box(0)->setFocus();
        QVERIFY(!page->buttonsShown());

        // A non-digit is refused and leaves the box empty.
        QTest::keyClicks(input->box(0), "a");  // not a digit
        QCOMPARE(input->digits(), QString());
        QTest::keyClicks(input->box(0), "0");
        QVERIFY(input->box(1)->hasFocus());  // typing moves on
        QTest::keyClicks(input->box(1), "4");
        QTest::keyClicks(input->box(2), "2");
        QCOMPARE(page->htnoInput(), QString("245022733042"));
        QVERIFY(page->buttonsShown());
        // After the third digit no box keeps the focus.
        QVERIFY(!input->box(2)->hasFocus());  // the boxes give up the focus
        ZENMARK_VERIFY_ACCESSIBLE(page);
        // The card keeps 20 from both sides.
        auto* holder = page->findChild<QWidget*>("digitsCardHolder");
        auto* card = holder->findChild<CustomCard*>();
        QCOMPARE(card->x(), 20);
        // QRect::right() is left + width - 1, hence the -1. For example, a 400-pixel holder with a
        // card at x 20 and 360 wide gives right() 379, and 400 - 379 - 1 = 20.
        QCOMPARE(holder->width() - card->geometry().right() - 1, 20);

        // Deleting a digit forgets the number.
        input->box(2)->setFocus();
        // Backspace in the filled last box clears its digit; the number is forgotten at once and
        // lastDigits() turns false.
        QTest::keyClick(input->box(2), Qt::Key_Backspace);
        QCOMPARE(page->htnoInput(), QString());
        QVERIFY(!page->lastDigits());
        // Backspace in the empty box moves back and clears the one before.
        QTest::keyClick(input->box(2), Qt::Key_Backspace);
        QVERIFY(input->box(1)->hasFocus());
        QCOMPARE(input->digits(), QString("0"));

        // Pasting three digits fills all three.
        QGuiApplication::clipboard()->setText("917");
        // Ctrl+V in the middle box still fills the boxes from the first one, replacing "0" with
        // "917".
        QTest::keyClick(input->box(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(input->digits(), QString("917"));
        QCOMPARE(page->htnoInput(), QString("245022733917"));
        QVERIFY(page->buttonsShown());
    }

    // Typed over, as a student corrects a digit: clicks and keys go through the window.
    void typingOverFilledBoxesReplacesTheDigits() {
        // The check answers "unknown"; this slot only needs the request that carries the corrected
        // number.
        server_.on("POST", checkPath, 200, Json{{"status", false}});
        start({new UserInfo2(prefix)});
        auto* page = qobject_cast<UserInfo2*>(nav()->currentPage());
        LastThreeDigitInput* input = page->digitInput();
        QWindow* window = app_->windowHandle();
        // Box 0 has the focus before any click.
        QCOMPARE(QApplication::focusWidget(), input->box(0));  // ready for typing at once

        typeInto(window, "142");
        QCOMPARE(page->htnoInput(), QString("245022733142"));
        // The card's top is recorded so that the later deletion can be shown not to shift the
        // card.
        const int cardTop = input->mapTo(app_.get(), QPoint()).y();

        const QPoint firstBox = input->box(0)->mapTo(app_.get(), input->box(0)->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, firstBox);
        QCOMPARE(QApplication::focusWidget(), input->box(0));
        // Clicking the filled first box and typing 9 replaces the 1, giving "942", and moves the
        // focus to box 1.
        QTest::keyClick(window, Qt::Key_9);
        QCOMPARE(input->digits(), QString("942"));
        QCOMPARE(QApplication::focusWidget(), input->box(1));  // moved on, not finished
        QCOMPARE(page->htnoInput(), QString());                // 942 was never typed whole
        // "05" overwrites 4 and 2, giving 905, and only now is the number complete again.
        typeInto(window, "05");
        QCOMPARE(input->digits(), QString("905"));
        QCOMPARE(page->htnoInput(), QString("245022733905"));

        // Deleting a digit keeps the buttons where they were, and the card with them.
        const QPoint lastBox = input->box(2)->mapTo(app_.get(), input->box(2)->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, lastBox);
        // Clears the 5 in the clicked last box while the buttons stay shown.
        QTest::keyClick(window, Qt::Key_Backspace);
        QVERIFY(page->buttonsShown());
        QCOMPARE(input->mapTo(app_.get(), QPoint()).y(), cardTop);
        // Next with a box empty asks for the digit instead of checking a stale number.
        page->nextButton()->click();
        QCOMPARE(QApplication::focusWidget(), input->box(2));
        QTest::qWait(50);
        QCOMPARE(server_.countTo(checkPath), 0);

        // The 7 goes to box 2, which "Next" focused, giving 907; the check then sends 245022733907
        // as an integer.
        QTest::keyClick(window, Qt::Key_7);
        page->nextButton()->click();
        QVERIFY(server_.waitForRequestsTo(checkPath, 1));
        QCOMPARE(server_.requestsTo(checkPath).constFirst().json["htno_input"].get<qint64>(),
                 Q_INT64_C(245022733907));
    }

    // A known number leads to LoginScreen; "status" false or a missing "status" leads to
    // InvalidHtnoPage; a 500 or a non-object answer keeps UserInfo2 and shows an error bar.
    void checkLeadsOn_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("lands");
        QTest::newRow("known") << FakeAnswer::json(200,
                                                   Json{{"status", true}, {"Name", "ASHA RAO"}})
                               << "LoginScreen";
        QTest::newRow("unknown") << FakeAnswer::json(200, Json{{"status", false}})
                                 << "InvalidHtnoPage";
        QTest::newRow("empty object") << FakeAnswer::json(200, Json::object()) << "InvalidHtnoPage";
        QTest::newRow("server fault")
            << FakeAnswer::json(500, Json{{"message", "boom"}}) << "UserInfo2";
        QTest::newRow("not an object") << FakeAnswer::json(200, Json::array()) << "UserInfo2";
    }

    void checkLeadsOn() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, lands);
        server_.on("POST", checkPath, answer);
        // UserInfo1 sits below the digits page so the resulting depth shows whether the digits
        // page was replaced (2) or covered (3).
        start({new UserInfo1, new UserInfo2(prefix)});
        auto* page = qobject_cast<UserInfo2*>(nav()->currentPage());
        typeDigits(page->digitInput(), "042");
        page->nextButton()->click();
        QVERIFY(server_.waitForRequestsTo(checkPath, 1));
        const Json sent = server_.requestsTo(checkPath).constFirst().json;
        // Sent as a JSON integer, not a string.
        QVERIFY(sent["htno_input"].is_number_integer());
        QCOMPARE(sent["htno_input"].get<qint64>(), Q_INT64_C(245022733042));

        // Waits for the check to end, then lets the navigation that follows it run before reading
        // the current page.
        QVERIFY(QTest::qWaitFor([&] { return !page->isChecking(); }));
        QTest::qWait(20);
        QCOMPARE(nav()->currentPage()->pageName(), lands);
        if (lands == "LoginScreen") {
            auto* login = qobject_cast<LoginScreen*>(nav()->currentPage());
            QCOMPARE(login->htno(), QString("245022733042"));
            QCOMPARE(login->name(), QString("ASHA RAO"));
            QVERIFY(login->showsIdentityCard() && login->isStudent());
            QCOMPARE(nav()->depth(), 2);  // back leads to UserInfo1, not to the digits
        } else if (lands == "InvalidHtnoPage") {
            QCOMPARE(qobject_cast<InvalidHtnoPage*>(nav()->currentPage())->htno(),
                     QString("245022733042"));
            QCOMPARE(nav()->depth(), 3);
        } else {
            QVERIFY(QTest::qWaitFor([&] { return barTitle() == "Error!"; }));
            // After a failed check "Next" is enabled again.
            QVERIFY(page->nextButton()->isEnabled());  // may try again
        }
    }

    void oneCheckAtATimeAndNeverOnStaleDigits() {
        // The check is never answered, so it stays running; the second click must not send a
        // second request, and after 100 ms the count is still one.
        server_.on("POST", checkPath, FakeAnswer::never());
        start({new UserInfo2(prefix)});
        auto* page = qobject_cast<UserInfo2*>(nav()->currentPage());
        typeDigits(page->digitInput(), "042");
        page->nextButton()->click();
        page->nextButton()->click();
        QVERIFY(server_.waitForRequestsTo(checkPath, 1));
        QTest::qWait(100);
        QCOMPARE(server_.countTo(checkPath), 1);

        // A digit goes while the check runs: the number is forgotten and a new one checks anew.
        LastThreeDigitInput* input = page->digitInput();
        // Deleting a digit ends the running check at once.
        QTest::keyClick(input->box(2), Qt::Key_Backspace);
        QVERIFY(!page->isChecking());
        // The new answer is registered before the second check is sent; "7" in box 2 gives 047,
        // and the second request carries 245022733047.
        server_.on("POST", checkPath, 200, Json{{"status", false}});
        QTest::keyClicks(input->box(2), "7");
        page->nextButton()->click();
        QVERIFY(server_.waitForRequestsTo(checkPath, 2));
        QCOMPARE(server_.requestsTo(checkPath).last().json["htno_input"].get<qint64>(),
                 Q_INT64_C(245022733047));
        QVERIFY(
            QTest::qWaitFor([&] { return nav()->currentPage()->pageName() == "InvalidHtnoPage"; }));
    }
};

// Generates main() for this test object; the .moc include compiles the meta-object of the Q_OBJECT
// class defined in this file.
QTEST_MAIN(OnboardingIdentityTest)
#include "onboarding_identity_test.moc"
#include "widgets/pressable.h"
