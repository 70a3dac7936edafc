/*
 * Builds every JSON reply of the gateway. All paths end in the string overload of sendJson, which
 * sets the status, moves the body in and sets a single Content-Type. The JSON overload serialises
 * first, and the two error helpers build fixed bodies on top of it.
 */
#include "http_reply.h"

namespace devstack {

namespace {
nlohmann::ordered_json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}
}  // namespace

// Moved in rather than copied by set_content(): RPC answers can be hundreds of KB.
void sendJson(httplib::Response& response, int status, std::string body) {
    response.status = status;
    response.body = std::move(body);
    // httplib keeps headers in a multimap, so set_header alone would add a second Content-Type
    // beside one set earlier.
    response.headers.erase("Content-Type");
    response.set_header("Content-Type", kJsonType);
}

void sendJson(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
    // Compact output with the replace handler: invalid UTF-8 in a string becomes U+FFFD instead of
    // throwing, so text with bad bytes still gets a reply.
    sendJson(response, status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void sendPostgrestError(httplib::Response& response, int status, const std::string& code,
                        const std::string& message, const std::optional<std::string>& details,
                        const std::optional<std::string>& hint) {
    sendJson(response, status,
             nlohmann::ordered_json{{"code", code},
                                    {"message", message},
                                    {"details", textOrNull(details)},
                                    {"hint", textOrNull(hint)}});
}

void sendGatewayError(httplib::Response& response, int status, const std::string& errorCode,
                      const std::string& message, const std::string& hint) {
    // The machine-readable code travels in this header, and the body carries only the message and
    // the hint.
    response.set_header("sb-error-code", errorCode);
    sendJson(response, status, nlohmann::ordered_json{{"message", message}, {"hint", hint}});
}

}  // namespace devstack
