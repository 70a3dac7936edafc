#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zenmark {

// A student's results as one document to save or print: the details, the totals, and each
// semester with its subjects. Every text from the record is escaped, so a name holding markup
// prints as the characters it is.
QString transcriptHtml(const Json& record);

// "Results as fetched on 16 Dec 2026, 14:05 · Page 1 of 2", at the foot of each page.
QString transcriptFooter(const QDateTime& fetchedAt, int page, int pages,
                         const QLocale& locale = QLocale());

// "<hall ticket number>-results.pdf". Only letters and digits of the number are kept, so a
// record can never steer the suggested file into another folder.
QString transcriptFileName(const Json& record);

}  // namespace zenmark
