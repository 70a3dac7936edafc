#pragma once

#include <httplib.h>

#include "database_links.h"
#include "jwt_codec.h"

namespace devstack {

// The backend function "update_source": records the caller's account source through the SQL
// function public.update_source(uid text), for the caller's own uid only.
class UpdateSourceFunction {
  public:
    UpdateSourceFunction(const DatabaseLinks& links, const JwtCodec& codec)
        : links_(links), codec_(codec) {}

    void handle(const httplib::Request& request, httplib::Response& response) const;

  private:
    const DatabaseLinks& links_;
    const JwtCodec& codec_;
};

}  // namespace devstack
