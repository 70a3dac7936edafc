#pragma once

#include <QString>

class QSettings;

namespace zenmark {

// The number "Find me" looks for: the stored one when the user signed in as a student;
// empty for a guest, who browses under the demonstration number, which is not theirs.
QString ownHallTicketNumber(const QSettings& store);

// Why "Find me" cannot show the student in the list on screen.
enum class StudentList { Passed, Failed, Subject };
// `listYear` is the batch year the list shows ("2019"; empty when the list has none).
QString notListedReason(const QString& htno, const QString& listYear, StudentList list);

}  // namespace zenmark
