#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace zenmark {

// The student's results laid out on the device's pages, with the date the record was
// fetched at the foot of each page. Returns the number of pages.
int paintTranscript(QPagedPaintDevice& device, const Json& record, const QDateTime& fetchedAt);

// Writes the transcript as a PDF file, whole or not at all.
Outcome saveTranscriptPdf(const QString& path, const Json& record, const QDateTime& fetchedAt);

// The desktop's save dialog with "<hall ticket number>-results.pdf", then the file; a message
// bar says where it went or why it could not be written.
void saveTranscriptAs(QWidget* parent, const Json& record, const QDateTime& fetchedAt);

// The desktop's print dialog, then the same document on the chosen printer.
void printTranscript(QWidget* parent, const Json& record, const QDateTime& fetchedAt);

}  // namespace zenmark
