#pragma once

// Plain sockets to the gateway of the test instance, for what an HTTP library hides: a client
// that sends slowly, a request from another loopback address (a client of its own for the
// per-client limits), headers that promise more than arrives.

#include <chrono>
#include <string>
#include <string_view>

#include "devstack_client.h"

namespace devstack_test {

class RawConnection {
  public:
    // Connects to the gateway from `fromAddress` (any 127.x.y.z address reaches it).
    explicit RawConnection(const std::string& fromAddress = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(std::string_view bytes);
    // Whatever arrives until the peer closes or `timeout` passes.
    std::string receive(std::chrono::milliseconds timeout);
    // One whole answer (its Content-Length body), leaving the connection open for the next
    // request; status 0 when none arrives within `timeout`.
    HttpAnswer receiveAnswer(std::chrono::milliseconds timeout);
    // Whether the peer closed the connection (or reset it) within `timeout`.
    bool closedWithin(std::chrono::milliseconds timeout);

  private:
    int fd_ = -1;
    std::string pending_;  // bytes received past the last whole answer
};

// A fresh loopback address per call: a client the gateway has not seen in this run.
std::string freshClientAddress();

// One request over its own connection from `fromAddress`, with the anon key, closed after the
// answer.
HttpAnswer rawRequest(const std::string& fromAddress, const std::string& method,
                      const std::string& path, const std::string& body = "",
                      const Headers& headers = {});

// Parses "HTTP/1.1 <status> ...\r\n<headers>\r\n\r\n<body>"; status 0 when it is not one.
HttpAnswer parseHttpAnswer(const std::string& raw);

}  // namespace devstack_test
