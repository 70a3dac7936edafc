#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace devstack {

// What an auth operation answers: a JSON body, an empty 204, or a redirect.
struct AuthAnswer {
    int status = 200;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    std::string location;  // set for redirects
};

}  // namespace devstack
