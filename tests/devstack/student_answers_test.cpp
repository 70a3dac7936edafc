// The student records that refresh_standings() stores: each equals what the live build
// (zm_student_data) returns, get_student_data answers the stored text byte for byte, and a
// record that is missing or out of date is built live or replaced by the next refresh.
#include <gtest/gtest.h>

#include <string>

#include "support/devstack_client.h"

using namespace devstack_test;
using json = nlohmann::ordered_json;

namespace {

std::string liveRecord(const std::string& htno) {
    return psql("SELECT public.zm_student_data(" + htno + ")::text");
}

std::string storedRecord(const std::string& htno) {
    return psql("SELECT answer::text FROM public.student_answers WHERE htno = " + htno);
}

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
    EXPECT_EQ(psql("SELECT count(*) FROM public.students"),
              psql("SELECT count(*) FROM public.student_answers"));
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
        ASSERT_FALSE(c.htno.empty()) << c.kind;
        const auto answer = rpc(c.htno);
        EXPECT_EQ(answer.status, 200) << c.kind;
        const std::string live = liveRecord(c.htno);
        EXPECT_EQ(answer.body, live) << c.kind << " " << c.htno;
        EXPECT_EQ(storedRecord(c.htno), live) << c.kind << " " << c.htno;
    }
    const auto unknown = rpc("245019669999");
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(unknown.body, "null");
}

TEST_F(StoredStudentRecords, OutOfDateOrMissingRecordsAreMendedByRefresh) {
    // Students no other test reads, so that the tampering below disturbs nobody.
    const std::string outOfDate = psql("SELECT max(htno) FROM public.students WHERE is_lateral");
    const std::string missing = psql("SELECT max(htno) FROM public.students WHERE NOT is_lateral");
    ASSERT_FALSE(outOfDate.empty());
    ASSERT_FALSE(missing.empty());
    const std::string outOfDateLive = liveRecord(outOfDate);
    const std::string missingLive = liveRecord(missing);

    // The RPC answers the stored text, and builds the record itself when there is none.
    psql("UPDATE public.student_answers SET answer = '{\"out_of_date\": true}' WHERE htno = " +
         outOfDate);
    psql("DELETE FROM public.student_answers WHERE htno = " + missing);
    EXPECT_EQ(rpc(outOfDate).body, R"({"out_of_date": true})");
    EXPECT_EQ(rpc(missing).body, missingLive);

    psql("SELECT public.refresh_standings()");
    EXPECT_EQ(storedRecord(outOfDate), outOfDateLive);
    EXPECT_EQ(storedRecord(missing), missingLive);
    EXPECT_EQ(rpc(outOfDate).body, outOfDateLive);
}

}  // namespace
