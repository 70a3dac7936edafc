#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zenmark {

// The system's credential store, holding the remembered login password under one entry
// (service "Zenmark", key "loginPswd"). Without a store (no Secret Service running) every
// call fails fast: a read then counts as no password. `done` runs only while `context` lives;
// without a context (nullptr) it always runs.
class CredentialStore {
  public:
    static void readPassword(QObject* context, std::function<void(std::optional<QString>)> done);
    static void writePassword(const QString& password, QObject* context,
                              std::function<void(bool)> done = {});
    static void deletePassword(QObject* context, std::function<void(bool)> done = {});
};

}  // namespace zenmark
