#include "pg_connection.h"

#include <poll.h>

namespace devstack {

namespace {
std::string field(const PGresult* result, int code) {
    const char* value = PQresultErrorField(result, code);
    return value ? value : "";
}

PgError statementError(const PGresult* result) {
    std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) message = PQresultErrorMessage(result);
    return PgError(field(result, PG_DIAG_SQLSTATE), message, field(result, PG_DIAG_MESSAGE_DETAIL),
                   field(result, PG_DIAG_MESSAGE_HINT), false);
}

std::vector<const char*> parameterValues(const PgParams& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
    return values;
}
}  // namespace

PgError::PgError(std::string sqlstate, std::string message, std::string detail, std::string hint,
                 bool connectionLost)
    : std::runtime_error(std::move(message)),
      sqlstate_(std::move(sqlstate)),
      detail_(std::move(detail)),
      hint_(std::move(hint)),
      connectionLost_(connectionLost) {}

std::optional<std::string> PgResult::optionalText(int row, int column) const {
    if (isNull(row, column)) return std::nullopt;
    return text(row, column);
}

PgConnection::PgConnection(std::string conninfo) : conninfo_(std::move(conninfo)) {}

PgConnection::~PgConnection() {
    if (connection_) PQfinish(connection_);
}

bool PgConnection::reusable() const {
    if (!connection_) return true;
    return PQstatus(connection_) == CONNECTION_OK &&
           PQtransactionStatus(connection_) == PQTRANS_IDLE;
}

void PgConnection::ensureConnected() {
    if (connection_ && PQstatus(connection_) == CONNECTION_OK && !endedByServer()) return;
    reconnect();
}

// An idle connection has nothing to read unless its server ended it (a restart or a
// terminated backend sends a last message and closes). Such a connection is replaced before a
// statement goes out on it: after sending, a failure could no longer tell whether the
// statement ran.
bool PgConnection::endedByServer() const {
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE) return false;
    pollfd socket{PQsocket(connection_), POLLIN, 0};
    return ::poll(&socket, 1, 0) > 0;
}

void PgConnection::reconnect() {
    if (connection_) PQfinish(connection_);
    connection_ = PQconnectdb(conninfo_.c_str());
    if (PQstatus(connection_) != CONNECTION_OK) {
        std::string message = PQerrorMessage(connection_);
        PQfinish(connection_);
        connection_ = nullptr;
        throw PgError("08006", message, "", "", true);
    }
}

PgResult PgConnection::exec(const std::string& sql, const PgParams& params) {
    ensureConnected();
    const auto values = parameterValues(params);
    ++statementsSent_;
    PGresult* raw = PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                 values.data(), nullptr, nullptr, 0);
    PgResult result(raw);
    const auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;

    const bool lost = PQstatus(connection_) != CONNECTION_OK;
    if (!raw || lost) {
        throw PgError("08006", PQerrorMessage(connection_), "", "", true);
    }
    throw statementError(raw);
}

std::vector<PgResult> PgConnection::execPipeline(const std::vector<PgStatement>& statements) {
    ensureConnected();
    if (!PQenterPipelineMode(connection_)) throw lostConnection();
    statementsSent_ += static_cast<long>(statements.size());
    for (const auto& statement : statements) {
        const auto values = parameterValues(statement.params);
        if (!PQsendQueryParams(connection_, statement.sql.c_str(), static_cast<int>(values.size()),
                               nullptr, values.data(), nullptr, nullptr, 0)) {
            throw lostConnection();
        }
    }
    if (!PQpipelineSync(connection_)) throw lostConnection();

    std::vector<PgResult> results;
    std::optional<PgError> failure;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        PGresult* raw = PQgetResult(connection_);
        if (!raw || PQstatus(connection_) != CONNECTION_OK) throw lostConnection();
        results.emplace_back(raw);
        // After the first error the server skips the rest (PGRES_PIPELINE_ABORTED).
        if (PQresultStatus(raw) == PGRES_FATAL_ERROR && !failure) failure = statementError(raw);
        // Each statement's results end with a null.
        if (PgResult extra(PQgetResult(connection_)); extra.raw()) throw lostConnection();
    }
    PgResult sync(PQgetResult(connection_));
    if (PQresultStatus(sync.raw()) != PGRES_PIPELINE_SYNC || !PQexitPipelineMode(connection_)) {
        throw lostConnection();
    }
    if (failure) throw *failure;
    return results;
}

// Anything unexpected in the protocol leaves the connection in an unknown state: drop it, so
// that the next use starts afresh, and report it as lost (a retry may then run the work again).
PgError PgConnection::lostConnection() {
    std::string message = PQerrorMessage(connection_);
    PQfinish(connection_);
    connection_ = nullptr;
    return PgError("08006", message.empty() ? "pipeline out of step" : message, "", "", true);
}

std::string PgConnection::escapeLiteral(const std::string& text) {
    ensureConnected();
    char* escaped = PQescapeLiteral(connection_, text.c_str(), text.size());
    if (!escaped) throw PgError("22000", PQerrorMessage(connection_), "", "", false);
    std::string out = escaped;
    PQfreemem(escaped);
    return out;
}

PgTransaction::PgTransaction(PgConnection& connection) : connection_(connection) {
    connection_.exec("BEGIN");
}

PgTransaction::~PgTransaction() {
    if (!open_) return;
    try {
        connection_.exec("ROLLBACK");
    } catch (...) {
        // A lost connection has ended the transaction anyway.
    }
}

void PgTransaction::commit() {
    open_ = false;
    connection_.exec("COMMIT");
}

}  // namespace devstack
