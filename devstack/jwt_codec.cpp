/*
 * Makes and checks HS256 compact tokens. sign base64url-encodes a fixed header and the compact
 * claims, then appends an HMAC-SHA256 of those two parts. verify splits the token on its two dots
 * and decodes each part. It requires alg HS256 and parses header and claims under the json_body
 * limits. It then compares the MAC in constant time, and only after that judges the time claims
 * against the leeway.
 */
#include "jwt_codec.h"
#include "json_body.h"

#include <chrono>

#include "crypto_util.h"

namespace devstack {

namespace {
constexpr const char* kHeader = R"({"alg":"HS256","typ":"JWT"})";

// Accepts integer or float seconds; a float is truncated toward zero, so 12.9 reads as 12. A
// missing or non-numeric claim reports false.
bool timeClaim(const nlohmann::ordered_json& claims, const char* name, std::int64_t& value) {
    auto it = claims.find(name);
    if (it == claims.end() || !it->is_number()) return false;
    value = it->is_number_float() ? static_cast<std::int64_t>(it->get<double>())
                                  : it->get<std::int64_t>();
    return true;
}
}  // namespace

JwtCodec::JwtCodec(std::string secret, std::int64_t leewaySeconds)
    : secret_(std::move(secret)), leeway_(leewaySeconds) {}

std::string JwtCodec::sign(const nlohmann::ordered_json& claims) const {
    const std::string signingInput =
        base64UrlEncode(kHeader) + "." + base64UrlEncode(claims.dump());
    return signingInput + "." + base64UrlEncode(hmacSha256(secret_, signingInput));
}

JwtVerdict JwtCodec::verify(const std::string& token, std::int64_t nowSeconds) const {
    JwtVerdict verdict;
    const auto firstDot = token.find('.');
    const auto secondDot = firstDot == std::string::npos ? firstDot : token.find('.', firstDot + 1);
    // Exactly two dots are required: "a.b" and "a.b.c.d" both stay malformed.
    if (secondDot == std::string::npos || token.find('.', secondDot + 1) != std::string::npos) {
        return verdict;
    }
    std::string headerText, payloadText, signature;
    if (!base64UrlDecode(std::string_view(token).substr(0, firstDot), headerText) ||
        !base64UrlDecode(std::string_view(token).substr(firstDot + 1, secondDot - firstDot - 1),
                         payloadText) ||
        !base64UrlDecode(std::string_view(token).substr(secondDot + 1), signature)) {
        return verdict;
    }
    const auto header = parseJsonBody(headerText);
    // Only HS256: accepting the header's choice of algorithm ("none", RS256 with the secret as a
    // public key) is the classic JWT forgery.
    if (!header.is_object() || header.value("alg", "") != "HS256") return verdict;
    // Claims carry the user's metadata besides their own dozen keys; a token fits in one
    // header line, which bounds it anyway.
    auto claims = parseJsonBody(payloadText, 4 * kMaxJsonKeys);
    if (!claims.is_object()) return verdict;

    // The MAC covers the first two parts exactly as sent, not a re-encoding of the parsed JSON.
    const std::string expected = hmacSha256(secret_, token.substr(0, secondDot));
    if (!constantTimeEquals(expected, signature)) {
        // On a bad signature the claims are left empty, so a caller never gets claims that were
        // not verified.
        verdict.check = JwtCheck::badSignature;
        return verdict;
    }
    verdict.claims = std::move(claims);
    std::int64_t value = 0;
    // With leeway 30 and exp 1000, now 1030 passes and 1031 is expired. A token with no numeric
    // exp never expires.
    if (timeClaim(verdict.claims, "exp", value) && nowSeconds > value + leeway_) {
        verdict.check = JwtCheck::expired;
    } else if ((timeClaim(verdict.claims, "iat", value) && value > nowSeconds + leeway_) ||
               (timeClaim(verdict.claims, "nbf", value) && value > nowSeconds + leeway_)) {
        // An iat or nbf more than the leeway in the future is refused as well.
        verdict.check = JwtCheck::notYetValid;
    } else {
        verdict.check = JwtCheck::valid;
    }
    return verdict;
}

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace devstack
