/*
 * Builds a Session from a token answer. An answer without both tokens as non-empty strings, or
 * with neither expires_at nor expires_in as a number, is rejected. The known keys are written
 * first in a fixed order with defaults, expires_at is computed from the current time when only
 * expires_in came, and every other key is appended after them. The accessors read back from that
 * stored JSON.
 */
#include "backend/auth_session.h"

#include <unordered_set>

namespace zenmark {

namespace {

bool nonEmptyText(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() &&
           !found->get_ref<const std::string&>().empty();
}

bool integral(const Json& object, const char* key) {
    const auto found = object.find(key);
    // Any JSON number passes, floating-point ones included.
    return found != object.end() && found->is_number();
}

QString textAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    // A missing or non-string value gives an empty QString.
    if (found == object.end() || !found->is_string()) return {};
    return toQString(found->get<std::string>());
}

}  // namespace

std::optional<Session> Session::fromJson(const Json& object, qint64 nowSeconds) {
    if (!object.is_object() || !nonEmptyText(object, "access_token") ||
        !nonEmptyText(object, "refresh_token"))
        return std::nullopt;
    if (!integral(object, "expires_at") && !integral(object, "expires_in")) return std::nullopt;

    // Persist in the order other Supabase clients write it, then whatever else came along.
    Json ordered = Json::object();
    ordered["access_token"] = object["access_token"];
    // token_type defaults to "bearer" when the answer has none.
    ordered["token_type"] = object.value("token_type", Json("bearer"));
    if (integral(object, "expires_in")) ordered["expires_in"] = object["expires_in"].get<qint64>();
    ordered["expires_at"] = integral(object, "expires_at")
                                ? object["expires_at"].get<qint64>()
                                : nowSeconds + object["expires_in"].get<qint64>();
    ordered["refresh_token"] = object["refresh_token"];
    // user defaults to null when the answer has none.
    ordered["user"] = object.value("user", Json(nullptr));
    // Appended without a search per key: the answer's keys are already unique, and an answer
    // with many of them must not cost a search through all the others each.
    std::unordered_set<std::string> written;
    for (const auto& [key, value] : ordered.items()) written.insert(key);
    // Reaching the object's underlying container lets emplace_back append without the per-key
    // lookup that indexing would do.
    auto& members = static_cast<Json::object_t::Container&>(ordered.get_ref<Json::object_t&>());
    for (const auto& [key, value] : object.items()) {
        // Keys written above are skipped, so no key appears twice.
        if (!written.contains(key)) members.emplace_back(key, value);
    }
    return Session(std::move(ordered));
}

QString Session::accessToken() const {
    return textAt(json_, "access_token");
}

QString Session::refreshToken() const {
    return textAt(json_, "refresh_token");
}

qint64 Session::expiresAt() const {
    // fromJson always writes expires_at, so every Session built there has it.
    return json_["expires_at"].get<qint64>();
}

const Json& Session::user() const {
    return json_["user"];
}

QString Session::userId() const {
    // A user that is not an object gives an empty id.
    return user().is_object() ? textAt(user(), "id") : QString();
}

void Session::setUser(const Json& user) {
    // Only the user is replaced; the tokens and expiry stay as they are.
    json_["user"] = user;
}

}  // namespace zenmark
