// The student records that refresh_standings() stores: each equals what the live build
// (zm_student_data) returns, get_student_data answers the stored text byte for byte, and a
// record that is missing or out of date is built live or replaced by the next refresh.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/devstack_client.h"

using namespace devstack_test;
using json = nlohmann::ordered_json;

namespace {

// zm_student_data is called straight in SQL and cast to text, so stored and answered records are
// compared as exact text; the htno is put in without quotes and must consist only of digits.
std::string liveRecord(const std::string& htno) {
    return psql("SELECT public.zm_student_data(" + htno + ")::text");
}

// Reads the stored record as text, the form in which get_student_data must answer it.
std::string storedRecord(const std::string& htno) {
    return psql("SELECT answer::text FROM public.student_answers WHERE htno = " + htno);
}

// Each test gets its own random signed-in user, so a test never shares an account with another.
class StoredStudentRecords : public ::testing::Test {
  protected:
    std::string token = userToken(randomUserId(), "stored-records@valmora.test");

    HttpAnswer rpc(const std::string& htno) {
        return postRpc("get_student_data", {{"htno_input", std::stoll(htno)}}, token);
    }
};

TEST_F(StoredStudentRecords, EqualTheLiveBuildForEveryStudent) {
    // The comparison below covers the kinds of record that differ in shape.
    EXPECT_NE(psql("SELECT count(*) FROM public.students WHERE is_lateral"), "0");
    EXPECT_NE(
        psql("SELECT count(*) FROM public.student_standings WHERE scope = 0 AND backlogs > 0"),
        "0");
    // One stored record per student; together with the query below this allows no missing and no
    // extra records.
    EXPECT_EQ(psql("SELECT count(*) FROM public.students"),
              psql("SELECT count(*) FROM public.student_answers"));
    // The LEFT JOIN makes a missing record NULL, and IS DISTINCT FROM counts NULL as different, so
    // a student without a stored record is also counted.
    EXPECT_EQ(psql("SELECT count(*) FROM public.students s "
                   "LEFT JOIN public.student_answers a ON a.htno = s.htno "
                   "WHERE a.answer::text IS DISTINCT FROM public.zm_student_data(s.htno)::text"),
              "0");
}

TEST_F(StoredStudentRecords, RpcAnswersTheRecordTextUnchanged) {
    const struct {
        const char* kind;
        std::string htno;
    } cases[] = {
        {"demo student", "245019660101"},
        {"lateral entry", psql("SELECT min(htno) FROM public.students WHERE is_lateral")},
        {"with backlogs", psql("SELECT min(htno) FROM public.student_standings "
                               "WHERE scope = 0 AND backlogs > 0")},
    };
    for (const auto& c : cases) {
        // An empty htno means that the seed has no student of this kind.
        ASSERT_FALSE(c.htno.empty()) << c.kind;
        const auto answer = rpc(c.htno);
        EXPECT_EQ(answer.status, 200) << c.kind;
        const std::string live = liveRecord(c.htno);
        // The body is compared as text, not as parsed JSON, so spacing and key order must match
        // too.
        EXPECT_EQ(answer.body, live) << c.kind << " " << c.htno;
        EXPECT_EQ(storedRecord(c.htno), live) << c.kind << " " << c.htno;
    }
    const auto unknown = rpc("245019669999");
    // An unknown number is not an error: status 200 with the body "null".
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(unknown.body, "null");
}

TEST_F(StoredStudentRecords, OutOfDateOrMissingRecordsAreMendedByRefresh) {
    // Students no other test reads, so that the tampering below disturbs nobody.
    const std::string outOfDate = psql("SELECT max(htno) FROM public.students WHERE is_lateral");
    // max is used because the other tests pick students with min, so changing these records does
    // not touch the records they read.
    const std::string missing = psql("SELECT max(htno) FROM public.students WHERE NOT is_lateral");
    ASSERT_FALSE(outOfDate.empty());
    ASSERT_FALSE(missing.empty());
    const std::string outOfDateLive = liveRecord(outOfDate);
    const std::string missingLive = liveRecord(missing);

    // The RPC answers the stored text, and builds the record itself when there is none.
    psql("UPDATE public.student_answers SET answer = '{\"out_of_date\": true}' WHERE htno = " +
         outOfDate);
    psql("DELETE FROM public.student_answers WHERE htno = " + missing);
    // The RPC answers the stored text with its spacing unchanged, without rebuilding the record.
    EXPECT_EQ(rpc(outOfDate).body, R"({"out_of_date": true})");
    EXPECT_EQ(rpc(missing).body, missingLive);

    // The refresh must rewrite the wrong record and recreate the deleted one.
    psql("SELECT public.refresh_standings()");
    EXPECT_EQ(storedRecord(outOfDate), outOfDateLive);
    EXPECT_EQ(storedRecord(missing), missingLive);
    EXPECT_EQ(rpc(outOfDate).body, outOfDateLive);
}

TEST_F(StoredStudentRecords, EachSemesterCarriesItsOwnCountsOfRankedStudents) {
    const auto answer = rpc("245019660101").json();
    ASSERT_TRUE(answer.contains("semester_data"));
    // at(0) throws if semester_data is empty.
    const auto& first = answer["semester_data"].at(0);
    const std::vector<std::string> keys = keysOf(first);
    const std::vector<std::string> expected = {"semester",
                                               "sgpa",
                                               "backlogs",
                                               "sgparank_y",
                                               "sgparank_yc",
                                               "sgparank_yd",
                                               "sgparank_ycd",
                                               "total_students_sem_y",
                                               "total_students_sem_yc",
                                               "total_students_sem_yd",
                                               "total_students_sem_ycd",
                                               "subjects"};
    EXPECT_EQ(keys, expected);
    // The counts are those of this semester, not of the whole course.
    const std::string passedInSemester1 =
        "SELECT count(*) FROM public.student_standings st JOIN public.students s USING (htno) "
        "WHERE st.passed AND st.scope = 1 AND st.enrollment_year = 2019";
    // psql returns text, so the count is compared as a string: the first semester's year-wide
    // count must equal the students passed in scope 1 of 2019.
    EXPECT_EQ(std::to_string(first["total_students_sem_y"].get<int>()), psql(passedInSemester1));
    EXPECT_EQ(std::to_string(first["total_students_sem_ycd"].get<int>()),
              psql(passedInSemester1 + " AND s.college_code = '2450' AND s.branch_code = '660'"));

    // In every stored record: a semester rank never exceeds its count, and a narrower scope
    // never counts more students than a wider one.
    EXPECT_EQ(psql(R"(
        SELECT count(*) FROM public.student_answers a,
               json_array_elements(a.answer -> 'semester_data') e,
               LATERAL (SELECT (e ->> 'total_students_sem_y')::int AS y,
                               (e ->> 'total_students_sem_yc')::int AS yc,
                               (e ->> 'total_students_sem_yd')::int AS yd,
                               (e ->> 'total_students_sem_ycd')::int AS ycd) n
         WHERE n.y IS NULL OR n.yc IS NULL OR n.yd IS NULL OR n.ycd IS NULL
            OR (e ->> 'sgparank_y')::int > n.y OR (e ->> 'sgparank_yc')::int > n.yc
            OR (e ->> 'sgparank_yd')::int > n.yd OR (e ->> 'sgparank_ycd')::int > n.ycd
            OR n.yc > n.y OR n.yd > n.y OR n.ycd > n.yc OR n.ycd > n.yd)"),
              "0");
}

TEST_F(StoredStudentRecords, ReadsDuringARefreshAnswerAtTheirUsualSpeed) {
    const std::string before = rpc("245019660101").body;
    using Clock = std::chrono::steady_clock;
    // The refresh runs on another thread and returns the time it finished.
    auto refresh = std::async(std::launch::async, [] {
        psql("SELECT public.refresh_standings()");
        return Clock::now();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto readStarted = Clock::now();
    const auto during = rpc("245019660101");
    const auto readTook = Clock::now() - readStarted;
    const auto ranking = postRpc(
        "studentranking_py",
        {{"performance_status", "Pass"}, {"year_input", "2019"}, {"gpa_status", "CGPA"}}, token);
    const auto bothTook = Clock::now() - readStarted;
    const auto refreshEnded = refresh.get();
    // If the refresh ended before both reads did, the timings below would prove nothing, so the
    // test stops.
    ASSERT_GT(refreshEnded, readStarted + bothTook) << "the reads ran while the refresh did";
    EXPECT_EQ(during.status, 200);
    EXPECT_EQ(during.body, before) << "the old record until the new one is committed";
    EXPECT_EQ(ranking.status, 200) << ranking.body.substr(0, 200);
    // Waiting for the refresh would take seconds; a read takes milliseconds.
    EXPECT_LT(readTook, std::chrono::seconds(1));
    // The record read and the ranking call together must finish in under 1.5 seconds.
    EXPECT_LT(bothTook, std::chrono::milliseconds(1500));
}

}  // namespace
