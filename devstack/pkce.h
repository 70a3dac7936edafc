#pragma once

// The PKCE step of the auth routes: a sign-up or recovery request may carry a code challenge,
// and the later code exchange must show the verifier that produced it.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devstack {

struct PkceChallenge {
    std::string challenge;
    std::string method;  // "s256" or "plain"
};

// Reads code_challenge/code_challenge_method: both or neither (throws AuthError 400).
std::optional<PkceChallenge> readPkceChallenge(const nlohmann::ordered_json& body);

bool pkceVerifierMatches(const std::string& verifier, const PkceChallenge& challenge);

}  // namespace devstack
