#pragma once

#include <string>
#include <string_view>

// Small wrappers over OpenSSL for the few primitives the gateway needs.
namespace devstack {

std::string base64UrlEncode(std::string_view bytes);
// Returns false for text that is not unpadded base64url.
bool base64UrlDecode(std::string_view text, std::string& bytes);

std::string hmacSha256(std::string_view key, std::string_view message);
std::string sha256(std::string_view bytes);
std::string toHex(std::string_view bytes);

// Cryptographically random values.
std::string randomBytes(std::size_t count);
std::string randomToken(std::size_t bytes);  // base64url of random bytes
std::string randomDigits(std::size_t count);

// Compares without leaking where the first difference is.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace devstack
