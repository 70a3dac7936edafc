// The student record (get_student_data) and the account check (check_x_real, update_source):
// keys, kinds and order, and GPAs, backlogs and credits recomputed from the subjects.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/devstack_client.h"

using namespace devstack_test;
using json = nlohmann::ordered_json;

namespace {

// S gives 10, falling to 5 for E; any other grade text gives 0, which checkRecord counts as a
// backlog.
int gradePoints(const std::string& grade) {
    static const std::map<std::string, int> points = {{"S", 10}, {"A", 9}, {"B", 8},
                                                      {"C", 7},  {"D", 6}, {"E", 5}};
    const auto found = points.find(grade);
    return found == points.end() ? 0 : found->second;
}

// Rounds to two decimals: 9.5714 becomes 957.14, rounds to 957, and gives 9.57.
double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Each test has a new random uid and a token for it, so check_x_real starts as false.
class StudentRpc : public ::testing::Test {
  protected:
    std::string uid = randomUserId();
    std::string token = userToken(uid, "student-rpc@valmora.test");

    json record(long long htno) { return rpcOk("get_student_data", {{"htno_input", htno}}, token); }

    // Checks the record's format and recomputes its figures from its subjects.
    void checkRecord(const json& r) {
        ASSERT_TRUE(r.is_object()) << r.dump();
        EXPECT_EQ(keysOf(r), (std::vector<std::string>{"Htno",
                                                       "Name",
                                                       "gender",
                                                       "college_name",
                                                       "department_name",
                                                       "active_year",
                                                       "active_sem",
                                                       "cgpa",
                                                       "performance",
                                                       "total_backlogs",
                                                       "total_credits",
                                                       "credits_earned",
                                                       "cgparank_y",
                                                       "cgparank_yc",
                                                       "cgparank_yd",
                                                       "cgparank_ycd",
                                                       "total_students_y",
                                                       "total_students_yc",
                                                       "total_students_yd",
                                                       "total_students_ycd",
                                                       "semester_data"}));
        EXPECT_TRUE(r["Htno"].is_number_integer());
        EXPECT_TRUE(r["Name"].is_string());
        EXPECT_TRUE(r["gender"] == "MALE" || r["gender"] == "FEMALE");
        EXPECT_TRUE(r["active_year"].is_number_integer());
        EXPECT_TRUE(r["active_sem"].is_number_integer());
        // Integer division maps semesters to years: active_sem 5 gives (5 + 1) / 2 = 3, and 8
        // gives 4.
        EXPECT_EQ(r["active_year"].get<int>(), (r["active_sem"].get<int>() + 1) / 2);
        // total_backlogs and credits_earned are texts, while total_credits is a number.
        EXPECT_TRUE(r["total_backlogs"].is_string());
        EXPECT_TRUE(r["total_credits"].is_number());
        EXPECT_TRUE(r["credits_earned"].is_string());
        for (const char* scope : {"y", "yc", "yd", "ycd"}) {
            EXPECT_TRUE(r[std::string("total_students_") + scope].is_number_integer()) << scope;
        }

        double points = 0, credits = 0, earned = 0;
        int backlogs = 0;
        int previous = 0;
        for (const auto& semester : r["semester_data"]) {
            EXPECT_EQ(
                keysOf(semester),
                (std::vector<std::string>{
                    "semester", "sgpa", "backlogs", "sgparank_y", "sgparank_yc", "sgparank_yd",
                    "sgparank_ycd", "total_students_sem_y", "total_students_sem_yc",
                    "total_students_sem_yd", "total_students_sem_ycd", "subjects"}));
            ASSERT_TRUE(semester["semester"].is_number_integer());
            // Semester numbers must rise strictly; previous starts at 0, so the first must be at
            // least 1.
            EXPECT_GT(semester["semester"].get<int>(), previous);
            previous = semester["semester"].get<int>();
            double semPoints = 0, semCredits = 0;
            int semBacklogs = 0;
            for (const auto& subject : semester["subjects"]) {
                EXPECT_EQ(keysOf(subject), (std::vector<std::string>{"name", "subcode", "grade",
                                                                     "credits", "stats"}));
                const double c = subject["credits"].get<double>();
                const int g = gradePoints(subject["grade"].get<std::string>());
                semCredits += c;
                // A backlog subject adds its credits to semCredits but no points, and it is left
                // out of earned.
                semPoints += c * g;
                if (g == 0)
                    ++semBacklogs;
                else
                    earned += c;
                const json& stats = subject["stats"];
                // Every student who appeared falls into exactly one of the five outcome counts.
                EXPECT_EQ(stats["total_appeared"].get<int>(),
                          stats["pass_count"].get<int>() + stats["fail_count"].get<int>() +
                              stats["det_count"].get<int>() + stats["mal_count"].get<int>() +
                              stats["not_attempted_count"].get<int>());
                EXPECT_TRUE(stats["pass_percentage"].is_number_float());
                EXPECT_EQ(keysOf(stats["gpa_distribution"]),
                          (std::vector<std::string>{"S_percentage", "A_percentage", "B_percentage",
                                                    "C_percentage", "D_percentage", "E_percentage",
                                                    "F_percentage", "Ab_percentage",
                                                    "Unknown_percentage"}));
            }
            EXPECT_EQ(semester["backlogs"], std::to_string(semBacklogs));
            if (semBacklogs == 0) {
                // The SGPA is recomputed: credits 3 at A (27 points) and 4 at S (40 points) give
                // 67 / 7 = 9.571, which rounds to 9.57.
                EXPECT_DOUBLE_EQ(std::stod(semester["sgpa"].get<std::string>()),
                                 round2(semPoints / semCredits));
                EXPECT_TRUE(semester["sgparank_y"].is_string());
            } else {
                // A semester with any backlog has the SGPA "X" and a null rank.
                EXPECT_EQ(semester["sgpa"], "X");
                EXPECT_TRUE(semester["sgparank_y"].is_null());
            }
            points += semPoints;
            credits += semCredits;
            backlogs += semBacklogs;
        }
        EXPECT_EQ(r["total_backlogs"], std::to_string(backlogs));
        // total_credits includes the credits of failed subjects, while credits_earned leaves them
        // out.
        EXPECT_DOUBLE_EQ(r["total_credits"].get<double>(), credits);
        EXPECT_DOUBLE_EQ(std::stod(r["credits_earned"].get<std::string>()), earned);
        if (backlogs == 0) {
            EXPECT_EQ(r["performance"], "Passed");
            // The CGPA is the credit-weighted mean over all subjects of all semesters, rounded
            // like the SGPA.
            EXPECT_DOUBLE_EQ(std::stod(r["cgpa"].get<std::string>()), round2(points / credits));
            for (const char* scope : {"y", "yc", "yd", "ycd"}) {
                // Ranks are sent as text; each must be from 1 to the student count of its scope.
                const int rank = std::stoi(r[std::string("cgparank_") + scope].get<std::string>());
                EXPECT_GE(rank, 1);
                EXPECT_LE(rank, r[std::string("total_students_") + scope].get<int>());
            }
        } else {
            EXPECT_EQ(r["performance"], "Failed");
            // A student with any backlog has a null CGPA and a null year rank.
            EXPECT_TRUE(r["cgpa"].is_null());
            EXPECT_TRUE(r["cgparank_y"].is_null());
        }
    }
};

}  // namespace

TEST_F(StudentRpc, DemonstrationStudentIsAPassedStudentOf2019) {
    const json r = record(245019660101LL);
    checkRecord(r);
    EXPECT_EQ(r["Htno"].get<long long>(), 245019660101LL);
    EXPECT_EQ(r["department_name"], "CSE");
    EXPECT_EQ(r["performance"], "Passed");
    EXPECT_EQ(r["semester_data"].size(), 8u);
    EXPECT_EQ(r["active_sem"], 8);
}

TEST_F(StudentRpc, RecordsOfEveryKindAddUp) {
    struct Case {
        const char* what;
        const char* sql;
    };
    // Each query picks the lowest htno of one kind of student.
    const std::vector<Case> cases = {
        {"failed", "SELECT min(htno) FROM public.student_standings WHERE scope = 0 AND NOT passed"},
        {"lateral entry", "SELECT min(htno) FROM public.students WHERE is_lateral"},
        {"detained", "SELECT min(htno) FROM public.results WHERE grade = 'DET'"},
        {"youngest batch", "SELECT min(htno) FROM public.students WHERE enrollment_year = 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string htno = psql(c.sql);
        // An empty answer means that the seed has no student of this kind.
        ASSERT_FALSE(htno.empty());
        const json r = record(std::stoll(htno));
        checkRecord(r);
        if (std::string(c.what) == "lateral entry") {
            ASSERT_FALSE(r["semester_data"].empty());
            // A lateral-entry record starts at semester 3.
            EXPECT_EQ(r["semester_data"][0]["semester"], 3);
        }
        // The 2024 batch is in semester 5.
        if (std::string(c.what) == "youngest batch") EXPECT_EQ(r["active_sem"], 5);
    }
}

TEST_F(StudentRpc, UnknownNumberAnswersNull) {
    const json r = record(245019660999LL);
    EXPECT_TRUE(r.is_null()) << r.dump();
}

TEST_F(StudentRpc, AccountCheckTurnsTrueOnceTheSourceIsRecorded) {
    const auto check = [&] { return postRpc("check_x_real", {{"uid", uid}}, token); };
    // check() is called again only to print the body when the status is wrong.
    ASSERT_EQ(check().status, 200) << check().body;
    // Before update_source the check answers false for the new account.
    EXPECT_EQ(check().json(), false);
    const auto source = postRpc("update_source", {{"uid", uid}}, token);
    EXPECT_EQ(source.status, 200) << source.body;
    EXPECT_EQ(check().json(), true);
}

TEST_F(StudentRpc, AccountFunctionsRefuseAnotherUsersId) {
    const std::string other = randomUserId();
    for (const char* name : {"check_x_real", "update_source"}) {
        // Another user's uid is refused with 403 and this message.
        const auto answer = postRpc(name, {{"uid", other}}, token);
        EXPECT_EQ(answer.status, 403) << name << ": " << answer.body;
        EXPECT_NE(answer.body.find("uid does not match the signed-in user"), std::string::npos)
            << answer.body;
        // Without a token the same call gets 401.
        const auto signedOut = postRpc(name, {{"uid", other}});
        EXPECT_EQ(signedOut.status, 401) << name << ": " << signedOut.body;
    }
    // The refused calls must not have created a profile for the other uid.
    EXPECT_EQ(psql("SELECT count(*) FROM public.account_profiles WHERE uid = '" + other + "'"),
              "0");
}
