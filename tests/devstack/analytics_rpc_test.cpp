// Semester analytics, subject analytics and the student body: formats, narrowing by the
// variants, and counts and percentages that add up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/devstack_client.h"

using namespace devstack_test;
using json = nlohmann::ordered_json;

namespace {

const char* kCollege = "Valmora College of Engineering";
const char* kDepartment = "CSE";
const char* kUser = "0f6b2d9e-3c41-4e8a-9b7d-2c5e8f1a4b3d";

// The token is a function-local static, so userToken runs once, on the first call, and every later
// call in the process reuses it.
json call(const std::string& name, const json& params) {
    static const std::string token = userToken(kUser);
    return rpcOk(name, params, token);
}

// The parameters of a variant of a family whose college and department parameters are named
// `collegeKey` and `departmentKey`.
json params(bool college, bool department, const char* collegeKey, const char* departmentKey,
            const char* year = "2019") {
    // year_input is always sent, as a string. The college and department keys are added only when
    // their flag is set, so (false, false) sends the year alone.
    json p = {{"year_input", year}};
    if (college) p[collegeKey] = kCollege;
    if (department) p[departmentKey] = kDepartment;
    return p;
}

// Both tests loop with college outer and department inner, so the names come in the order _y, _yd,
// _yc, _ycd. That order is the index order of `totals` in SemesterRowsAddUpAndNarrow.
const char* suffix(bool college, bool department) {
    return college ? (department ? "_ycd" : "_yc") : (department ? "_yd" : "_y");
}

}  // namespace

TEST(AnalyticsRpc, SemesterRowsAddUpAndNarrow) {
    // Collects semester 3's total_students for each variant, at indices 0 to 3 in the loop order
    // _y, _yd, _yc, _ycd.
    std::vector<int> totals;
    for (bool college : {false, true}) {
        for (bool department : {false, true}) {
            const std::string name = std::string("semesterranking") + suffix(college, department);
            SCOPED_TRACE(name);
            const json rows = call(
                name, params(college, department, "college_name_input", "department_name", "2023"));
            ASSERT_TRUE(rows.is_array());
            // ASSERT returns from the whole test, not just this loop pass. A short answer in any
            // variant therefore skips the remaining variants and the subset checks below.
            ASSERT_EQ(rows.size(), 6u);  // the 2023 batch has completed six semesters
            for (size_t i = 0; i < rows.size(); ++i) {
                const json& row = rows[i];
                // Rows must come in semester order: index 0 is labelled "Sem 1", index 5 "Sem 6".
                EXPECT_EQ(row["label"], "Sem " + std::to_string(i + 1));
                EXPECT_TRUE(row["total_students"].is_number_integer());
                const int total = row["total_students"].get<int>();
                // Only two outcomes are counted here; every student counted in the total must be
                // either a pass or a fail.
                EXPECT_EQ(row["pass_count"].get<int>() + row["fail_count"].get<int>(), total);
                // is_number_float rejects an integer-typed value, so a whole percentage must
                // arrive as 50.0, not 50.
                EXPECT_TRUE(row["fail_percentage"].is_number_float());
                // EXPECT_DOUBLE_EQ allows only a few ULPs, so the server must compute the share
                // the same way percentOf does, with no separate rounding.
                EXPECT_DOUBLE_EQ(row["fail_percentage"].get<double>(),
                                 percentOf(row["fail_count"].get<int>(), total));
                EXPECT_DOUBLE_EQ(row["pass_percentage"].get<double>(),
                                 percentOf(row["pass_count"].get<int>(), total));
            }
            // Index 2 is "Sem 3"; it exists because the size was asserted to be 6 above.
            totals.push_back(rows[2]["total_students"].get<int>());
        }
    }
    // _y ⊇ _yd ⊇ _ycd and _y ⊇ _yc ⊇ _ycd
    EXPECT_GE(totals[0], totals[1]);
    EXPECT_GE(totals[0], totals[2]);
    EXPECT_GE(totals[1], totals[3]);
    EXPECT_GE(totals[2], totals[3]);
    // Without a nonzero narrowest total, the four comparisons would also pass if every variant
    // answered 0.
    EXPECT_GT(totals[3], 0);
}

TEST(AnalyticsRpc, StudentBodyCountsAndSharesAgree) {
    for (bool college : {false, true}) {
        for (bool department : {false, true}) {
            const std::string name = std::string("studentbody") + suffix(college, department);
            SCOPED_TRACE(name);
            const json body =
                call(name, params(college, department, "college_name_input", "department_name"));
            // The expected value is an ordered vector, so key order matters as well as the key
            // set.
            EXPECT_EQ(keysOf(body),
                      (std::vector<std::string>{"total_students", "male_count", "female_count",
                                                "male_percentage", "female_percentage"}));
            const int total = body["total_students"].get<int>();
            EXPECT_GT(total, 0);
            // The two counts must cover the whole body, e.g. 120 male plus 80 female for a total
            // of 200.
            EXPECT_EQ(body["male_count"].get<int>() + body["female_count"].get<int>(), total);
            EXPECT_TRUE(body["male_percentage"].is_number_float());
            EXPECT_DOUBLE_EQ(body["male_percentage"].get<double>(),
                             percentOf(body["male_count"].get<int>(), total));
        }
    }
    // An unknown college must give an empty result rather than an error.
    const json none =
        call("studentbody_yc", {{"year_input", "2019"}, {"college_name_input", "Nowhere"}});
    EXPECT_EQ(none["total_students"], 0);
    // With total 0 the share has a zero divisor, yet it must still be a JSON number rather than
    // null.
    EXPECT_TRUE(none["male_percentage"].is_number());
}

TEST(AnalyticsRpc, SubjectStatisticsAddUpAndCarryTheirVariantsLists) {
    for (bool college : {false, true}) {
        for (bool department : {false, true}) {
            const std::string name = std::string("subjectanalytics") + suffix(college, department);
            SCOPED_TRACE(name);
            // This family names its filters with a _param suffix, unlike the _input and
            // department_name keys of the other two families.
            json p = params(college, department, "college_name_param", "department_name_param");
            p["sem_status"] = "Sem3";
            const json result = call(name, p);
            ASSERT_TRUE(result["stats"].is_array());
            const json& subjects = result["stats"];
            ASSERT_FALSE(subjects.empty());
            for (size_t i = 0; i < subjects.size(); ++i) {
                const json& s = subjects[i];
                ASSERT_TRUE(s["subject_name"].is_string());
                ASSERT_TRUE(s["total_appeared"].is_number_integer());
                ASSERT_TRUE(s["fail_percentage"].is_number_float());
                const int total = s["total_appeared"].get<int>();
                // Five outcomes partition the appeared students: pass, fail, det, mal and not
                // attempted.
                EXPECT_EQ(total, s["pass_count"].get<int>() + s["fail_count"].get<int>() +
                                     s["det_count"].get<int>() + s["mal_count"].get<int>() +
                                     s["not_attempted_count"].get<int>());
                EXPECT_DOUBLE_EQ(s["fail_percentage"].get<double>(),
                                 percentOf(s["fail_count"].get<int>(), total));
                // Only the first and last keys of the distribution are pinned; the ones between
                // are not checked.
                EXPECT_EQ(keysOf(s["gpa_distribution"]).front(), "S_percentage");
                EXPECT_EQ(keysOf(s["gpa_distribution"]).back(), "Unknown_percentage");
                // Subjects are ordered by fail percentage, highest first. LE lets equal neighbours
                // stand in either order.
                if (i > 0) {
                    EXPECT_LE(s["fail_percentage"].get<double>(),
                              subjects[i - 1]["fail_percentage"].get<double>());
                }
                // Only the variant narrowed by both college and department lists individual
                // students, one per appeared student. It then drops the ranking tables.
                if (college && department) {
                    ASSERT_TRUE(s["students"].is_array());
                    EXPECT_EQ(static_cast<int>(s["students"].size()), total);
                    EXPECT_FALSE(s.contains("college_ranking"));
                    for (const auto& student : s["students"]) {
                        EXPECT_EQ(keysOf(student), (std::vector<std::string>{
                                                       "Htno", "Name", "grade", "total_backlogs"}));
                    }
                } else {
                    // The other variants carry ranking tables instead. Their appeared counts must
                    // sum to the subject total, e.g. rows of 30 and 12 for a total of 42.
                    EXPECT_FALSE(s.contains("students"));
                    int appeared = 0;
                    for (const auto& row : s["college_ranking"]) {
                        EXPECT_EQ(keysOf(row),
                                  (std::vector<std::string>{"college", "pass_percentage",
                                                            "total_appeared"}));
                        appeared += row["total_appeared"].get<int>();
                    }
                    EXPECT_EQ(appeared, total);
                    appeared = 0;
                    for (const auto& row : s["department_ranking"])
                        appeared += row["total_appeared"].get<int>();
                    EXPECT_EQ(appeared, total);
                    // Narrowing by college leaves exactly one college row; narrowing by department
                    // leaves exactly one department row.
                    if (college) EXPECT_EQ(s["college_ranking"].size(), 1u);
                    if (department) EXPECT_EQ(s["department_ranking"].size(), 1u);
                }
            }
        }
    }
}

TEST(AnalyticsRpc, SemesterStatusMustNameASemester) {
    // Each status must be refused with 400: a value that is no semester, semester zero, a
    // lower-case prefix, and a valid semester followed by extra characters.
    for (const char* status : {"CGPA", "Sem0", "sem1", "Sem1'; --"}) {
        // postRpc is used here instead of call so that the HTTP status and body can be checked.
        const auto answer =
            postRpc("subjectanalytics_y", {{"year_input", "2019"}, {"sem_status", status}},
                    userToken(kUser));
        EXPECT_EQ(answer.status, 400) << status << ": " << answer.body;
    }
}
