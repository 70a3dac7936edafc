/*
 * Wraps the test instance for the devstack tests: each HTTP helper builds a fresh httplib client
 * for the gateway, adds the anon `apikey` and an optional bearer token, and turns the reply into
 * an `HttpAnswer`. Tokens are signed locally with the instance's JWT secret. `psql` opens a new
 * database connection per call and returns only the first field of the first row. The mail helpers
 * go through `psql` with quoted literals. Every endpoint, key, secret and connection string comes
 * from an environment variable, with a built-in fallback when that variable is unset or empty.
 */
#include "devstack_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "jwt_codec.h"

namespace devstack_test {

namespace {
// An empty variable counts as unset, so `NAME=` falls back as well.
std::string environment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// A new client per request, so no connection is reused between calls; connecting may take 5 s and
// each read 30 s.
httplib::Client client() {
    httplib::Client c(devstackUrl());
    c.set_connection_timeout(5);
    c.set_read_timeout(30);
    return c;
}

// An `apikey` given by the caller wins over the anon key; the Authorization header is added only
// for a non-empty bearer.
httplib::Headers withApiKey(const Headers& headers, const std::string& bearer) {
    httplib::Headers all(headers.begin(), headers.end());
    if (all.find("apikey") == all.end()) all.emplace("apikey", anonKey());
    if (!bearer.empty()) all.emplace("Authorization", "Bearer " + bearer);
    return all;
}

// A request that got no response at all (refused, timed out) keeps status 0 and an empty body.
HttpAnswer toAnswer(const httplib::Result& result) {
    HttpAnswer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.headers.insert(result->headers.begin(), result->headers.end());
    return answer;
}
}  // namespace

nlohmann::ordered_json HttpAnswer::json() const {
    // Parsed with exceptions off: a body that is not JSON yields a discarded value rather than
    // throwing.
    return nlohmann::ordered_json::parse(body, nullptr, false);
}

// Case-insensitive name match; with repeated headers the first in the map's order wins, and ""
// means absent (or an empty value).
std::string HttpAnswer::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return value;
        }
    }
    return {};
}

std::string devstackUrl() {
    return environment("ZENMARK_DEVSTACK_URL", "http://127.0.0.1:54331");
}

std::string anonKey() {
    return environment(
        "ZENMARK_DEVSTACK_ANON_KEY",
        "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
        "eyJpc3MiOiJzdXBhYmFzZSIsInJlZiI6IjEyNyIsInJvbGUiOiJhbm9uIiwiaWF0IjoxNzY1ODQzMjAwLCJleHAiOj"
        "IwODEyMDMyMDB9.AIr30O4htMsmhO2jvcFw3uJVD2eaZvLBbHxo8ajtgdY");
}

std::string jwtSecret() {
    return environment("ZENMARK_DEVSTACK_JWT_SECRET",
                       "zenmark-local-development-jwt-secret-0123456789");
}

std::string devstackDir() {
    return environment("ZENMARK_DEVSTACK_DIR", "");
}

// Sends `body` as is, with no bearer token; any Authorization must come through `headers`.
HttpAnswer post(const std::string& path, const std::string& body, const Headers& headers) {
    auto c = client();
    return toAnswer(c.Post(path.c_str(), withApiKey(headers, ""), body, "application/json"));
}

HttpAnswer postJson(const std::string& path, const nlohmann::ordered_json& body,
                    const std::string& bearer, const Headers& headers) {
    auto c = client();
    return toAnswer(
        c.Post(path.c_str(), withApiKey(headers, bearer), body.dump(), "application/json"));
}

HttpAnswer get(const std::string& path, const std::string& bearer, const Headers& headers) {
    auto c = client();
    return toAnswer(c.Get(path.c_str(), withApiKey(headers, bearer)));
}

HttpAnswer put(const std::string& path, const nlohmann::ordered_json& body,
               const std::string& bearer) {
    auto c = client();
    return toAnswer(c.Put(path.c_str(), withApiKey({}, bearer), body.dump(), "application/json"));
}

HttpAnswer postRpc(const std::string& name, const nlohmann::ordered_json& params,
                   const std::string& bearer) {
    return postJson("/rest/v1/rpc/" + name, params, bearer);
}

// The token answer is returned whole, so tests can check failures as well as the tokens.
HttpAnswer signIn(const std::string& email, const std::string& password) {
    return postJson("/auth/v1/token?grant_type=password",
                    {{"email", email}, {"password", password}, {"gotrue_meta_security", {}}});
}

std::string signInAccessToken(const std::string& email, const std::string& password) {
    const auto answer = signIn(email, password);
    const auto json = answer.json();
    // Any non-200 answer, non-object body or missing field gives "" instead of throwing; a
    // non-string `access_token` would still throw from `get`.
    if (answer.status != 200 || !json.is_object() || !json.contains("access_token")) return {};
    return json["access_token"].get<std::string>();
}

std::string mintToken(const nlohmann::ordered_json& claims) {
    return mintToken(claims, jwtSecret());
}

std::string mintToken(const nlohmann::ordered_json& claims, const std::string& secret) {
    return devstack::JwtCodec(secret).sign(claims);
}

// Builds 32 hex digits with dashes before digits 8, 12, 16 and 20, giving the 8-4-4-4-12 layout.
std::string randomUserId() {
    std::random_device device;
    std::mt19937_64 generator(device());
    const char* hex = "0123456789abcdef";
    std::string uid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) uid += '-';
        uid += hex[generator() % 16];
    }
    // Index 14 is the first digit of the third group (after "xxxxxxxx-xxxx-"), which is set to the
    // version digit 4.
    uid[14] = '4';
    return uid;
}

// With now = 1000, the claims carry iat 1000 and exp 4600, one hour later.
nlohmann::ordered_json userClaims(const std::string& uid, const std::string& email) {
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    nlohmann::ordered_json claims = {
        {"sub", uid}, {"role", "authenticated"}, {"aud", "authenticated"}};
    if (!email.empty()) claims["email"] = email;
    claims["iat"] = now;
    claims["exp"] = now + 3600;
    return claims;
}

std::string userToken(const std::string& uid, const std::string& email) {
    return mintToken(userClaims(uid, email));
}

nlohmann::ordered_json rpcOk(const std::string& name, const nlohmann::ordered_json& params,
                             const std::string& bearer) {
    const auto answer = postRpc(name, params, bearer);
    // A non-fatal expectation: the test goes on, and the JSON (possibly discarded) is returned
    // even after a failure.
    EXPECT_EQ(answer.status, 200) << name << " " << params.dump() << ": " << answer.body;
    return answer.json();
}

double percentOf(double part, double whole) {
    // Rounds to two decimals through hundredths of a percent, e.g. part 1 of whole 3: 10000/3 =
    // 3333.33, rounded to 3333, divided by 100 gives 33.33.
    return whole == 0 ? 0.0 : std::round(10000.0 * part / whole) / 100.0;
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

std::string psql(const std::string& sql) {
    const std::string conninfo = environment(
        "ZENMARK_DEVSTACK_DB", "host=127.0.0.1 port=54332 dbname=zenmark user=postgres");
    PGconn* connection = PQconnectdb(conninfo.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("cannot reach the devstack database: " + message);
    }
    PGresult* result = PQexec(connection, sql.c_str());
    const auto status = PQresultStatus(result);
    std::string value;
    std::string error;
    // A query with no rows or no columns leaves `value` empty; a command such as UPDATE
    // (PGRES_COMMAND_OK) also returns "".
    if (status == PGRES_TUPLES_OK) {
        if (PQntuples(result) > 0 && PQnfields(result) > 0) value = PQgetvalue(result, 0, 0);
    } else if (status != PGRES_COMMAND_OK) {
        error = PQresultErrorMessage(result);
    }
    PQclear(result);
    PQfinish(connection);
    // The error text is kept before PQclear and PQfinish free the result and the connection, then
    // thrown with the SQL appended.
    if (!error.empty()) throw std::runtime_error("SQL failed: " + error + " in: " + sql);
    return value;
}

std::string uniqueEmail(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return prefix + "-" +
           std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) +
           "-" + std::to_string(counter++) + "@example.test";
}

namespace {
// Doubles every single quote inside SQL single quotes, e.g. o'neil becomes 'o''neil'.
std::string sqlLiteral(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}
}  // namespace

// The address is lower-cased in SQL, and the highest id is taken as the newest mail.
std::string latestMailedCode(const std::string& email) {
    return psql("SELECT code FROM auth.mail_outbox WHERE recipient = lower(" + sqlLiteral(email) +
                ") ORDER BY id DESC LIMIT 1");
}

// Subtracts `seconds` from `last_sent_at`, so the stored time looks that much older to the rate
// check.
void ageMails(const std::string& email, int seconds) {
    psql("UPDATE auth.mail_rate SET last_sent_at = last_sent_at - make_interval(secs => " +
         std::to_string(seconds) + ") WHERE address = lower(" + sqlLiteral(email) + ")");
}

}  // namespace devstack_test
