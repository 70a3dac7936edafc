/*
 * Wraps QtKeychain jobs for one stored password entry. Each call builds a job for the fixed
 * service and key, connects the job's finished signal to a callback and starts the job. A QPointer
 * on the context guards delivery: a destroyed context silences the callback, while a null context
 * never does. A read turns any error into nullopt, and write and delete report only success or
 * failure.
 */
#include "app/credential_store.h"

#include "core/preference_store.h"

#include <qt6keychain/keychain.h>

#include <QPointer>

namespace zenmark {
namespace {

template <typename Job>
Job* makeJob() {
    // Every job uses the same service and key, so read, write and delete all address one entry.
    auto* job = new Job(QString::fromLatin1(credentialService));
    // With auto-delete, the job frees itself after it finishes, so no caller keeps or deletes it.
    job->setAutoDelete(true);
    job->setKey(QString::fromLatin1(credentialKeyLoginPassword));
    return job;
}

// Whether an answer may still be delivered: always without a context, else while it lives.
bool stillWanted(const QPointer<QObject>& guard, bool hadContext) {
    // hadContext is needed because a QPointer made from nullptr and one whose object has died both
    // read as null.
    return !hadContext || guard;
}

// Starts `job` and tells `done` whether it succeeded, while `context` lives.
void startReportingSuccess(QKeychain::Job* job, QObject* context, std::function<void(bool)> done) {
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    QObject::connect(job, &QKeychain::Job::finished,
                     [guard, hadContext, done = std::move(done)](auto* j) {
                         // An empty callback, the default for write and delete, is skipped.
                         if (stillWanted(guard, hadContext) && done)
                             done(j->error() == QKeychain::NoError);
                     });
    job->start();
}

}  // namespace

void CredentialStore::readPassword(QObject* context,
                                   std::function<void(std::optional<QString>)> done) {
    auto* job = makeJob<QKeychain::ReadPasswordJob>();
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    QObject::connect(job, &QKeychain::Job::finished,
                     [guard, hadContext, done = std::move(done)](auto* j) {
                         if (!stillWanted(guard, hadContext) || !done) return;
                         // finished passes a base Job pointer; this connection belongs to a
                         // ReadPasswordJob, so the downcast holds.
                         auto* read = static_cast<QKeychain::ReadPasswordJob*>(j);
                         // Any error, including "no store", reads as no password.
                         if (read->error() != QKeychain::NoError) return done(std::nullopt);
                         done(read->textData());
                     });
    job->start();
}

void CredentialStore::writePassword(const QString& password, QObject* context,
                                    std::function<void(bool)> done) {
    auto* job = makeJob<QKeychain::WritePasswordJob>();
    // The text is set before the job starts in startReportingSuccess.
    job->setTextData(password);
    startReportingSuccess(job, context, std::move(done));
}

void CredentialStore::deletePassword(QObject* context, std::function<void(bool)> done) {
    startReportingSuccess(makeJob<QKeychain::DeletePasswordJob>(), context, std::move(done));
}

}  // namespace zenmark
