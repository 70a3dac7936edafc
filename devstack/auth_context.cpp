/*
 * Helpers shared by the auth services: reading body fields, normalizing and checking addresses,
 * hashing one-time codes, percent-encoding, and the password length rule, which throws an
 * AuthError.
 */
#include "auth_context.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "auth_error.h"
#include "crypto_util.h"

namespace devstack {

std::string textField(const nlohmann::ordered_json& body, const char* key) {
    if (!body.is_object()) return {};
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string normalizedEmail(const std::string& email) {
    std::string out;
    const auto first = email.find_first_not_of(" \t");
    const auto last = email.find_last_not_of(" \t");
    if (first == std::string::npos) return out;
    out = email.substr(first, last - first + 1);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool looksLikeEmail(const std::string& email) {
    static const std::regex pattern(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)");
    // Requires a single @ with text before it, a dot with text on both sides after it, no
    // whitespace, and at most 255 bytes.
    return email.size() <= 255 && std::regex_match(email, pattern);
}

std::string oneTimeTokenHash(const std::string& email, const std::string& code) {
    // The address is normalized first, so different casings of one address give the same hash.
    return toHex(sha256(normalizedEmail(email) + code));
}

std::string urlEncode(const std::string& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The upper and then the lower four bits pick hex digits, so a space (0x20) becomes
            // "%20".
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    return out;
}

void checkPasswordStrength(const std::string& password) {
    constexpr std::size_t kMinimumPasswordLength = 6;
    if (password.size() < kMinimumPasswordLength) {
        throw AuthError(422, "weak_password", "Password should be at least 6 characters.",
                        {{"weak_password", {{"reasons", {"length"}}}}});
    }
}

}  // namespace devstack
