/*
 * Validates the optional PKCE pair in an auth request body, and later checks a verifier against
 * the stored pair. readPkceChallenge lowercases the method and accepts either neither field or
 * both. It throws AuthError 400 for a half pair, an unknown method, or a challenge of the wrong
 * length or with characters outside letters, digits and `._~-`. pkceVerifierMatches hashes and
 * base64url-encodes the verifier for s256, or uses it unchanged for plain, and then compares in
 * constant time.
 */
#include "pkce.h"

#include <algorithm>
#include <cctype>

#include "auth_context.h"
#include "auth_error.h"
#include "crypto_util.h"

namespace devstack {

namespace {
bool isChallengeText(const std::string& text) {
    return text.size() >= 43 && text.size() <= 128 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '_' || c == '~' || c == '-';
           });
}
}  // namespace

std::optional<PkceChallenge> readPkceChallenge(const nlohmann::ordered_json& body) {
    const std::string challenge = textField(body, "code_challenge");
    std::string method = textField(body, "code_challenge_method");
    // Lowercasing means "S256" and "s256" are both accepted, and the method returned is always the
    // lowercase form that pkceVerifierMatches tests against.
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (challenge.empty() && method.empty()) return std::nullopt;
    if (challenge.empty() || method.empty()) {
        throw AuthError(400, "validation_failed",
                        "PKCE flow requires code_challenge_method and code_challenge");
    }
    if (method != "s256" && method != "plain") {
        throw AuthError(400, "validation_failed", "code challenge method not supported");
    }
    if (!isChallengeText(challenge)) {
        throw AuthError(400, "validation_failed",
                        "code challenge has to be between 43 and 128 characters");
    }
    return PkceChallenge{challenge, method};
}

bool pkceVerifierMatches(const std::string& verifier, const PkceChallenge& challenge) {
    const std::string expected =
        challenge.method == "s256" ? base64UrlEncode(sha256(verifier)) : verifier;
    return constantTimeEquals(expected, challenge.challenge);
}

}  // namespace devstack
