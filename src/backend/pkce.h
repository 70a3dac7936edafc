#pragma once

#include <QString>

// Proof Key for Code Exchange: the client keeps a random verifier and sends only its hash
// (the challenge) with sign-up and recovery requests.
namespace zenmark::pkce {

inline constexpr auto challengeMethod = "s256";

// 56 random 32-bit values from the system's CSPRNG, each written as its last two hex
// digits: 112 lowercase hex characters.
QString makeVerifier();

// base64url(SHA-256(verifier)) without '=' padding (43 characters).
QString challengeFor(const QString& verifier);

}  // namespace zenmark::pkce
