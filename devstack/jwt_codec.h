#pragma once

// Signs and checks the JSON Web Tokens of the stack: the API keys and the sessions' access
// tokens.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace devstack {

enum class JwtCheck { valid, malformed, badSignature, expired, notYetValid };

struct JwtVerdict {
    JwtCheck check = JwtCheck::malformed;
    nlohmann::ordered_json claims;

    bool ok() const { return check == JwtCheck::valid; }
};

// HS256 tokens with one shared secret, as a legacy Supabase project signs them.
class JwtCodec {
  public:
    explicit JwtCodec(std::string secret, std::int64_t leewaySeconds = 30);

    // The claims are serialised as given (key order kept, no spaces).
    std::string sign(const nlohmann::ordered_json& claims) const;
    JwtVerdict verify(const std::string& token, std::int64_t nowSeconds) const;

  private:
    std::string secret_;
    std::int64_t leeway_;
};

std::int64_t unixNow();

}  // namespace devstack
