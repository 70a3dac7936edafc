#pragma once

// Turns a POST /rpc/<name> into SQL: finds the database function the parameters name, the
// way PostgREST chooses among overloads, and builds the call with bound arguments.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pg_connection.h"

namespace devstack {

struct RpcParameter {
    std::string name;
    std::string type;  // format_type() text, safe to splice after "::"
    bool hasDefault = false;
};

enum class RpcResultKind { json, scalar, set, voidResult };

struct RpcFunction {
    std::string name;
    std::vector<RpcParameter> parameters;  // input parameters in declaration order
    RpcResultKind resultKind = RpcResultKind::scalar;
};

enum class RpcMatch { found, notFound, ambiguous };

struct RpcResolution {
    RpcMatch match = RpcMatch::notFound;
    RpcFunction function;
};

// Overloads of public functions by name, from pg_catalog.
std::vector<RpcFunction> loadRpcOverloads(PgConnection& connection, const std::string& name);

// PostgREST's rule: the overload whose parameter names cover every given key and whose
// required parameters are all given.
RpcResolution resolveRpc(const std::vector<RpcFunction>& overloads,
                         const std::set<std::string>& keys);

// Plain SQL identifiers only; anything else cannot name a function of the API.
bool isPlainIdentifier(const std::string& name);
std::string quoteIdentifier(const std::string& name);

// SELECT that calls the function with named, bound, typed arguments and yields one JSON text
// (or nothing for void); `keys` gives the argument names in $1.. order.
std::string buildRpcCall(const RpcFunction& function, const std::vector<std::string>& keys);

}  // namespace devstack
