#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace zenmark {

// What a launch picture shows and how it was drawn. A picture is shown only for the same
// key: the same student, the same kept record file, the same app version and the same
// drawing conditions (window size, pixel ratio, font DPI). The record file is compared by
// its digest (RecordCache::fileDigest) before any record is read: the picture was drawn
// from that file's record, which passed the record cache's checks then.
struct LaunchPictureKey {
    QString hallTicketNumber;
    QByteArray recordFileDigest;
    QString appVersion;
    QSize windowSize;
    double devicePixelRatio = 1;
    double logicalDpi = 96;

    bool operator==(const LaunchPictureKey&) const = default;
};

// A digest of a student record's content. The file that keeps a record changes at every
// fetch (it holds the time the record arrived); the picture changes only with the content.
QByteArray recordContentDigest(const Json& record);

// The key of the picture of the record kept in the file with `fileDigest`, in the app's
// window drawn at `devicePixelRatio`, with the font DPI of the primary screen (which the
// app's text sizes follow).
LaunchPictureKey launchPictureKey(const QString& hallTicketNumber, const QByteArray& fileDigest,
                                  double devicePixelRatio);

// The window as the main screen first paints a student's kept record, kept on disk so that
// the next launch can show it as its very first frame, before any page is built. One file,
// readable by the user only (it shows the same record the record cache keeps), written whole
// or not at all. A damaged file, or one of another format, is ignored.
class LaunchPicture {
  public:
    explicit LaunchPicture(QString file);
    // The app's launch picture file (in the user's cache location).
    static QString defaultFile();

    // The picture kept for `key`, or a null image when there is none for it.
    QImage load(const LaunchPictureKey& key) const;
    // Whether the kept picture is the one for `key`; reads the header only.
    bool holds(const LaunchPictureKey& key) const;
    // The kept picture of a record with `contentDigest`, drawn as `key` says but kept for
    // any file: a record fetched again unchanged needs no new drawing.
    QImage loadDrawnFrom(const QByteArray& contentDigest, const LaunchPictureKey& key) const;
    Outcome save(const LaunchPictureKey& key, const QByteArray& contentDigest,
                 const QImage& picture);
    // Removes the kept picture; fails only if a picture remains.
    Outcome remove();

    QString file() const { return file_; }

  private:
    QString file_;
};

}  // namespace zenmark
