#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devstack {

// What an auth operation answers: a JSON body, an empty 204, or a redirect.
struct AuthAnswer {
    int status = 200;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    std::string location;  // set for redirects
    // Effects outside the database (mail files), run once the transaction has committed, so
    // that a refused or failed request sends nothing.
    std::vector<std::function<void()>> afterCommit = {};
};

}  // namespace devstack
