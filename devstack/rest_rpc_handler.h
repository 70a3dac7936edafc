#pragma once

#include <httplib.h>

#include "database_links.h"
#include "jwt_codec.h"
#include "rpc_catalog_cache.h"

namespace devstack {

// POST /rest/v1/rpc/<name>: calls the public SQL function with named arguments, as PostgREST.
class RestRpcHandler {
  public:
    RestRpcHandler(const DatabaseLinks& links, const JwtCodec& codec)
        : links_(links), codec_(codec) {}

    // `client` is the caller's address, handed to the function as X-Forwarded-For.
    void handle(const std::string& name, const std::string& client, const httplib::Request& request,
                httplib::Response& response) const;

  private:
    const DatabaseLinks& links_;
    const JwtCodec& codec_;
    // Shared by the worker threads; thread-safe, hence usable from the const handler.
    mutable RpcCatalogCache catalog_;
};

}  // namespace devstack
