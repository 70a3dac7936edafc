#include "pg_connection.h"

namespace devstack {

namespace {
std::string field(const PGresult* result, int code) {
    const char* value = PQresultErrorField(result, code);
    return value ? value : "";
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

void PgConnection::ensureConnected() {
    if (connection_ && PQstatus(connection_) == CONNECTION_OK) return;
    reconnect();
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
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
    PGresult* raw = PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                 values.data(), nullptr, nullptr, 0);
    PgResult result(raw);
    const auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        ++successfulStatements_;
        return result;
    }

    const bool lost = PQstatus(connection_) != CONNECTION_OK;
    if (!raw || lost) {
        throw PgError("08006", PQerrorMessage(connection_), "", "", true);
    }
    std::string message = field(raw, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) message = PQresultErrorMessage(raw);
    throw PgError(field(raw, PG_DIAG_SQLSTATE), message, field(raw, PG_DIAG_MESSAGE_DETAIL),
                  field(raw, PG_DIAG_MESSAGE_HINT), false);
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
