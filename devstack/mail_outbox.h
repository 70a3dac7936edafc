#pragma once

// Where the local stack's auth mail goes: sign-up and recovery codes are kept for tests and
// developers to read instead of being sent.

#include <functional>
#include <string>

#include "gateway_config.h"
#include "pg_connection.h"

namespace devstack {

struct OutgoingMail {
    std::string recipient;
    std::string kind;  // "signup" or "recovery"
    std::string subject;
    std::string body;
    std::string code;
};

// Mail of a local stack: rows in auth.mail_outbox (and files when --outbox is set), with the
// per-address limit that a hosted project applies to its sending.
class MailOutbox {
  public:
    explicit MailOutbox(const GatewayConfig& config) : config_(config) {}

    // Inside the caller's transaction: throws a 429 AuthError when `address` had a mail
    // request within the interval, else records this one.
    void claimSendSlot(PgConnection& db, const std::string& address) const;
    // Stores the mail in the caller's transaction; returns the writing of its file, which
    // the caller runs once that transaction has committed.
    std::function<void()> deliver(PgConnection& db, const OutgoingMail& mail) const;

  private:
    void writeFile(const std::string& id, const OutgoingMail& mail) const;

    const GatewayConfig& config_;
};

}  // namespace devstack
