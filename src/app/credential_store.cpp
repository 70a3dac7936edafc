#include "app/credential_store.h"

#include "core/preference_store.h"

#include <qt6keychain/keychain.h>

#include <QPointer>

namespace zenmark {
namespace {

template <typename Job>
Job* makeJob() {
    auto* job = new Job(QString::fromLatin1(credentialService));
    job->setAutoDelete(true);
    job->setKey(QString::fromLatin1(credentialKeyLoginPassword));
    return job;
}

}  // namespace

void CredentialStore::readPassword(QObject* context,
                                   std::function<void(std::optional<QString>)> done) {
    auto* job = makeJob<QKeychain::ReadPasswordJob>();
    QPointer<QObject> guard(context);
    QObject::connect(job, &QKeychain::Job::finished, [guard, done = std::move(done)](auto* j) {
        if (!guard || !done) return;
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
    job->setTextData(password);
    QPointer<QObject> guard(context);
    QObject::connect(job, &QKeychain::Job::finished, [guard, done = std::move(done)](auto* j) {
        if (guard && done) done(j->error() == QKeychain::NoError);
    });
    job->start();
}

void CredentialStore::deletePassword(QObject* context, std::function<void(bool)> done) {
    auto* job = makeJob<QKeychain::DeletePasswordJob>();
    QPointer<QObject> guard(context);
    QObject::connect(job, &QKeychain::Job::finished, [guard, done = std::move(done)](auto* j) {
        if (guard && done) done(j->error() == QKeychain::NoError);
    });
    job->start();
}

}  // namespace zenmark
