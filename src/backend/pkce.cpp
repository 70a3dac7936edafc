/*
 * Makes the PKCE verifier from the system's random generator and derives its challenge as an
 * unpadded base64url SHA-256 digest.
 */
#include "backend/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace zenmark::pkce {

QString makeVerifier() {
    constexpr int values = 56;
    QString verifier;
    verifier.reserve(values * 2);
    for (int i = 0; i < values; ++i) {
        const quint32 value = QRandomGenerator::system()->generate();
        // Masking keeps the low byte, padded to two digits: 0x1A07 becomes "07".
        verifier += QStringLiteral("%1").arg(value & 0xFFu, 2, 16, QLatin1Char('0'));
    }
    return verifier;
}

QString challengeFor(const QString& verifier) {
    // toLatin1 loses nothing here, since a verifier from makeVerifier holds only hex digits.
    const QByteArray digest =
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(
        digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace zenmark::pkce
