#include "database_links.h"

namespace devstack {

namespace {
// A request waits this long for a connection before it is answered 503.
constexpr std::chrono::seconds kConnectionWait{5};
}  // namespace

DatabaseLinks::DatabaseLinks(std::string adminConninfo, std::string restConninfo,
                             int connectionsEach)
    : admin_(std::move(adminConninfo), connectionsEach, kConnectionWait),
      rest_(std::move(restConninfo), connectionsEach, kConnectionWait) {}

ConnectionPool::Lease DatabaseLinks::admin() const {
    return admin_.acquire();
}
ConnectionPool::Lease DatabaseLinks::rest() const {
    return rest_.acquire();
}

}  // namespace devstack
