#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "pg_connection.h"
#include "rpc_catalog.h"

namespace devstack {

// The overloads of each RPC, shared by the worker threads: looking them up in pg_catalog costs
// a round trip and a catalog query on every call otherwise. An entry expires after a short
// time so that re-applied migrations are picked up; callers also drop an entry as soon as the
// database says that a call no longer fits the function.
class RpcCatalogCache {
  public:
    struct Lookup {
        std::vector<RpcFunction> overloads;
        bool fresh = false;  // just read from the catalog, not from the cache
    };

    explicit RpcCatalogCache(std::chrono::milliseconds timeToLive = std::chrono::seconds(5))
        : timeToLive_(timeToLive) {}

    // `refresh` skips the cache: the caller has reason to think the entry is out of date.
    Lookup lookup(PgConnection& connection, const std::string& name, bool refresh = false);

  private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        std::vector<RpcFunction> overloads;
        Clock::time_point loadedAt;
    };

    std::chrono::milliseconds timeToLive_;
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

}  // namespace devstack
