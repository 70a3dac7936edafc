#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace zenmark {

// What a SupabaseClient needs to know about its project. The two deployment values come
// from the build (fromDeployment); the rest are the client's defaults, which tests may
// shorten.
struct SupabaseSettings {
    QUrl url;         // e.g. https://abcd.supabase.co or http://127.0.0.1:54321
    QString anonKey;  // the public client key, sent as "apikey" on every request

    // Every request fails when its transfer stalls this long.
    std::chrono::milliseconds transferTimeout{30'000};
    // Every request fails when its answer is not complete this long after it was sent, even
    // while bytes still trickle in.
    std::chrono::milliseconds requestDeadline{30'000};
    // The background ticker that refreshes the access token before it expires.
    bool autoRefresh = true;
    std::chrono::milliseconds autoRefreshInterval{30'000};
    // A refresh token the server turned down is not tried again before this delay.
    std::chrono::milliseconds refreshRetryDelay{60'000};

    // The project address and key compiled into this build.
    static SupabaseSettings fromDeployment();

    // The first label of the project's host name: "abcd" for abcd.supabase.co, "127" for
    // 127.0.0.1. It names the stored session's key.
    QString projectRef() const;
};

}  // namespace zenmark
