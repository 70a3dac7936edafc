#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace zenmark {

// Writes `bytes` to `path` whole or not at all, readable by the user only: the folder is
// made (mode 0700) when missing, and the file gets mode 0600 before any byte is written,
// since what the app keeps this way holds a student's record.
Outcome writePrivateFile(const QString& path, const QByteArray& bytes);

}  // namespace zenmark
