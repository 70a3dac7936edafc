/*
 * Serves the update_source backend function. A bearer token must be present and must decode to a
 * signed-in identity, and the body's uid must equal that identity's subject before the SQL
 * function runs. The call runs in a transaction begun as the caller's identity on the REST
 * database link, and it is either committed or rolled back. Failures answer JSON with 401 for
 * missing or invalid credentials, 400 for a bad body, 403 for another user's uid, and otherwise a
 * status derived from the database error.
 */
#include "update_source_function.h"
#include "json_body.h"

#include "api_key_gate.h"
#include "http_reply.h"
#include "postgrest_status.h"
#include "request_identity.h"

namespace devstack {

namespace {
void sendFunctionError(httplib::Response& response, int status, const std::string& message) {
    sendJson(response, status, nlohmann::ordered_json{{"error", message}});
}
}  // namespace

void UpdateSourceFunction::handle(const httplib::Request& request,
                                  httplib::Response& response) const {
    // Functions verify the JWT before they run, as the hosted platform does.
    if (!bearerToken(request)) {
        sendJson(
            response, 401,
            nlohmann::ordered_json{{"code", 401}, {"message", "Missing authorization header"}});
        return;
    }
    // A token that is present but fails verification is reported as "Invalid JWT", which keeps it
    // apart from the missing-header answer above.
    const auto identity = identifyRequest(codec_, request);
    if (identity.problem != IdentityProblem::none) {
        sendJson(response, 401, nlohmann::ordered_json{{"code", 401}, {"message", "Invalid JWT"}});
        return;
    }
    // A valid token whose role is not "authenticated", or that names no subject, leaves no user id
    // to compare the body's uid with.
    if (identity.identity.role != "authenticated" || identity.identity.subject.empty()) {
        sendFunctionError(response, 401, "update_source needs a signed-in user");
        return;
    }
    const auto body = parseJsonBody(request.body);
    if (!body.is_object() || !body.contains("uid") || !body["uid"].is_string()) {
        sendFunctionError(response, 400, "The body must be {\"uid\": \"<your user id>\"}");
        return;
    }
    const std::string uid = body["uid"];
    if (uid != identity.identity.subject) {
        sendFunctionError(response, 403, "uid does not belong to the signed-in user");
        return;
    }
    try {
        // The inner catch rolls back so the connection does not stay inside an open transaction.
        // The rethrow then hands the original error on to withRetry and to the outer PgError
        // handler.
        DatabaseLinks::withRetry(links_.rest(), [&](PgConnection& db) {
            try {
                beginAsIdentity(db, identity.identity);
                db.exec("SELECT public.update_source(uid => $1::text)", {uid});
                db.exec("COMMIT");
            } catch (...) {
                try {
                    db.exec("ROLLBACK");
                } catch (...) {
                }
                throw;
            }
            return 0;
        });
        sendJson(response, 200, nlohmann::ordered_json{{"uid", uid}, {"updated", true}});
    } catch (const PgError& error) {
        // A lost connection answers 503. Other database errors map their SQLSTATE to the HTTP
        // status postgrestStatusFor gives.
        sendFunctionError(response,
                          error.connectionLost() ? 503 : postgrestStatusFor(error.sqlstate(), true),
                          error.what());
    }
}

}  // namespace devstack
