/*
 * Builds the pieces the introduction pages share: a title bar with a small animated bolt, and
 * helpers that lay a page out under that bar, make typed and rich-text labels, size an SVG
 * picture, wrap content in a scroll area and colour escaped text as HTML spans. The widgets the
 * helpers create have no parent, and the layout they are added to takes them over. buildWithBar
 * installs the page's layout, so it is called once per page, after its body is built.
 */
#include "pages/intro/intro_parts.h"

#include "config/theme/theme.h"
#include "pages/intro/typed_text.h"
#include "widgets/focus_ring.h"
#include "widgets/lottie_view.h"
#include "widgets/page_parts.h"
#include "widgets/svg_icon.h"
#include "widgets/theme_scroll_bars.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr auto boltAnimation = ":/assets/animations/BoltAnimation2.json";
constexpr int barHeight = 56;
constexpr int markLeft = 25;
constexpr int markSize = 10;
}  // namespace

IntroPageBar::IntroPageBar(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAccessibleName(title);
    auto* bolt = new LottieView(boltAnimation, QSize(markSize, markSize), this);
    bolt->setFixedSize(markSize, markSize);
    // Centres the 10-pixel mark in the 56-pixel bar, at (56 − 10) / 2 = 23 from the top and 25
    // from the left.
    bolt->move(markLeft, (barHeight - markSize) / 2);
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize IntroPageBar::sizeHint() const {
    return QSize(AppTheme::windowWidth, barHeight);
}

void IntroPageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color(Palette::textPrimary));
    painter.setFont(AppTheme::darkThemeMode(this).text.display24.font(true));
    // Insets the box on both sides by the mark's right edge plus 8 (25 + 10 + 8 = 43). The title
    // then stays centred on the bar and clear of the bolt. A title too wide for the box is elided
    // at the right.
    const QRect box = rect().adjusted(markLeft + markSize + 8, 0, -(markLeft + markSize + 8), 0);
    painter.drawText(box, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(title_, Qt::ElideRight, box.width()));
}

namespace intro {

void buildWithBar(QWidget* page, const QString& title, QWidget* body) {
    // Keeps only the part after the last "::", so zenmark::Page1 is named "Page1".
    page->setObjectName(QString::fromLatin1(page->metaObject()->className()).section("::", -1));
    page->setAccessibleName(title);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new IntroPageBar(title));
    column->addWidget(body, 1);
}

TypedText* typed(const QString& text, Qt::Alignment alignment) {
    return new TypedText(text, alignment);
}

QLabel* richText(const QString& html, double pixelSize, Qt::Alignment alignment) {
    auto* label = new QLabel(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setFont(TextRole{pixelSize}.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(Palette::textPrimary));
    label->setPalette(palette);
    return label;
}

QWidget* pictureOfHeight(const QString& path, int height, int maxWidth) {
    QSvgRenderer renderer(path);
    // A file that does not load, or reports an empty size, falls back to a square of the asked
    // height. This keeps the division below from dividing by zero.
    QSize natural = renderer.isValid() ? renderer.defaultSize() : QSize(height, height);
    if (natural.isEmpty()) natural = QSize(height, height);
    // Width follows the height: a 200 × 100 picture asked for height 250 becomes 500 × 250. That
    // is wider than the default 330, so the natural size is scaled to fit 330 × 250 with its
    // proportions kept, giving 330 × 165.
    QSize size(int(double(natural.width()) * height / natural.height()), height);
    if (size.width() > maxWidth) size = natural.scaled(maxWidth, height, Qt::KeepAspectRatio);
    auto* picture = new SvgIcon(path, size);
    picture->setFixedSize(size);
    return picture;
}

QWidget* scrollable(QWidget* content, const QString& name) {
    QScrollArea* scroll = makeScrollArea(nullptr, name);
    // The content keeps the fill setWidget() gives it.
    scroll->setWidget(content);
    return scroll;
}

// The text is escaped first, so markup characters show as typed. Its newlines then become <br>,
// because rich text ignores plain line breaks.
QString coloured(const QString& text, QRgb colour, bool bold) {
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
        .arg(color(colour).name(), bold ? QStringLiteral("font-weight:bold;") : QString(),
             text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

}  // namespace intro
}  // namespace zenmark
