#include "backend/session_store.h"

#include "core/json_reader.h"
#include "core/preference_store.h"

#include <QFile>

namespace zenmark {

namespace {

Json storedJson(const QString& key) {
    const auto store = openPreferenceStore();
    const QVariant value = store->value(key);
    if (!value.isValid()) return Json(nullptr);
    const Result<Json> parsed = readJson(value.toString().toUtf8());
    return parsed.ok() ? parsed.value() : Json(nullptr);
}

// Written through at once: a refresh token is single-use, so the new pair must be on disk
// before it is used.
// The file now holds a refresh token: only its owner may read it. Qt keeps a file's
// permissions when it rewrites it later.
void store(const QString& key, const Json& value) {
    const auto store = openPreferenceStore();
    store->setValue(key, toQString(value.dump()));
    store->sync();
    QFile::setPermissions(store->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void remove(const QString& key) {
    const auto store = openPreferenceStore();
    store->remove(key);
    store->sync();
}

}  // namespace

SessionStore::SessionStore(const QString& projectRef)
    : sessionKey_(QStringLiteral("sb-%1-auth-token").arg(projectRef)) {}

std::optional<Session> SessionStore::loadSession(qint64 nowSeconds) const {
    return Session::fromJson(storedJson(sessionKey()), nowSeconds);
}

void SessionStore::saveSession(const Session& session) {
    store(sessionKey(), session.toJson());
}

void SessionStore::removeSession() {
    remove(sessionKey());
}

std::optional<QString> SessionStore::codeVerifier() const {
    const Json value = storedJson(verifierKey());
    if (!value.is_string()) return std::nullopt;
    return toQString(value.get<std::string>());
}

void SessionStore::saveCodeVerifier(const QString& verifier) {
    store(verifierKey(), Json(toStdString(verifier)));
}

void SessionStore::removeCodeVerifier() {
    remove(verifierKey());
}

}  // namespace zenmark
