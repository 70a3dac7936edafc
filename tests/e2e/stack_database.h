// The local stack's database as the end-to-end tests reach it: for a test's own set-up and
// checks (a name to expect, a row to age), never for what the app itself shows.
#pragma once

#include <QProcess>
#include <QString>

namespace zenmark::testing {

// One value from the stack's database, the first field of the first row ("" when the query
// fails or finds nothing).
inline QString query(const QString& sql) {
    QProcess psql;
    psql.start("psql", {qEnvironmentVariable("ZENMARK_DEVSTACK_DB"), "-At", "-c", sql});
    if (!psql.waitForFinished(10000) || psql.exitCode() != 0) return {};
    return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}

}  // namespace zenmark::testing
