// The student dashboard's pages with fixture records: profile (passed, failed, missing
// keys), results, a semester, a subject, the home page of both kinds of user, its side
// panel, the logout dialog and the bottom bar; the standing block with where ranks stand;
// and the main screen in the app's window showing a kept record while it is updated and
// offline, and telling of new results.
#include "fixture_server.h"
#include "gallery_support.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/supabase_client.h"
#include "config/theme/theme.h"
#include "core/record_cache.h"
#include "core/student_record.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/dashboard/home_page.h"
#include "pages/dashboard/home_side_panel.h"
#include "pages/dashboard/logout_dialog.h"
#include "pages/dashboard/notification_banner.h"
#include "pages/dashboard/profile_page.h"
#include "pages/dashboard/results_page.h"
#include "pages/dashboard/semesters.h"
#include "pages/dashboard/single_student_ranks.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/dashboard/subjects.h"
#include "print/transcript_output.h"
#include "support/student_record_fixture.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace zenmark;
using namespace zenmark::gallery;

namespace {

// The tests' record with a fuller first semester, a semester without subjects and an absent
// grade, so that the pictures show every kind of row.
Json galleryRecord() {
    Json record = zenmark::testing::studentRecordFixture();
    record["credits_earned"] = "112";
    Json& first = record["semester_data"][0];
    first["total_students_sem_y"] = 2310;
    first["total_students_sem_yc"] = 462;
    first["total_students_sem_yd"] = 578;
    first["total_students_sem_ycd"] = 115;
    first["subjects"][1] = Json::parse(R"({
        "name": "Engineering Physics Laboratory and Workshop Practice", "subcode": "PH1L",
        "grade": "C", "credits": 1.5, "stats": {}})");
    first["subjects"].push_back(Json::parse(R"({"name": "Basic Electrical Engineering",
        "subcode": "EE101", "grade": "E", "credits": 3, "stats": {}})"));
    record["semester_data"][1] =
        Json::parse(R"({"semester": 2, "sgpa": "6.10", "backlogs": "2", "subjects": []})");
    record["semester_data"].push_back(Json::parse(R"({"semester": 3, "sgpa": "X",
        "backlogs": "1", "subjects": [{"name": "Programming in C", "subcode": "CS1",
        "grade": "Ab", "credits": "3", "stats": {}}]})"));
    return record;
}

// Opens the student main screen in the app's window, waits for it to settle in `state` and
// for its message bar to slide in, and writes the window.
void renderMainScreen(StudentMainScreen::State state, const QString& name) {
    MyApp app;
    app.show();
    auto* screen = new StudentMainScreen(QString::fromLatin1(demonstrationHtno), "");
    app.navigator()->push(screen);
    if (!QTest::qWaitFor([&] { return screen->state() == state; }, 5000)) {
        qWarning().noquote() << name << "did not reach the expected state";
    }
    QTest::qWait(500);
    save(&app, name);
}

HomeInputs galleryStudent() {
    return studentHomeInputs(makeRecordCopies(galleryRecord()).results, "asha@example.com",
                             "gallery-user");
}

}  // namespace

ZENMARK_GALLERY_SECTION(dashboardProfile) {
    const Json record = galleryRecord();
    ProfilePage passed(makeRecordCopies(record).profile, "");
    pageSized(&passed, "dashboard_profile_passed");

    Json failedRecord = record;
    failedRecord["performance"] = "Failed";
    failedRecord["total_backlogs"] = "3";
    ProfilePage failed(makeRecordCopies(failedRecord).profile, "");
    pageSized(&failed, "dashboard_profile_failed");

    const Json sparse = Json::parse(R"({"Htno": "245005660101", "Name": "Lee", "gender": "MALE",
        "performance": "Passed", "department_name": "ECE", "credits_earned": "n/a",
        "total_credits": null})");
    ProfilePage missing(makeRecordCopies(sparse).profile, "");
    pageSized(&missing, "dashboard_profile_missing_keys");
}

// The profile's standing block on its own, at the window's width: ranks with where they stand,
// five-digit ranks and totals (the widest texts a tile holds), and ranks that are missing or
// not numbers, which show no share.
ZENMARK_GALLERY_SECTION(dashboardStanding) {
    Sheet sheet;
    sheet.caption("Ranks with where they stand");
    sheet.add(new SingleStudentRanks(makeRecordCopies(galleryRecord()).profile));
    const Json wide = Json::parse(R"({"department_name": "CSE", "college_name": "Aster",
        "cgparank_y": "12345", "cgparank_yc": "999", "cgparank_yd": "4321", "cgparank_ycd": "1",
        "total_students_y": 99999, "total_students_yc": 1000, "total_students_yd": 54321,
        "total_students_ycd": 1})");
    sheet.caption("Widest ranks and totals");
    sheet.add(new SingleStudentRanks(wide));
    const Json missing = Json::parse(R"({"department_name": "CSE", "cgparank_y": "--",
        "cgparank_yc": null, "cgparank_yd": "7", "cgparank_ycd": "3", "total_students_y": 2400,
        "total_students_yd": "n/a", "total_students_ycd": 120})");
    sheet.caption("Missing or odd ranks: no share");
    sheet.add(new SingleStudentRanks(missing));
    save(&sheet, "dashboard_standing_percentiles");
}

ZENMARK_GALLERY_SECTION(dashboardResults) {
    const StudentRecordCopies copies = makeRecordCopies(galleryRecord());
    ResultsPage results(copies.results, "");
    pageSized(&results, "dashboard_results");
    ResultsPage withTranscript(copies.results, "",
                               ResultsPage::Transcript{copies.full, QDateTime::currentDateTime()});
    pageSized(&withTranscript, "dashboard_results_transcript");
    // The saved document itself, to look at as pages (pdftoppm).
    const QString pdf = outputDir() + "/dashboard_results_transcript.pdf";
    if (saveTranscriptPdf(pdf, copies.full, QDateTime::currentDateTime()).ok())
        qInfo().noquote() << "wrote" << pdf;
    const Json semesters = semesterEntries(copies.full);
    Semesters first(semesters[0], recordInfoOf(copies.full));
    pageSized(&first, "dashboard_semester_ranked");
    Semesters third(semesters[2], recordInfoOf(copies.full));
    pageSized(&third, "dashboard_semester_unranked");
    const Json subject = semesters[0]["subjects"][0];
    Subjects subjectPage(subject["stats"], "Engineering Mathematics I", "MA1", "4");
    pageSized(&subjectPage, "dashboard_subject");
}

ZENMARK_GALLERY_SECTION(dashboardHome) {
    Home student(galleryStudent());
    pageSized(&student, "dashboard_home_student");
    Home other(demonstrationHomeInputs("faculty@example.com", "gallery-user"));
    pageSized(&other, "dashboard_home_other");

    HomeSidePanel panel(galleryStudent(), nullptr);
    panel.setFixedSize(int(AppTheme::windowWidth * 0.75), AppTheme::windowHeight);
    save(&panel, "dashboard_side_panel_student");
    HomeSidePanel otherPanel(demonstrationHomeInputs("faculty@example.com", "u"), nullptr);
    otherPanel.setFixedSize(int(AppTheme::windowWidth * 0.75), AppTheme::windowHeight);
    save(&otherPanel, "dashboard_side_panel_other");

    LogoutDialog dialog(galleryStudent());
    dialog.setFixedWidth(AppTheme::windowWidth - 48);
    save(&dialog, "dashboard_logout_dialog");

    Sheet sheet;
    sheet.caption("AppBNB: profile selected (reads home, results, profile)");
    auto* bar = new AppBNB([](int) {});
    bar->setFixedWidth(330);
    sheet.add(bar);
    sheet.caption("NotificationBanners: three banners (pictures unreachable here)");
    auto* strip = new NotificationBanners({{"http://127.0.0.1:1/a.png", ""},
                                           {"http://127.0.0.1:1/b.svg", ""},
                                           {"http://127.0.0.1:1/c.json", ""}});
    strip->setFixedSize(333, 129);
    sheet.add(strip);
    pageSized(&sheet, "dashboard_bar_and_banners");
}

ZENMARK_GALLERY_SECTION(dashboardKeptRecord) {
    // The kept records go to a throw-away cache folder, not the user's.
    QTemporaryDir cacheHome;
    const QByteArray previousCacheHome = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
    RecordCache kept(RecordCache::defaultFolder());

    // Nothing listens on port 1: every call of the fetch fails at once.
    kept.store(demonstrationHtno, galleryRecord(),
               QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::LocalTime));
    useBackendAt(1);
    renderMainScreen(StudentMainScreen::State::Offline, "dashboard_main_offline");

    // A server that takes the calls and never answers: the kept record shows, updating.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost);
    useBackendAt(silent.serverPort());
    renderMainScreen(StudentMainScreen::State::Updating, "dashboard_main_updating");

    // The kept record had only two semesters, the second still without an SGPA.
    Json older = galleryRecord();
    older["semester_data"].erase(2);
    older["semester_data"][1]["sgpa"] = "X";
    kept.store(demonstrationHtno, older, QDateTime::currentDateTimeUtc());
    FixtureServer server({{"check_x_real", true}, {"get_student_data", galleryRecord()}});
    renderMainScreen(StudentMainScreen::State::Ready, "dashboard_main_new_results");

    if (previousCacheHome.isNull()) {
        qunsetenv("XDG_CACHE_HOME");
    } else {
        qputenv("XDG_CACHE_HOME", previousCacheHome);
    }
}
