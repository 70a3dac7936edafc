/*
 * Wraps each RPC and the update_source function in a typed call on the shared client. Parameters
 * are built as a JSON object under catalogue names. The answer is passed on as JSON, reduced to an
 * Outcome, or read into a typed value. Integer hall-ticket numbers go as JSON numbers, while
 * insertMissingHtno sends text through htnoAsJsonText. filteredQuery is the one call that can
 * refuse before anything is sent.
 */
#include "backend/rpc_calls.h"

#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"
#include "core/call_conventions.h"

namespace zenmark::calls {
namespace {
// Catalogue names are Latin-1 char constants.
QString nameOf(const char* rpc) {
    return QString::fromLatin1(rpc);
}
}  // namespace

// readHtnoCheck gets the raw Result, so a failed call reaches `done` through the same reader.
void checkHtnoExists(qint64 htno, QObject* context, std::function<void(Result<HtnoCheck>)> done) {
    supabase().rpc(
        nameOf(Rpc::checkHtnoExists), Json{{RpcParam::htnoInput, htno}}, context,
        [done = std::move(done)](const Result<Json>& answer) { done(readHtnoCheck(answer)); });
}

void insertMissingHtno(const QString& htno, QObject* context, OutcomeCallback done) {
    // Only an Outcome reaches `done`; the answer's body is not passed on.
    supabase().rpcForOutcome(nameOf(Rpc::insertMissingHtno),
                             Json{{RpcParam::htnoInput, htnoAsJsonText(htno)}}, context,
                             std::move(done));
}

void getStudentData(qint64 htno, QObject* context, JsonCallback done) {
    supabase().rpc(nameOf(Rpc::getStudentData), Json{{RpcParam::htnoInput, htno}}, context,
                   std::move(done));
}

void checkXReal(const QString& uid, QObject* context, JsonCallback done) {
    supabase().rpc(nameOf(Rpc::checkXReal), Json{{RpcParam::uid, toStdString(uid)}}, context,
                   std::move(done));
}

void updateSource(const QString& uid, QObject* context, OutcomeCallback done) {
    // invokeForOutcome goes to the functions service instead of the RPC endpoint.
    supabase().invokeForOutcome(nameOf(EdgeFunction::updateSource),
                                Json{{FunctionParam::uid, toStdString(uid)}}, context,
                                std::move(done));
}

void semesterDoneCount(const QString& branchCode, QObject* context,
                       std::function<void(Result<long long>)> done) {
    supabase().rpc(nameOf(Rpc::semesterDoneCount),
                   Json{{RpcParam::branchCodeInput, toStdString(branchCode)}}, context,
                   [done = std::move(done)](const Result<Json>& answer) {
                       if (!answer.ok()) return done(answer.error());
                       // A string such as "3", or null, fails through unexpectedFormat instead of
                       // becoming a count.
                       if (!answer.value().is_number())
                           return done(unexpectedFormat(answer.value()));
                       // Read as a double and cast, so 4.0 gives 4 and 3.7 is truncated to 3.
                       done(static_cast<long long>(answer.value().get<double>()));
                   });
}

void fetchSemCredits(const QString& branchCode, const QString& semestersDone, QObject* context,
                     JsonCallback done) {
    // Both values go as JSON strings, semestersDone included.
    const Json params = {{RpcParam::branchCodeParam, toStdString(branchCode)},
                         {RpcParam::semestersDone, toStdString(semestersDone)}};
    supabase().rpc(nameOf(Rpc::fetchSemCredits), params, context, std::move(done));
}

void getSubjectsBySemester(int semester, const QString& branchCode, QObject* context,
                           JsonCallback done) {
    const Json params = {{RpcParam::semesterNumber, semester},
                         {RpcParam::branchCodeParam, toStdString(branchCode)}};
    supabase().rpc(nameOf(Rpc::getSubjectsBySemester), params, context, std::move(done));
}

void getDevelopersProfile(QObject* context, JsonCallback done) {
    supabase().rpc(nameOf(Rpc::getDevelopersProfile), Json::object(), context, std::move(done));
}

void getActiveBanners(QObject* context, JsonCallback done) {
    supabase().rpc(nameOf(Rpc::getActiveBanners), Json::object(), context, std::move(done));
}

Outcome filteredQuery(QueryFamily family, const FilterSelection& selection, QObject* context,
                      JsonCallback done) {
    // buildQuery picks the variant; a refusal returns its error at once and `done` never runs.
    const Result<RpcCall> call = buildQuery(family, selection);
    if (!call.ok()) return call.error();
    supabase().rpc(call.value().name, call.value().params, context, std::move(done));
    // Done only means the request was sent; its result arrives later in `done`.
    return Done{};
}

}  // namespace zenmark::calls
