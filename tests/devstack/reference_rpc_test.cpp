// Reference lists, the hall ticket check, banners, developers and the calculators' data:
// formats (keys, JSON kinds, key order) and what the signed-out app may call.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/devstack_client.h"

using namespace devstack_test;
using json = nlohmann::ordered_json;

namespace {

// Only the first nine characters of this number are matched against the prefixes of fetch_ycd, and
// it is found under department CSE of 2019; the RPC calls below send it as the integer
// 245019660101LL, so a change here must be made there too.
const std::string kDemoHtno = "245019660101";

// A fixed account: userToken(kUser, kUserEmail) gives the signed-in token that the banners,
// developers and calculator functions need, since they are refused to signed-out callers.
const std::string kUser = "5b1f0c2e-7d4a-4c1e-9a51-0d2f6e3b8a10";
const std::string kUserEmail = "reference-rpc@valmora.test";

}  // namespace

TEST(ReferenceRpc, YearsAreFourDigitTextsInAscendingOrder) {
    const json years = rpcOk("fetch_enrollment_years", json::object());
    ASSERT_TRUE(years.is_array());
    ASSERT_FALSE(years.empty());
    for (size_t i = 0; i < years.size(); ++i) {
        ASSERT_TRUE(years[i].is_string());
        // regex_match must cover the whole text, so "19" or "2019a" fails as well as any
        // non-digit.
        EXPECT_TRUE(std::regex_match(years[i].get<std::string>(), std::regex("[0-9]{4}")));
        if (i > 0) EXPECT_LT(years[i - 1].get<std::string>(), years[i].get<std::string>());
    }
    // The list starts at 2019, the demonstration student's year, which later tests read as
    // ycd["2019"] and enrollment_year = 2019.
    EXPECT_EQ(years.front(), "2019");
}

TEST(ReferenceRpc, NestedListsAgreeAndKeepTheirOrder) {
    const json years = rpcOk("fetch_enrollment_years", json::object());
    const json yc = rpcOk("fetch_yc", json::object());
    const json yd = rpcOk("fetch_yd", json::object());
    const json ycd = rpcOk("fetch_ycd", json::object());
    ASSERT_TRUE(yc.is_object() && yd.is_object() && ycd.is_object());
    // The first test has checked that every entry is a string; here a non-string entry would throw
    // during the conversion.
    std::vector<std::string> yearList = years.get<std::vector<std::string>>();
    // The json alias is ordered_json, which keeps object keys in the order the server sent them,
    // so this equality checks the order of the keys as well as which keys there are.
    EXPECT_EQ(keysOf(yc), yearList);
    EXPECT_EQ(keysOf(yd), yearList);
    EXPECT_EQ(keysOf(ycd), yearList);

    for (const auto& year : yearList) {
        ASSERT_TRUE(yc[year].is_array()) << year;
        ASSERT_TRUE(ycd[year].is_object()) << year;
        // The colleges of fetch_ycd are those of fetch_yc, in the same order.
        EXPECT_EQ(keysOf(ycd[year]), yc[year].get<std::vector<std::string>>()) << year;
        for (const auto& [college, departments] : ycd[year].items()) {
            // Every college of a year must list exactly fetch_yd's departments for that year, in
            // the same order, so all colleges of one year share one department list.
            EXPECT_EQ(keysOf(departments), yd[year].get<std::vector<std::string>>()) << college;
            for (const auto& [department, prefix] : departments.items()) {
                ASSERT_TRUE(prefix.is_string());
                const std::string p = prefix.get<std::string>();
                ASSERT_TRUE(std::regex_match(p, std::regex("[0-9]{9}"))) << p;
                // Characters 4 and 5 of a prefix are the year's last two digits: for 2019 the
                // prefix "245019660" gives "19", and "2019".substr(2, 2) gives "19".
                EXPECT_EQ(p.substr(4, 2), year.substr(2, 2)) << p;
            }
        }
    }
    // The demonstration student's prefix is listed under its year.
    bool found = false;
    for (const auto& [college, departments] : ycd["2019"].items()) {
        for (const auto& [department, prefix] : departments.items()) {
            // found is overwritten at each match, so if the prefix were listed under more than one
            // department only the last match would decide the result.
            if (prefix == kDemoHtno.substr(0, 9)) found = department == "CSE";
        }
    }
    EXPECT_TRUE(found);
}

TEST(ReferenceRpc, HallTicketCheckAnswersStatusAndName) {
    // A long long becomes a JSON integer, so the function receives a number, not a text.
    const json known = rpcOk("check_htno_exists", {{"htno_input", 245019660101LL}});
    ASSERT_TRUE(known.is_object());
    EXPECT_EQ(known["status"], true);
    ASSERT_TRUE(known["Name"].is_string());
    EXPECT_FALSE(known["Name"].get<std::string>().empty());

    const json unknown = rpcOk("check_htno_exists", {{"htno_input", 245019660999LL}});
    // EXPECT_NE lets an unknown number answer with any status value other than true.
    EXPECT_NE(unknown["status"], true);
}

TEST(ReferenceRpc, MissingNumberReportsAreStoredAsData) {
    const std::string before = psql("SELECT count(*) FROM public.students");
    // Two random digits from 10 to 99 are appended to ten fixed ones, giving a twelve-digit number
    // such as 245019660937.
    const std::string number = "2450196609" + std::to_string(10 + std::rand() % 90);
    const json first = rpcOk("insert_missing_htno", {{"htno_input", number}});
    // xmin is the PostgreSQL id of the transaction that last wrote the row; any update gives it a
    // new value, so an equal value later shows that the second report left the row untouched.
    const auto rowVersion = [&] {
        return psql("SELECT xmin::text FROM public.missing_htno_reports WHERE htno = '" + number +
                    "'");
    };
    const std::string stored = rowVersion();
    // An empty answer means that the first report stored no row.
    ASSERT_FALSE(stored.empty());
    // Reporting a known number again writes nothing: anyone may call this, as often as they
    // like.
    const json second = rpcOk("insert_missing_htno", {{"htno_input", number}});
    EXPECT_EQ(second["report_count"], first["report_count"]);
    EXPECT_EQ(rowVersion(), stored);

    // Not a number, too short, and numbers of no listed college, year or branch.
    for (const char* bad : {"x'); DROP TABLE students; --", "2450196601O1", "24501966010",
                            "999919660101", "245099660101", "245019999101"}) {
        // postRpc returns the raw status and body, so a refusal can be checked instead of being a
        // failure.
        const auto answer = postRpc("insert_missing_htno", {{"htno_input", bad}});
        EXPECT_EQ(answer.status, 400) << bad << ": " << answer.body;
    }
    EXPECT_EQ(psql("SELECT count(*) FROM public.students"), before);
}

TEST(ReferenceRpc, SignedOutCallersReachOnlyThePublicFunctions) {
    // One function, the parameters it is called with, and whether a caller without a token must
    // get status 200.
    struct Case {
        const char* name;
        json params;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"fetch_ycd", json::object(), true},
        {"check_htno_exists", {{"htno_input", 245019660101LL}}, true},
        {"get_student_data", {{"htno_input", 245019660101LL}}, false},
        {"studentranking_py",
         {{"performance_status", "Pass"}, {"year_input", "2019"}, {"gpa_status", "CGPA"}},
         false},
        {"get_active_banners", json::object(), false},
        {"refresh_standings", json::object(), false},
        {"zm_pct", {{"part", 1}, {"whole", 2}}, false},
    };
    for (const auto& c : cases) {
        // No token is passed, so every call here is made signed out.
        const auto answer = postRpc(c.name, c.params);
        if (c.allowed) {
            EXPECT_EQ(answer.status, 200) << c.name << ": " << answer.body;
        } else {
            // Any of 401, 403 or 404 counts as a refusal; the test does not pin one code.
            EXPECT_TRUE(answer.status == 401 || answer.status == 403 || answer.status == 404)
                << c.name << ": " << answer.status << " " << answer.body;
        }
    }
    // Signed in, the internal helpers stay closed.
    const auto internal =
        postRpc("refresh_standings", json::object(), userToken(kUser, kUserEmail));
    // Any status other than 200 passes, so this checks only that the signed-in user is not served.
    EXPECT_NE(internal.status, 200) << internal.body;
}

TEST(ReferenceRpc, BannersHaveTextAddressesAndTargets) {
    const json answer = rpcOk("get_active_banners", json::object(), userToken(kUser, kUserEmail));
    ASSERT_TRUE(answer.is_object());
    const json& banners = answer["banners"];
    ASSERT_TRUE(banners.is_array());
    // There must be at least two banners; the loop below also needs three kinds of picture and
    // three kinds of target among them.
    ASSERT_GE(banners.size(), 2u);
    // Every picture kind the app shows, each served by this gateway's storage with its type.
    const std::map<std::string, std::string> typeByExtension = {
        {".png", "image/png"}, {".svg", "image/svg+xml"}, {".json", "application/json"}};
    const std::string storage = devstackUrl() + "/storage/v1/object/public/";
    std::set<std::string> kinds;
    bool web = false, screen = false, none = false;
    for (const auto& banner : banners) {
        ASSERT_TRUE(banner["image_url"].is_string());
        ASSERT_TRUE(banner["redirect_url"].is_string());
        const auto image = banner["image_url"].get<std::string>();
        const auto target = banner["redirect_url"].get<std::string>();
        // rfind(text, 0) == 0 is a starts-with test: it searches only at position 0.
        web |= target.rfind("https://", 0) == 0 || target.rfind("http://", 0) == 0;
        screen |= target == "StudentRanking";
        none |= target.empty();
        ASSERT_EQ(image.rfind(storage, 0), 0u) << image;
        // The extension runs from the last dot, e.g. ".svg" for ".../banner.svg";
        // typeByExtension.at then throws for any extension outside the map, failing the test.
        const std::string extension = image.substr(image.rfind('.'));
        kinds.insert(extension);
        // Removing devstackUrl() leaves the path on the gateway that get() fetches.
        const auto picture = get(image.substr(devstackUrl().size()));
        EXPECT_EQ(picture.status, 200) << image;
        EXPECT_EQ(picture.header("Content-Type"), typeByExtension.at(extension)) << image;
        EXPECT_FALSE(picture.body.empty()) << image;
    }
    // Each of the three extensions must appear at least once, and no other extension may appear.
    EXPECT_EQ(kinds, (std::set<std::string>{".png", ".svg", ".json"}));
    // One banner with a web link, one that opens the StudentRanking screen and one with an empty
    // target are required.
    EXPECT_TRUE(web && screen && none);
}

TEST(ReferenceRpc, DevelopersHaveBothEntriesInOrder) {
    const json answer =
        rpcOk("get_developers_profile", json::object(), userToken(kUser, kUserEmail));
    const json& developers = answer["developers"];
    ASSERT_TRUE(developers.is_object());
    // Exactly two developer entries, and in this order.
    EXPECT_EQ(keysOf(developers), (std::vector<std::string>{"Eberly", "Marlow"}));
    for (const auto& [key, developer] : developers.items()) {
        // The field order is also checked, since ordered_json keeps it as received.
        EXPECT_EQ(keysOf(developer),
                  (std::vector<std::string>{"pic", "name", "github", "linkedin"}));
        for (const auto& [field, value] : developer.items())
            EXPECT_TRUE(value.is_string()) << field;
    }
    EXPECT_EQ(developers["Marlow"]["name"], "Idris Marlow Penhaligon");
}

TEST(ReferenceRpc, CalculatorDataAgreesBetweenSubjectsAndSemesterCredits) {
    const auto token = userToken(kUser, kUserEmail);
    // The branch code is sent as text, and the answer must be a JSON integer, not a numeric text.
    const json done = rpcOk("semester_done_count", {{"branch_code_input", "19660"}}, token);
    ASSERT_TRUE(done.is_number_integer()) << done.dump();
    EXPECT_EQ(done.get<int>(), 8);
    // Each branch code has its own expected count: "19660" gives 8, "24660" 4 and "18660" 0.
    EXPECT_EQ(rpcOk("semester_done_count", {{"branch_code_input", "24660"}}, token), 4);
    EXPECT_EQ(rpcOk("semester_done_count", {{"branch_code_input", "18660"}}, token), 0);

    const json credits = rpcOk("fetch_sem_credits",
                               {{"branch_code_param", "19660"}, {"semesters_done", "6"}}, token);
    ASSERT_TRUE(credits.is_object());
    // With semesters_done "6" the credits answer has one key per semester, "1" to "6", in that
    // order.
    EXPECT_EQ(keysOf(credits), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

    for (int semester = 1; semester <= 6; ++semester) {
        const json subjects =
            rpcOk("get_subjects_by_semester",
                  {{"semester_number", semester}, {"branch_code_param", "19660"}}, token);
        ASSERT_TRUE(subjects.is_object());
        // Each of the first six semesters of branch "19660" must have exactly eight subjects.
        EXPECT_EQ(subjects.size(), 8u);
        double sum = 0;
        for (const auto& [name, value] : subjects.items()) {
            // A credit must be a JSON float, so 4.0 passes and 4 does not.
            EXPECT_TRUE(value.is_number_float()) << name << " " << value.dump();
            sum += value.get<double>();
        }
        // The subject credits of a semester must add up to that semester's entry in
        // fetch_sem_credits; EXPECT_DOUBLE_EQ allows only a rounding-sized difference.
        EXPECT_DOUBLE_EQ(sum, credits[std::to_string(semester)].get<double>()) << semester;
    }
    // The display order of the semester's subjects is kept: the theory subject first.
    const json third = rpcOk("get_subjects_by_semester",
                             {{"semester_number", 3}, {"branch_code_param", "19660"}}, token);
    // begin() is the first key in the order received, so this fails if the server reorders the
    // subjects, e.g. alphabetically.
    EXPECT_EQ(third.begin().value().get<double>(), 4.0);

    // "6" was accepted above, while "9" and texts that are not numbers must be refused.
    for (const char* bad : {"six", "9", "x'); DROP TABLE students; --"}) {
        const auto answer = postRpc(
            "fetch_sem_credits", {{"branch_code_param", "19660"}, {"semesters_done", bad}}, token);
        EXPECT_EQ(answer.status, 400) << bad << ": " << answer.body;
    }
}
