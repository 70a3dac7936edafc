#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>

// Every RPC the app calls and every parameter key, so that no page types one by hand.
namespace zenmark {

namespace Rpc {
inline constexpr auto checkHtnoExists = "check_htno_exists";
inline constexpr auto insertMissingHtno = "insert_missing_htno";
inline constexpr auto checkXReal = "check_x_real";
inline constexpr auto getStudentData = "get_student_data";
inline constexpr auto fetchEnrollmentYears = "fetch_enrollment_years";
inline constexpr auto fetchYc = "fetch_yc";
inline constexpr auto fetchYd = "fetch_yd";
inline constexpr auto fetchYcd = "fetch_ycd";
inline constexpr auto incrementFeatureUsage = "increment_feature_usage";
inline constexpr auto incrementFeatureUsageNonStudent = "increment_feature_usage_non_student";
inline constexpr auto getActiveBanners = "get_active_banners";
inline constexpr auto collegerankingY = "collegeranking_y";
inline constexpr auto collegerankingYd = "collegeranking_yd";
inline constexpr auto departmentrankingY = "departmentranking_y";
inline constexpr auto departmentrankingYc = "departmentranking_yc";
inline constexpr auto studentrankingPy = "studentranking_py";
inline constexpr auto studentrankingPyc = "studentranking_pyc";
inline constexpr auto studentrankingPyd = "studentranking_pyd";
inline constexpr auto studentrankingPycd = "studentranking_pycd";
inline constexpr auto semesterrankingY = "semesterranking_y";
inline constexpr auto semesterrankingYc = "semesterranking_yc";
inline constexpr auto semesterrankingYd = "semesterranking_yd";
inline constexpr auto semesterrankingYcd = "semesterranking_ycd";
inline constexpr auto subjectanalyticsY = "subjectanalytics_y";
inline constexpr auto subjectanalyticsYc = "subjectanalytics_yc";
inline constexpr auto subjectanalyticsYd = "subjectanalytics_yd";
inline constexpr auto subjectanalyticsYcd = "subjectanalytics_ycd";
inline constexpr auto studentbodyY = "studentbody_y";
inline constexpr auto studentbodyYc = "studentbody_yc";
inline constexpr auto studentbodyYd = "studentbody_yd";
inline constexpr auto studentbodyYcd = "studentbody_ycd";
inline constexpr auto getSubjectsBySemester = "get_subjects_by_semester";
inline constexpr auto semesterDoneCount = "semester_done_count";
inline constexpr auto fetchSemCredits = "fetch_sem_credits";
inline constexpr auto getDevelopersProfile = "get_developers_profile";
}  // namespace Rpc

// The families whose members differ only by the query-variant suffix ("_y", "_yc", "_yd",
// "_ycd"; studentranking carries "p" before it): family + suffix is the RPC's name.
namespace RpcFamily {
inline constexpr auto collegeranking = "collegeranking";
inline constexpr auto departmentranking = "departmentranking";
inline constexpr auto studentranking = "studentranking";
inline constexpr auto semesterranking = "semesterranking";
inline constexpr auto subjectanalytics = "subjectanalytics";
inline constexpr auto studentbody = "studentbody";
}  // namespace RpcFamily

namespace RpcParam {
inline constexpr auto htnoInput = "htno_input";
inline constexpr auto uid = "uid";
inline constexpr auto htno = "htno";
inline constexpr auto featureColumn = "feature_column";
inline constexpr auto yearInput = "year_input";
inline constexpr auto gpaStatus = "gpa_status";
inline constexpr auto deptName = "dept_name";
inline constexpr auto collegeNameParam = "college_name_param";
inline constexpr auto collegeNameInput = "college_name_input";
inline constexpr auto departmentNameParam = "department_name_param";
inline constexpr auto departmentName = "department_name";
inline constexpr auto performanceStatus = "performance_status";
inline constexpr auto semStatus = "sem_status";
inline constexpr auto semesterNumber = "semester_number";
inline constexpr auto branchCodeParam = "branch_code_param";
inline constexpr auto branchCodeInput = "branch_code_input";
inline constexpr auto semestersDone = "semesters_done";
}  // namespace RpcParam

// The one backend function and its body key.
namespace EdgeFunction {
inline constexpr auto updateSource = "update_source";
}  // namespace EdgeFunction
namespace FunctionParam {
inline constexpr auto uid = "uid";
}  // namespace FunctionParam

// The largest answer body each RPC may send, in bytes. The student and semester ranking
// lists (every student of a year) may take a few MB; every other answer is far below 1 MB.
qint64 answerLimitFor(const QString& rpcName);

// The hall ticket number travels as a JSON integer to check_htno_exists and
// get_student_data, and as a JSON text everywhere else. A text that is not all decimal
// digits (or too long for a 64-bit integer) cannot be an integer: an Error, never a crash.
// The integer is core/hall_ticket.h's hallTicketAsInteger, the one reading of the number.
Result<qint64> htnoAsInteger(const QString& htno);
Result<Json> htnoAsJsonInteger(const QString& htno);
Json htnoAsJsonText(const QString& htno);

// {"htno_input": <integer>} for check_htno_exists and get_student_data.
Result<Json> htnoIntegerParams(const QString& htno);

}  // namespace zenmark
