#pragma once

#include "backend/supabase_client.h"
#include "support/fake_supabase_server.h"

#include <functional>

namespace zenmark::testing {

// Settings for a client of the fake server; the ticker is off unless a test asks for it, so
// that no background refresh mixes into the recorded requests.
SupabaseSettings settingsFor(const FakeSupabaseServer& server);

// Installs a new program-wide client (supabase()) against the fake server and returns it.
SupabaseClient& installClientFor(const FakeSupabaseServer& server,
                                 const std::function<void(SupabaseSettings&)>& adjust = {});

// Empties the preference store (tests share one config folder per executable).
void clearPreferenceStore();

// Puts a session where the client of this server looks for it at start-up.
void storeSession(const FakeSupabaseServer& server, const Json& session);
// The stored session's JSON (null when none) and the stored PKCE verifier text (JSON).
Json storedSession(const FakeSupabaseServer& server);
Json storedVerifier(const FakeSupabaseServer& server);

}  // namespace zenmark::testing
