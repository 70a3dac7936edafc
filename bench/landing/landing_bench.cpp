// From process start to the student's profile painted, against the local stack with a stored
// session of the demo student. Prints the wall-clock time (ns since the epoch) of each frame
// it waits for, one line each, and quits; run.sh subtracts the launch time:
//   picture <ns> the launch picture painted as the first frame (when one is kept for the record)
//   kept <ns>    the profile's pages painted from the record kept by an earlier run (when there
//                is one)
//   fresh <ns>   the profile painted with the record just fetched
// It quits once the fresh record (and its launch picture) has been kept, for the next run.
//   --sign-in     signs the demo student in and stores the session and identity, then quits
//   --visit-all   after landing, visits every page of the app once (for the peak RSS); with
//                 ZENMARK_BENCH_VERBOSE set, it tells each step on stderr
// ZENMARK_BENCH_URL points the benchmark at another stack than the build's (same anon key).
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "app/start_up.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/dashboard/home_page.h"
#include "pages/dashboard/search_students_result.h"
#include "pages/dashboard/semester_summary_card.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/dashboard/subject_card.h"
#include "pages/rankings/filtered_page.h"
#include "pages/splash_screen.h"
#include "widgets/pressable.h"
#include "widgets/tab_strip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>

using namespace zenmark;

namespace {

constexpr auto demoHtno = "245019660101";

void printNow(const char* label) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "%s %lld\n", label,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

int signIn() {
    supabase().auth().signInWithPassword("student@valmora.test", "student-demo-pass", nullptr,
                                         [](const Result<AuthResponse>& answer) {
                                             if (!answer.ok() || !answer.value().session) {
                                                 std::fprintf(stderr, "sign-in failed\n");
                                                 QCoreApplication::exit(1);
                                                 return;
                                             }
                                             auto store = openPreferenceStore();
                                             store->setValue(PrefKey::hallTicketNumber, demoHtno);
                                             store->setValue(PrefKey::name, "Demo Student");
                                             store->setValue(PrefKey::isStudent, true);
                                             store->setValue(PrefKey::uid,
                                                             answer.value().session->userId());
                                             store->sync();
                                             QCoreApplication::exit(0);
                                         });
    return QApplication::exec();
}

// The first pressable named `name` under `root`, if any.
Pressable* pressableNamed(const QWidget* root, const QString& name) {
    if (!root) return nullptr;
    for (Pressable* pressable : root->findChildren<Pressable*>()) {
        if (pressable->accessibleName() == name || pressable->objectName() == name)
            return pressable;
    }
    return nullptr;
}

// Every page of the app, one after the other, as a user would open them: each step acts,
// then waits until the page has what it fetched (or a few seconds, for a page that never
// settles), so that the peak RSS counts every page with its data.
class Tour : public QObject {
  public:
    Tour(MyApp& window, StudentMainScreen* screen) : window_(window), screen_(screen) {
        plan();
        auto* tick = new QTimer(this);
        tick->setInterval(20);
        connect(tick, &QTimer::timeout, this, &Tour::advance);
        tick->start();
    }

  private:
    struct Step {
        QString what;
        std::function<void()> act;
        std::function<bool()> settled;
    };

    Navigator* nav() const { return window_.navigator(); }
    Page* top() const { return nav()->currentPage(); }
    Home* home() const { return qobject_cast<Home*>(screen_->currentPageWidget()); }

    // A page that fetches has settled once it shows its answer (or that there is none).
    static bool fetched(Page* page) {
        if (auto* filtered = qobject_cast<FilteredPage*>(page))
            return filtered->bodyState() != QLatin1String("loading");
        if (auto* search = qobject_cast<SearchStudentScreen*>(page))
            return search->view() != SearchStudentScreen::View::Prompt;
        return true;
    }

    void add(const QString& what, std::function<void()> act, std::function<bool()> settled) {
        steps_.push_back({what, std::move(act), std::move(settled)});
    }

    void press(const QWidget* root, const QString& name) {
        if (Pressable* pressable = pressableNamed(root, name)) {
            pressable->click();
        } else {
            std::fprintf(stderr, "visit: nothing named %s\n", qPrintable(name));
        }
    }

    void backToMain() {
        while (nav()->depth() > 1) nav()->pop();
    }

    // A feature page from the home page, each of its tabs, then back.
    void feature(const QString& tile) {
        add(
            tile, [this, tile] { press(home(), tile); },
            [this] { return nav()->depth() > 1 && fetched(top()); });
        add(
            tile + " tabs", [] {}, [this, tile] { return visitTabs(); });
        add(
            "back", [this] { backToMain(); }, [this] { return nav()->depth() == 1; });
    }

    // Moves to the next tab of the page on top once the current one has settled; true when
    // every tab has been seen.
    bool visitTabs() {
        auto* filtered = qobject_cast<FilteredPage*>(top());
        TabStrip* tabs = filtered ? filtered->tabStrip() : nullptr;
        if (!tabs || tabs->currentIndex() + 1 >= tabs->count()) return fetched(top());
        if (fetched(top())) tabs->activate(tabs->currentIndex() + 1);
        return false;
    }

    void plan() {
        add(
            "results", [this] { screen_->bottomBar()->select(1); },
            [this] { return screen_->currentIndex() == 1; });
        add(
            "a semester",
            [this] {
                const auto cards =
                    screen_->currentPageWidget()->findChildren<SemesterSummaryCard*>();
                if (!cards.isEmpty()) cards.first()->click();
            },
            [this] { return nav()->depth() == 2; });
        add(
            "a subject",
            [this] {
                for (SubjectCard* card : top()->findChildren<SubjectCard*>()) {
                    if (card->opensSubject()) {
                        card->click();
                        break;
                    }
                }
            },
            [this] { return nav()->depth() == 3; });
        add(
            "back", [this] { backToMain(); }, [this] { return nav()->depth() == 1; });
        add(
            "home", [this] { screen_->bottomBar()->select(2); }, [this] { return home(); });
        for (const char* tile : {"SGPA Calculator", "CGPA Calculator", "Colleges", "Departments",
                                 "Students", "Semesters", "Subjects", "Gender Ratio"}) {
            feature(QString::fromLatin1(tile));
        }
        add(
            "Search Results", [this] { press(home(), QStringLiteral("Search Results")); },
            [this] { return qobject_cast<SearchStudentScreen*>(top()); });
        add(
            "a search",
            [this] {
                auto* search = qobject_cast<SearchStudentScreen*>(top());
                search->searchField()->setText(QString::fromLatin1(demoHtno));
                search->submit();
            },
            [this] { return fetched(top()); });
        add(
            "back", [this] { backToMain(); }, [this] { return nav()->depth() == 1; });
        add(
            "side panel", [this] { home()->openSidePanel(); },
            [this] { return pressableNamed(&window_, QStringLiteral("About")); });
        add(
            "about", [this] { press(&window_, QStringLiteral("About")); },
            [this] { return nav()->depth() == 2; });
        for (const char* link : {"Privacy Policy", "Terms & Conditions"}) {
            add(
                link, [this, link] { press(top(), QString::fromLatin1(link)); },
                [this] { return nav()->depth() == 3; });
            add(
                "back", [this] { nav()->pop(); }, [this] { return nav()->depth() == 2; });
        }
        add(
            "introduction", [this] { press(top(), QStringLiteral("Explore Zenmark")); },
            [this] { return nav()->depth() == 3; });
        add(
            "back", [this] { backToMain(); }, [this] { return nav()->depth() == 1; });
        add(
            "side panel", [this] { home()->openSidePanel(); },
            [this] { return pressableNamed(&window_, QStringLiteral("Who Built This?")); });
        add(
            "developers", [this] { press(&window_, QStringLiteral("Who Built This?")); },
            [this] { return nav()->depth() == 2; });
        add(
            "back", [this] { backToMain(); }, [this] { return nav()->depth() == 1; });
    }

    void advance() {
        if (!started_) {
            if (steps_.empty()) return QCoreApplication::exit(0);
            clock_.start();
            started_ = true;
            if (verbose_) std::fprintf(stderr, "visit: %s\n", qPrintable(steps_.front().what));
            steps_.front().act();
            return;
        }
        const Step& step = steps_.front();
        const bool timedOut = clock_.hasExpired(8000);
        if (!step.settled() && !timedOut) return;
        if (timedOut) std::fprintf(stderr, "visit: %s did not settle\n", qPrintable(step.what));
        if (verbose_) {
            std::fprintf(stderr, "visit: %s settled in %lld ms on %s\n", qPrintable(step.what),
                         clock_.elapsed(), top() ? qPrintable(top()->objectName()) : "nothing");
        }
        steps_.pop_front();
        started_ = false;
    }

    MyApp& window_;
    StudentMainScreen* screen_;
    std::deque<Step> steps_;
    bool started_ = false;
    QElapsedTimer clock_;
    const bool verbose_ = qEnvironmentVariableIsSet("ZENMARK_BENCH_VERBOSE");
};

// Notes the end of the first paint of the launch picture, of the profile from the kept
// record and of the first paint with the fresh record: the screen tells when it changes
// state, and the next paint of its page after that is the frame sought.
class LandingWatcher : public QObject {
  public:
    LandingWatcher(MyApp& window, bool visitAll) : window_(window), visitAll_(visitAll) {
        auto* splash = qobject_cast<SplashScreen*>(window.navigator()->currentPage());
        if (splash && splash->showsLaunchPicture()) {
            splash_ = splash;
            awaited_ = pictureFrame;
        }
        connect(window.navigator(), &Navigator::currentPageChanged, this, [this](Page* page) {
            auto* screen = qobject_cast<StudentMainScreen*>(page);
            if (!screen || screen_) return;
            screen_ = screen;
            connect(screen, &StudentMainScreen::stateChanged, this, &LandingWatcher::onState);
            connect(screen, &StudentMainScreen::recordKept, this, [this] {
                recordKept_ = true;
                if (landed_) landed();
            });
            onState(screen->state());
        });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && awaited_ == pictureFrame && watched == splash_) {
            awaited_ = nullptr;
            QTimer::singleShot(0, this, [] { printNow(pictureFrame); });
        }
        if (event->type() == QEvent::Paint && awaited_ && screen_ &&
            watched == screen_->currentPageWidget()) {
            const char* frame = awaited_;
            awaited_ = nullptr;
            // The paint event is delivered; the frame is on screen once the loop flushes.
            QTimer::singleShot(0, this, [this, frame] {
                printNow(frame);
                if (frame == freshFrame) {
                    landed_ = true;
                    landed();
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static constexpr const char* pictureFrame = "picture";
    static constexpr const char* keptFrame = "kept";
    static constexpr const char* freshFrame = "fresh";

    void onState(StudentMainScreen::State state) {
        switch (state) {
            case StudentMainScreen::State::Fetching:
                return;
            case StudentMainScreen::State::Updating:
                awaited_ = keptFrame;
                return;
            case StudentMainScreen::State::Ready:
                awaited_ = freshFrame;
                // The page may not be rebuilt when the record did not change: ask for a frame.
                if (screen_->currentPageWidget()) screen_->currentPageWidget()->update();
                return;
            case StudentMainScreen::State::Failed:
            case StudentMainScreen::State::Offline:
                std::fprintf(stderr, "the record fetch failed: %s\n",
                             qPrintable(screen_->failure()));
                QCoreApplication::exit(1);
                return;
        }
    }

    // Once the fresh record is on screen and kept on disk.
    void landed() {
        if (!recordKept_) return;
        qApp->removeEventFilter(this);
        if (visitAll_) {
            new Tour(window_, screen_);
        } else {
            QCoreApplication::exit(0);
        }
    }

    MyApp& window_;
    bool visitAll_;
    SplashScreen* splash_ = nullptr;
    StudentMainScreen* screen_ = nullptr;
    const char* awaited_ = nullptr;
    bool landed_ = false;
    bool recordKept_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    prepareApplication();
    if (qEnvironmentVariableIsSet("ZENMARK_BENCH_URL")) {
        SupabaseSettings settings = SupabaseSettings::fromDeployment();
        settings.url = QUrl(qEnvironmentVariable("ZENMARK_BENCH_URL"));
        installSupabase(std::make_unique<SupabaseClient>(settings));
    }
    const QStringList args = QCoreApplication::arguments();
    if (args.contains("--sign-in")) return signIn();
    MyApp window;
    LandingWatcher watcher(window, args.contains("--visit-all"));
    window.show();
    return QApplication::exec();
}
