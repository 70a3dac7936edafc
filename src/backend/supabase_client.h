#pragma once

#include "backend/http_transport.h"
#include "backend/supabase_auth.h"
#include "backend/supabase_settings.h"
#include "core/json.h"
#include "core/result.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace zenmark {

// The app's one way to the Supabase project: RPCs (PostgREST), backend functions and auth.
// Every request carries the anon key as "apikey" and a bearer (the signed-in user's access
// token, refreshed first when it is about to expire, or the anon key); every request has a
// transfer timeout and nothing is retried. Callbacks run on the event loop, never inside the
// call, and only while their context object lives (a null context means no guard).
class SupabaseClient : public QObject {
    Q_OBJECT

  public:
    using JsonCallback = std::function<void(Result<Json>)>;

    explicit SupabaseClient(SupabaseSettings settings, QObject* parent = nullptr);
    ~SupabaseClient() override;

    const SupabaseSettings& settings() const { return settings_; }
    SupabaseAuth& auth() { return *auth_; }

    // POST /rest/v1/rpc/<name> with the parameters object ({} when params is null). The
    // result is the decoded JSON (null for an empty answer); any answer outside 2xx fails
    // with the server's message and the status.
    void rpc(const QString& name, const Json& params, QObject* context, JsonCallback done);

    // The same call for callers that only need to know whether it succeeded: a 2xx answer's
    // body is not parsed.
    void rpcForOutcome(const QString& name, const Json& params, QObject* context,
                       std::function<void(Outcome)> done);

    // POST /functions/v1/<function> with a JSON body. Only 200-299 succeed; the answer is
    // JSON when it says application/json, else its text as a JSON string.
    void invoke(const QString& function, const Json& body, QObject* context, JsonCallback done);
    void invokeForOutcome(const QString& function, const Json& body, QObject* context,
                          std::function<void(Outcome)> done);

    // Bodies larger than this are read on a worker thread, so that a long ranking list never
    // holds the window up while it is parsed.
    static constexpr qsizetype readAwayBytes = 256 * 1024;

  private:
    using Decoder = std::function<Result<Json>(const HttpAnswer&)>;
    void decode(const HttpAnswer& answer, const Decoder& decoder, const JsonCallback& done);

    static HttpRequest rpcRequest(const QString& name, const Json& params);
    static HttpRequest functionRequest(const QString& function, const Json& body);
    void sendWithBearer(HttpRequest request, Decoder decoder, JsonCallback done);

    SupabaseSettings settings_;
    std::unique_ptr<HttpTransport> transport_;
    std::unique_ptr<SupabaseAuth> auth_;
    std::unique_ptr<QThread> readerThread_;  // started with the first large body
    QObject* reader_ = nullptr;              // lives on readerThread_
};

// The program-wide client. main installs one built from the deployment settings before the
// first page; tests install their own (a later install replaces the earlier client). When
// nothing was installed, the first use builds the deployment's client.
SupabaseClient& supabase();
void installSupabase(std::unique_ptr<SupabaseClient> client);
std::unique_ptr<SupabaseClient> makeDeploymentClient();

}  // namespace zenmark
