#pragma once

#include "core/filter_selection.h"
#include "core/hall_ticket.h"
#include "core/json.h"
#include "core/result.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zenmark::calls {

// One function per RPC the pages call: the name, the parameters with their JSON kinds, and
// (where one reader serves every caller) the reader of the answer. The reference lists live
// in reference_fetch.h, feature usage in usage_reporter.h, the banners in banner_cache.h.
// Like SupabaseClient, every callback runs on the event loop and only while `context` lives.
using JsonCallback = std::function<void(Result<Json>)>;
using OutcomeCallback = std::function<void(Outcome)>;

// check_htno_exists {htno_input: integer}: whether the number is known, and the name.
void checkHtnoExists(qint64 htno, QObject* context, std::function<void(Result<HtnoCheck>)> done);

// insert_missing_htno {htno_input: text}: reports a number the records lack.
void insertMissingHtno(const QString& htno, QObject* context, OutcomeCallback done);

// get_student_data {htno_input: integer}: the whole record (read it with student_record.h;
// a number with no record answers with something that is not an object).
void getStudentData(qint64 htno, QObject* context, JsonCallback done);

// check_x_real {uid: text}: true when the user's record source is already up to date.
void checkXReal(const QString& uid, QObject* context, JsonCallback done);

// The update_source backend function {uid: text}: refreshes the user's record source.
void updateSource(const QString& uid, QObject* context, OutcomeCallback done);

// semester_done_count {branch_code_input: text}: how many semesters the branch has results
// for. Only a number is a count; anything else fails.
void semesterDoneCount(const QString& branchCode, QObject* context,
                       std::function<void(Result<long long>)> done);

// fetch_sem_credits {branch_code_param: text, semesters_done: text}: credits and SGPAs per
// semester (read with gpa_calculation.h).
void fetchSemCredits(const QString& branchCode, const QString& semestersDone, QObject* context,
                     JsonCallback done);

// get_subjects_by_semester {semester_number: integer, branch_code_param: text}: the
// semester's subjects and their credits.
void getSubjectsBySemester(int semester, const QString& branchCode, QObject* context,
                           JsonCallback done);

// get_developers_profile {}: the developers' cards (read with developers_profile.h).
void getDevelopersProfile(QObject* context, JsonCallback done);

// get_active_banners {}: the banners to show (read with banner_record.h).
void getActiveBanners(QObject* context, JsonCallback done);

// The ranking and analytics families: the variant and parameters that `selection` needs
// (filter_selection.h's buildQuery). A selection no variant answers is refused here, with
// the reason, before anything is sent; `done` then never runs.
Outcome filteredQuery(QueryFamily family, const FilterSelection& selection, QObject* context,
                      JsonCallback done);

}  // namespace zenmark::calls
