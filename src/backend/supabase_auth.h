#pragma once

#include "backend/auth_session.h"
#include "backend/http_transport.h"
#include "backend/session_store.h"
#include "backend/supabase_settings.h"
#include "core/json.h"
#include "core/result.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace zenmark {

enum class AuthEvent {
    InitialSession,
    SignedIn,
    SignedOut,
    PasswordRecovery,
    TokenRefreshed,
    UserUpdated,
};

// "INITIAL_SESSION", "SIGNED_IN", ... as the auth service's clients name them.
QString authEventName(AuthEvent event);

// What an auth operation hands back: the session when the service opened one, and the user
// object (null when the answer held none).
struct AuthResponse {
    std::optional<Session> session;
    Json user;
};

enum class OtpType { Signup, Recovery };

inline constexpr auto passwordResetRedirect = "zenmark://reset-password";

// The auth half of the client (GoTrue under /auth/v1), reached as supabase().auth(). It
// owns the session: restores it from the preference store when built, persists every
// change, refreshes the access token before it expires, and tells listeners about changes.
// Every callback runs on the event loop, never inside the call that started it, and only
// while its context object lives.
class SupabaseAuth : public QObject {
    Q_OBJECT

  public:
    using AuthCallback = std::function<void(Result<AuthResponse>)>;
    using OutcomeCallback = std::function<void(Outcome)>;
    using Listener = std::function<void(AuthEvent, const std::optional<Session>&)>;

    SupabaseAuth(const SupabaseSettings& settings, HttpTransport& transport,
                 QObject* parent = nullptr);

    // Sign-up with PKCE. With e-mail confirmation on, the answer holds the new user and no
    // session; an already registered address comes back as a user without identities.
    void signUp(const QString& email, const QString& password, QObject* context, AuthCallback done);
    // Checks an e-mailed one-time code. A session follows: PASSWORD_RECOVERY for a recovery
    // code, SIGNED_IN otherwise.
    void verifyOtp(const QString& email, const QString& code, OtpType type, QObject* context,
                   AuthCallback done);
    void resendSignupCode(const QString& email, QObject* context, OutcomeCallback done);
    void signInWithPassword(const QString& email, const QString& password, QObject* context,
                            AuthCallback done);
    // Recovery mail with PKCE; the redirect travels as the query parameter redirect_to.
    void resetPasswordForEmail(
        const QString& email, QObject* context, OutcomeCallback done,
        const QString& redirectTo = QString::fromLatin1(passwordResetRedirect));
    // PUT /user for the signed-in user; USER_UPDATED.
    void updatePassword(const QString& newPassword, QObject* context, AuthCallback done);
    // Signs this device out (scope=local). The local session and verifier go even when the
    // server no longer knows the session (401/403/404, or a refresh token it rejects); a
    // transport failure or a server fault fails and keeps everything.
    void signOut(QObject* context, OutcomeCallback done);

    std::optional<Session> currentSession() const { return session_; }
    Json currentUser() const;  // null when nobody is signed in

    // Calls the listener with the latest state (the last event and the current session, or
    // INITIAL_SESSION) on the next turn of the event loop, then with every later change,
    // until the context dies or unsubscribe() is called.
    int subscribe(QObject* context, Listener listener);
    void unsubscribe(int subscription);

    // The bearer for a data request: the user's access token (refreshed first when it is
    // about to expire) or, signed out, the anon key. Fails only when the token has expired
    // and cannot be refreshed; the stored session then stays as it is.
    void withBearer(std::function<void(Result<QString>)> done);
    // One refresh at a time: callers that ask while one is under way share its result. After
    // the server turned a refresh token down, that token is not sent again for
    // settings.refreshRetryDelay (or until the session changes): callers get the same error.
    void refreshSession(std::function<void(Result<Session>)> done);

    static constexpr qint64 refreshMarginSeconds = 90;

  private:
    struct Subscription {
        int id = 0;
        QPointer<QObject> context;
        bool hasContext = false;
        Listener listener;
        bool primed = false;  // has had its replay of the latest state
    };

    struct FailedRefresh {
        QString refreshToken;
        qint64 atMs = 0;
        Error error;
    };

    static bool listensStill(const Subscription& subscription);
    bool refreshIsBackingOff() const;
    void sendAuth(HttpRequest request, std::function<void(Result<Json>)> done);
    void sendAsUser(HttpRequest request, std::function<void(Result<Json>)> done);
    enum class SessionIs { Required, Optional };
    void handleSessionAnswer(const Result<Json>& answer, AuthEvent event, AuthCallback done,
                             SessionIs session);
    void adoptSession(const Session& session, AuthEvent event);
    void dropSession();
    void notify(AuthEvent event);
    void replayTo(int subscription);
    void autoRefreshTick();
    void finishRefresh(const QString& usedRefreshToken, const Result<Json>& answer);
    template <typename T>
    void failLater(std::function<void(Result<T>)> done, const Error& error);

    SupabaseSettings settings_;
    HttpTransport& transport_;
    SessionStore store_;
    std::optional<Session> session_;
    AuthEvent lastEvent_ = AuthEvent::InitialSession;
    std::vector<Subscription> subscriptions_;
    int nextSubscription_ = 1;
    bool refreshInFlight_ = false;
    std::vector<std::function<void(Result<Session>)>> refreshWaiters_;
    std::optional<FailedRefresh> failedRefresh_;
    QTimer ticker_;
};

}  // namespace zenmark
