// The keys of the local stack and the API-key gate in front of every service.
#include <gtest/gtest.h>

#include "support/devstack_client.h"

using namespace devstack_test;

TEST(GatewayKeys, AnonKeyIsTheAppsDefaultKey) {
    // ordered_json keeps the claims in this order, which the byte-exact comparison depends on,
    // since reordering them changes the token.
    const nlohmann::ordered_json payload = {{"iss", "supabase"},
                                            {"ref", "127"},
                                            {"role", "anon"},
                                            {"iat", 1765843200},
                                            {"exp", 2081203200}};
    EXPECT_EQ(mintToken(payload, "zenmark-local-development-jwt-secret-0123456789"),
              "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
              "eyJpc3MiOiJzdXBhYmFzZSIsInJlZiI6IjEyNyIsInJvbGUiOiJhbm9uIiwiaWF0IjoxNzY1ODQzMjAwLCJl"
              "eHAiOjIwODEyMDMyMDB9.AIr30O4htMsmhO2jvcFw3uJVD2eaZvLBbHxo8ajtgdY");
}

TEST(GatewayKeys, AnonKeyCallsAnRpc) {
    // No user token is passed here; the call must still succeed and return a JSON array.
    const auto answer = postRpc("fetch_enrollment_years", nlohmann::ordered_json::object());
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_TRUE(answer.json().is_array()) << answer.body;
}
