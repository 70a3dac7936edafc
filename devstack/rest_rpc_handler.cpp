/*
 * Serves a PostgREST-style RPC call. handle checks the token and parses the JSON body into named
 * arguments. It rejects names that are not plain identifiers, then runs callRpc through
 * DatabaseLinks::withRetry. callRpc matches the argument names against the cached overloads and
 * falls back to a forced catalog lookup when they may be stale. runCall sends the identity
 * settings and the call together in one pipeline, and handle turns the outcome or any PgError into
 * a PostgREST status and error body.
 */
#include "rest_rpc_handler.h"
#include "json_body.h"

#include <set>

#include "http_reply.h"
#include "postgrest_status.h"
#include "request_identity.h"
#include "rpc_catalog.h"
#include "rpc_catalog_cache.h"

namespace devstack {

namespace {
// Keys come from a std::set, so they are listed sorted rather than as sent: for example, keys
// {"b","a"} give public.f(a, b).
std::string functionSignature(const std::string& name, const std::set<std::string>& keys) {
    std::string signature = "public." + name + "(";
    bool first = true;
    for (const auto& key : keys) {
        signature += (first ? "" : ", ") + key;
        first = false;
    }
    return signature + ")";
}

void sendNotFound(httplib::Response& response, const std::string& name,
                  const std::set<std::string>& keys) {
    std::string parameters;
    for (const auto& key : keys) parameters += (parameters.empty() ? "" : ", ") + key;
    sendPostgrestError(
        response, 404, "PGRST202",
        "Could not find the function " + functionSignature(name, keys) + " in the schema cache",
        "Searched for the function public." + name +
            (keys.empty() ? " without parameters" : " with parameters " + parameters) +
            ", but no matches were found in the schema cache.",
        "Perhaps you need to reload the schema cache, or the function is not exposed.");
}

// JSON values become the text PostgreSQL parses for the declared type.
std::optional<std::string> argumentText(const nlohmann::ordered_json& value,
                                        const std::string& type) {
    // JSON null becomes SQL NULL whatever the type. For json or jsonb the value is sent as its
    // JSON text, so a string keeps its quotes.
    if (value.is_null()) return std::nullopt;
    if (type == "json" || type == "jsonb") return value.dump();
    // For any other type a string is sent without quotes, so "42" becomes 42; numbers, booleans,
    // arrays and objects are sent as their JSON text.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

bool identityProblemAnswered(IdentityProblem problem, httplib::Response& response) {
    switch (problem) {
        case IdentityProblem::none:
            return false;
        case IdentityProblem::expiredToken:
            sendPostgrestError(response, 401, "PGRST303", "JWT expired");
            break;
        case IdentityProblem::invalidToken:
            sendPostgrestError(response, 401, "PGRST301", "JWT cannot be verified",
                               "The token is malformed or its signature does not match.");
            break;
        case IdentityProblem::roleNotAllowed:
            sendPostgrestError(response, 401, "PGRST301", "JWT role is not allowed");
            break;
    }
    // Every problem answers 401 with this header; only none returns false and leaves the response
    // untouched.
    response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
    return true;
}

struct CallOutcome {
    bool found = false;
    bool ambiguous = false;
    bool isVoid = false;
    std::optional<std::string> body;
};

struct RpcArguments {
    nlohmann::ordered_json values;
    std::set<std::string> keys;
    std::vector<std::string> orderedKeys;  // as sent: the order of $1..
};

// Codes for a call that no longer fits the function: a migration changed its signature since
// the overloads were cached.
bool signatureChanged(const PgError& error) {
    const auto& code = error.sqlstate();
    // These are undefined function, ambiguous function and datatype mismatch.
    return code == "42883" || code == "42725" || code == "42804";
}

// Identity and call go out together in one round trip and one transaction.
CallOutcome runCall(PgConnection& db, const RpcFunction& function, const RpcArguments& arguments,
                    const RequestIdentity& identity) {
    CallOutcome result;
    result.found = true;
    result.isVoid = function.resultKind == RpcResultKind::voidResult;
    PgParams params;
    for (const auto& key : arguments.orderedKeys) {
        std::string type;
        // Takes the type of the last parameter with that name. resolveRpc has already required
        // every key to name a parameter.
        for (const auto& parameter : function.parameters) {
            if (parameter.name == key) type = parameter.type;
        }
        params.push_back(argumentText(arguments.values[key], type));
    }
    // The identity statement goes first and the call last, so results.back() holds the call's
    // rows.
    const auto results =
        db.execPipeline({identitySettings(identity),
                         {buildRpcCall(function, arguments.orderedKeys), std::move(params)}});
    const auto& rows = results.back();
    // The function's own JSON text is the answer: passed through, never parsed again.
    if (!result.isVoid && rows.rows() > 0 && !rows.isNull(0, 0)) {
        result.body = std::string(rows.view(0, 0));
    }
    return result;
}

CallOutcome callRpc(RpcCatalogCache& catalog, PgConnection& db, const std::string& name,
                    const RpcArguments& arguments, const RequestIdentity& identity) {
    auto lookup = catalog.lookup(db, name);
    // Each pass returns, rethrows, or looks the name up again with the forced flag. Once
    // lookup.fresh is set, both a mismatch and any error end the loop.
    for (;;) {
        const auto resolution = resolveRpc(lookup.overloads, arguments.keys);
        try {
            if (resolution.match == RpcMatch::found) {
                return runCall(db, resolution.function, arguments, identity);
            }
            // A failed match is final only for a fresh lookup; a match against cached overloads is
            // checked again.
            if (lookup.fresh) {
                CallOutcome result;
                result.ambiguous = resolution.match == RpcMatch::ambiguous;
                return result;
            }
        } catch (const PgError& error) {
            // A failed call ran in its own transaction and left nothing behind: safe to repeat.
            if (lookup.fresh || !signatureChanged(error)) throw;
        }
        // The cached overloads may predate a migration: ask the catalog itself, once.
        lookup = catalog.lookup(db, name, true);
    }
}
}  // namespace

void RestRpcHandler::handle(const std::string& name, const std::string& client,
                            const httplib::Request& request, httplib::Response& response) const {
    auto identity = identifyRequest(codec_, request);
    if (identityProblemAnswered(identity.problem, response)) return;
    identity.identity.clientAddress = client;

    RpcArguments arguments;
    arguments.values = parseJsonBody(request.body);
    // A discarded parse or any value that is not an object, such as an array, is refused here.
    if (arguments.values.is_discarded() || !arguments.values.is_object()) {
        sendPostgrestError(response, 400, "PGRST102", "Empty or invalid json",
                           "The request body must be a JSON object of named arguments.");
        return;
    }
    for (const auto& item : arguments.values.items()) {
        // keys drives overload matching, while orderedKeys keeps the body's order, which fixes the
        // $1.. numbering of the call.
        arguments.keys.insert(item.key());
        arguments.orderedKeys.push_back(item.key());
    }
    // The name is checked after the body so that the 404 can list the keys sent; such a name gets
    // the same answer as an unknown function.
    if (!isPlainIdentifier(name)) {
        sendNotFound(response, name, arguments.keys);
        return;
    }

    try {
        auto outcome = DatabaseLinks::withRetry(links_.rest(), [&](PgConnection& db) {
            return callRpc(catalog_, db, name, arguments, identity.identity);
        });
        if (outcome.ambiguous) {
            sendPostgrestError(response, 300, "PGRST203",
                               "Could not choose the best candidate function between overloads "
                               "of public." +
                                   name);
        } else if (!outcome.found) {
            sendNotFound(response, name, arguments.keys);
        } else if (outcome.isVoid) {
            response.status = 204;
        } else {
            sendJson(response, 200, outcome.body ? std::move(*outcome.body) : std::string("null"));
        }
    } catch (const PgError& error) {
        // A lost connection answers 503 PGRST001 whatever the SQLSTATE, with the libpq message as
        // detail.
        if (error.connectionLost()) {
            sendPostgrestError(response, 503, "PGRST001",
                               "Database client error. Retrying the connection.", error.what());
            return;
        }
        // An empty detail or hint is passed as nullopt instead of an empty string.
        const auto optional = [](const std::string& text) {
            return text.empty() ? std::nullopt : std::optional<std::string>(text);
        };
        // Any role other than anon turns 42501 into 403 rather than 401.
        sendPostgrestError(
            response, postgrestStatusFor(error.sqlstate(), identity.identity.role != "anon"),
            error.sqlstate(), error.what(), optional(error.detail()), optional(error.hint()));
    }
}

}  // namespace devstack
