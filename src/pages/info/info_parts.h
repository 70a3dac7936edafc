#pragma once

#include "config/theme/theme.h"
#include "widgets/page_parts.h"

#include <QLabel>
#include <QString>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace zenmark {

// The pieces the information pages share.

// Asks the system to open a web address; a failure goes to the console only, as
// "Could not launch " and the address.
void launchUrl(const QString& address);

// A scrolling column under the page's title bar, with the given side margin.
QVBoxLayout* addScrollingColumn(QWidget* page, const QString& title, int margin);

QLabel* infoText(const QString& text, const TextRole& role, bool bold, QRgb colour,
                 Qt::Alignment alignment = Qt::AlignLeft);

}  // namespace zenmark

#include <vector>

namespace zenmark {

// One piece of a legal text.
struct LegalBlock {
    enum class Kind { Heading, SubHeading, Paragraph, BoldParagraph, Bullet };
    Kind kind;
    QString text;
};

// Adds the blocks as headed sections: headings bold in brandGreen, numbered sub-headings bold,
// body text in textPrimary, a blank line after each.
void addLegalBlocks(QVBoxLayout* column, const std::vector<LegalBlock>& blocks, double lineHeight);

// Opens the mail program with a message to the contact address; when the system cannot, a
// red message bar on shimmerBase says so for `failureMessageMs`.
void openEmail(const QWidget* from, const QString& subject, int failureMessageMs);

// The contact address under a legal text: underlined in infoBlue; pressing it writes a mail.
QWidget* makeContactLine(const QString& address, const TextRole& role,
                         std::function<void()> onPressed);

}  // namespace zenmark
