#include "rest_rpc_handler.h"

#include <set>

#include "http_reply.h"
#include "postgrest_status.h"
#include "request_identity.h"
#include "rpc_catalog.h"

namespace devstack {

namespace {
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
    if (value.is_null()) return std::nullopt;
    if (type == "json" || type == "jsonb") return value.dump();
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
    response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
    return true;
}

struct CallOutcome {
    bool found = false;
    bool ambiguous = false;
    bool isVoid = false;
    std::optional<std::string> body;
};
}  // namespace

void RestRpcHandler::handle(const std::string& name, const httplib::Request& request,
                            httplib::Response& response) const {
    const auto identity = identifyRequest(codec_, request);
    if (identityProblemAnswered(identity.problem, response)) return;

    const auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        sendPostgrestError(response, 400, "PGRST102", "Empty or invalid json",
                           "The request body must be a JSON object of named arguments.");
        return;
    }
    std::set<std::string> keys;
    std::vector<std::string> orderedKeys;
    for (const auto& item : body.items()) {
        keys.insert(item.key());
        orderedKeys.push_back(item.key());
    }
    if (!isPlainIdentifier(name)) {
        sendNotFound(response, name, keys);
        return;
    }

    try {
        const auto outcome = DatabaseLinks::withRetry(links_.rest(), [&](PgConnection& db) {
            CallOutcome result;
            const auto resolution = resolveRpc(loadRpcOverloads(db, name), keys);
            if (resolution.match != RpcMatch::found) {
                result.ambiguous = resolution.match == RpcMatch::ambiguous;
                return result;
            }
            result.found = true;
            result.isVoid = resolution.function.resultKind == RpcResultKind::voidResult;
            PgParams params;
            for (const auto& key : orderedKeys) {
                std::string type;
                for (const auto& parameter : resolution.function.parameters) {
                    if (parameter.name == key) type = parameter.type;
                }
                params.push_back(argumentText(body[key], type));
            }
            try {
                beginAsIdentity(db, identity.identity);
                const auto rows = db.exec(buildRpcCall(resolution.function, orderedKeys), params);
                if (!result.isVoid && rows.rows() > 0) result.body = rows.optionalText(0, 0);
                db.exec("COMMIT");
            } catch (...) {
                try {
                    db.exec("ROLLBACK");
                } catch (...) {
                }
                throw;
            }
            return result;
        });
        if (outcome.ambiguous) {
            sendPostgrestError(response, 300, "PGRST203",
                               "Could not choose the best candidate function between overloads "
                               "of public." +
                                   name);
        } else if (!outcome.found) {
            sendNotFound(response, name, keys);
        } else if (outcome.isVoid) {
            response.status = 204;
        } else {
            sendJson(response, 200, outcome.body.value_or("null"));
        }
    } catch (const PgError& error) {
        if (error.connectionLost()) {
            sendPostgrestError(response, 503, "PGRST001",
                               "Database client error. Retrying the connection.", error.what());
            return;
        }
        const auto optional = [](const std::string& text) {
            return text.empty() ? std::nullopt : std::optional<std::string>(text);
        };
        sendPostgrestError(
            response, postgrestStatusFor(error.sqlstate(), identity.identity.role != "anon"),
            error.sqlstate(), error.what(), optional(error.detail()), optional(error.hint()));
    }
}

}  // namespace devstack
