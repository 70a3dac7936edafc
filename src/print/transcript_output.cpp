/*
 * Turns a student record into paged output. paintTranscript lays the transcript HTML out on any
 * paged device and cuts it into page-sized slices, keeping a footer band free at the foot of each
 * page. saveTranscriptPdf paints into a PDF writer held in memory, then writes the bytes through a
 * save file. saveTranscriptAs and printTranscript wrap these two paths in the desktop's dialogs,
 * and both use the same painting.
 */
#include "print/transcript_output.h"

#include "core/transcript.h"
#include "widgets/custom_snack_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>

namespace zenmark {
namespace {

// Dots per inch for the PDF writer; the device pixels that paintTranscript measures the page in
// follow from it.
constexpr int pdfResolution = 300;

void paintFooter(QPainter& painter, const QRect& box, const QString& text) {
    painter.save();
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom, text);
    painter.restore();
}

}  // namespace

int paintTranscript(QPagedPaintDevice& device, const Json& record, const QDateTime& fetchedAt) {
    QTextDocument document;
    // Laid out for the device, so that point sizes mean the same on paper as on screen.
    document.documentLayout()->setPaintDevice(&device);
    document.setHtml(transcriptHtml(record));

    QPainter painter(&device);
    QFont footerFont = document.defaultFont();
    footerFont.setPointSizeF(8);
    painter.setFont(footerFont);
    // The painter starts at the paint rectangle's corner, inside the margins.
    const QRect page(0, 0, device.width(), device.height());
    // Two lines of the 8-point footer font are held back on each page, and the body's page height
    // is what remains.
    const int footerHeight = painter.fontMetrics().height() * 2;
    const QSizeF body(page.width(), page.height() - footerHeight);
    // With a page size set the document paginates itself, so pageCount below counts slices of this
    // body height.
    document.setPageSize(body);

    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0) device.newPage();
        painter.save();
        // Page n shows the document from n × body height downwards: the painter is shifted up by
        // that much and the clip starts there. E.g. with a body 3000 px high, index 1 draws
        // document y 3000–6000 at device y 0–3000.
        painter.translate(0, -index * body.height());
        document.drawContents(&painter, QRectF(QPointF(0, index * body.height()), body));
        painter.restore();
        // Painted after restore so it is not shifted; the footer is bottom-aligned in the full
        // page rectangle, below the body, numbered index + 1 of pages.
        paintFooter(painter, QRect(0, 0, page.width(), page.height()),
                    transcriptFooter(fetchedAt, index + 1, pages));
    }
    return pages;
}

Outcome saveTranscriptPdf(const QString& path, const Json& record, const QDateTime& fetchedAt) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setResolution(pdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setTitle(QStringLiteral("Results"));
        writer.setCreator(QStringLiteral("Zenmark"));
        paintTranscript(writer, record, fetchedAt);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, short write or failed commit leaves any earlier file at path as it was; errorString
    // describes the failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data()) != bytes.size() ||
        !file.commit()) {
        return Error{file.errorString()};
    }
    return Done{};
}

void saveTranscriptAs(QWidget* parent, const Json& record, const QDateTime& fetchedAt) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents folder known, the dialog starts in the home folder and proposes the
    // transcript's file name there.
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Save as PDF"), QDir(folder).filePath(transcriptFileName(record)),
        QStringLiteral("PDF documents (*.pdf)"));
    // An empty path means the dialog was cancelled, so nothing is written and no message is shown.
    if (path.isEmpty()) return;
    const Outcome saved = saveTranscriptPdf(path, record, fetchedAt);
    if (saved.ok()) {
        showMessage(parent, MessageKind::Success, QStringLiteral("Saved"),
                    QDir::toNativeSeparators(path));
    } else {
        showMessage(parent, MessageKind::Error, QStringLiteral("Not saved"), saved.error().message);
    }
}

void printTranscript(QWidget* parent, const Json& record, const QDateTime& fetchedAt) {
    // HighResolution gives the printer's full resolution, which the document layout follows
    // through setPaintDevice; nothing is painted unless the dialog is accepted.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(transcriptFileName(record));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted) return;
    paintTranscript(printer, record, fetchedAt);
}

}  // namespace zenmark
