#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace devstack {

// A failed statement, with the fields PostgREST-style answers need.
class PgError : public std::runtime_error {
  public:
    PgError(std::string sqlstate, std::string message, std::string detail, std::string hint,
            bool connectionLost);

    const std::string& sqlstate() const { return sqlstate_; }
    const std::string& detail() const { return detail_; }
    const std::string& hint() const { return hint_; }
    bool connectionLost() const { return connectionLost_; }

  private:
    std::string sqlstate_, detail_, hint_;
    bool connectionLost_;
};

class PgResult {
  public:
    explicit PgResult(PGresult* result) : result_(result, &PQclear) {}

    const PGresult* raw() const { return result_.get(); }
    int rows() const { return PQntuples(result_.get()); }
    bool isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column); }
    std::string text(int row, int column) const { return std::string(view(row, column)); }
    // Points into the result: no copy of large values (an RPC answer can be hundreds of KB).
    std::string_view view(int row, int column) const {
        return {PQgetvalue(result_.get(), row, column),
                static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
    }
    // NULL becomes nullopt.
    std::optional<std::string> optionalText(int row, int column) const;

  private:
    std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

// SQL NULL is nullopt; every value travels as a bound text parameter.
using PgParams = std::vector<std::optional<std::string>>;

struct PgStatement {
    std::string sql;
    PgParams params;
};

class PgConnection {
  public:
    explicit PgConnection(std::string conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects (again) when the link is down or the server has ended it; throws PgError with
    // connectionLost set.
    void ensureConnected();
    void reconnect();
    PgResult exec(const std::string& sql, const PgParams& params = {});
    // Sends every statement at once and waits once (libpq pipeline mode): one round trip
    // instead of one per statement. Without BEGIN they share one implicit transaction, which
    // commits when all succeed; otherwise the first error is thrown and nothing is kept.
    std::vector<PgResult> execPipeline(const std::vector<PgStatement>& statements);
    std::string escapeLiteral(const std::string& text);
    // Statements sent on this connection: once one is sent, a lost link cannot tell whether
    // it ran (and committed), so only work that sent nothing may be tried again.
    long statementsSent() const { return statementsSent_; }
    // Not connected yet, or connected and outside any transaction: safe for another request.
    bool reusable() const;

  private:
    PgError lostConnection();
    bool endedByServer() const;

    std::string conninfo_;
    long statementsSent_ = 0;
    PGconn* connection_ = nullptr;
};

// Begins on construction, rolls back unless committed.
class PgTransaction {
  public:
    explicit PgTransaction(PgConnection& connection);
    ~PgTransaction();
    void commit();

  private:
    PgConnection& connection_;
    bool open_ = true;
};

}  // namespace devstack
