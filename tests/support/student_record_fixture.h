// The student record the dashboard's tests and the gallery both show: a student with two
// semesters, one subject with full statistics and one failed subject. Only the record's JSON,
// so that any target may include it.
#pragma once

#include "core/json.h"

namespace zenmark::testing {

// Each call parses the text again and returns a new value, so a test can change what it gets
// without affecting other tests. Numeric fields appear both as JSON numbers and as strings (cgpa
// "8.456", credits "3", credits 1.5, total_credits 120), so code that reads this record meets both
// forms.
inline Json studentRecordFixture() {
    // The first subject's counts add up: 100 + 15 + 2 + 1 + 2 = 120 appeared, 100 of 120 is the
    // 83.33 pass percentage, the five percentages sum to 100, and so does the grade distribution
    // (10 + 20 + 20 + 15 + 10 + 8.33 + 12.5 + 1.67 + 2.5). The second semester has "X" as its
    // SGPA, no rank or total fields, and a subject graded F. Physics Lab has empty stats, and
    // Programming in C has an empty grade distribution.
    return Json::parse(R"({
        "Htno": 245019660101, "Name": "Asha Rao", "gender": "FEMALE",
        "college_name": "Valmora Institute of Technology", "department_name": "CSE",
        "active_year": 3, "active_sem": 5, "cgpa": "8.456", "performance": "Passed",
        "total_backlogs": "0", "total_credits": 120, "credits_earned": "120",
        "cgparank_y": "12", "cgparank_yc": "4", "cgparank_yd": "7", "cgparank_ycd": "2",
        "total_students_y": 2400, "total_students_yc": 480, "total_students_yd": 600,
        "total_students_ycd": 120,
        "semester_data": [
            {"semester": 1, "sgpa": "8.45", "backlogs": "0", "sgparank_y": "40",
             "sgparank_yc": "9", "sgparank_yd": "15", "sgparank_ycd": "3",
             "total_students_sem_y": 2000, "total_students_sem_yc": 300,
             "total_students_sem_yd": 500, "total_students_sem_ycd": 100,
             "subjects": [
                {"name": "Engineering Mathematics I", "subcode": "MA1", "grade": "S",
                 "credits": 4, "stats": {"total_appeared": 120, "pass_count": 100,
                  "fail_count": 15, "det_count": 2, "mal_count": 1, "not_attempted_count": 2,
                  "pass_percentage": 83.33, "fail_percentage": 12.5, "det_percentage": 1.67,
                  "mal_percentage": 0.83, "not_attempted_percentage": 1.67,
                  "gpa_distribution": {"S_percentage": 10.0, "A_percentage": 20.0,
                   "B_percentage": 20.0, "C_percentage": 15.0, "D_percentage": 10.0,
                   "E_percentage": 8.33, "F_percentage": 12.5, "Ab_percentage": 1.67,
                   "Unknown_percentage": 2.5}}},
                {"name": "Physics Lab", "subcode": "PH1L", "grade": "A", "credits": 1.5,
                 "stats": {}}]},
            {"semester": 2, "sgpa": "X", "backlogs": "1", "subjects": [
                {"name": "Programming in C", "subcode": "CS1", "grade": "F", "credits": "3",
                 "stats": {"total_appeared": 90, "pass_count": 60, "fail_count": 30,
                  "det_count": 0, "mal_count": 0, "not_attempted_count": 0,
                  "pass_percentage": 66.67, "fail_percentage": 33.33, "det_percentage": 0.0,
                  "mal_percentage": 0.0, "not_attempted_percentage": 0.0,
                  "gpa_distribution": {}}}]}
        ]})");
}

}  // namespace zenmark::testing
