// Tokens, keys, the backend function's caller check and storage paths.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "storage_handler.h"
#include "support/devstack_client.h"

using namespace devstack_test;
using Json = nlohmann::ordered_json;

namespace {
// A user's claims with a chosen expiry and a session the instance does not know.
Json sessionClaims(std::int64_t expiresAt) {
    const std::int64_t now = std::time(nullptr);
    Json claims = userClaims("00000000-0000-4000-8000-000000000001");
    // Only exp differs between callers; iat sits 10 s in the past so every token counts as already
    // issued.
    claims["iat"] = now - 10;
    claims["exp"] = expiresAt;
    // A session id the instance never created, which /auth/v1/user turns into session_not_found
    // below.
    claims["session_id"] = "00000000-0000-4000-8000-000000000002";
    return claims;
}

std::string subjectOf(const std::string& token) {
    const auto answer = get("/auth/v1/user", token);
    // Yields an empty id when the answer carries none, which callers that depend on it assert
    // against.
    return answer.json().value("id", "");
}
}  // namespace

TEST(GatewaySecurity, RpcRefusesBadAndExpiredTokens) {
    // One instant for all cases: now - 120 lies past the 30 s leeway, now - 5 inside it.
    const std::int64_t now = std::time(nullptr);
    struct Case {
        const char* name;
        std::string token;
        int status;
        const char* code;
    } cases[] = {
        {"bad signature", mintToken(sessionClaims(now + 600), std::string(40, 'x')), 401,
         "PGRST301"},
        {"expired", mintToken(sessionClaims(now - 120)), 401, "PGRST303"},
        {"garbage", "not.a.jwt", 401, "PGRST301"},
        {"unknown role", mintToken({{"role", "postgres"}, {"exp", now + 600}}), 401, "PGRST301"},
    };
    // Each token fails a different way, by wrong secret, expiry, not being a JWT at all, or a role
    // that must not be accepted, and each needs its own status and error code.
    for (const auto& c : cases) {
        const auto answer = postRpc("fetch_enrollment_years", Json::object(), c.token);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body;
        EXPECT_EQ(answer.json().value("code", ""), c.code) << c.name;
    }
    // Within the 30 s leeway an expired token still passes.
    EXPECT_EQ(
        postRpc("fetch_enrollment_years", Json::object(), mintToken(sessionClaims(now - 5))).status,
        200);
}

TEST(GatewaySecurity, AuthUserRefusesBadTokens) {
    const std::int64_t now = std::time(nullptr);
    // No token at all gives 401, while a token that is present but wrongly signed or expired gives
    // 403, so the two are told apart.
    EXPECT_EQ(get("/auth/v1/user").status, 401);
    EXPECT_EQ(
        get("/auth/v1/user", mintToken(sessionClaims(now + 600), std::string(40, 'y'))).status,
        403);
    EXPECT_EQ(get("/auth/v1/user", mintToken(sessionClaims(now - 120))).status, 403);
    // Well signed, but no such session.
    EXPECT_EQ(
        get("/auth/v1/user", mintToken(sessionClaims(now + 600))).json().value("error_code", ""),
        "session_not_found");
}

TEST(GatewaySecurity, EveryServiceWantsAValidApiKey) {
    // An empty apikey header counts as no key and must get the missing-key message and error
    // header.
    const Headers noKey = {{"apikey", ""}};
    // Right claims but the wrong secret, so only the signature check can refuse it; userTokenAsKey
    // is properly signed yet must still not pass as an API key.
    const Headers forged = {{"apikey", mintToken({{"role", "anon"}}, std::string(40, 'z'))}};
    const Headers userTokenAsKey = {{"apikey", mintToken(sessionClaims(std::time(nullptr) + 600))}};
    // The same three checks run for the data, auth and function routes.
    for (const auto& path : {std::string("/rest/v1/rpc/fetch_enrollment_years"),
                             std::string("/auth/v1/token?grant_type=password"),
                             std::string("/functions/v1/update_source")}) {
        const auto missing = post(path, "{}", noKey);
        EXPECT_EQ(missing.status, 401) << path;
        EXPECT_EQ(missing.json().value("message", ""), "No API key found in request") << path;
        EXPECT_EQ(missing.header("sb-error-code"), "UNAUTHORIZED_MISSING_API_KEY");
        EXPECT_EQ(post(path, "{}", forged).json().value("message", ""), "Invalid API key") << path;
        EXPECT_EQ(post(path, "{}", userTokenAsKey).status, 401) << "a user token is no API key";
    }
}

TEST(GatewaySecurity, UpdateSourceOnlyForTheCallersOwnUid) {
    const std::string token = signInAccessToken(kStudentEmail, kStudentPassword);
    ASSERT_FALSE(token.empty());
    const std::string uid = subjectOf(token);
    ASSERT_FALSE(uid.empty());
    const std::string otherUid = subjectOf(signInAccessToken(kOtherEmail, kOtherPassword));

    // A valid token asking for another user's uid must get 403, unlike the 401s for missing or
    // forged tokens below.
    const auto foreign = postJson("/functions/v1/update_source", {{"uid", otherUid}}, token);
    EXPECT_EQ(foreign.status, 403) << foreign.body;
    const auto anonymous = postJson("/functions/v1/update_source", {{"uid", uid}}, anonKey());
    EXPECT_EQ(anonymous.status, 401);
    const auto forged =
        postJson("/functions/v1/update_source", {{"uid", uid}},
                 mintToken(sessionClaims(std::time(nullptr) + 600), std::string(40, 'q')));
    EXPECT_EQ(forged.status, 401);
    EXPECT_EQ(forged.json().value("message", ""), "Invalid JWT");

    // Only after the refusals does the caller's own uid go through, and check_x_real must then
    // answer exactly true.
    const auto own = postJson("/functions/v1/update_source", {{"uid", uid}}, token);
    EXPECT_EQ(own.status, 200) << own.body;
    EXPECT_EQ(postRpc("check_x_real", {{"uid", uid}}, token).body, "true");
}

TEST(GatewaySecurity, StorageStaysInsideItsFolder) {
    // Plain dot-dot segments, percent-encoded dots, encoded slashes, and a doubled slash that
    // would start an absolute path.
    for (const std::string path :
         {"/storage/v1/object/public/../../../etc/passwd",
          "/storage/v1/object/public/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
          "/storage/v1/object/public/banners/..%2f..%2f..%2fCMakeLists.txt",
          "/storage/v1/object/public//etc/passwd"}) {
        const auto answer = get(path);
        // Either refusal is accepted; what matters is that no file outside storage is read, which
        // the "root:" check looks for.
        EXPECT_TRUE(answer.status == 400 || answer.status == 404) << path << " " << answer.status;
        EXPECT_EQ(answer.body.find("root:"), std::string::npos) << path;
    }
    EXPECT_EQ(get("/storage/v1/object/public/banners/no-such-picture.png").status, 404);
}

TEST(GatewaySecurity, StorageServesSeedPicturesWithTheirType) {
    const auto picture = get("/storage/v1/object/public/banners/results-published.png");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/png");
}

TEST(GatewaySecurity, StorageRefusesSymlinksOutOfItsFolder) {
    namespace fs = std::filesystem;
    // The process id in the names keeps parallel runs from sharing directories.
    const fs::path root =
        fs::temp_directory_path() / ("zenmark-storage-" + std::to_string(getpid()));
    fs::create_directories(root / "bucket");
    std::ofstream(root / "bucket" / "inside.txt") << "ok";
    std::ofstream(root.parent_path() / ("zenmark-secret-" + std::to_string(getpid()))) << "secret";
    // escape.txt lies inside the bucket but links to the file placed beside root, outside it.
    fs::create_symlink(root.parent_path() / ("zenmark-secret-" + std::to_string(getpid())),
                       root / "bucket" / "escape.txt");
    // The handler is checked directly on the filesystem, with no gateway in between.
    const devstack::StorageHandler storage(root.string());
    EXPECT_TRUE(storage.resolve("bucket/inside.txt").has_value());
    EXPECT_FALSE(storage.resolve("bucket/escape.txt").has_value());
    // This path would land back inside the bucket, yet it is refused too, so a .. segment fails
    // resolve even without an escape.
    EXPECT_FALSE(storage.resolve("bucket/../bucket/inside.txt").has_value());
    fs::remove_all(root);
    // remove_all takes the link but not its target, so the outside file is removed by itself.
    fs::remove(root.parent_path() / ("zenmark-secret-" + std::to_string(getpid())));
}
