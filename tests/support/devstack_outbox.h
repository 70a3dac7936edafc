// The local stack's mail outbox, read by the end-to-end tests in place of an inbox.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

namespace zenmark::testing {

// The six-digit code of the newest mail to `email` in the outbox of the stack the test runs
// against (ZENMARK_DEVSTACK_DIR); empty when none has arrived.
inline QString mailedCode(const QString& email) {
    QDir outbox(qEnvironmentVariable("ZENMARK_DEVSTACK_DIR") + "/mail");
    const QFileInfoList mails = outbox.entryInfoList({"*.txt"}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : mails) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (!text.startsWith("To: " + email + "\n")) continue;
        const auto match = QRegularExpression("\\b(\\d{6})\\b").match(text);
        if (match.hasMatch()) return match.captured(1);
    }
    return {};
}

}  // namespace zenmark::testing
