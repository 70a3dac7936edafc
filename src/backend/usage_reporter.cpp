/*
 * Turns a UsageIdentity and a feature name into one counting RPC on the program-wide client.
 * Students and non-students call different RPCs, and only a student's parameters carry the hall
 * ticket number.
 */
#include "backend/usage_reporter.h"

#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"

namespace zenmark {

QString usageRpcFor(const UsageIdentity& who) {
    return QString::fromLatin1(who.isStudent ? Rpc::incrementFeatureUsage
                                             : Rpc::incrementFeatureUsageNonStudent);
}

Json usageParamsFor(const UsageIdentity& who, const QString& feature) {
    Json params = Json::object();
    if (who.isStudent) params[RpcParam::htno] = htnoAsJsonText(who.htno);
    params[RpcParam::uid] = toStdString(who.uid);
    params[RpcParam::featureColumn] = toStdString(feature);
    return params;
}

void logFeatureUsage(const UsageIdentity& who, const QString& feature, QObject* context,
                     std::function<void(Outcome)> done) {
    // The outcome form is used because a report's answer is never read, only whether it succeeded.
    supabase().rpcForOutcome(usageRpcFor(who), usageParamsFor(who, feature), context,
                             std::move(done));
}

}  // namespace zenmark
