/*
 * Wires the auth HTTP endpoints to the signup, verification and account services. Each keyed route
 * passes the API key gate and parses the JSON body when it needs one. It then runs the operation
 * inside one transaction through withRetry and inTransaction, and turns the AuthAnswer into a
 * redirect, an empty 204 or JSON. AuthErrors become the client's error envelope, and database
 * errors become a 500 or 503. Failed sign-ins and codes are counted per client and per address in
 * the shared RateLimiter, while sign-ups have their own per-client and hourly limiters.
 */
#include "auth_routes.h"
#include "json_body.h"

#include <iostream>

#include "auth_reply.h"
#include "client_address.h"
#include "http_reply.h"

namespace devstack {

namespace {
// Runs work between BEGIN and COMMIT, and runs after-commit effects only once COMMIT has returned,
// so a refused or failed request sends no mail. An AuthError marked keepingChanges is committed
// before it is rethrown; any other exception rolls back.
AuthAnswer inTransaction(PgConnection& connection,
                         const std::function<AuthAnswer(PgConnection&)>& work) {
    // Errors from ROLLBACK are swallowed so that the original exception is the one that
    // propagates.
    const auto rollback = [&connection] {
        try {
            connection.exec("ROLLBACK");
        } catch (...) {
        }
    };
    connection.exec("BEGIN");
    try {
        AuthAnswer answer = work(connection);
        connection.exec("COMMIT");
        for (const auto& effect : answer.afterCommit) effect();
        // The effects are cleared once run, so nothing that later holds the answer can run them
        // again.
        answer.afterCommit.clear();
        return answer;
    } catch (const AuthError& error) {
        if (error.keepChanges()) {
            connection.exec("COMMIT");
        } else {
            rollback();
        }
        throw;
    } catch (...) {
        rollback();
        throw;
    }
}
}  // namespace

AuthRoutes::AuthRoutes(const AuthContext& context)
    : context_(context),
      signup_(context),
      verify_(context),
      account_(context),
      signUpsPerClient_(std::chrono::minutes(5)),
      signUpsPerHour_(std::chrono::hours(1)) {}

httplib::Server::Handler AuthRoutes::route(const ApiKeyGate& gate, bool needsBody,
                                           Operation operation) {
    return [this, &gate, needsBody, operation](const httplib::Request& request,
                                               httplib::Response& response) {
        // The gate has already written its own 401, so the handler just returns.
        if (!gate.admit(request, response)) return;
        try {
            nlohmann::ordered_json body = nlohmann::ordered_json::object();
            if (needsBody) {
                // Routes without a body keep an empty object. A body that does not parse, or is
                // not an object (such as [1,2]), is refused as bad_json.
                body = parseJsonBody(request.body);
                if (body.is_discarded() || !body.is_object()) {
                    throw AuthError(400, "bad_json", "Could not parse request body as JSON");
                }
            }
            const AuthAnswer answer =
                DatabaseLinks::withRetry(context_.links.admin(), [&](PgConnection& connection) {
                    return inTransaction(
                        connection, [&](PgConnection& db) { return operation(db, request, body); });
                });
            // A set location takes precedence, so a redirect is sent with its own status and no
            // body.
            if (!answer.location.empty()) {
                response.status = answer.status;
                response.set_header("Location", answer.location);
            } else if (answer.status == 204) {
                response.status = 204;
            } else {
                sendAuthJson(request, response, answer.status, answer.body);
            }
        } catch (const AuthError& error) {
            sendAuthError(request, response, error);
        } catch (const PgError& error) {
            std::cerr << "auth: database error " << error.sqlstate() << ": " << error.what()
                      << "\n";
            // A lost connection is reported as a 503 and any other database error as a 500, with
            // the details going only to stderr.
            sendAuthError(request, response,
                          error.connectionLost()
                              ? AuthError(503, "unexpected_failure", "Database is unavailable")
                              : AuthError(500, "unexpected_failure", "Unexpected failure"));
        }
    };
}

namespace {
AuthError tooManyRequests(int seconds) {
    return AuthError(
        429, "over_request_rate_limit",
        "Request rate limit reached. Try again in " + std::to_string(seconds) + " seconds.");
}
}  // namespace

AuthAnswer AuthRoutes::limitedAttempt(const httplib::Request& request, const std::string& email,
                                      const std::function<AuthAnswer()>& attempt) const {
    RateLimiter& misses = context_.failedAttempts;
    RateLimiter::Limits limits = {
        {"client:" + clientAddress(context_.config, request), context_.config.failedAuthPerClient}};
    if (!email.empty()) {
        limits.emplace_back("address:" + email, context_.config.failedSignInsPerAddress);
    }
    // Every attempt holds its place in the count while it runs and gives it back unless it
    // failed, so that attempts running at once cannot pass the limit together.
    const auto admission = misses.admit(limits);
    // admit reserves a slot under every key. When it refuses, it reports how long to wait, and
    // that number goes into the 429 message.
    if (!admission.admitted) throw tooManyRequests(admission.waitSeconds);
    try {
        AuthAnswer answer = attempt();
        misses.withdraw(limits, admission.at);
        return answer;
    } catch (const AuthError& error) {
        // Only invalid_credentials and otp_expired keep their slot as counted misses; success and
        // every other refusal give the slot back.
        if (error.code() != "invalid_credentials" && error.code() != "otp_expired") {
            misses.withdraw(limits, admission.at);
        }
        throw;
    } catch (...) {
        misses.withdraw(limits, admission.at);
        throw;
    }
}

// The per-client slot is taken first. If the hourly limit for everyone then refuses, that slot is
// withdrawn, so the refused sign-up does not count against the client. The constructor sets the
// two windows to five minutes and one hour.
void AuthRoutes::admitSignUp(const httplib::Request& request) const {
    const RateLimiter::Limits perClient = {
        {"client:" + clientAddress(context_.config, request), context_.config.signUpsPerClient}};
    const auto client = signUpsPerClient_.admit(perClient);
    if (!client.admitted) throw tooManyRequests(client.waitSeconds);
    const auto everyone = signUpsPerHour_.admit({{"everyone", context_.config.signUpsPerHour}});
    if (!everyone.admitted) {
        signUpsPerClient_.withdraw(perClient, client.at);
        throw tooManyRequests(everyone.waitSeconds);
    }
}

AuthAnswer AuthRoutes::token(PgConnection& db, const httplib::Request& request,
                             const nlohmann::ordered_json& body) const {
    // grant_type comes from the query string and the credentials from the JSON body. Only the
    // password grant passes through the failed-attempt limiter.
    const std::string grant = request.get_param_value("grant_type");
    if (grant == "password") {
        return limitedAttempt(request, normalizedEmail(textField(body, "email")),
                              [&] { return account_.signInWithPassword(db, body); });
    }
    if (grant == "refresh_token") return account_.refresh(db, body);
    if (grant == "pkce") return verify_.exchangeAuthCode(db, body);
    throw AuthError(400, "validation_failed", "unsupported_grant_type");
}

void AuthRoutes::install(httplib::Server& server, const ApiKeyGate& gate) {
    const auto redirectOf = [](const httplib::Request& request) {
        return request.get_param_value("redirect_to");
    };
    server.Post("/auth/v1/signup",
                route(gate, true,
                      [this, redirectOf](PgConnection& db, const auto& request, const auto& body) {
                          admitSignUp(request);
                          return signup_.signUp(db, body, redirectOf(request));
                      }));
    server.Post("/auth/v1/resend",
                route(gate, true,
                      [this, redirectOf](PgConnection& db, const auto& request, const auto& body) {
                          return signup_.resend(db, body, redirectOf(request));
                      }));
    server.Post("/auth/v1/recover",
                route(gate, true,
                      [this, redirectOf](PgConnection& db, const auto& request, const auto& body) {
                          return signup_.recover(db, body, redirectOf(request));
                      }));
    server.Post("/auth/v1/verify",
                route(gate, true, [this](PgConnection& db, const auto& request, const auto& body) {
                    // Verification by code shares the failed-attempt counts with password sign-in.
                    return limitedAttempt(request, normalizedEmail(textField(body, "email")),
                                          [&] { return verify_.verify(db, body); });
                }));
    server.Post("/auth/v1/token",
                route(gate, true, [this](PgConnection& db, const auto& request, const auto& body) {
                    return token(db, request, body);
                }));
    server.Get("/auth/v1/user",
               route(gate, false, [this](PgConnection& db, const auto& request, const auto&) {
                   // authenticate runs before the operation, so a bad token is refused before any
                   // account data is read or changed.
                   return account_.user(db, account_.authenticate(db, bearerToken(request)));
               }));
    server.Put("/auth/v1/user",
               route(gate, true, [this](PgConnection& db, const auto& request, const auto& body) {
                   return account_.updateUser(db, account_.authenticate(db, bearerToken(request)),
                                              body);
               }));
    server.Post(
        "/auth/v1/logout",
        route(gate, false, [this](PgConnection& db, const auto& request, const auto&) {
            // Without a scope parameter, logout ends every session of the user.
            const std::string scope = request.has_param("scope") ? request.get_param_value("scope")
                                                                 : std::string("global");
            return account_.logout(db, account_.authenticate(db, bearerToken(request)), scope);
        }));
    // The link in a mail is opened by a browser, which sends no API key.
    server.Get("/auth/v1/verify", [this](const httplib::Request& request,
                                         httplib::Response& response) {
        try {
            const AuthAnswer answer =
                DatabaseLinks::withRetry(context_.links.admin(), [&](PgConnection& connection) {
                    return inTransaction(connection, [&](PgConnection& db) {
                        // A link carries no address, so only the client key is counted.
                        return limitedAttempt(request, "", [&] {
                            AuthAnswer link =
                                verify_.verifyLink(db, request.get_param_value("token"),
                                                   request.get_param_value("type"),
                                                   request.get_param_value("redirect_to"));
                            // verifyLink answers an expired link with a redirect rather than an
                            // error. Turning it into an otp_expired AuthError lets limitedAttempt
                            // count it as a miss, while the 303 status and the location kept as
                            // the message carry the redirect through.
                            if (link.location.find("error_code=otp_expired") != std::string::npos) {
                                throw AuthError(303, "otp_expired", link.location);
                            }
                            return link;
                        });
                    });
                });
            response.status = answer.status;
            response.set_header("Location", answer.location);
        } catch (const AuthError& error) {
            // The 303 thrown above is sent as the redirect it carries, not as a JSON error.
            if (error.status() == 303) {  // a refused link still sends the browser back
                response.status = 303;
                response.set_header("Location", error.what());
            } else {
                sendAuthError(request, response, error);
            }
        } catch (const PgError& error) {
            sendAuthError(request, response, AuthError(500, "unexpected_failure", error.what()));
        }
    });
}

}  // namespace devstack
