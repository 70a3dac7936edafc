/*
 * Shared helpers for the information pages: a titled scrolling column, wrapped labels, legal text
 * blocks, pressable contact lines, and opening of web and email addresses. The helpers return
 * widgets or layouts for the callers to place. A failure to open a web address is only logged,
 * while a failure to open an email link shows a message bar.
 */
#include "pages/info/info_parts.h"

#include "app/open_address.h"
#include "backend/app_links.h"
#include "widgets/focus_ring.h"
#include "widgets/plain_label.h"
#include "widgets/pressable.h"
#include "widgets/theme_scroll_bars.h"
#include "widgets/title_bar.h"

#include <QDebug>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace zenmark {

void launchUrl(const QString& address) {
    if (!openAddress(QUrl(address))) qInfo().noquote() << "Could not launch " + address;
}

// Returns the body column for the caller to fill; the top margin is half the others, e.g. a margin
// of 20 gives 10 on top.
QVBoxLayout* addScrollingColumn(QWidget* page, const QString& title, int margin) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new TitleBar(title, TitleBar::surfaceLook()));
    QScrollArea* scroll = makeScrollArea(nullptr, title);
    outer->addWidget(scroll, 1);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(margin, margin / 2, margin, margin);
    column->setSpacing(12);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);
    return column;
}

QLabel* infoText(const QString& text, const TextRole& role, bool bold, QRgb colour,
                 Qt::Alignment alignment) {
    QLabel* label = makeLabel(text, role, bold, color(colour));
    label->setWordWrap(true);
    label->setAlignment(alignment);
    return label;
}

}  // namespace zenmark

#include "app/message_bar_host.h"
#include "core/developers_profile.h"
#include "widgets/pressable.h"

#include <QPainter>

namespace zenmark {
namespace {

// Paints its address itself, underlined, in info blue, or in amber while focused; the fixed
// vertical policy keeps it one line high.
class ContactLine : public Pressable {
  public:
    ContactLine(const QString& address, const TextRole& role) : address_(address) {
        QFont font = role.font();
        font.setUnderline(true);
        setFont(font);
        setAccessibleName(address);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // The hint is the text width plus 4 pixels by the line height plus 8, e.g. a 180-pixel
        // address gives a 184-pixel-wide hint.
        return {metrics.horizontalAdvance(address_) + 4, metrics.height() + 8};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(color(hasFocus() ? Palette::accentAmber : Palette::infoBlue));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, address_);
    }

  private:
    QString address_;
};

}  // namespace

void addLegalBlocks(QVBoxLayout* column, const std::vector<LegalBlock>& blocks, double lineHeight) {
    const AppTextTheme text = pageText();
    for (const LegalBlock& block : blocks) {
        QLabel* label = nullptr;
        // The text is escaped once up front. Headings get the raw text, while the paragraph kinds
        // put the escaped text inside rich text, so "<" or "&" show literally.
        QString content = block.text.toHtmlEscaped();
        switch (block.kind) {
            case LegalBlock::Kind::Heading:
                label = infoText(block.text, text.display20, true, Palette::brandGreen);
                break;
            case LegalBlock::Kind::SubHeading:
                label = infoText(block.text, text.headline14, true, Palette::textPrimary);
                break;
            case LegalBlock::Kind::BoldParagraph:
            case LegalBlock::Kind::Paragraph:
            case LegalBlock::Kind::Bullet: {
                // The bullet is added after escaping, so it is not itself escaped.
                if (block.kind == LegalBlock::Kind::Bullet) content = "• " + content;
                label = infoText({}, text.headline14, block.kind == LegalBlock::Kind::BoldParagraph,
                                 Palette::textPrimary);
                label->setTextFormat(Qt::RichText);
                // The line height becomes a percentage of the normal line height, e.g. 1.5 becomes
                // 150%. The accessible name keeps the unescaped text, without the bullet.
                label->setText(QStringLiteral("<p style=\"line-height:%1%\">%2</p>")
                                   .arg(qRound(lineHeight * 100))
                                   .arg(content));
                label->setAccessibleName(block.text);
                break;
            }
        }
        column->addWidget(label);
    }
}

void openEmail(const QWidget* from, const QString& subject, int failureMessageMs) {
    const QString link = mailLink(links::contactEmail, subject, "Hello,");
    // When no handler opens the link, a message bar says no email client was found, with
    // failureMessageMs passed along to it.
    if (openAddress(QUrl(link))) return;
    showPlainBar(from, {"No email client found on this device.", color(Palette::shimmerBase),
                        color(Palette::alertRed), true, failureMessageMs});
}

QWidget* makeContactLine(const QString& address, const TextRole& role,
                         std::function<void()> onPressed) {
    auto* line = new ContactLine(address, role);
    line->setOnPressed(std::move(onPressed));
    return line;
}

}  // namespace zenmark
