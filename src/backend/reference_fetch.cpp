/*
 * Each public fetch sends one parameterless RPC through the shared client and runs the answer
 * through a checker from core/reference_lists.h before `done` sees it. fetchChecked is the shared
 * path. fetchReferenceMap only picks the map RPC for a kind.
 */
#include "backend/reference_fetch.h"

#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"
#include "core/reference_lists.h"

namespace zenmark {

namespace {

// `check` is a plain function pointer captured by value; a null `done` lets the answer be dropped
// unread.
void fetchChecked(const char* rpc, Result<Json> (*check)(const Result<Json>&), QObject* context,
                  ReferenceCallback done) {
    supabase().rpc(QString::fromLatin1(rpc), Json::object(), context,
                   [check, done = std::move(done)](const Result<Json>& answer) {
                       // The checker also receives failed answers, and its Result reaches `done`
                       // unchanged.
                       if (done) done(check(answer));
                   });
}

}  // namespace

void fetchEnrollmentYears(QObject* context, ReferenceCallback done) {
    fetchChecked(Rpc::fetchEnrollmentYears, reference::checkEnrollmentYears, context,
                 std::move(done));
}

void fetchYc(QObject* context, ReferenceCallback done) {
    fetchChecked(Rpc::fetchYc, reference::checkReferenceMap, context, std::move(done));
}

void fetchYd(QObject* context, ReferenceCallback done) {
    fetchChecked(Rpc::fetchYd, reference::checkReferenceMap, context, std::move(done));
}

void fetchYcd(QObject* context, ReferenceCallback done) {
    fetchChecked(Rpc::fetchYcd, reference::checkReferenceMap, context, std::move(done));
}

void fetchReferenceMap(ReferenceKind kind, QObject* context, ReferenceCallback done) {
    switch (kind) {
        case ReferenceKind::YC:
            return fetchYc(context, std::move(done));
        case ReferenceKind::YD:
            return fetchYd(context, std::move(done));
        case ReferenceKind::YCD:
            return fetchYcd(context, std::move(done));
        // No request is sent and `done` is destroyed without running.
        case ReferenceKind::None:
            return;
    }
}

}  // namespace zenmark
