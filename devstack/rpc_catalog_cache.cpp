#include "rpc_catalog_cache.h"

namespace devstack {

RpcCatalogCache::Lookup RpcCatalogCache::lookup(PgConnection& connection, const std::string& name,
                                                bool refresh) {
    if (!refresh) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto entry = entries_.find(name);
        if (entry != entries_.end() && Clock::now() - entry->second.loadedAt < timeToLive_) {
            return {entry->second.overloads, false};
        }
    }
    // Read outside the lock: another thread may load the same name meanwhile, which is harmless.
    auto overloads = loadRpcOverloads(connection, name);
    std::lock_guard<std::mutex> lock(mutex_);
    // Only functions that exist are kept, so unknown names cannot grow the cache.
    if (overloads.empty()) {
        entries_.erase(name);
    } else {
        entries_[name] = {overloads, Clock::now()};
    }
    return {std::move(overloads), true};
}

}  // namespace devstack
