#include "database_links.h"

#include <map>
#include <memory>

namespace devstack {

namespace {
PgConnection& threadConnection(const std::string& conninfo) {
    thread_local std::map<std::string, std::unique_ptr<PgConnection>> connections;
    auto& slot = connections[conninfo];
    if (!slot) slot = std::make_unique<PgConnection>(conninfo);
    return *slot;
}
}  // namespace

DatabaseLinks::DatabaseLinks(std::string adminConninfo, std::string restConninfo)
    : adminConninfo_(std::move(adminConninfo)), restConninfo_(std::move(restConninfo)) {}

PgConnection& DatabaseLinks::admin() const {
    return threadConnection(adminConninfo_);
}
PgConnection& DatabaseLinks::rest() const {
    return threadConnection(restConninfo_);
}

}  // namespace devstack
