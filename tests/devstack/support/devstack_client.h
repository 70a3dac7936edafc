#pragma once

// A small synchronous client for the devstack tests: HTTP calls to the gateway of the test
// instance, tokens signed with its secret, and SQL straight on its database.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devstack_test {

// Demo accounts of devstack/demo_accounts.sql (local only).
inline constexpr const char* kStudentEmail = "student@valmora.test";
inline constexpr const char* kStudentPassword = "student-demo-pass";
inline constexpr const char* kOtherEmail = "other@valmora.test";
inline constexpr const char* kOtherPassword = "other-demo-pass";

struct HttpAnswer {
    int status = 0;  // 0 when the request could not be sent
    std::string body;
    std::multimap<std::string, std::string> headers;

    // The body parsed (key order kept); a discarded value when it is not JSON.
    nlohmann::ordered_json json() const;
    std::string header(const std::string& name) const;
};

std::string devstackUrl();
std::string anonKey();
std::string jwtSecret();
std::string devstackDir();

using Headers = std::multimap<std::string, std::string>;

// Sends `apikey` (the anon key) unless `headers` holds one already.
HttpAnswer post(const std::string& path, const std::string& body, const Headers& headers = {});
HttpAnswer postJson(const std::string& path, const nlohmann::ordered_json& body,
                    const std::string& bearer = "", const Headers& headers = {});
HttpAnswer get(const std::string& path, const std::string& bearer = "",
               const Headers& headers = {});
HttpAnswer put(const std::string& path, const nlohmann::ordered_json& body,
               const std::string& bearer);

HttpAnswer postRpc(const std::string& name, const nlohmann::ordered_json& params,
                   const std::string& bearer = anonKey());

// Password grant; returns the whole token answer.
HttpAnswer signIn(const std::string& email, const std::string& password);
// Password grant; returns the access token (empty when the sign-in failed).
std::string signInAccessToken(const std::string& email, const std::string& password);

// HS256 with the instance's secret (or another one, for bad-signature cases).
std::string mintToken(const nlohmann::ordered_json& claims);
std::string mintToken(const nlohmann::ordered_json& claims, const std::string& secret);

// A random version-4 UUID text: an account id no other test or run uses.
std::string randomUserId();

// The claims of a signed-in user's access token, valid for an hour from now; `email` is left
// out when empty.
nlohmann::ordered_json userClaims(const std::string& uid, const std::string& email = "");
// Those claims signed with the instance's secret.
std::string userToken(const std::string& uid, const std::string& email = "");

// An RPC call that must answer 200 (a failed expectation otherwise); returns the answer's JSON.
nlohmann::ordered_json rpcOk(const std::string& name, const nlohmann::ordered_json& params,
                             const std::string& bearer = anonKey());

// A share in percent rounded to two decimals (0 of nothing), as the RPCs answer it.
double percentOf(double part, double whole);

// The keys of a JSON object, in their order.
std::vector<std::string> keysOf(const nlohmann::ordered_json& object);

// Runs SQL as the database superuser; returns the first field of the first row ("" if none).
std::string psql(const std::string& sql);

// A fresh address per call, so that tests never collide across runs.
std::string uniqueEmail(const std::string& prefix);

// The newest one-time code mailed to `email` ("" if none).
std::string latestMailedCode(const std::string& email);
// Moves the last mail request for `email` back in time, so that the per-address mail limit lets the
// next mail through.
void ageMails(const std::string& email, int seconds = 120);

}  // namespace devstack_test
