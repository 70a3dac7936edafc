#pragma once

#include <string>

namespace devstack {

// The HTTP status PostgREST answers for a database error, by SQLSTATE.
int postgrestStatusFor(const std::string& sqlstate, bool authenticated);

}  // namespace devstack
