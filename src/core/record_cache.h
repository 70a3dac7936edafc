#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace zenmark {

// A student record as it was last received, and when it arrived.
struct StoredRecord {
    Json record;
    QDateTime receivedAt;  // UTC
    // A later answer with fewer semesters than this record, held back once: its semesters.
    QList<int> fewerSemestersSeen;
    bool heldBackOnce = false;
};

// The last record fetched for each hall ticket number, kept on disk so that the dashboard
// can show it when the server cannot be reached. One file per number, readable by the user
// only, written whole or not at all. A file that is damaged, of another format, or that
// belongs to another number is ignored.
class RecordCache {
  public:
    explicit RecordCache(QString folder);

    // The app's cache folder for records (a subfolder of the user's cache location).
    static QString defaultFolder();

    // The stored record of `htno`, or nothing when there is none that can be trusted.
    std::optional<StoredRecord> load(const QString& htno) const;
    // Replaces the stored record of `htno`. Fails for a number that is not 12 digits, for a
    // record that does not read whole as a student record naming that number, for an invalid
    // time, and when the file cannot be written.
    Outcome store(const QString& htno, const Json& record, const QDateTime& receivedAt);

    // What became of a fresh record offered to the cache.
    enum class KeptAs { Stored, HeldBack };
    // Keeps a freshly fetched record like store(), except that a record with fewer semesters
    // than the kept one replaces it only when the server sent the same fewer semesters twice
    // in a row: the first such answer is held back (and remembered), since one glitched
    // answer must not wipe the semesters out and have them announced as new afterwards.
    Result<KeptAs> offer(const QString& htno, const Json& record, const QDateTime& receivedAt);
    // Deletes every stored record; fails if one of them could not be removed.
    Outcome clearAll();

    // A digest of the file that keeps the record of `htno` (which also holds when it arrived);
    // empty when there is none to read.
    QByteArray fileDigest(const QString& htno) const;
    // The file of `htno`; empty for a number that is not exactly 12 ASCII digits, so no
    // other text ever reaches a path.
    QString fileOf(const QString& htno) const;
    QString folder() const { return folder_; }

  private:
    Outcome write(const QString& htno, const StoredRecord& kept);

    QString folder_;
};

// "16 Dec 2026, 14:05": the day, the month's short name and the year, then the time in the
// locale's short form, all in local time.
QString readableDateTime(const QDateTime& when, const QLocale& locale = QLocale());
// "Offline: results as of 16 Dec 2026, 14:05".
QString offlineNotice(const QDateTime& receivedAt, const QLocale& locale = QLocale());
// "Offline · as of 16 Dec 2026, 14:05": the lasting mark while a kept record is shown.
QString offlineMark(const QDateTime& receivedAt, const QLocale& locale = QLocale());

}  // namespace zenmark
