#include "mail_outbox.h"

#include <filesystem>
#include <fstream>

#include "auth_error.h"

namespace devstack {

void MailOutbox::claimSendSlot(PgConnection& db, const std::string& address) const {
    db.exec("SELECT pg_advisory_xact_lock(hashtext('zenmark-mail:' || $1))", {address});
    const auto wait = db.exec(
        "SELECT ceil(extract(epoch FROM last_sent_at + make_interval(secs => $2::int) - now()))"
        "::int FROM auth.mail_rate WHERE address = $1",
        {address, std::to_string(config_.mailInterval)});
    if (wait.rows() > 0 && std::stoi(wait.text(0, 0)) > 0) {
        throw AuthError(429, "over_email_send_rate_limit",
                        "For security purposes, you can only request this after " +
                            wait.text(0, 0) + " seconds.");
    }
    db.exec(
        "INSERT INTO auth.mail_rate (address, last_sent_at) VALUES ($1, now()) "
        "ON CONFLICT (address) DO UPDATE SET last_sent_at = now()",
        {address});
}

void MailOutbox::deliver(PgConnection& db, const OutgoingMail& mail) const {
    const auto id = db.exec(
        "INSERT INTO auth.mail_outbox (recipient, kind, subject, body, code) "
        "VALUES ($1, $2, $3, $4, $5) RETURNING id",
        {mail.recipient, mail.kind, mail.subject, mail.body, mail.code});
    if (config_.outboxDir.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(config_.outboxDir, ignored);
    const auto path =
        std::filesystem::path(config_.outboxDir) / (id.text(0, 0) + "-" + mail.kind + ".txt");
    std::ofstream file(path);
    file << "To: " << mail.recipient << "\nSubject: " << mail.subject << "\n\n" << mail.body;
}

}  // namespace devstack
