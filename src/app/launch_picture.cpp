/*
 * Keeps one window picture on disk as a versioned header followed by raw RGB32 pixel rows, and
 * reads it back only when the header matches the wanted key. The header carries the
 * LaunchPictureKey, a digest of the record content, the pixel size and the row stride. readHeader
 * rejects a wrong magic, version, size or stride before any pixel is read. load and holds require
 * the exact key, while loadDrawnFrom accepts a picture from any record file when its content
 * digest and drawing conditions match.
 */
#include "app/launch_picture.h"

#include "backend/deployment_settings.h"
#include "config/theme/theme.h"
#include "core/private_file.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <functional>
#include <optional>

namespace zenmark {

namespace {

constexpr quint32 magic = 0x5A4D4C50;  // "ZMLP"
// readHeader accepts only this version, so any change to the header layout needs a new value.
constexpr quint32 formatVersion = 1;
// A fixed stream version makes the writer and the reader serialise QString, QSize and double the
// same way.
constexpr auto streamVersion = QDataStream::Qt_6_4;
// Far above a window of any pixel ratio; a larger picture is not one of ours.
constexpr int maxSide = 8192;
// The window is opaque: a picture without alpha is copied to the screen, not blended.
constexpr QImage::Format pixelFormat = QImage::Format_RGB32;

struct Header {
    LaunchPictureKey key;
    QByteArray contentDigest;
    QSize pixels;
    qint64 bytesPerLine = 0;
};

void writeHeader(QDataStream& out, const Header& header) {
    const LaunchPictureKey& key = header.key;
    // The field order must match readHeader exactly.
    out << magic << formatVersion << key.hallTicketNumber << key.recordFileDigest << key.appVersion
        << key.windowSize << key.devicePixelRatio << key.logicalDpi << header.contentDigest
        << header.pixels << header.bytesPerLine;
}

// The header of a picture file, or nothing when the file is not a picture of this format.
std::optional<Header> readHeader(QDataStream& in) {
    quint32 fileMagic = 0;
    quint32 version = 0;
    in >> fileMagic >> version;
    // Magic and version are checked first, so a file of another kind is refused after eight bytes.
    if (in.status() != QDataStream::Ok || fileMagic != magic || version != formatVersion)
        return std::nullopt;
    Header header;
    LaunchPictureKey& key = header.key;
    in >> key.hallTicketNumber >> key.recordFileDigest >> key.appVersion >> key.windowSize >>
        key.devicePixelRatio >> key.logicalDpi >> header.contentDigest >> header.pixels >>
        header.bytesPerLine;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    const QSize& size = header.pixels;
    if (size.width() <= 0 || size.height() <= 0 || size.width() > maxSide ||
        size.height() > maxSide || header.bytesPerLine != qint64(size.width()) * 4) {
        return std::nullopt;
    }
    return header;
}

// Opens a picture file and reads its header; the file then stands at the first pixel.
// Unbuffered: the pixels go from the file straight into the image in one read.
std::optional<Header> openAtPixels(QFile& file) {
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
    QDataStream in(&file);
    in.setVersion(streamVersion);
    return readHeader(in);
}

// Reads the header, then the pixels when `wanted` accepts the header.
QImage readPicture(const QString& path, const std::function<bool(const Header&)>& wanted) {
    QFile file(path);
    const std::optional<Header> header = openAtPixels(file);
    if (!header || !wanted(*header)) return {};
    QImage picture(header->pixels, pixelFormat);
    // If the image could not be allocated, or got a different stride than the file, reading the
    // bytes in place would misplace rows.
    if (picture.isNull() || picture.bytesPerLine() != header->bytesPerLine) return {};
    const qint64 bytes = picture.sizeInBytes();
    // What is left of the file must be exactly the pixel bytes: a 1280x800 picture needs 4,096,000
    // bytes after the header, and a shorter or longer file is refused.
    if (file.size() - file.pos() != bytes) return {};
    if (file.read(reinterpret_cast<char*>(picture.bits()), bytes) != bytes) return {};
    // Taking the ratio from the key makes the image draw at the window's logical size.
    picture.setDevicePixelRatio(header->key.devicePixelRatio);
    return picture;
}

}  // namespace

QByteArray recordContentDigest(const Json& record) {
    // The digest is taken over the dumped JSON text, so it follows the dump's key order and
    // formatting.
    return QCryptographicHash::hash(QByteArray::fromStdString(record.dump()),
                                    QCryptographicHash::Sha256);
}

LaunchPictureKey launchPictureKey(const QString& hallTicketNumber, const QByteArray& fileDigest,
                                  double devicePixelRatio) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the DPI falls back to 96.
    return LaunchPictureKey{hallTicketNumber,
                            fileDigest,
                            QString::fromLatin1(deployment::appVersion),
                            QSize(AppTheme::windowWidth, AppTheme::windowHeight),
                            devicePixelRatio,
                            screen ? screen->logicalDotsPerInchY() : 96.0};
}

LaunchPicture::LaunchPicture(QString file) : file_(std::move(file)) {}

QString LaunchPicture::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/launch/picture");
}

QImage LaunchPicture::load(const LaunchPictureKey& key) const {
    // save refuses keys with an empty record file digest, so such a key can never match a kept
    // picture.
    if (key.recordFileDigest.isEmpty()) return {};
    return readPicture(file_, [&](const Header& header) { return header.key == key; });
}

bool LaunchPicture::holds(const LaunchPictureKey& key) const {
    if (key.recordFileDigest.isEmpty()) return false;
    QFile file(file_);
    // Only the header is read; the pixels stay on disk.
    const std::optional<Header> header = openAtPixels(file);
    return header && header->key == key;
}

QImage LaunchPicture::loadDrawnFrom(const QByteArray& contentDigest,
                                    const LaunchPictureKey& key) const {
    if (contentDigest.isEmpty()) return {};
    return readPicture(file_, [&](const Header& header) {
        // Copying the caller's file digest into the stored key makes the comparison ignore which
        // file the picture came from. It still demands the same student, app version and drawing
        // conditions.
        LaunchPictureKey drawnAs = header.key;
        drawnAs.recordFileDigest = key.recordFileDigest;
        return header.contentDigest == contentDigest && drawnAs == key;
    });
}

Outcome LaunchPicture::save(const LaunchPictureKey& key, const QByteArray& contentDigest,
                            const QImage& picture) {
    // The side limit is the same one readHeader enforces, so whatever is saved can be read back.
    if (picture.isNull() || picture.width() > maxSide || picture.height() > maxSide ||
        key.recordFileDigest.isEmpty()) {
        return Error{QStringLiteral("Not a picture to keep")};
    }
    // Converting to RGB32 gives a stride of width times four, the stride readHeader demands.
    const QImage pixels = picture.convertToFormat(pixelFormat);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    writeHeader(out, Header{key, contentDigest, pixels.size(), qint64(pixels.bytesPerLine())});
    bytes.append(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    return writePrivateFile(file_, bytes);
}

Outcome LaunchPicture::remove() {
    // A missing file counts as removed, so remove succeeds when nothing is kept.
    if (!QFile::exists(file_) || QFile::remove(file_)) return Done{};
    return Error{QStringLiteral("Cannot remove ") + file_};
}

}  // namespace zenmark
