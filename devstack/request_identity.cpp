/*
 * Turns a request's bearer token into a database identity and into the statement that applies it.
 * identifyRequest yields anon when there is no token. Otherwise it reports an expired, invalid or
 * disallowed token as a problem, or fills role, subject and claims from the verified token.
 * identitySettings binds these into one set_config statement, and beginAsIdentity runs BEGIN and
 * then that statement.
 */
#include "request_identity.h"

#include "api_key_gate.h"

namespace devstack {

namespace {
bool isApiRole(const std::string& role) {
    return role == "anon" || role == "authenticated" || role == "service_role";
}
}  // namespace

IdentityResult identifyRequest(const JwtCodec& codec, const httplib::Request& request) {
    IdentityResult result;
    const auto token = bearerToken(request);
    if (!token) {
        // With no token only the claims are set; role keeps its default of anon and subject stays
        // empty.
        result.identity.claims = {{"role", "anon"}};
        return result;
    }
    auto verdict = codec.verify(*token, unixNow());
    if (verdict.check == JwtCheck::expired || verdict.check == JwtCheck::notYetValid) {
        result.problem = IdentityProblem::expiredToken;
        return result;
    }
    if (!verdict.ok()) {
        result.problem = IdentityProblem::invalidToken;
        return result;
    }
    const auto& claims = verdict.claims;
    const auto role = claims.find("role");
    // A role that is present but not a string is refused rather than treated as anon; only a
    // missing role means anon.
    if (role != claims.end() && !role->is_string()) {
        result.problem = IdentityProblem::roleNotAllowed;
        return result;
    }
    result.identity.role = role == claims.end() ? "anon" : role->get<std::string>();
    if (!isApiRole(result.identity.role)) {
        result.problem = IdentityProblem::roleNotAllowed;
        return result;
    }
    // A sub that is not a string is ignored, which leaves the subject empty.
    if (auto sub = claims.find("sub"); sub != claims.end() && sub->is_string()) {
        result.identity.subject = sub->get<std::string>();
    }
    result.identity.claims = std::move(verdict.claims);
    return result;
}

PgStatement identitySettings(const RequestIdentity& identity) {
    // The role is one of three fixed names (checked above) and travels as a bound value.
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    if (!identity.clientAddress.empty()) headers["x-forwarded-for"] = identity.clientAddress;
    // The final true makes each setting local to the transaction, so the statement must run inside
    // one. $1 is used twice, for both the role and the role claim.
    return {
        "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
        "set_config('request.jwt.claim.sub', $3, true), "
        "set_config('request.jwt.claim.role', $1, true), "
        "set_config('request.headers', $4, true)",
        {identity.role, identity.claims.dump(), identity.subject, headers.dump()}};
}

void beginAsIdentity(PgConnection& connection, const RequestIdentity& identity) {
    connection.exec("BEGIN");
    const auto settings = identitySettings(identity);
    connection.exec(settings.sql, settings.params);
}

}  // namespace devstack
