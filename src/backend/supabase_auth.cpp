/*
 * Speaks the auth service's HTTP API and owns the one local session. Each operation builds a
 * request with authRequest and sends it through sendAuth. An answer that carries a session goes
 * through handleSessionAnswer into adoptSession, which writes the session to disk and then
 * notifies listeners. Data requests get their bearer from withBearer, which refreshes the token
 * when it is close to expiry. refreshSession runs one refresh at a time, shares its result with
 * every waiter and backs off after the server rejects a token, while a timer calls autoRefreshTick
 * to refresh ahead of expiry. Each subscriber gets one queued replay of the latest state, then
 * every later event.
 */
#include "backend/supabase_auth.h"

#include "backend/context_guard.h"
#include "backend/pkce.h"

#include <QDateTime>

#include <cmath>

namespace zenmark {

namespace {

// Added to the stored verifier for a password reset only; the challenge sent to the server is
// computed from the verifier without it.
constexpr auto recoverySuffix = "/recovery";
constexpr auto sessionMissing = "Auth session missing!";
// The ticker refreshes once the token has at most this many 30-second ticks left.
constexpr qint64 tickMilliseconds = 30'000;
// autoRefreshTick refreshes when floor(msLeft / 30000) <= 3, i.e. with less than 120 s left:
// 119,999 ms gives floor(3.99) = 3 and refreshes, while 120,000 ms gives 4 and waits.
constexpr double refreshThresholdTicks = 3;

qint64 nowSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

QByteArray bodyOf(const Json& json) {
    return json.dump().c_str();
}

std::string utf8(const QString& text) {
    return toStdString(text);
}

HttpRequest authRequest(QByteArray method, const QString& path, const Json& body) {
    HttpRequest request;
    request.method = std::move(method);
    request.service = Service::Auth;
    request.path = path;
    // A null body leaves request.body empty, as for /logout, which passes nullptr.
    if (!body.is_null()) request.body = bodyOf(body);
    return request;
}

// Accepts both answer shapes: an object with a "user" member (returned whatever its type) or a
// bare user object recognised by its "id". Anything else, including a non-object, gives null.
Json userFrom(const Json& data) {
    if (!data.is_object()) return nullptr;
    if (data.contains("user")) return data["user"];
    if (data.contains("id")) return data;
    return nullptr;
}

Outcome outcomeOf(const Result<Json>& answer) {
    if (answer.ok()) return Done{};
    return answer.error();
}

// An HTTP 4xx, such as a 400 for an unknown refresh token. A transport failure (status 0) or a 5xx
// is not a client fault.
bool clientFault(const Error& error) {
    return error.status >= 400 && error.status <= 499;
}

}  // namespace

QString authEventName(AuthEvent event) {
    switch (event) {
        case AuthEvent::InitialSession:
            return QStringLiteral("INITIAL_SESSION");
        case AuthEvent::SignedIn:
            return QStringLiteral("SIGNED_IN");
        case AuthEvent::SignedOut:
            return QStringLiteral("SIGNED_OUT");
        case AuthEvent::PasswordRecovery:
            return QStringLiteral("PASSWORD_RECOVERY");
        case AuthEvent::TokenRefreshed:
            return QStringLiteral("TOKEN_REFRESHED");
        case AuthEvent::UserUpdated:
            return QStringLiteral("USER_UPDATED");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return {};
}

// store_ is declared before session_, so it is built first and can load the saved session here.
SupabaseAuth::SupabaseAuth(const SupabaseSettings& settings, HttpTransport& transport,
                           QObject* parent)
    : QObject(parent),
      settings_(settings),
      transport_(transport),
      store_(settings.projectRef()),
      session_(store_.loadSession(nowSeconds())) {
    if (settings_.autoRefresh) {
        ticker_.setInterval(settings_.autoRefreshInterval);
        connect(&ticker_, &QTimer::timeout, this, &SupabaseAuth::autoRefreshTick);
        ticker_.start();
        // The first tick runs on the next event-loop turn instead of a full interval later, so a
        // restored session that is close to expiry is refreshed at once, after the constructor has
        // returned.
        QTimer::singleShot(0, this, &SupabaseAuth::autoRefreshTick);
    }
}

template <typename T>
void SupabaseAuth::failLater(std::function<void(Result<T>)> done, const Error& error) {
    // Queued so that even an immediate failure reaches the callback on a later event-loop turn,
    // never inside the call that started the operation.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), error] { done(error); }, Qt::QueuedConnection);
}

// ---- operations -------------------------------------------------------------------------

void SupabaseAuth::signUp(const QString& email, const QString& password, QObject* context,
                          AuthCallback done) {
    done = guarded(context, std::move(done));
    const QString verifier = pkce::makeVerifier();
    // The verifier itself stays on this device. Only the challenge derived from it is sent.
    store_.saveCodeVerifier(verifier);
    const Json body = {{"email", utf8(email)},
                       {"password", utf8(password)},
                       {"data", Json::object()},
                       {"gotrue_meta_security", Json::object()},
                       {"code_challenge", utf8(pkce::challengeFor(verifier))},
                       {"code_challenge_method", pkce::challengeMethod}};
    sendAuth(authRequest("POST", QStringLiteral("/signup"), body),
             [this, done](const Result<Json>& answer) {
                 // Optional, because with e-mail confirmation on, a successful sign-up holds a
                 // user and no session.
                 handleSessionAnswer(answer, AuthEvent::SignedIn, done, SessionIs::Optional);
             });
}

void SupabaseAuth::verifyOtp(const QString& email, const QString& code, OtpType type,
                             QObject* context, AuthCallback done) {
    done = guarded(context, std::move(done));
    const bool recovery = type == OtpType::Recovery;
    const Json body = {{"type", recovery ? "recovery" : "signup"},
                       {"email", utf8(email)},
                       {"token", utf8(code)},
                       {"gotrue_meta_security", Json::object()}};
    const AuthEvent event = recovery ? AuthEvent::PasswordRecovery : AuthEvent::SignedIn;
    sendAuth(authRequest("POST", QStringLiteral("/verify"), body),
             [this, event, done](const Result<Json>& answer) {
                 handleSessionAnswer(answer, event, done, SessionIs::Required);
             });
}

void SupabaseAuth::resendSignupCode(const QString& email, QObject* context, OutcomeCallback done) {
    done = guarded(context, std::move(done));
    const Json body = {
        {"email", utf8(email)}, {"type", "signup"}, {"gotrue_meta_security", Json::object()}};
    sendAuth(authRequest("POST", QStringLiteral("/resend"), body),
             [done](const Result<Json>& answer) { done(outcomeOf(answer)); });
}

void SupabaseAuth::signInWithPassword(const QString& email, const QString& password,
                                      QObject* context, AuthCallback done) {
    done = guarded(context, std::move(done));
    const Json body = {{"email", utf8(email)},
                       {"password", utf8(password)},
                       {"gotrue_meta_security", Json::object()}};
    HttpRequest request = authRequest("POST", QStringLiteral("/token"), body);
    // The same /token path serves refreshes; only grant_type tells them apart.
    request.query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
    sendAuth(request, [this, done](const Result<Json>& answer) {
        handleSessionAnswer(answer, AuthEvent::SignedIn, done, SessionIs::Required);
    });
}

void SupabaseAuth::resetPasswordForEmail(const QString& email, QObject* context,
                                         OutcomeCallback done, const QString& redirectTo) {
    done = guarded(context, std::move(done));
    const QString verifier = pkce::makeVerifier();
    store_.saveCodeVerifier(verifier + QLatin1String(recoverySuffix));
    const Json body = {{"email", utf8(email)},
                       {"code_challenge", utf8(pkce::challengeFor(verifier))},
                       {"code_challenge_method", pkce::challengeMethod},
                       {"gotrue_meta_security", Json::object()}};
    HttpRequest request = authRequest("POST", QStringLiteral("/recover"), body);
    request.query.addQueryItem(QStringLiteral("redirect_to"), redirectTo);
    sendAuth(request, [done](const Result<Json>& answer) { done(outcomeOf(answer)); });
}

void SupabaseAuth::updatePassword(const QString& newPassword, QObject* context, AuthCallback done) {
    done = guarded(context, std::move(done));
    // Even this early failure goes through failLater, so done never runs inside updatePassword.
    if (!session_) {
        failLater(done, Error{QString::fromLatin1(sessionMissing)});
        return;
    }
    const Json body = {{"password", utf8(newPassword)}};
    sendAsUser(authRequest("PUT", QStringLiteral("/user"), body),
               [this, done](const Result<Json>& answer) {
                   if (!answer.ok()) {
                       done(answer.error());
                       return;
                   }
                   const Json user = userFrom(answer.value());
                   // The returned user replaces the one in the session and is saved with
                   // USER_UPDATED. If the session was dropped while the request was under way, it
                   // is not recreated, and done gets no session.
                   if (session_ && user.is_object()) {
                       Session updated = *session_;
                       updated.setUser(user);
                       adoptSession(updated, AuthEvent::UserUpdated);
                   }
                   done(AuthResponse{session_, user});
               });
}

void SupabaseAuth::signOut(QObject* context, OutcomeCallback done) {
    done = guarded(context, std::move(done));
    // With no session there is nothing to tell the server, but the sign-out is still queued,
    // clears any leftover verifier and announces SIGNED_OUT; it always succeeds.
    if (!session_) {
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                dropSession();
                done(Done{});
            },
            Qt::QueuedConnection);
        return;
    }
    withBearer([this, done](const Result<QString>& bearer) {
        if (!bearer.ok()) {
            // A refresh token the server rejects means its session is gone there too.
            if (clientFault(bearer.error())) {
                dropSession();
                done(Done{});
            } else {
                done(bearer.error());
            }
            return;
        }
        HttpRequest request = authRequest("POST", QStringLiteral("/logout"), nullptr);
        request.query.addQueryItem(QStringLiteral("scope"), QStringLiteral("local"));
        request.bearer = bearer.value();
        sendAuth(request, [this, done](const Result<Json>& answer) {
            // Success counts as 200 so that one status test covers both cases. A 401, 403 or 404
            // means the server no longer knows the session, so it is dropped here as well.
            const int status = answer.ok() ? 200 : answer.error().status;
            if (answer.ok() || status == 401 || status == 403 || status == 404) {
                dropSession();
                done(Done{});
            } else {
                done(answer.error());
            }
        });
    });
}

Json SupabaseAuth::currentUser() const {
    return session_ ? session_->user() : Json(nullptr);
}

// ---- listeners --------------------------------------------------------------------------

int SupabaseAuth::subscribe(QObject* context, Listener listener) {
    // Ids count up from 1. The replay is queued, so the listener first hears the state after
    // subscribe has returned its id.
    const int id = nextSubscription_++;
    subscriptions_.push_back(
        Subscription{id, QPointer<QObject>(context), context != nullptr, std::move(listener)});
    QMetaObject::invokeMethod(
        this, [this, id] { replayTo(id); }, Qt::QueuedConnection);
    return id;
}

void SupabaseAuth::unsubscribe(int subscription) {
    std::erase_if(subscriptions_,
                  [subscription](const Subscription& s) { return s.id == subscription; });
}

// The same liveness test as guarded(): a page that has left the stack hears nothing more,
// even while its deletion is still queued.
bool SupabaseAuth::listensStill(const Subscription& subscription) {
    return !subscription.hasContext || contextIsAlive(subscription.context);
}

void SupabaseAuth::replayTo(int subscription) {
    const auto found =
        std::find_if(subscriptions_.begin(), subscriptions_.end(),
                     [subscription](const Subscription& s) { return s.id == subscription; });
    // An unsubscribed id, or one already replayed, gets nothing, so each listener hears the latest
    // state at most once this way.
    if (found == subscriptions_.end() || found->primed) return;
    if (!listensStill(*found)) {
        subscriptions_.erase(found);  // a closed context never opens again
        return;
    }
    found->primed = true;
    // The listener and session are copied before the call, because the listener may change
    // subscriptions_ and so invalidate found.
    const Listener listener = found->listener;
    const std::optional<Session> snapshot = session_;
    if (listener) listener(lastEvent_, snapshot);
}

void SupabaseAuth::notify(AuthEvent event) {
    // Set first, so that listeners whose replay is still queued deliver this event rather than an
    // older one.
    lastEvent_ = event;
    // Subscriptions whose context has been destroyed are pruned; those given no context stay.
    std::erase_if(subscriptions_, [](const Subscription& s) { return s.hasContext && !s.context; });
    // Listeners not yet primed get the latest state from their replay instead.
    std::vector<int> primed;
    for (const Subscription& s : subscriptions_)
        if (s.primed) primed.push_back(s.id);
    const std::optional<Session> snapshot = session_;
    for (int id : primed) {
        // A listener may subscribe, unsubscribe or destroy contexts: look each one up again.
        const auto found = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                        [id](const Subscription& s) { return s.id == id; });
        if (found == subscriptions_.end() || !listensStill(*found)) continue;
        const Listener listener = found->listener;
        if (listener) listener(event, snapshot);
    }
}

// ---- session upkeep ---------------------------------------------------------------------

void SupabaseAuth::withBearer(std::function<void(Result<QString>)> done) {
    if (!session_) {
        // Signed out: the anon key, given at once.
        done(settings_.anonKey);
        return;
    }
    // With the 90-second margin, a token that expires in 60 s is refreshed first, while one with
    // 200 s left is used as it is.
    if (!session_->expiresWithin(refreshMarginSeconds, nowSeconds())) {
        done(session_->accessToken());
        return;
    }
    refreshSession([this, done](const Result<Session>& refreshed) {
        if (refreshed.ok()) {
            done(refreshed.value().accessToken());
        } else if (session_ && !session_->expiresWithin(0, nowSeconds())) {
            done(session_->accessToken());  // not expired yet: it still serves
        } else {
            done(refreshed.error());
        }
    });
}

void SupabaseAuth::refreshSession(std::function<void(Result<Session>)> done) {
    if (!session_) {
        // done is empty when the ticker asks, hence the test.
        if (done) failLater(done, Error{QString::fromLatin1(sessionMissing)});
        return;
    }
    if (refreshIsBackingOff()) {
        if (done) failLater(done, failedRefresh_->error);
        return;
    }
    // Every caller, even one with an empty callback, is queued. Only the first caller sends the
    // request; later callers wait for its answer.
    refreshWaiters_.push_back(std::move(done));
    if (refreshInFlight_) return;
    refreshInFlight_ = true;
    // The token sent is remembered so that finishRefresh can tell whether the session changed
    // while the request was under way.
    const QString used = session_->refreshToken();
    HttpRequest request =
        authRequest("POST", QStringLiteral("/token"), Json{{"refresh_token", utf8(used)}});
    request.query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    sendAuth(request, [this, used](const Result<Json>& answer) { finishRefresh(used, answer); });
}

void SupabaseAuth::finishRefresh(const QString& usedRefreshToken, const Result<Json>& answer) {
    refreshInFlight_ = false;
    // The flag is cleared and the queue emptied before any waiter runs, so a waiter that asks for
    // another refresh starts a new one.
    const auto waiters = std::exchange(refreshWaiters_, {});
    // A token the server turned down (revoked, unknown, rate-limited) is not sent again for a
    // while: every request and tick would otherwise send another doomed refresh. A transport
    // failure says nothing about the token, so the next request may try again at once.
    if (!answer.ok() && answer.error().status != 0)
        failedRefresh_ =
            FailedRefresh{usedRefreshToken, QDateTime::currentMSecsSinceEpoch(), answer.error()};
    const Result<Session> outcome = [&]() -> Result<Session> {
        if (!answer.ok()) return answer.error();
        const std::optional<Session> fresh = Session::fromJson(answer.value(), nowSeconds());
        // The Error carries 200 because the HTTP call itself succeeded.
        if (!fresh) return Error{QStringLiteral("The refresh answer holds no session"), 200};
        // A sign-in or sign-out while the refresh was under way wins over its answer.
        if (!session_) return Error{QString::fromLatin1(sessionMissing)};
        // Another sign-in or refresh replaced the session meanwhile: its session is returned and
        // this answer is dropped.
        if (session_->refreshToken() != usedRefreshToken) return *session_;
        adoptSession(*fresh, AuthEvent::TokenRefreshed);
        return *fresh;
    }();
    for (const auto& waiter : waiters)
        if (waiter) waiter(outcome);
}

bool SupabaseAuth::refreshIsBackingOff() const {
    if (!failedRefresh_ || !session_) return false;
    // A new session (a sign-in, or a refresh that another path got through) starts afresh.
    if (session_->refreshToken() != failedRefresh_->refreshToken) return false;
    // For a delay of 60,000 ms: a call 30,000 ms after the rejection is still backing off; one at
    // exactly 60,000 ms is not, because the test is strict.
    return QDateTime::currentMSecsSinceEpoch() - failedRefresh_->atMs <
           qint64(settings_.refreshRetryDelay.count());
}

void SupabaseAuth::autoRefreshTick() {
    // Does nothing when there is no session, a refresh is already running, or the last rejection
    // is still backing off.
    if (!session_ || refreshInFlight_ || refreshIsBackingOff()) return;
    const qint64 millisecondsLeft =
        session_->expiresAt() * 1000 - QDateTime::currentMSecsSinceEpoch();
    if (std::floor(double(millisecondsLeft) / tickMilliseconds) <= refreshThresholdTicks)
        refreshSession({});
}

void SupabaseAuth::adoptSession(const Session& session, AuthEvent event) {
    // Saved before session_ changes and before listeners run, so a single-use refresh token is on
    // disk before anything can use the new pair.
    store_.saveSession(session);
    session_ = session;
    notify(event);
}

void SupabaseAuth::dropSession() {
    // The stored session and any pending verifier both go before SIGNED_OUT is announced.
    store_.removeSession();
    store_.removeCodeVerifier();
    session_.reset();
    notify(AuthEvent::SignedOut);
}

// ---- transport --------------------------------------------------------------------------

void SupabaseAuth::sendAuth(HttpRequest request, std::function<void(Result<Json>)> done) {
    // authRequest never sets a bearer, so every call that did not get a user token carries the
    // anon key.
    if (request.bearer.isEmpty()) request.bearer = settings_.anonKey;
    transport_.send(request, [done = std::move(done)](const HttpAnswer& answer) {
        done(decodeJsonAnswer(answer));
    });
}

void SupabaseAuth::sendAsUser(HttpRequest request, std::function<void(Result<Json>)> done) {
    // The request is captured by value and the lambda is mutable, so the bearer is set on that
    // copy once withBearer answers.
    withBearer([this, request, done](const Result<QString>& bearer) mutable {
        if (!bearer.ok()) {
            done(bearer.error());
            return;
        }
        request.bearer = bearer.value();
        sendAuth(request, done);
    });
}

void SupabaseAuth::handleSessionAnswer(const Result<Json>& answer, AuthEvent event,
                                       AuthCallback done, SessionIs session) {
    if (!answer.ok()) {
        done(answer.error());
        return;
    }
    // The user first comes from the answer. When a session was opened, the session's own user
    // replaces it below.
    AuthResponse response{Session::fromJson(answer.value(), nowSeconds()),
                          userFrom(answer.value())};
    // A success that opens no session would leave the user signed in to nothing.
    if (session == SessionIs::Required && !response.session) {
        // The Error carries 200 because the HTTP call itself succeeded.
        done(Error{QStringLiteral("The answer holds no session"), 200});
        return;
    }
    if (response.session) {
        response.user = response.session->user();
        adoptSession(*response.session, event);
    }
    done(response);
}

}  // namespace zenmark
