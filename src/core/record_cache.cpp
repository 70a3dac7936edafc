/*
 * Keeps one JSON file per hall ticket number, wrapping the student record with a format name, a
 * version, the number, the arrival time and, after a held-back answer, the semesters it held.
 * write builds that wrapper and writePrivateFile puts it on disk. load and readStored check every
 * field and return nothing on any mismatch. offer is the entry point for a fresh fetch: it
 * compares semester counts with the kept record and either stores the new record or marks the kept
 * one as held back. Every path goes through fileOf, which refuses anything but a 12-digit number.
 */
#include "core/record_cache.h"

#include "core/json_reader.h"
#include "core/private_file.h"
#include "core/student_record.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zenmark {

namespace {

// The format name and version must both match exactly when reading; a file with another version is
// ignored, not converted.
constexpr auto formatName = "zenmark-student-record";
constexpr int formatVersion = 1;
// Far above any real record; a larger file is not one of ours.
constexpr qint64 maxFileSize = 16 * 1024 * 1024;

constexpr auto fileSuffix = ".json";

// Exactly 12 characters, each an ASCII digit from 0 to 9.
bool isHallTicketNumber(const QString& htno) {
    if (htno.size() != 12) return false;
    return std::all_of(htno.begin(), htno.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// True when the record reads whole as a student record and its "Htno" is this number (as
// integer or text).
bool recordNames(const Json& record, const QString& htno) {
    // The record must parse whole through readStudentRecord and its "Htno" must equal the number,
    // so a record filed under another number is never accepted.
    return readStudentRecord(record).ok() && textOr(record, "Htno", QString()) == htno;
}

Json semesterList(const QList<int>& semesters) {
    Json list = Json::array();
    for (int semester : semesters) list.push_back(semester);
    return list;
}

QString stringField(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return toQString(it->get<std::string>());
}

std::optional<StoredRecord> readStored(const QByteArray& bytes, const QString& htno) {
    const Result<Json> parsed = readJson(bytes);
    if (!parsed.ok() || !parsed.value().is_object()) return std::nullopt;
    const Json& stored = parsed.value();
    // The checks run from cheapest to costliest, and the full record is parsed only after the
    // format, version, number and time all match.
    if (stringField(stored, "format") != QLatin1String(formatName)) return std::nullopt;
    const auto version = stored.find("version");
    if (version == stored.end() || !version->is_number_integer() ||
        version->get<qint64>() != formatVersion) {
        return std::nullopt;
    }
    if (stringField(stored, "htno") != htno) return std::nullopt;
    QDateTime receivedAt =
        QDateTime::fromString(stringField(stored, "received_at"), Qt::ISODateWithMs);
    if (!receivedAt.isValid()) return std::nullopt;
    const auto record = stored.find("record");
    if (record == stored.end() || !recordNames(*record, htno)) return std::nullopt;
    // The time is turned to UTC here, so receivedAt is always UTC whatever offset the file wrote.
    StoredRecord kept{*record, receivedAt.toUTC(), {}};
    const auto fewer = stored.find("fewer_semesters_seen");
    if (fewer != stored.end() && fewer->is_array()) {
        for (const Json& semester : *fewer) {
            if (semester.is_number_integer()) kept.fewerSemestersSeen.append(semester.get<int>());
        }
        // The key's presence alone sets heldBackOnce, even for an empty array, which mirrors write
        // storing the key exactly when heldBackOnce is set; elements that are not integers are
        // skipped.
        kept.heldBackOnce = true;
    }
    return kept;
}

}  // namespace

RecordCache::RecordCache(QString folder) : folder_(std::move(folder)) {}

QString RecordCache::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/records");
}

// An empty folder also gives an empty path, so a cache built without a folder neither reads nor
// writes.
QString RecordCache::fileOf(const QString& htno) const {
    if (!isHallTicketNumber(htno) || folder_.isEmpty()) return {};
    return QDir(folder_).filePath(htno + QLatin1String(fileSuffix));
}

std::optional<StoredRecord> RecordCache::load(const QString& htno) const {
    const QString path = fileOf(htno);
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    // The size check and the bounded read keep an oversized file from being loaded into memory; at
    // most one byte past the limit is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize) return std::nullopt;
    return readStored(file.read(maxFileSize + 1), htno);
}

// A stored record always starts with no held-back mark, so storing clears any earlier mark.
Outcome RecordCache::store(const QString& htno, const Json& record, const QDateTime& receivedAt) {
    return write(htno, StoredRecord{record, receivedAt, {}, false});
}

Result<RecordCache::KeptAs> RecordCache::offer(const QString& htno, const Json& record,
                                               const QDateTime& receivedAt) {
    if (!recordNames(record, htno))
        return Error{QStringLiteral("Not a whole student record of ") + htno};
    const std::optional<StoredRecord> kept = load(htno);
    const QList<int> fresh = recordSemesters(record);
    // Worked case: the kept record has six semesters and a fresh one has five. On the first offer
    // it is held back and its list is remembered. On a second offer with that same list (compared
    // in order), it falls through and is stored. A different shorter list is held back again.
    if (kept && fresh.size() < recordSemesters(kept->record).size()) {
        // The second answer in a row with the same fewer semesters is what the server holds.
        if (!(kept->heldBackOnce && kept->fewerSemestersSeen == fresh)) {
            StoredRecord marked = *kept;
            marked.fewerSemestersSeen = fresh;
            marked.heldBackOnce = true;
            const Outcome written = write(htno, marked);
            if (!written.ok()) return written.error();
            return KeptAs::HeldBack;
        }
    }
    // Equal or more semesters are stored at once, and so is any record when nothing valid was
    // kept.
    const Outcome written = store(htno, record, receivedAt);
    if (!written.ok()) return written.error();
    return KeptAs::Stored;
}

Outcome RecordCache::write(const QString& htno, const StoredRecord& kept) {
    const QString path = fileOf(htno);
    if (path.isEmpty()) return Error{QStringLiteral("Not a hall ticket number: ") + htno};
    if (!recordNames(kept.record, htno)) {
        return Error{QStringLiteral("The record does not belong to ") + htno};
    }
    if (!kept.receivedAt.isValid()) return Error{QStringLiteral("No time of arrival")};
    // The arrival time is written in UTC with milliseconds, the form readStored parses with
    // Qt::ISODateWithMs.
    Json stored = {
        {"format", formatName},
        {"version", formatVersion},
        {"htno", toStdString(htno)},
        {"received_at", toStdString(kept.receivedAt.toUTC().toString(Qt::ISODateWithMs))},
        {"record", kept.record}};
    if (kept.heldBackOnce) stored["fewer_semesters_seen"] = semesterList(kept.fewerSemestersSeen);
    return writePrivateFile(path, QByteArray::fromStdString(stored.dump()));
}

// This hashes the raw file bytes with SHA-256, so it changes when either the record or its stored
// time changes; it is empty for a bad number, a missing file, an oversized file or a read error.
QByteArray RecordCache::fileDigest(const QString& htno) const {
    QFile file(fileOf(htno));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize) return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {};
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

Outcome RecordCache::clearAll() {
    QDir folder(folder_);
    if (folder_.isEmpty() || !folder.exists()) return Done{};
    // Our record files and any temporary file a failed write left beside them.
    static const QRegularExpression ours(QStringLiteral("^[0-9]{12}\\.json"));
    QStringList left;
    // Hidden and system entries are listed too, so leftover temporary files are found as well.
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // The pattern is anchored only at the start, so any name that begins with 12 digits and
        // ".json" matches; other files in the folder are kept.
        if (!ours.match(name).hasMatch()) continue;
        if (!folder.remove(name)) left << name;
    }
    if (!left.isEmpty()) return Error{QStringLiteral("Cannot delete ") + left.join(", ")};
    return Done{};
}

// The date uses a fixed "d MMM yyyy" pattern with the locale's month names, and only the time
// follows the locale's short format.
QString readableDateTime(const QDateTime& when, const QLocale& locale) {
    const QDateTime local = when.toLocalTime();
    return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(", ") +
           locale.toString(local.time(), QLocale::ShortFormat);
}

QString offlineNotice(const QDateTime& receivedAt, const QLocale& locale) {
    return QStringLiteral("Offline: results as of ") + readableDateTime(receivedAt, locale);
}

QString offlineMark(const QDateTime& receivedAt, const QLocale& locale) {
    return QStringLiteral("Offline \u00B7 as of ") + readableDateTime(receivedAt, locale);
}

}  // namespace zenmark
