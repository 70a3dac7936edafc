// From process start to the student's profile painted with the record, against the local
// stack with a stored session of the demo student. Prints the wall-clock time (ns since the
// epoch) of that frame and quits; run.sh subtracts the launch time.
//   --sign-in     signs the demo student in and stores the session and identity, then quits
//   --visit-all   after landing, visits every dashboard page once (for the peak RSS)
// ZENMARK_BENCH_URL points the benchmark at another stack than the build's (same anon key).
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/page.h"
#include "app/start_up.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/dashboard/home_page.h"
#include "pages/dashboard/semester_summary_card.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/dashboard/subject_card.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace zenmark;

namespace {

constexpr auto demoHtno = "245019660101";

void printNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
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

// Opens each page of the dashboard once, one step per turn of the event loop.
void visitAll(StudentMainScreen* screen, Navigator* nav) {
    screen->bottomBar()->select(1);
    QTimer::singleShot(50, [screen, nav] {
        const auto cards = screen->currentPageWidget()->findChildren<SemesterSummaryCard*>();
        if (!cards.isEmpty()) cards.first()->click();
        QTimer::singleShot(50, [screen, nav] {
            for (SubjectCard* card : nav->currentPage()->findChildren<SubjectCard*>()) {
                if (card->opensSubject()) {
                    card->click();
                    break;
                }
            }
            QTimer::singleShot(100, [screen, nav] {
                while (nav->depth() > 1) nav->pop();
                screen->bottomBar()->select(2);
                QTimer::singleShot(100, [screen] {
                    if (auto* home = qobject_cast<Home*>(screen->currentPageWidget())) {
                        home->openSidePanel();
                    }
                    QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
                });
            });
        });
    });
}

// Waits for the ready profile, then notes the end of its first paint.
class ProfileWatcher : public QObject {
  public:
    ProfileWatcher(MyApp& window, bool visitAll) : window_(window), visitAll_(visitAll) {
        auto* poll = new QTimer(this);
        poll->setInterval(1);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            auto* screen = qobject_cast<StudentMainScreen*>(window_.navigator()->currentPage());
            if (!screen) return;
            if (screen->state() == StudentMainScreen::State::Failed) {
                std::fprintf(stderr, "the record fetch failed: %s\n",
                             qPrintable(screen->failure()));
                QCoreApplication::exit(1);
            }
            if (screen->state() != StudentMainScreen::State::Ready) return;
            poll->stop();
            screen_ = screen;
            screen->currentPageWidget()->installEventFilter(this);
            screen->currentPageWidget()->update();
        });
        poll->start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] {
                printNow();
                if (visitAll_) {
                    visitAll(screen_, window_.navigator());
                } else {
                    QCoreApplication::exit(0);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    MyApp& window_;
    bool visitAll_;
    bool seen_ = false;
    StudentMainScreen* screen_ = nullptr;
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
    ProfileWatcher watcher(window, args.contains("--visit-all"));
    window.show();
    return QApplication::exec();
}
