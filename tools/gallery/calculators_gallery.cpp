// The calculators, the student search and the information pages, in the app's window with
// fixture answers from a small local server: loading, chosen, computed, alerts, refusals,
// found records, the developers' cards and the legal texts.
#include "fixture_server.h"
#include "gallery_support.h"

#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "backend/supabase_client.h"
#include "pages/calculators/cgpa_calculator.h"
#include "pages/calculators/sgpa_calculator.h"
#include "pages/dashboard/ranks.h"
#include "pages/dashboard/search_students_result.h"
#include "pages/info/about.h"
#include "pages/info/developer.h"
#include "pages/info/privacy_policy.h"
#include "pages/info/terms_and_conditions.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/inputs/single_decimal_number_input.h"
#include "widgets/inputs/single_number_input.h"
#include "widgets/inputs/swipe_to_remove.h"
#include "widgets/outlined_text_field.h"
#include "widgets/pressable.h"

#include <QLineEdit>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace zenmark;
using namespace zenmark::gallery;

namespace {

// The second semester carries "X" in place of an SGPA, and semesters two and three have no rank
// fields and no subjects, so the pages show those cases alongside a full semester.
Json searchedRecord(const char* performance) {
    Json record = Json::parse(R"({
        "Htno": 245019660102, "Name": "Asha Verma", "gender": "FEMALE",
        "college_name": "Valmora Institute of Technology", "department_name": "CSE",
        "active_year": 4, "active_sem": 8, "cgpa": "8.5", "total_backlogs": "2",
        "cgparank_y": "300", "cgparank_yc": "12", "cgparank_yd": "40", "cgparank_ycd": "3",
        "total_students_y": 2400, "total_students_yc": 480, "total_students_yd": 600,
        "total_students_ycd": 60,
        "semester_data": [
            {"semester": 1, "sgpa": "8.10", "backlogs": "0",
             "sgparank_y": "410", "sgparank_yc": "20", "sgparank_yd": "55", "sgparank_ycd": "7",
             "total_students_sem_y": 2310, "total_students_sem_yc": 462,
             "total_students_sem_yd": 578, "total_students_sem_ycd": 58,
             "subjects": [
                {"name": "Engineering Mathematics I", "subcode": "MA1", "grade": "A", "credits": 4},
                {"name": "Engineering Physics", "subcode": "PH101", "grade": "B", "credits": 3}]},
            {"semester": 2, "sgpa": "X", "backlogs": "1", "subjects": []},
            {"semester": 3, "sgpa": "7.45", "backlogs": "0", "subjects": []}]})");
    // The one field that varies between captures; the search section uses "Passed" and "Failed".
    record["performance"] = performance;
    return record;
}

// The app's window showing `page` on top of the splash page.
struct Window {
    // Built before the page is pushed, so the page lands on top of whatever the app shows first.
    MyApp app;
    explicit Window(Page* page) {
        app.show();
        app.navigator()->push(page);
        // Lets the push and first requests settle before any capture.
        QTest::qWait(150);
    }
    void save(const QString& name) {
        // A further wait before each capture lets pending updates repaint.
        QTest::qWait(120);
        gallery::save(&app, name);
    }
    // Removes message bars raised by earlier steps so they do not cover the next capture.
    void clearBars() { app.messageBars()->clear(); }
};

// Scrolls the page's main column to its end, to show what lies below the first screen.
void scrollToEnd(QWidget* page) {
    // Uses the first scroll area found at any depth; a page without one is left as it is.
    if (auto* scroll = page->findChild<QScrollArea*>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
}

void type(QLineEdit* edit, const QString& text) {
    // Return after setText makes the field behave as if the user had entered the text, so handlers
    // tied to Return or to the end of editing run.
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

// Each block owns its server and window, so both are destroyed before the next block builds new
// ones.
ZENMARK_GALLERY_SECTION(calculators) {
    {
        // A null count is the answer for this capture, which is saved as the loading state.
        FixtureServer server({{"semester_done_count", Json()}});
        Window w(new SgpaCalculator("245019660101"));
        w.save("sgpa_calculator_loading");
    }
    {
        FixtureServer server(
            {{"semester_done_count", 5},
             {"get_subjects_by_semester",
              Json::parse(R"({"Engineering Mathematics III":4,"Signals and Systems":3,
                "Data Structures and Algorithms with an Unusually Long Course Title":3,
                "Digital Logic Design":3,"Programming Laboratory":1.5})")}});
        auto* page = new SgpaCalculator("245019660101");
        Window w(page);
        w.clearBars();
        w.save("sgpa_calculator_choose");
        page->semesterDropdown()->choose("3");
        QTest::qWait(150);
        w.save("sgpa_calculator_subjects");
        // One grade for each of the five fixture subjects, in the order `subjects()` returns them.
        const int grades[] = {9, 8, 10, 7, 9};
        for (int i = 0; i < page->subjects().size(); ++i) {
            type(page->gradeInput(page->subjects()[i])->lineEdit(), QString::number(grades[i]));
        }
        w.clearBars();
        page->pressCalculate();
        // Jumping the gauge to its end value keeps the capture from catching it mid-animation.
        page->gauge()->finishAnimation();
        w.save("sgpa_calculator_computed");
        w.clearBars();
        // A grade above 10 is typed for the capture named invalid input.
        type(page->gradeInput("Signals and Systems")->lineEdit(), "11");
        w.save("sgpa_calculator_invalid_input");
        // Closes whatever overlay is on top so the removal below is captured without it.
        w.app.overlays()->closeTop();
        // Delete on a subject's row removes that subject.
        QTest::keyClick(page->subjectRow("Digital Logic Design"), Qt::Key_Delete);
        w.save("sgpa_calculator_remove_subject");
    }
    {
        FixtureServer server(
            {{"semester_done_count", 6},
             {"fetch_sem_credits", Json::parse(R"({"1":20,"2":22,"3":24,"4":21,"5":23,"6":20})")}});
        auto* page = new CgpaCalculator("245019660305");
        Window w(page);
        w.clearBars();
        w.save("cgpa_calculator_lateral_entry_choose");
        page->semesterDropdown()->choose("6");
        QTest::qWait(150);
        w.save("cgpa_calculator_lateral_entry_rows");
        // The first two entries are never typed; only semesters 3 to 6 get an SGPA, as the
        // lateral-entry captures show.
        const char* sgpas[] = {"", "", "8.5", "7.75", "9.1", "8.62"};
        for (int i = 2; i < 6; ++i) {
            type(page->sgpaInput(QString::number(i + 1))->lineEdit(), sgpas[i]);
        }
        w.clearBars();
        page->pressCalculate();
        page->gauge()->finishAnimation();
        w.save("cgpa_calculator_computed");
        w.clearBars();
        scrollToEnd(page);
        w.save("cgpa_calculator_trend");
        page->targetField()->setText("9");
        QTest::qWait(150);
        scrollToEnd(page);
        // Within any scroll area that contains the target field, brings it into view with 120 px
        // of vertical margin.
        for (auto* area : page->findChildren<QScrollArea*>()) {
            if (area->widget() && area->widget()->isAncestorOf(page->targetField()))
                area->ensureWidgetVisible(page->targetField(), 0, 120);
        }
        w.save("cgpa_calculator_target");
        // An SGPA above 10 is typed for the invalid-input capture.
        type(page->sgpaInput("3")->lineEdit(), "10.5");
        w.save("cgpa_calculator_invalid_input");
    }
    {
        // A lateral-entry batch that has not reached its third semester.
        FixtureServer server({{"semester_done_count", 2}});
        // A done count of 2 gives the capture named for a lateral-entry batch that is too early.
        Window w(new CgpaCalculator("245019660305"));
        w.clearBars();
        w.save("cgpa_calculator_lateral_entry_too_early");
    }
}

ZENMARK_GALLERY_SECTION(info) {
    {
        auto* page = new About;
        Window w(page);
        w.save("about");
        scrollToEnd(page);
        w.save("about_end");
    }
    {
        // One developer has only a name and the other only a null picture, so the cards are drawn
        // from partial profiles.
        FixtureServer server({{"get_developers_profile",
                               Json::parse(R"({"developers":{"Eberly":{"name":"Tomas Eberly"},
                                 "Marlow":{"pic":null}}})")}});
        Window w(new Developer);
        w.save("developer_cards");
    }
    {
        // An empty developer map gives the capture named developer warning.
        FixtureServer server({{"get_developers_profile", Json::parse(R"({"developers":{}})")}});
        Window w(new Developer);
        w.save("developer_warning");
    }
    {
        Window w(new PrivacyPolicy);
        w.save("privacy_policy");
    }
    {
        auto* page = new TermsAndConditions;
        Window w(page);
        w.save("terms_and_conditions");
        scrollToEnd(page);
        w.save("terms_and_conditions_end");
    }
}

ZENMARK_GALLERY_SECTION(search) {
    // This server answers every search in the section except the last block's.
    FixtureServer server({{"get_student_data", searchedRecord("Passed")}});
    {
        Window w(new SearchStudentScreen(true, "245019660101", "gallery"));
        w.save("search_prompt");
    }
    {
        auto* page = new SearchStudentScreen(true, "245019660101", "gallery");
        Window w(page);
        w.clearBars();
        // A five-digit number, captured as a rejected short entry.
        type(page->searchField(), "12345");
        w.save("search_rejected_short");
    }
    {
        auto* page = new SearchStudentScreen(true, "245019660101", "gallery");
        Window w(page);
        w.clearBars();
        type(page->searchField(), "245019660102");
        QTest::qWait(200);
        w.save("search_result_passed");
        // Opens the first semester card and captures it, then pops back to the search page before
        // the ranks page is pushed.
        page->semesterCards().first()->click();
        w.save("search_semester");
        w.app.navigator()->pop();
        QTest::qWait(200);
        // Both `result()` and `rankMapFrom` are dereferenced, so the search must have produced a
        // record by this point.
        w.app.navigator()->push(new Ranks(*rankMapFrom(*page->result())));
        w.save("search_ranks");
    }
    {
        // A second server, created while the section's first server is still alive, answers with
        // the "Failed" record for this capture.
        FixtureServer failed({{"get_student_data", searchedRecord("Failed")}});
        auto* page = new SearchStudentScreen(false, "245019660101", "gallery");
        Window w(page);
        w.clearBars();
        type(page->searchField(), "245019660103");
        QTest::qWait(200);
        w.save("search_result_failed");
    }
}
