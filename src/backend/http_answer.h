#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace zenmark {

// What came back for one request: either a transport failure (no HTTP answer at all) or an
// HTTP status with its body.
struct HttpAnswer {
    bool transportFailed = false;
    QString transportError;  // Qt's message when transportFailed
    int status = 0;
    QString reason;              // the status line's reason phrase
    QByteArray contentType;      // as sent, e.g. "application/json; charset=utf-8"
    QByteArray errorCodeHeader;  // the auth service's x-sb-error-code header, when sent
    QByteArray body;

    bool successful() const { return !transportFailed && status >= 200 && status <= 299; }
};

// The failure an answer stands for: the transport's message, or the server's message from
// any of the error envelopes (PostgREST "message"; auth "msg", "message",
// "error_description", "error"), else the first line of the body's text (an HTML page
// without its tags), else the reason phrase. The code comes from the body's "code" (when it
// is text), "error_code", the x-sb-error-code header, or the OAuth-style "error".
Error errorFromAnswer(const HttpAnswer& answer);

// REST and auth answers: 2xx bodies are JSON, an empty body (204) is null; anything else
// fails with errorFromAnswer. A body nested deeper than maxJsonDepth fails like one that is
// not JSON.
Result<Json> decodeJsonAnswer(const HttpAnswer& answer);

// Calls whose answer nobody reads: a 2xx is a success (null) without its body being parsed;
// anything else fails with errorFromAnswer.
Result<Json> decodeUnreadAnswer(const HttpAnswer& answer);

// Function answers: only 200-299 succeed (whatever the body); a 2xx body is JSON when the
// Content-Type says application/json, else its text as a JSON string (empty: null).
Result<Json> decodeFunctionAnswer(const HttpAnswer& answer);

}  // namespace zenmark
