#pragma once

#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "jwt_codec.h"
#include "pg_connection.h"

namespace devstack {

// Who a request runs as in the database, taken from its bearer token the way PostgREST does.
struct RequestIdentity {
    std::string role = "anon";
    std::string subject;  // empty for anon
    nlohmann::ordered_json claims = nlohmann::ordered_json::object();
    // The client's address, which the functions read from the request headers as a hosted
    // project's proxy forwards it (X-Forwarded-For); empty when unknown.
    std::string clientAddress;
};

enum class IdentityProblem { none, invalidToken, expiredToken, roleNotAllowed };

struct IdentityResult {
    IdentityProblem problem = IdentityProblem::none;
    RequestIdentity identity;
};

// No bearer: anon. A bearer must verify; its role claim must be one of the API roles.
IdentityResult identifyRequest(const JwtCodec& codec, const httplib::Request& request);

// The statement that makes the current transaction run as the identity: role, JWT claims and
// request headers, local to the transaction, as PostgREST does before calling a function.
PgStatement identitySettings(const RequestIdentity& identity);

// Opens a transaction on `connection` as the identity (role and JWT claims local to it), as
// PostgREST does before calling a function.
void beginAsIdentity(PgConnection& connection, const RequestIdentity& identity);

}  // namespace devstack
