/*
 * Writes a byte buffer to a file only its owner can use, making or tightening the folder first and
 * returning the first failing step as an Error.
 */
#include "core/private_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zenmark {

Outcome writePrivateFile(const QString& path, const QByteArray& bytes) {
    constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
    constexpr QFile::Permissions ownerOnlyFolder =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString folder = QFileInfo(path).absolutePath();
    // This runs even when the folder already exists, so an existing folder is set to owner-only
    // too.
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnlyFolder))
        return Error{QStringLiteral("Cannot create the folder ") + folder};

    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit() renames into place; a short write counts
    // as a failure, and the chain stops at the first step that fails.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnlyFile) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        // The reason is taken before cancelWriting() discards the temporary file.
        const QString reason = file.errorString();
        file.cancelWriting();
        return Error{QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + reason};
    }
    return Done{};
}

}  // namespace zenmark
