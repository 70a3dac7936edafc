/*
 * Builds the shared pieces of the two GPA calculator pages: a shimmering placeholder bar, a text
 * widget that wraps and elides itself, the question card with its stacked choice area, the
 * scrolling row list, the hidden result-gauge card, and the call that asks how many semesters a
 * branch has results for. The builders hand widgets back through out-parameters, so each page
 * keeps pointers to the parts it later fills or shows.
 */
#include "pages/calculators/calculator_parts.h"

#include "backend/rpc_calls.h"
#include "core/gpa_calculation.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/custom_card.h"

#include "widgets/pressable.h"
#include "widgets/text_layout.h"
#include "widgets/title_bar.h"

#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zenmark {
namespace {
// A drop-down entry per semester: a count no branch can have is cut, not trusted.
constexpr long long maxSemesters = 99;
}  // namespace

LoadingBar::LoadingBar(QWidget* parent) : ShimmerBox(parent) {
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Loading"));
}

void LoadingBar::resizeEvent(QResizeEvent*) {
    // The shimmer shape is rebuilt on every resize so it always covers the whole bar.
    setShapes({}, {{QRectF(rect()), Radius::tile, color(Palette::shimmerBase),
                    color(Palette::textMuted)}});
}

ElidedText::ElidedText(const QString& text, QFont font, QColor color, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), color_(color), maxLines_(maxLines) {
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize ElidedText::sizeHint() const {
    // Wraps at the current width but never narrower than 150, so a widget not yet laid out still
    // reports a usable height. At least one line is reserved; for example, 3 lines at a 20-pixel
    // spacing give 60.
    const int lines = int(wrapLines(text_, font(), std::max(width(), 150), maxLines_).size());
    return {150, QFontMetrics(font()).lineSpacing() * std::max(1, lines)};
}

QSize ElidedText::minimumSizeHint() const {
    return {40, QFontMetrics(font()).lineSpacing()};
}

void ElidedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    const QStringList lines = wrapLines(text_, font(), width(), maxLines_);
    const int step = QFontMetrics(font()).lineSpacing();
    // Centres the block of lines vertically: a 70-pixel widget with 3 lines of 20 starts drawing
    // at y = 5.
    int y = (height() - step * int(lines.size())) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, y, width(), step), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += step;
    }
}

CustomCard* makeChoiceCard(QLabel* question, QLabel* note, QStackedWidget** choice) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    question->setWordWrap(true);
    column->addWidget(question);
    if (note) {
        note->setWordWrap(true);
        column->addWidget(note);
    }
    *choice = new QStackedWidget;
    (*choice)->addWidget(new LoadingBar);
    // The stack's first page is the loading bar. The page later adds its drop-down and makes that
    // current.
    column->addWidget(*choice);
    auto* card = new CustomCard(box, true);
    card->setObjectName("selectCard");
    // As tall as its content: alone on the page it would otherwise take the free space.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return card;
}

QVBoxLayout* addRowList(QVBoxLayout* list, const QString& name, int height, QWidget* calculate) {
    QScrollArea* scroll = makeScrollArea(nullptr, name);
    scroll->setFixedHeight(height);
    auto* host = new QWidget;
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // The stretch goes in first, so rows inserted at indexes before it stay packed at the top.
    rows->addStretch();
    scroll->setWidget(host);
    host->setAutoFillBackground(false);
    list->addWidget(scroll);
    list->addWidget(makeDivider(color(Palette::shimmerBase)));
    list->addWidget(calculate, 0, Qt::AlignHCenter);
    return rows;
}

CustomCard* makeGaugeCard(int cardHeight, const QString& label, GpaGuageChart** gauge) {
    auto* host = new QWidget;
    // The host fills the card less the card's outer margin on both sides.
    host->setFixedHeight(cardHeight - 2 * CustomCard::outerMargin);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 10, 0, 10);
    *gauge = new GpaGuageChart({5, label});
    layout->addWidget(*gauge);
    auto* card = new CustomCard(host, false);
    card->hide();
    return card;
}

void fetchSemesterCount(const QString& hallTicketNumber, QObject* context,
                        std::function<void(long long count)> done) {
    calls::semesterDoneCount(branchCodeOf(hallTicketNumber), context,
                             [done = std::move(done)](const Result<long long>& count) {
                                 // Only a successful answer reaches done, clamped; for example,
                                 // 120 becomes 99.
                                 if (count.ok()) done(std::min(maxSemesters, count.value()));
                             });
}

}  // namespace zenmark
