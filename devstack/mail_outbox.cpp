/*
 * Keeps auth mail on this machine. claimSendSlot enforces a per-address interval through a row in
 * auth.mail_rate. deliver inserts the mail into auth.mail_outbox in the caller's transaction and
 * returns a closure. When run, that closure calls writeFile, which writes an owner-only text file
 * when an outbox directory is set. Running the closure only after commit keeps a file from
 * appearing for a mail whose transaction rolled back.
 */
#include "mail_outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "auth_error.h"

namespace devstack {

void MailOutbox::claimSendSlot(PgConnection& db, const std::string& address) const {
    // A transaction-scoped advisory lock on the address makes concurrent requests for one address
    // run in turn, so two cannot both read an old last_sent_at and both pass. The lock is released
    // at commit or rollback.
    db.exec("SELECT pg_advisory_xact_lock(hashtext('zenmark-mail:' || $1))", {address});
    const auto wait = db.exec(
        "SELECT ceil(extract(epoch FROM last_sent_at + make_interval(secs => $2::int) - now()))"
        "::int FROM auth.mail_rate WHERE address = $1",
        {address, std::to_string(config_.mailInterval)});
    // Example: with interval 60 and the last mail 45.2 s ago, 14.8 rounds up to 15 and the 429
    // says 15 seconds. At 60 s or more the value is 0 or negative and the send goes ahead. No row
    // means this is the first mail.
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

std::function<void()> MailOutbox::deliver(PgConnection& db, const OutgoingMail& mail) const {
    const auto row = db.exec(
        "INSERT INTO auth.mail_outbox (recipient, kind, subject, body, code) "
        "VALUES ($1, $2, $3, $4, $5) RETURNING id",
        {mail.recipient, mail.kind, mail.subject, mail.body, mail.code});
    // The closure captures this and a copy of the mail, so the outbox must still exist when the
    // caller runs the closure.
    return [this, id = row.text(0, 0), mail] { writeFile(id, mail); };
}

void MailOutbox::writeFile(const std::string& id, const OutgoingMail& mail) const {
    if (config_.outboxDir.empty()) return;
    // Codes and links are keys to accounts: readable by the stack's owner only.
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::create_directories(config_.outboxDir, ignored);
    // Applied on every call, so a directory that already exists is also narrowed to owner-only.
    fs::permissions(config_.outboxDir, fs::perms::owner_all, fs::perm_options::replace, ignored);
    const auto path = fs::path(config_.outboxDir) / (id + "-" + mail.kind + ".txt");
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string text =
        "To: " + mail.recipient + "\nSubject: " + mail.subject + "\n\n" + mail.body;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // Short writes resume from the offset; an error or a zero return ends the attempt.
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace devstack
