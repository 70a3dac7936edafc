/*
 * Turns a student record into one HTML document for Qt's rich text: a details table, then a
 * heading and a subjects table for each semester entry. Each record text is escaped before it is
 * placed inside markup, and already escaped pieces are inserted without being escaped again. The
 * footer and the file name are built apart from the page body.
 */
#include "core/transcript.h"

#include "core/gpa_calculation.h"
#include "core/record_cache.h"
#include "core/student_record.h"

namespace zenmark {
namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Six significant digits with no padding, so 160 prints "160" and 22.5 prints "22.5".
QString number(double value) {
    return QString::number(value, 'g', 6);
}

QString detailRow(const QString& label, const QString& value) {
    return QStringLiteral("<tr><td class='label'>%1</td><td>%2</td></tr>")
        .arg(escaped(label), escaped(value));
}

QString batchYears(const QString& htno) {
    QString line = batchLine(QString(), htno);
    // Keeps what follows the first colon. With no colon, indexOf gives -1 and the whole line is
    // kept.
    return line.mid(line.indexOf(':') + 1).trimmed();
}

QString cgpaLine(const Json& record) {
    // A record with no numeric "cgpa" reads "No CGPA yet" instead of an empty cell.
    return readNumber(record, "cgpa") ? cgpaText(record) : QStringLiteral("No CGPA yet");
}

QString detailsBlock(const Json& record) {
    const QString htno = textOr(record, "Htno");
    QString rows;
    rows += detailRow(QStringLiteral("Hall ticket number"), htno);
    rows += detailRow(QStringLiteral("College"), textOr(record, "college_name"));
    rows += detailRow(QStringLiteral("Department"), textOr(record, "department_name"));
    rows += detailRow(QStringLiteral("Batch"), batchYears(htno));
    rows += detailRow(QStringLiteral("CGPA"), cgpaLine(record));
    rows += detailRow(QStringLiteral("Credits earned"),
                      QStringLiteral("%1 of %2")
                          .arg(number(creditsEarned(record)), number(creditsTotal(record))));
    // A missing backlog count shows as "0".
    rows += detailRow(QStringLiteral("Backlogs"), textOr(record, "total_backlogs", "0"));
    // The rows were escaped in detailRow, so only the name is escaped here; escaping the rows
    // again would show their entities as literal text.
    QString block = QStringLiteral(
                        "<h1>%1</h1><table class='details' cellspacing='0' "
                        "cellpadding='2'>%2</table>")
                        .arg(escaped(textOr(record, "Name", QString())), rows);
    // The lateral entry note depends only on the hall ticket number.
    if (isLateralEntry(htno)) {
        block += QStringLiteral("<p>Lateral entry: the CGPA counts from Semester 3.</p>");
    }
    return block;
}

QString semesterHeading(const Json& entry) {
    QString heading = semesterTitle(entry) + QStringLiteral(" · SGPA ") + textOr(entry, "sgpa");
    const QString backlogs = textOr(entry, "backlogs", QStringLiteral("0"));
    // The backlog part appears only when the count is something other than "0".
    if (backlogs != QStringLiteral("0")) {
        heading += QStringLiteral(" · backlogs ") + backlogs;
    }
    // Escaped once, as a whole, after joining the separators and the record texts.
    return escaped(heading);
}

QString subjectRow(const Json& subject) {
    return QStringLiteral(
               "<tr><td>%1</td><td>%2</td><td align='right'>%3</td>"
               "<td align='right'>%4</td></tr>")
        .arg(escaped(textOr(subject, "subcode")), escaped(textOr(subject, "name")),
             escaped(textOr(subject, "credits")), escaped(textOr(subject, "grade")));
}

QString semesterBlock(const Json& entry) {
    // Fixed column widths line every semester's table up with the others.
    QString rows = QStringLiteral(
        "<tr><th width='15%' align='left'>Code</th><th width='55%' align='left'>Subject</th>"
        "<th width='15%' align='right'>Credits</th><th width='15%' align='right'>Grade</th></tr>");
    for (const Json& subject : subjectEntries(entry)) rows += subjectRow(subject);
    // Qt's rich text reads cell padding from the table's attribute, not from CSS.
    return QStringLiteral(
               "<h2>%1</h2><table class='subjects' width='100%' cellspacing='0' "
               "cellpadding='4'>%2</table>")
        .arg(semesterHeading(entry), rows);
}

}  // namespace

QString transcriptHtml(const Json& record) {
    QString html = QStringLiteral(
        "<html><head><style>"
        "body { font-family: sans-serif; font-size: 10pt; }"
        "h1 { font-size: 16pt; margin-bottom: 6pt; }"
        "h2 { font-size: 12pt; margin-top: 14pt; margin-bottom: 4pt; }"
        "td.label { color: #555555; padding-right: 12pt; }"
        "table.subjects th { border-bottom: 1px solid #888888; }"
        "</style></head><body>");
    html += detailsBlock(record);
    // Semesters appear in the order semesterEntries returns them.
    for (const Json& entry : semesterEntries(record)) html += semesterBlock(entry);
    html += QStringLiteral("</body></html>");
    return html;
}

QString transcriptFooter(const QDateTime& fetchedAt, int page, int pages, const QLocale& locale) {
    return QStringLiteral("Results as fetched on %1 · Page %2 of %3")
        .arg(readableDateTime(fetchedAt, locale))
        .arg(page)
        .arg(pages);
}

QString transcriptFileName(const Json& record) {
    QString htno;
    // Keeps only ASCII letters and digits, so "ab/12" becomes "ab12". A number with none left
    // falls back to "student-results.pdf".
    for (QChar c : textOr(record, "Htno", QString())) {
        if (c.isLetterOrNumber() && c.unicode() < 128) htno += c;
    }
    if (htno.isEmpty()) htno = QStringLiteral("student");
    return htno + QStringLiteral("-results.pdf");
}

}  // namespace zenmark
