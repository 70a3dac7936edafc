// Feature usage counting: every feature name counts for the signed-in caller only; other
// users' ids, unknown names and hostile texts are refused and change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/devstack_client.h"

using namespace devstack_test;
using json = nlohmann::ordered_json;

namespace {

// The feature names the test expects the RPCs to accept, each spelled in lower case.
const std::vector<std::string> kFeatures = {"app_launch",
                                            "login",
                                            "windows",
                                            "gender_ratio",
                                            "subject_analytics",
                                            "semester_analytics",
                                            "student_ranking",
                                            "department_ranking",
                                            "college_ranking",
                                            "search_results",
                                            "cgpa_calculator",
                                            "sgpa_calculator",
                                            "about",
                                            "developers",
                                            "share",
                                            "logout",
                                            "search_htno"};

// `coalesce` turns "no row" into "0", and the result is compared as text.
std::string countOf(const std::string& uid, const std::string& feature, bool student) {
    return psql("SELECT coalesce(sum(use_count), 0) FROM public.feature_usage WHERE uid = '" + uid +
                "' AND feature = '" + feature +
                "' AND is_student = " + (student ? "true" : "false"));
}

// Each test gets a new random account id and a token signed for it, so its counts start from
// nothing.
class UsageRpc : public ::testing::Test {
  protected:
    std::string uid = randomUserId();
    std::string token = userToken(uid);

    // The hall ticket defaults to the demo student's number; cases override it to test hostile
    // input.
    HttpAnswer student(const json& uidValue, const json& feature,
                       const json& htno = "245019660101") {
        return postRpc("increment_feature_usage",
                       {{"htno", htno}, {"uid", uidValue}, {"feature_column", feature}}, token);
    }
    // The non-student RPC takes no hall ticket and counts under `is_student = false`.
    HttpAnswer other(const json& uidValue, const json& feature) {
        return postRpc("increment_feature_usage_non_student",
                       {{"uid", uidValue}, {"feature_column", feature}}, token);
    }
};

}  // namespace

// Two student calls must give "2" and one non-student call "1", which shows the two kinds are
// counted apart.
TEST_F(UsageRpc, EveryFeatureNameCountsForTheCaller) {
    for (const auto& feature : kFeatures) {
        const auto first = student(uid, feature);
        ASSERT_EQ(first.status, 200) << feature << ": " << first.body;
        ASSERT_EQ(student(uid, feature).status, 200) << feature;
        EXPECT_EQ(countOf(uid, feature, true), "2") << feature;
        ASSERT_EQ(other(uid, feature).status, 200) << feature;
        EXPECT_EQ(countOf(uid, feature, false), "1") << feature;
    }
}

TEST_F(UsageRpc, RefusesOtherUsersUnknownNamesAndHostileTexts) {
    const std::string stranger = randomUserId();
    const std::string injection = "x'); DROP TABLE students; --";
    struct Case {
        const char* what;
        json uid;
        json feature;
        json htno;
        int status;
    };
    // `nullptr` sends a JSON null id; hostile ids are refused as a user mismatch (403), while bad
    // names and hall tickets are refused as bad input (400).
    const std::vector<Case> cases = {
        {"another user's id", stranger, "login", "245019660101", 403},
        {"no id", nullptr, "login", "245019660101", 403},
        {"unknown feature", uid, "launch_missiles", "245019660101", 400},
        {"feature in other case", uid, "Login", "245019660101", 400},
        {"injected feature", uid, injection, "245019660101", 400},
        {"injected hall ticket", uid, "login", injection, 400},
        {"injected id", injection, "login", "245019660101", 403},
    };
    // A snapshot of the student count, compared at the end to show the injected text changed
    // nothing.
    const std::string students = psql("SELECT count(*) FROM public.students");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = student(c.uid, c.feature, c.htno);
        EXPECT_EQ(answer.status, c.status) << answer.body;
        // The non-student RPC has no hall ticket, so the injected hall ticket case is run only on
        // the student RPC.
        if (c.htno == "245019660101") {
            const auto nonStudent = other(c.uid, c.feature);
            EXPECT_EQ(nonStudent.status, c.status) << nonStudent.body;
        }
    }
    EXPECT_NE(student(stranger, "login").body.find("uid does not match the signed-in user"),
              std::string::npos);
    EXPECT_NE(student(uid, "launch_missiles").body.find("unknown feature name"), std::string::npos);
    // Nothing must be stored for either id after all the refused calls.
    EXPECT_EQ(psql("SELECT count(*) FROM public.feature_usage WHERE uid = '" + stranger + "'"),
              "0");
    EXPECT_EQ(psql("SELECT count(*) FROM public.feature_usage WHERE uid = '" + uid + "'"), "0");
    EXPECT_EQ(psql("SELECT count(*) FROM public.students"), students);
}

// Without a bearer, `postRpc` sends the anon key as the token, so no user is signed in.
TEST_F(UsageRpc, SignedOutCallsAreRefused) {
    const auto answer = postRpc("increment_feature_usage_non_student",
                                {{"uid", uid}, {"feature_column", "app_launch"}});
    EXPECT_EQ(answer.status, 401) << answer.body;
}
