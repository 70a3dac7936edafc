// College, department and student rankings: formats, and that the variants narrow as they
// should, ranks agree with GPAs and backlogs, and counts and percentages add up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/devstack_client.h"

using namespace devstack_test;
using json = nlohmann::ordered_json;

namespace {

const char* kCollege = "Valmora College of Engineering";
const char* kDepartment = "CSE";
// Subject of the user token that every RPC in these tests is made with.
const char* kUser = "9d0e5c41-2b7f-4f3a-8c6d-1e2a3b4c5d6e";

json call(const std::string& name, const json& params) {
    // Minted once on the first call and reused for all later RPCs.
    static const std::string token = userToken(kUser);
    return rpcOk(name, params, token);
}

// Standard competition ranks of a list already in ranking order, by the given values.
template <typename Value>
void expectCompetitionRanks(const json& rows, const char* valueKey, const char* rankKey,
                            Value (*read)(const json&)) {
    // Checks the ranks only; the rows must already be in ranking order, which callers check
    // separately.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int rank = rows[i][rankKey].get<int>();
        if (i == 0) {
            EXPECT_EQ(rank, 1);
        } else if (read(rows[i][valueKey]) == read(rows[i - 1][valueKey])) {
            EXPECT_EQ(rank, rows[i - 1][rankKey].get<int>()) << rows[i].dump();
        } else {
            // A tie takes the previous row's rank, and a new value takes its 1-based position, so
            // ranks skip after ties: values 9.5, 9.5, 9.1 must rank 1, 1, 3.
            EXPECT_EQ(rank, static_cast<int>(i) + 1) << rows[i].dump();
        }
    }
}

double readGpa(const json& value) {
    // GPAs arrive as JSON strings; a non-string value or text that is not a number throws instead
    // of comparing.
    return std::stod(value.get<std::string>());
}
int readInt(const json& value) {
    return value.get<int>();
}

// suffix completes the RPC name, and the two flags say whether the college and department filters
// are sent.
struct Variant {
    const char* suffix;
    bool college;
    bool department;
};
// Index 1 filters by college, 2 by department and 3 by both, which the subset test below relies
// on.
const std::vector<Variant> kVariants = {
    {"y", false, false}, {"yc", true, false}, {"yd", false, true}, {"ycd", true, true}};

json studentRanking(const Variant& v, const char* performance, const char* status) {
    json params = {{"performance_status", performance}, {"year_input", "2019"}};
    if (v.college) params["college_name_param"] = kCollege;
    if (v.department) params["department_name_param"] = kDepartment;
    params["gpa_status"] = status;
    // For the both-filter variant this calls studentranking_pycd with all four parameters.
    return call(std::string("studentranking_p") + v.suffix, params);
}

}  // namespace

TEST(RankingRpc, CollegeAndDepartmentRowsAreOrderedAndAddUp) {
    struct Case {
        const char* name;
        json params;
        const char* nameKey;
    };
    const std::vector<Case> cases = {
        {"collegeranking_y", {{"year_input", "2019"}, {"gpa_status", "CGPA"}}, "college"},
        {"collegeranking_yd",
         {{"year_input", "2019"}, {"dept_name", kDepartment}, {"gpa_status", "Sem4"}},
         "college"},
        {"departmentranking_y", {{"year_input", "2020"}, {"gpa_status", "Sem1"}}, "department"},
        {"departmentranking_yc",
         {{"year_input", "2019"}, {"college_name_param", kCollege}, {"gpa_status", "CGPA"}},
         "department"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json rows = call(c.name, c.params);
        ASSERT_TRUE(rows.is_array());
        // Non-empty, so the per-row checks below are not passed vacuously.
        ASSERT_FALSE(rows.empty());
        for (size_t i = 0; i < rows.size(); ++i) {
            const json& row = rows[i];
            // The keys are compared as an ordered list, so each row must have exactly these four
            // in this order.
            EXPECT_EQ(keysOf(row), (std::vector<std::string>{c.nameKey, "total_students",
                                                             "pass_count", "pass_percentage"}));
            EXPECT_TRUE(row["pass_percentage"].is_number_float());
            // Each row's percentage must equal percentOf of its own counts, exactly up to double
            // rounding.
            EXPECT_DOUBLE_EQ(
                row["pass_percentage"].get<double>(),
                percentOf(row["pass_count"].get<int>(), row["total_students"].get<int>()));
            // Rows must come in non-increasing pass percentage.
            if (i > 0) {
                EXPECT_LE(row["pass_percentage"].get<double>(),
                          rows[i - 1]["pass_percentage"].get<double>());
            }
        }
    }
}

TEST(RankingRpc, NarrowedRankingsSumToTheWholeBatch) {
    const json colleges =
        call("collegeranking_y", {{"year_input", "2019"}, {"gpa_status", "CGPA"}});
    const json departments =
        call("departmentranking_y", {{"year_input", "2019"}, {"gpa_status", "CGPA"}});
    const json body = call("studentbody_y", {{"year_input", "2019"}});
    int total = 0, passed = 0;
    for (const auto& row : colleges) {
        total += row["total_students"].get<int>();
        passed += row["pass_count"].get<int>();
    }
    // The college rows together must count exactly the batch's students.
    EXPECT_EQ(total, body["total_students"].get<int>());

    int narrowedTotal = 0, narrowedPassed = 0;
    // Narrowing by each department in turn and summing the college rows must give the same totals,
    // so no student is lost or counted twice across departments.
    for (const auto& department : departments) {
        const json rows = call("collegeranking_yd", {{"year_input", "2019"},
                                                     {"dept_name", department["department"]},
                                                     {"gpa_status", "CGPA"}});
        for (const auto& row : rows) {
            narrowedTotal += row["total_students"].get<int>();
            narrowedPassed += row["pass_count"].get<int>();
        }
    }
    EXPECT_EQ(narrowedTotal, total);
    EXPECT_EQ(narrowedPassed, passed);

    // Semesters a batch has not reached and names that do not exist rank nothing.
    EXPECT_EQ(call("collegeranking_y", {{"year_input", "2024"}, {"gpa_status", "Sem8"}}),
              json::array());
    // An unknown college yields an empty array rather than an error.
    EXPECT_EQ(call("departmentranking_yc", {{"year_input", "2019"},
                                            {"college_name_param", "No Such College"},
                                            {"gpa_status", "CGPA"}}),
              json::array());
}

TEST(RankingRpc, StudentRankingsAgreeWithGpasBacklogsAndCounts) {
    // Four variants times two statuses give eight scenarios, each named by SCOPED_TRACE.
    for (const auto& v : kVariants) {
        for (const char* status : {"CGPA", "Sem3"}) {
            SCOPED_TRACE(std::string(v.suffix) + " " + status);
            const json passed = studentRanking(v, "Pass", status);
            const json failed = studentRanking(v, "Fail", status);
            ASSERT_TRUE(passed.is_object());
            EXPECT_EQ(keysOf(passed),
                      (std::vector<std::string>{"students", "stats", "gpa_distribution",
                                                "backlogs_distribution"}));
            const json& stats = passed["stats"];
            EXPECT_EQ(keysOf(stats),
                      (std::vector<std::string>{
                          "total_students", "pass_count", "fail_count", "det_count", "mal_count",
                          "not_attempted_count", "pass_percentage", "fail_percentage",
                          "det_percentage", "mal_percentage", "not_attempted_percentage"}));
            const int total = stats["total_students"].get<int>();
            ASSERT_GT(total, 0);
            // The Pass list holds exactly the passed students.
            EXPECT_EQ(stats["pass_count"].get<int>(), static_cast<int>(passed["students"].size()));
            // The Fail list holds everyone else, so it covers the fail, det, mal and not_attempted
            // counts together.
            EXPECT_EQ(total - stats["pass_count"].get<int>(),
                      static_cast<int>(failed["students"].size()));
            // The five outcome counts must split the total with nothing left over.
            EXPECT_EQ(total, stats["pass_count"].get<int>() + stats["fail_count"].get<int>() +
                                 stats["det_count"].get<int>() + stats["mal_count"].get<int>() +
                                 stats["not_attempted_count"].get<int>());
            for (const char* key : {"pass", "fail", "det", "mal", "not_attempted"}) {
                EXPECT_DOUBLE_EQ(stats[std::string(key) + "_percentage"].get<double>(),
                                 percentOf(stats[std::string(key) + "_count"].get<int>(), total))
                    << key;
            }

            for (const auto& row : passed["students"]) {
                EXPECT_EQ(keysOf(row),
                          (std::vector<std::string>{"Htno", "Name", "college_name",
                                                    "department_name", "gpa", "gparank"}));
                // The filters must hold for every row returned.
                if (v.college) EXPECT_EQ(row["college_name"], kCollege);
                if (v.department) EXPECT_EQ(row["department_name"], kDepartment);
            }
            // Passed students come in non-increasing GPA, which expectCompetitionRanks assumes.
            for (size_t i = 1; i < passed["students"].size(); ++i) {
                EXPECT_GE(readGpa(passed["students"][i - 1]["gpa"]),
                          readGpa(passed["students"][i]["gpa"]));
            }
            expectCompetitionRanks(passed["students"], "gpa", "gparank", readGpa);

            for (const auto& row : failed["students"]) {
                EXPECT_EQ(keysOf(row), (std::vector<std::string>{"Htno", "Name", "college_name",
                                                                 "department_name", "backlogs",
                                                                 "sem_status", "backlogsrank"}));
                // Every student in the Fail list has at least one backlog.
                EXPECT_GT(row["backlogs"].get<int>(), 0);
            }
            // Failed students come fewest backlogs first, the order the backlog ranks assume.
            for (size_t i = 1; i < failed["students"].size(); ++i) {
                EXPECT_LE(failed["students"][i - 1]["backlogs"].get<int>(),
                          failed["students"][i]["backlogs"].get<int>());
            }
            expectCompetitionRanks(failed["students"], "backlogs", "backlogsrank", readInt);

            // Distributions: the long backlog form for the whole course, the short for a semester.
            const json& backlogs = passed["backlogs_distribution"];
            EXPECT_EQ(backlogs.size(), std::string(status) == "CGPA" ? 22u : 12u);
            // They split the failed students, so that a share of fail_count gives the count.
            const int failCount = stats["fail_count"].get<int>();
            int failedWithBacklogs = 0;
            for (const auto& [key, value] : backlogs.items()) {
                // Only keys ending in _count are summed; a key stem_count is paired with
                // stem_percentage, whose share is taken of fail_count, not of the Fail list size.
                if (key.size() > 6 && key.substr(key.size() - 6) == "_count") {
                    failedWithBacklogs += value.get<int>();
                    const std::string share = key.substr(0, key.size() - 6) + "_percentage";
                    EXPECT_DOUBLE_EQ(backlogs[share].get<double>(),
                                     percentOf(value.get<int>(), failCount))
                        << key;
                }
            }
            // The buckets must add up to fail_count exactly, which is smaller than the Fail list
            // whenever det, mal or not_attempted counts are non-zero.
            EXPECT_EQ(failedWithBacklogs, failCount);
            double gpaShare = 0;
            for (const auto& [key, value] : passed["gpa_distribution"].items()) {
                EXPECT_TRUE(value.is_number_float()) << key;
                gpaShare += value.get<double>();
            }
            // Each share may be rounded, hence the 0.05 tolerance; with no passed students the sum
            // is not checked.
            if (!passed["students"].empty()) EXPECT_NEAR(gpaShare, 100.0, 0.05);
        }
    }
}

TEST(RankingRpc, VariantsNarrowToSubsetsWithTheirOwnRanks) {
    std::set<std::string> inCollege, inDepartment, inBoth;
    const json college = studentRanking(kVariants[1], "Pass", "CGPA");
    const json department = studentRanking(kVariants[2], "Pass", "CGPA");
    for (const auto& row : college["students"]) inCollege.insert(row["Htno"].get<std::string>());
    for (const auto& row : department["students"]) {
        inDepartment.insert(row["Htno"].get<std::string>());
    }
    const json both = studentRanking(kVariants[3], "Pass", "CGPA");
    for (const auto& row : both["students"]) {
        const auto htno = row["Htno"].get<std::string>();
        inBoth.insert(htno);
        // Every student ranked under both filters must appear in each single-filter ranking.
        EXPECT_TRUE(inCollege.count(htno) && inDepartment.count(htno)) << htno;
    }
    // The chosen student must be in the narrowest ranking, or the rank comparison below would have
    // nothing to match.
    ASSERT_TRUE(inBoth.count("245019660101"));

    // The student record's ranks are the rankings' ranks in the same scopes.
    const json record = call("get_student_data", {{"htno_input", 245019660101LL}});
    for (size_t i = 0; i < kVariants.size(); ++i) {
        const json ranking = studentRanking(kVariants[i], "Pass", "CGPA");
        // Stays empty when the student is absent from a ranking, and the record's rank is compared
        // as this string.
        std::string rank;
        for (const auto& row : ranking["students"]) {
            if (row["Htno"] == "245019660101") rank = std::to_string(row["gparank"].get<int>());
        }
        EXPECT_EQ(record[std::string("cgparank_") + kVariants[i].suffix], rank)
            << kVariants[i].suffix;
        // total_students_ with each suffix must equal the number of passed students in that scope.
        EXPECT_EQ(record[std::string("total_students_") + kVariants[i].suffix].get<int>(),
                  static_cast<int>(ranking["students"].size()))
            << kVariants[i].suffix;
    }
}

TEST(RankingRpc, BadParametersAreRefusedAndTextsAreOnlyData) {
    // Text shaped to close a quoted SQL literal and run a second statement; it must only ever be
    // read as a value.
    const std::string injection = "x'); DROP TABLE students; --";
    struct Case {
        const char* name;
        json params;
        int status;
    };
    // Invalid performance_status, year_input and gpa_status values are refused with 400, while
    // free-text names are accepted and must simply match nothing.
    const std::vector<Case> cases = {
        {"studentranking_py",
         {{"performance_status", "Maybe"}, {"year_input", "2019"}, {"gpa_status", "CGPA"}},
         400},
        {"studentranking_py",
         {{"performance_status", "Pass"}, {"year_input", "2019"}, {"gpa_status", "Sem9"}},
         400},
        {"collegeranking_y", {{"year_input", injection}, {"gpa_status", "CGPA"}}, 400},
        {"collegeranking_y", {{"year_input", "2019"}, {"gpa_status", injection}}, 400},
        {"collegeranking_yd",
         {{"year_input", "2019"}, {"dept_name", injection}, {"gpa_status", "CGPA"}},
         200},
        {"studentranking_pyc",
         {{"performance_status", "Pass"},
          {"year_input", "2019"},
          {"college_name_param", injection},
          {"gpa_status", "CGPA"}},
         200},
        {"studentranking_pycd",
         {{"performance_status", "Fail"},
          {"year_input", "2019"},
          {"college_name_param", "O'Brien"},
          {"department_name_param", injection},
          {"gpa_status", "Sem1"}},
         200},
    };
    // The student count before and after shows that no case changed the table.
    const std::string before = psql("SELECT count(*) FROM public.students");
    static const std::string token = userToken(kUser);
    for (const auto& c : cases) {
        const auto answer = postRpc(c.name, c.params, token);
        EXPECT_EQ(answer.status, c.status)
            << c.name << " " << c.params.dump() << ": " << answer.body;
        if (c.status == 200) {
            const json result = answer.json();
            // College rankings answer with an array, student rankings with an object holding
            // students.
            const json& rows = result.is_array() ? result : result["students"];
            // An odd name, including one with an apostrophe, must select no rows.
            EXPECT_TRUE(rows.empty()) << answer.body;
        }
    }
    EXPECT_EQ(psql("SELECT count(*) FROM public.students"), before);
}
