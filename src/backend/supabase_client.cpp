/*
 * Sends the app's RPC and backend-function calls. Each public call builds an HttpRequest, gets a
 * bearer from auth, hands the request to the transport and decodes the answer. Answers up to
 * readAwayBytes are decoded inline; larger ones go to a single reader thread, started on first
 * need, which posts its result back to this object. The Outcome variants use a decoder that leaves
 * the body unread and report success as Done. A function-static holder keeps the program-wide
 * client, and the first install registers a post routine that destroys it with the application
 * object.
 */
#include "backend/supabase_client.h"

#include "backend/context_guard.h"
#include "backend/rpc_catalogue.h"

#include <QCoreApplication>

namespace zenmark {

namespace {

// Encodes every character outside the unreserved set, so a slash or space in a name stays inside
// one path segment: "a/b" becomes "a%2Fb".
QString pathSegment(const QString& name) {
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// A successful value is dropped and reported as Done, while an error passes through unchanged; an
// empty `done` makes the wrapper do nothing.
std::function<void(Result<Json>)> asOutcome(std::function<void(Outcome)> done) {
    return [done = std::move(done)](const Result<Json>& answer) {
        if (!done) return;
        if (answer.ok()) {
            done(Done{});
        } else {
            done(answer.error());
        }
    };
}

}  // namespace

SupabaseClient::SupabaseClient(SupabaseSettings settings, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      transport_(std::make_unique<HttpTransport>(settings_)),
      auth_(std::make_unique<SupabaseAuth>(settings_, *transport_)) {}

SupabaseClient::~SupabaseClient() {
    // The transport goes first: it drops the open requests, whose callbacks point into auth.
    transport_.reset();
    // A body still being read finishes first; its result, posted to this object, goes with it.
    if (readerThread_) {
        readerThread_->quit();
        readerThread_->wait();
        // reader_ has no parent, so it is deleted here, only after wait() has returned and nothing
        // can still run on it.
        delete reader_;
    }
}

void SupabaseClient::decode(const HttpAnswer& answer, const Decoder& decoder,
                            const JsonCallback& done) {
    // Bodies up to and including 262144 bytes are decoded on the calling thread, and done runs
    // before decode returns.
    if (answer.body.size() <= readAwayBytes) {
        done(decoder(answer));
        return;
    }
    // The thread and its object are created on the first large body and then reused for every
    // later one.
    if (!readerThread_) {
        readerThread_ = std::make_unique<QThread>();
        reader_ = new QObject;
        reader_->moveToThread(readerThread_.get());
        readerThread_->start();
    }
    // One reader thread: large answers still arrive in the order they came.
    QMetaObject::invokeMethod(
        reader_,
        [this, answer, decoder, done] {
            // This runs on the reader thread on copies of answer, decoder and done; the queued
            // post back to `this` makes done run on the client's own thread.
            Result<Json> result = decoder(answer);
            QMetaObject::invokeMethod(
                this, [done, result = std::move(result)] { done(result); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

HttpRequest SupabaseClient::rpcRequest(const QString& name, const Json& params) {
    HttpRequest request;
    request.service = Service::Rest;
    request.path = QStringLiteral("/rpc/") + pathSegment(name);
    // A null params becomes an empty object, so rpc(name, null, ...) posts the body "{}".
    request.body = QByteArray::fromStdString((params.is_null() ? Json::object() : params).dump());
    // The answer size limit is looked up by the RPC name; function requests set none.
    request.answerLimit = answerLimitFor(name);
    return request;
}

HttpRequest SupabaseClient::functionRequest(const QString& function, const Json& body) {
    HttpRequest request;
    request.service = Service::Functions;
    request.path = QStringLiteral("/") + pathSegment(function);
    // Unlike rpcRequest, the body is sent as given with no replacement for null.
    request.body = QByteArray::fromStdString(body.dump());
    return request;
}

void SupabaseClient::rpc(const QString& name, const Json& params, QObject* context,
                         JsonCallback done) {
    sendWithBearer(rpcRequest(name, params), decodeJsonAnswer, guarded(context, std::move(done)));
}

void SupabaseClient::rpcForOutcome(const QString& name, const Json& params, QObject* context,
                                   std::function<void(Outcome)> done) {
    // guarded wraps the Outcome callback itself, and asOutcome then adapts it to the JSON callback
    // that sendWithBearer expects.
    sendWithBearer(rpcRequest(name, params), decodeUnreadAnswer,
                   asOutcome(guarded(context, std::move(done))));
}

void SupabaseClient::invoke(const QString& function, const Json& body, QObject* context,
                            JsonCallback done) {
    sendWithBearer(functionRequest(function, body), decodeFunctionAnswer,
                   guarded(context, std::move(done)));
}

void SupabaseClient::invokeForOutcome(const QString& function, const Json& body, QObject* context,
                                      std::function<void(Outcome)> done) {
    sendWithBearer(functionRequest(function, body), decodeUnreadAnswer,
                   asOutcome(guarded(context, std::move(done))));
}

// The request is captured by copy and the lambda is mutable so the bearer can be written into that
// copy. When no bearer can be had, done gets the error and the transport is never called.
void SupabaseClient::sendWithBearer(HttpRequest request, Decoder decoder, JsonCallback done) {
    // A token that has expired and cannot be refreshed fails the call before it is sent.
    auth_->withBearer([this, request, decoder, done](const Result<QString>& bearer) mutable {
        if (!bearer.ok()) {
            done(bearer.error());
            return;
        }
        request.bearer = bearer.value();
        // The callback holds `this`; the destructor resets the transport first, which drops these
        // pending callbacks.
        transport_->send(request, [this, decoder, done](const HttpAnswer& answer) {
            decode(answer, decoder, done);
        });
    });
}

// ---- the program-wide client ------------------------------------------------------------

namespace {

// A function-local static, so the holder exists from the first call on.
std::unique_ptr<SupabaseClient>& installed() {
    static std::unique_ptr<SupabaseClient> client;
    return client;
}

// Released with the application object, while Qt Network can still shut down cleanly.
void releaseInstalled() {
    installed().reset();
}

void keepUntilApplicationEnds() {
    static bool registered = false;
    // Without an application object there is nothing to attach the routine to; it stays
    // unregistered and a later install tries again. Once registered, it is never added a second
    // time.
    if (registered || QCoreApplication::instance() == nullptr) return;
    qAddPostRoutine(releaseInstalled);
    registered = true;
}

}  // namespace

std::unique_ptr<SupabaseClient> makeDeploymentClient() {
    return std::make_unique<SupabaseClient>(SupabaseSettings::fromDeployment());
}

SupabaseClient& supabase() {
    // Nothing installed yet: the deployment client is built and installed, which also registers
    // the release routine.
    if (!installed()) installSupabase(makeDeploymentClient());
    return *installed();
}

void installSupabase(std::unique_ptr<SupabaseClient> client) {
    keepUntilApplicationEnds();
    // Replacing the client destroys the previous one here, together with its pending requests.
    installed() = std::move(client);
}

}  // namespace zenmark
