// The whole app as a newcomer meets it, against the real local stack: the real start-up and
// frame, first launch with empty settings, the introduction, the student identity, sign-up
// with the mailed code, the profile, results down to a subject, every ranking and analytics
// page with one filter change, a search, both calculators, logout, and the next launch.
// Everything is driven through the window as a user would: clicks and keys on controls found
// by their accessible or object names. The steps run in order and share one window; once a
// step fails, the later ones are skipped so that the first failure is the one reported.
// Any console line that signals a fault fails the journey at the end (see ConsoleWatch).
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "app/start_up.h"
#include "backend/supabase_client.h"
#include "core/json.h"
#include "core/preference_store.h"
#include "e2e/stack_database.h"
#include "pages/calculators/cgpa_calculator.h"
#include "pages/calculators/sgpa_calculator.h"
#include "pages/dashboard/search_students_result.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/rankings/filtered_page.h"
#include "support/devstack_outbox.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/pressable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <optional>

using namespace zenmark;
using zenmark::testing::query;

using zenmark::testing::mailedCode;

namespace {

constexpr int answerMs = 15000;
// The demo student of the seed: known to the stack, with results and subject statistics.
constexpr auto demoHtno = "245019660101";
constexpr auto journeyPassword = "journey-pass-1";

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// ---- the console ---------------------------------------------------------------------------

// Records every console line that signals a fault: all warnings, criticals and fatals, and
// debug or info lines that speak of an error or a failure (the app reports failed calls
// through qInfo, "Error executing RPC: …"). Every line still reaches the previous handler,
// so the test log shows it where it happened.
class ConsoleWatch {
  public:
    static void install() { previous() = qInstallMessageHandler(&ConsoleWatch::handle); }

    static QStringList faults() {
        QMutexLocker lock(&mutex());
        return faults_();
    }

  private:
    // Lines that are no fault of the app (each is explained here; keep the list short).
    static bool allowed(const QString& line) {
        // Empty today: under the offscreen platform and the local stack the journey prints
        // nothing that is not a fault. An entry needs a reason beside it.
        static const QList<QRegularExpression> allowList = {};
        for (const QRegularExpression& pattern : allowList) {
            if (pattern.match(line).hasMatch()) return true;
        }
        return false;
    }

    static bool signalsFault(QtMsgType type, const QString& line) {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) return true;
        static const QRegularExpression words("error|fail|could not|cannot",
                                              QRegularExpression::CaseInsensitiveOption);
        return words.match(line).hasMatch();
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& line) {
        if (signalsFault(type, line) && !allowed(line)) {
            QMutexLocker lock(&mutex());
            faults_() << line;
        }
        if (previous()) previous()(type, context, line);
    }

    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QMutex& mutex() {
        static QMutex m;
        return m;
    }
    static QStringList& faults_() {
        static QStringList lines;
        return lines;
    }
};

// Records every window other than the app's that shows up: the app is one window, so any
// other top-level widget that is shown, even for a moment, is a widget shown before it was
// placed in a layout. On a desktop it flashes and takes the keyboard away from the app.
class StrayWindowWatch : public QObject {
  public:
    explicit StrayWindowWatch(QObject* parent = nullptr) : QObject(parent) {
        qApp->installEventFilter(this);
    }
    void setAppWindow(QWidget* window) { appWindow_ = window; }
    QStringList strays() const { return strays_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget != appWindow_) {
                QString what = QString::fromLatin1(widget->metaObject()->className());
                if (!widget->objectName().isEmpty()) what += " '" + widget->objectName() + "'";
                if (!widget->accessibleName().isEmpty())
                    what += " named '" + widget->accessibleName() + "'";
                if (!strays_.contains(what)) strays_ << what;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> appWindow_;
    QStringList strays_;
};

// ---- the stack -----------------------------------------------------------------------------

struct Identity {
    QString year, college, department;
};

// The year, college and department the stack's lists give for a hall ticket prefix.
std::optional<Identity> identityFor(const QString& prefix) {
    const Json map = Json::parse(query("SELECT public.fetch_ycd()").toStdString(), nullptr, false);
    if (!map.is_object()) return std::nullopt;
    for (const auto& [year, colleges] : map.items()) {
        if (!colleges.is_object()) continue;
        for (const auto& [college, departments] : colleges.items()) {
            if (!departments.is_object()) continue;
            for (const auto& [department, code] : departments.items()) {
                if (code.is_string() && code.get<std::string>() == prefix.toStdString()) {
                    return Identity{QString::fromStdString(year), QString::fromStdString(college),
                                    QString::fromStdString(department)};
                }
            }
        }
    }
    return std::nullopt;
}

// ---- the window ----------------------------------------------------------------------------

bool shown(const QWidget* widget, const QWidget* window) {
    return widget->isVisibleTo(window) && widget->isEnabled();
}

// The visible control of type W named `name` (accessible name or object name). Controls that
// take the focus come before containers and labels of the same name.
template <typename W = QWidget>
W* findControl(QWidget* root, const QString& name) {
    W* fallback = nullptr;
    for (W* widget : root->findChildren<W*>()) {
        if (!shown(widget, root)) continue;
        if (widget->accessibleName() != name && widget->objectName() != name) continue;
        if (widget->focusPolicy() & Qt::TabFocus) return widget;
        if (!fallback) fallback = widget;
    }
    return fallback;
}

template <typename W = QWidget>
W* waitForControl(QWidget* root, const QString& name, int timeoutMs = answerMs) {
    W* found = nullptr;
    if (!root) return nullptr;
    (void)QTest::qWaitFor([&] { return (found = findControl<W>(root, name)) != nullptr; },
                          timeoutMs);
    return found;
}

// Scrolls every enclosing scroll area so that `widget` can be seen, as a user would.
void scrollTo(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(widget, 0, 0);
    }
    QCoreApplication::processEvents();
}

void clickOn(QWidget* widget) {
    QVERIFY2(widget, "the control to click is there");
    scrollTo(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Activates a control from the keyboard: the focus goes to it as Tab would take it there,
// then Enter.
void pressEnterOn(QWidget* widget) {
    QVERIFY2(widget, "the control to press is there");
    scrollTo(widget);
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, Qt::Key_Return);
}

void typeInto(QLineEdit* edit, const QString& text) {
    QVERIFY2(edit, "the field to type into is there");
    clickOn(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Picks the entry `value` of a drop-down with the keyboard: Down n times and Enter, for
// n = 1, 2, … until the field shows the value. `field` finds the field again, since a choice
// may rebuild it. False when no entry has the value.
bool chooseWithKeys(const std::function<CustomDropdownButton*()>& field, const QString& value,
                    int maxEntries = 40) {
    for (int steps = 1; steps <= maxEntries; ++steps) {
        CustomDropdownButton* dropdown = nullptr;
        if (!QTest::qWaitFor([&] { return (dropdown = field()) != nullptr; }, answerMs))
            return false;
        if (dropdown->text() == value) return true;
        scrollTo(dropdown);
        dropdown->setFocus(Qt::TabFocusReason);
        // A list opens at its chosen row: Up to the first row, then down to the one to try.
        for (int i = 0; i < maxEntries; ++i) QTest::keyClick(dropdown, Qt::Key_Up);
        for (int i = 1; i < steps; ++i) QTest::keyClick(dropdown, Qt::Key_Down);
        QTest::keyClick(dropdown, Qt::Key_Return);
        QTest::qWait(20);  // a choice may rebuild the section after the current event
        CustomDropdownButton* after = field();
        if (after && after->text() == value) return true;
    }
    return false;
}

// Picks the n-th entry (from 1) of a drop-down with the keyboard and returns what it shows.
QString chooseNthWithKeys(CustomDropdownButton* dropdown, int n) {
    if (!dropdown) return {};
    scrollTo(dropdown);
    dropdown->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < n; ++i) QTest::keyClick(dropdown, Qt::Key_Down);
    QTest::keyClick(dropdown, Qt::Key_Return);
    return dropdown->text();
}

CustomDropdownButton* dropdownNamed(QWidget* root, const QString& name) {
    for (auto* dropdown : root->findChildren<CustomDropdownButton*>()) {
        if (dropdown->accessibleName() == name && dropdown->isVisibleTo(root)) return dropdown;
    }
    return nullptr;
}

long peakRssKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

class AppJourneyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MyApp> app_;
    QElapsedTimer clock_;
    StrayWindowWatch* strayWindows_ = nullptr;
    bool broken_ = false;
    QString email_;
    QString studentName_;

    Page* currentPage() const { return app_ ? app_->navigator()->currentPage() : nullptr; }
    // The class of the page in front (the splash has no object name of its own).
    QString currentPageName() const {
        Page* page = currentPage();
        return page ? QString::fromLatin1(page->metaObject()->className()).section("::", -1)
                    : QString();
    }
    bool waitForPage(const QString& objectName, int timeoutMs = answerMs) {
        return QTest::qWaitFor([&] { return currentPageName() == objectName; }, timeoutMs);
    }
    // Back with the keyboard: Esc to whatever holds the focus in the window.
    void pressEscape() {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == app_.get() ? focused : app_.get(),
                        Qt::Key_Escape);
    }
    // Where the keyboard is and what covers the page, for a readable failure.
    QString whereTheKeysGo() const {
        QWidget* focused = QApplication::focusWidget();
        QWidget* layer = app_ ? app_->overlays()->topContent() : nullptr;
        return QString("page %1, focus %2 '%3', active window %4, top layer %5")
                   .arg(currentPageName(),
                        focused ? QString::fromLatin1(focused->metaObject()->className()) : "none",
                        focused ? focused->accessibleName() : QString(),
                        QApplication::activeWindow() == app_.get() ? "the app" : "another",
                        layer ? layer->objectName() : QString("none")) +
               (strayWindows_->strays().isEmpty()
                    ? QString()
                    : ", stray windows: " + strayWindows_->strays().join("; "));
    }
    // The window in front and active, as the desktop has it after a launch.
    void showAndActivate() {
        strayWindows_->setAppWindow(app_.get());
        app_->show();
        app_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app_.get()));
    }
    bool backTo(const QString& pageName) {
        pressEscape();
        return waitForPage(pageName);
    }

    void installStackClient() {
        installSupabase(std::make_unique<SupabaseClient>(
            SupabaseSettings{QUrl(env("ZENMARK_DEVSTACK_URL")), env("ZENMARK_DEVSTACK_ANON_KEY")}));
    }

    // Opens a page from one of the home tiles and waits for it.
    bool openFromHome(const QString& tile, const QString& pageName) {
        if (currentPageName() != "StudentMainScreen") return false;
        QWidget* button = waitForControl(app_.get(), tile);
        if (!button) return false;
        clickOn(button);
        return waitForPage(pageName);
    }

    // One filter change on a ranking or analytics page: Filters, Set Filters with the year
    // alone, another year than the page shows, Apply; then the page settles on the new year.
    void changeTheYear(FilteredPage* page) {
        const QString before = page->filterSelection().value(FilterKey::year);
        clickOn(waitForControl(page, "Filters"));
        QVERIFY(waitForPage("FilterMenu"));
        pressEnterOn(waitForControl(currentPage(), "Set Filters"));
        QVERIFY(waitForPage(page->objectName()));

        QWidget* dialog = waitForControl(app_.get(), "FilterDialog");
        QVERIFY2(dialog, "the filter dialog opens");
        CustomDropdownButton* year = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (year = dropdownNamed(dialog, "Year")); }, answerMs));
        QString chosen;
        for (int n = 1; n <= 10 && (chosen.isEmpty() || chosen == before); ++n)
            chosen = chooseNthWithKeys(year, n);
        QVERIFY2(!chosen.isEmpty() && chosen != before, "the stack lists a second year");
        pressEnterOn(waitForControl(dialog, "Apply"));

        QTRY_COMPARE_WITH_TIMEOUT(page->filterSelection().value(FilterKey::year), chosen, answerMs);
        QTRY_VERIFY_WITH_TIMEOUT(page->bodyState() != "loading", answerMs);
    }

  private slots:
    void initTestCase() {
        if (env("ZENMARK_DEVSTACK_URL").isEmpty()) QSKIP("no local stack for this run");
        ConsoleWatch::install();
        strayWindows_ = new StrayWindowWatch(this);
        clock_.start();
        prepareApplication();
        // The build's deployment is not the test instance: the same client, pointed at it.
        installStackClient();
        QVERIFY2(openPreferenceStore()->allKeys().isEmpty(), "first launch: empty settings");
    }

    void init() {
        if (broken_) QSKIP("an earlier step of the journey failed");
    }

    void cleanup() {
        if (QTest::currentTestFailed()) broken_ = true;
        if (app_ && QTest::currentTestFailed() && !env("ZENMARK_TEST_OUTPUT").isEmpty()) {
            QDir().mkpath(env("ZENMARK_TEST_OUTPUT"));
            app_->grab().save(env("ZENMARK_TEST_OUTPUT") + "/app_journey_failure.png");
        }
    }

    void firstLaunchShowsTheIntroduction() {
        app_ = std::make_unique<MyApp>();
        showAndActivate();
        QVERIFY(waitForPage("SplashScreen", 1000) || currentPageName() == "OnBoardingScreen");
        QVERIFY(waitForPage("OnBoardingScreen"));
        QCOMPARE(currentPage()->accessibleName(), QString("Introduction"));

        pressEnterOn(waitForControl(currentPage(), "Skip"));
        clickOn(waitForControl(currentPage(), "Done"));
        QVERIFY(waitForPage("UserRole"));
    }

    void studentIdentity() {
        clickOn(waitForControl(currentPage(), "Student"));
        QVERIFY(waitForPage("UserInfo1"));

        const QString htno = demoHtno;
        const auto identity = identityFor(htno.left(9));
        QVERIFY2(identity, "the demo number's prefix is in the stack's lists");
        Page* page = currentPage();
        QVERIFY(chooseWithKeys([&] { return dropdownNamed(page, "Year"); }, identity->year));
        QVERIFY(chooseWithKeys([&] { return dropdownNamed(page, "Select College"); },
                               identity->college));
        QVERIFY(chooseWithKeys([&] { return dropdownNamed(page, "Select Department"); },
                               identity->department));
        clickOn(waitForControl(page, "Next"));
        QVERIFY(waitForPage("UserInfo2"));

        // The page shows the prefix with three places to fill.
        QVERIFY(waitForControl(currentPage(), htno.left(9) + "XXX"));
        for (int i = 0; i < 3; ++i) {
            QWidget* box =
                waitForControl(currentPage(), QString("Hall ticket digit %1 of 3").arg(i + 1));
            QVERIFY(box);
            clickOn(box);
            QTest::keyClicks(box, htno.mid(9 + i, 1));
        }
        pressEnterOn(waitForControl(currentPage(), "Next"));
        QVERIFY(waitForPage("LoginScreen"));
        // The login page greets the student the number belongs to.
        studentName_ = query(QString("SELECT name FROM public.students WHERE htno = %1").arg(htno));
        QVERIFY(!studentName_.isEmpty());
        QVERIFY(waitForControl(currentPage(), htno));
    }

    void signUpWithTheMailedCode() {
        Page* login = currentPage();
        clickOn(waitForControl(login, "SIGNUP"));
        email_ = QString("app-journey-%1@valmora.test").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(waitForControl(login, "Confirm Password"));
        typeInto(waitForControl<QLineEdit>(login, "Email"), email_);
        typeInto(waitForControl<QLineEdit>(login, "Password"), journeyPassword);
        typeInto(waitForControl<QLineEdit>(login, "Confirm Password"), journeyPassword);
        pressEnterOn(waitForControl(login, "SUBMIT"));

        auto* codeField = waitForControl<QLineEdit>(login, "Confirmation Code");
        QVERIFY2(codeField, "the confirmation card follows the sign-up");
        QString code;
        QVERIFY(QTest::qWaitFor([&] { return (code = mailedCode(email_)).size() == 6; }, answerMs));
        typeInto(codeField, code);
        clickOn(waitForControl(login, "CONFIRM"));

        QVERIFY(waitForPage("StudentMainScreen"));
        auto* main = qobject_cast<StudentMainScreen*>(currentPage());
        QTRY_COMPARE_WITH_TIMEOUT(main->state(), StudentMainScreen::State::Ready, answerMs);
        QCOMPARE(app_->navigator()->depth(), 1);
    }

    void profileShowsTheRecord() {
        QWidget* profile = waitForControl(currentPage(), "ProfilePage");
        QVERIFY(profile);
        auto* name = profile->findChild<QLabel*>("studentName");
        QVERIFY(name);
        QVERIFY2(name->text() == studentName_ || name->toolTip() == studentName_ ||
                     name->accessibleName() == studentName_,
                 qPrintable("shown: " + name->text() + ", stored: " + studentName_));
        QVERIFY(waitForControl(profile, demoHtno));
    }

    void resultsDownToASubject() {
        clickOn(waitForControl(currentPage(), "Results"));
        QWidget* results = waitForControl(currentPage(), "ResultsPage");
        QVERIFY(results);
        QWidget* semester = nullptr;
        for (QWidget* card : results->findChildren<QWidget*>("SemesterSummaryCard")) {
            if (card->isVisibleTo(results)) {
                semester = card;
                break;
            }
        }
        QVERIFY2(semester, "the record has a semester");
        clickOn(semester);
        QVERIFY(waitForPage("Semesters"));

        // A subject card opens its statistics; the seed gives the demo student's subjects some.
        const auto cards = currentPage()->findChildren<Pressable*>("SubjectCard");
        QVERIFY(!cards.isEmpty());
        for (Pressable* card : cards) {
            pressEnterOn(card);
            if (currentPageName() == "Subjects") break;
        }
        QCOMPARE(currentPageName(), QString("Subjects"));
        QCOMPARE(currentPage()->accessibleName(), QString("Subject Info"));

        QVERIFY2(backTo("Semesters"), qPrintable(whereTheKeysGo()));
        clickOn(waitForControl(currentPage(), "Back"));
        QVERIFY(waitForPage("StudentMainScreen"));
    }

    void rankingsAndAnalyticsWithAFilterChange_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("colleges") << "Colleges"
                                  << "CollegeRanking";
        QTest::newRow("departments") << "Departments"
                                     << "DepartmentRanking";
        QTest::newRow("students") << "Students"
                                  << "StudentRanking";
        QTest::newRow("semesters") << "Semesters"
                                   << "SemesterAnalytics";
        QTest::newRow("subjects") << "Subjects"
                                  << "SubjectAnalytics";
        QTest::newRow("gender ratio") << "Gender Ratio"
                                      << "StudentBody";
    }

    void rankingsAndAnalyticsWithAFilterChange() {
        QFETCH(QString, tile);
        QFETCH(QString, pageName);
        clickOn(waitForControl(currentPage(), "Home"));
        QVERIFY(waitForControl(currentPage(), "Home"));
        QVERIFY(openFromHome(tile, pageName));
        auto* page = qobject_cast<FilteredPage*>(currentPage());
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->bodyState(), QString("content"), answerMs);

        if (pageName == "SubjectAnalytics") {
            // The subject picker shows the pass/fail card for the subject picked.
            auto* picker = dropdownNamed(page, "Subject");
            QVERIFY(picker);
            QVERIFY(!chooseNthWithKeys(picker, 1).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(waitForControl(page, "pieCard", 0), answerMs);
        }
        changeTheYear(page);
        if (QTest::currentTestFailed()) return;

        QVERIFY2(backTo("StudentMainScreen"), qPrintable(whereTheKeysGo()));
    }

    void studentSearch() {
        const QString other = query(
            "SELECT htno FROM public.students WHERE htno <> 245019660101 ORDER BY htno LIMIT 1");
        QCOMPARE(other.size(), 12);
        const QString name = query("SELECT name FROM public.students WHERE htno = " + other);
        QVERIFY(openFromHome("Search Results", "SearchStudentScreen"));
        auto* field = waitForControl<QLineEdit>(currentPage(), "Search by Hall Ticket Number");
        QVERIFY(field);
        typeInto(field, other);
        QTest::keyClick(field, Qt::Key_Return);
        auto* search = qobject_cast<SearchStudentScreen*>(currentPage());
        QTRY_COMPARE_WITH_TIMEOUT(search->view(), SearchStudentScreen::View::Result, answerMs);
        // The found student's name is on the page.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QLabel* label : search->findChildren<QLabel*>())
                    if (label->isVisibleTo(search) && label->text().contains(name)) return true;
                return false;
            }(),
            answerMs);
        QVERIFY2(backTo("StudentMainScreen"), qPrintable(whereTheKeysGo()));
    }

    void sgpaCalculator() {
        QVERIFY(openFromHome("SGPA Calculator", "SgpaCalculator"));
        auto* page = qobject_cast<SgpaCalculator*>(currentPage());
        QVERIFY(chooseWithKeys([&] { return dropdownNamed(page, "Semester"); }, "1"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->subjects().isEmpty(), answerMs);
        for (const QString& subject : page->subjects()) {
            auto* grade = waitForControl<QLineEdit>(page, "Grade for " + subject);
            QVERIFY2(grade, qPrintable(subject));
            typeInto(grade, "9");
            QTest::keyClick(grade, Qt::Key_Return);
        }
        clickOn(waitForControl(page, "Calculate SGPA"));
        QTRY_VERIFY_WITH_TIMEOUT(page->isGaugeShown(), answerMs);
        QCOMPARE(page->sgpa(), 9.0);
        QVERIFY2(backTo("StudentMainScreen"), qPrintable(whereTheKeysGo()));
    }

    void cgpaCalculator() {
        QVERIFY(openFromHome("CGPA Calculator", "CgpaCalculator"));
        auto* page = qobject_cast<CgpaCalculator*>(currentPage());
        QVERIFY(chooseWithKeys([&] { return dropdownNamed(page, "Semester Done"); }, "2"));
        // The same SGPA in every semester: whatever the credits, the CGPA is that SGPA.
        QList<QLineEdit*> fields;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                fields.clear();
                for (auto* edit : page->findChildren<QLineEdit*>()) {
                    if (edit->isVisibleTo(page) &&
                        edit->accessibleName().startsWith("SGPA of semester "))
                        fields << edit;
                }
                return fields.size() == 2;
            }(),
            answerMs);
        for (QLineEdit* sgpa : fields) {
            typeInto(sgpa, "8.5");
            QTest::keyClick(sgpa, Qt::Key_Return);
        }
        pressEnterOn(waitForControl(page, "Calculate CGPA"));
        QTRY_COMPARE_WITH_TIMEOUT(page->cgpa(), 8.5, answerMs);
        QVERIFY(waitForControl(page, "CGPA"));
        QVERIFY2(backTo("StudentMainScreen"), qPrintable(whereTheKeysGo()));
    }

    void logout() {
        clickOn(waitForControl(currentPage(), "Home"));
        clickOn(waitForControl(currentPage(), "Settings"));
        QWidget* panel = waitForControl(app_.get(), "HomeSidePanel");
        QVERIFY(panel);
        pressEnterOn(waitForControl(panel, "Logout"));
        QWidget* dialog = waitForControl(app_.get(), "LogoutDialog");
        QVERIFY(dialog);
        clickOn(waitForControl(dialog, "Proceed"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QString name = currentPageName();
                return !name.isEmpty() && name != "StudentMainScreen";
            },
            answerMs));
        QVERIFY(!supabase().auth().currentSession());
        QVERIFY(openPreferenceStore()->value(PrefKey::hallTicketNumber).toString().isEmpty());
    }

    void nextLaunchAsksToSignInAgain() {
        app_.reset();
        // A new process: a new client that reads whatever session the last one left behind.
        installStackClient();
        app_ = std::make_unique<MyApp>();
        showAndActivate();
        QVERIFY(QTest::qWaitFor([&] { return currentPageName() != "SplashScreen"; }, answerMs));
        QVERIFY2(currentPageName() == "OnBoardingScreen" || currentPageName() == "LoginScreen",
                 qPrintable(currentPageName()));
        QTest::qWait(200);  // nothing moves on to the profile afterwards
        QVERIFY(currentPageName() != "StudentMainScreen");
        app_.reset();
    }

    void cleanupTestCase() {
        app_.reset();
        QCoreApplication::processEvents();
        if (!clock_.isValid()) return;
        qInfo().noquote() << QString("Journey wall time: %1 ms").arg(clock_.elapsed());
        qInfo().noquote() << QString("Journey peak RSS: %1 MiB (%2 KiB)")
                                 .arg(peakRssKilobytes() / 1024.0, 0, 'f', 1)
                                 .arg(peakRssKilobytes());
        if (strayWindows_ && !strayWindows_->strays().isEmpty()) {
            QFAIL(qPrintable("Windows besides the app's showed up:\n  " +
                             strayWindows_->strays().join("\n  ")));
        }
        const QStringList faults = ConsoleWatch::faults();
        if (!faults.isEmpty()) {
            QFAIL(qPrintable("The console reported faults:\n  " + faults.join("\n  ")));
        }
    }
};

// The first launch runs in a fresh home: empty settings, cache and data folders, and no
// credential store (no session bus), so the keychain holds nothing from an earlier run.
int main(int argc, char* argv[]) {
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString path = home.path() + "/" + QString::fromLatin1(folder).toLower();
        QDir().mkpath(path);
        qputenv(folder, path.toLocal8Bit());
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.path() + "/no-bus").toLocal8Bit());
    QApplication app(argc, argv);
    AppJourneyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "app_journey_test.moc"
