/*
 * Points a test client and the preference store at one fake server. settingsFor builds the client
 * settings from the server's URL and the test anon key, and installClientFor swaps in a
 * program-wide client built from them. The session and verifier helpers read and write the same
 * keys that a SessionStore made from those settings' project ref uses, so a test can seed a
 * session before the client starts and inspect what the client saved afterwards.
 */
#include "support/test_client.h"

#include "backend/session_store.h"
#include "core/preference_store.h"
#include "support/test_sessions.h"

namespace zenmark::testing {

namespace {

// Returns JSON null for an absent key and for text that does not parse. The non-throwing parse
// yields a discarded value instead of an exception, and that value is mapped to null.
Json storedJson(const QString& key) {
    const QVariant value = openPreferenceStore()->value(key);
    if (!value.isValid()) return nullptr;
    Json parsed = Json::parse(toStdString(value.toString()), nullptr, false);
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

// Keys come from the project ref of the same settings the client gets, so the helpers and the
// client agree on where a session lives.
SessionStore storeFor(const FakeSupabaseServer& server) {
    return SessionStore(settingsFor(server).projectRef());
}

}  // namespace

SupabaseSettings settingsFor(const FakeSupabaseServer& server) {
    SupabaseSettings settings;
    settings.url = server.url();
    settings.anonKey = testAnonKey();
    // Off by default. A test that needs refresh turns it back on through installClientFor's adjust
    // callback.
    settings.autoRefresh = false;
    return settings;
}

SupabaseClient& installClientFor(const FakeSupabaseServer& server,
                                 const std::function<void(SupabaseSettings&)>& adjust) {
    SupabaseSettings settings = settingsFor(server);
    // The adjust callback runs before the client is constructed, so any change it makes reaches
    // the constructor. An empty std::function is skipped.
    if (adjust) adjust(settings);
    installSupabase(std::make_unique<SupabaseClient>(settings));
    return supabase();
}

void clearPreferenceStore() {
    const auto store = openPreferenceStore();
    store->clear();
    // Flushed at once, so a store or client opened after this sees the emptied state.
    store->sync();
}

void storeSession(const FakeSupabaseServer& server, const Json& session) {
    const auto store = openPreferenceStore();
    // The session is stored as its dumped JSON text, the same form that storedJson parses back.
    store->setValue(storeFor(server).sessionKey(), toQString(session.dump()));
    store->sync();
}

Json storedSession(const FakeSupabaseServer& server) {
    return storedJson(storeFor(server).sessionKey());
}

// The verifier is read back through the same JSON parse. Text that is not valid JSON therefore
// comes back as null.
Json storedVerifier(const FakeSupabaseServer& server) {
    return storedJson(storeFor(server).verifierKey());
}

}  // namespace zenmark::testing
