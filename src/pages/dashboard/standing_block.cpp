/*
 * Draws a student's ranks as four coloured tiles in two titled rows on a rounded panel.
 * StandingBlock gives tiles 0 and 1 to the first row and tiles 2 and 3 to the second, each in the
 * colour at the same index of tileColors. Every RankTile shows its label, its rank, its total and,
 * when topPercentText returns text, a percentile line.
 */
#include "pages/dashboard/standing_block.h"

#include "config/theme/theme.h"
#include "core/standing_percentile.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/rounded_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {

namespace {
// Indexed by tile index, so tile 2 is pink whichever row it lands in.
const std::array<QRgb, 4> tileColors = {Palette::accentAmber, Palette::infoBlue,
                                        Palette::accentPink, Palette::brandGreen};
}  // namespace

RankTile::RankTile(QColor tileColor, const StandingTile& tile, QWidget* parent) : QWidget(parent) {
    const AppTextTheme& text = pageText();
    setFixedSize(120, 100);
    // For example, the label "College" with rank 3 and total 120 is read as "College rank 3 out of
    // 120".
    setAccessibleName(tile.label + QStringLiteral(" rank ") + tile.rank +
                      QStringLiteral(" out of ") + tile.total);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);
    QLabel* label = makeElidedLabel(tile.label, text.headline14, true, tileColor);
    label->setAlignment(Qt::AlignHCenter);
    label->setObjectName("rankLabel");
    QLabel* rank = makeLabel(tile.rank, text.display28, true, tileColor);
    rank->setAlignment(Qt::AlignCenter);
    rank->setObjectName("rankValue");
    // Rich text lets "Out of " take the primary text colour while the total keeps the tile colour.
    // The total is HTML-escaped because this label parses markup.
    const QString total = QStringLiteral("<span style='color:%1'>Out of </span>%2")
                              .arg(color(Palette::textPrimary).name(), tile.total.toHtmlEscaped());
    QLabel* outOf = makeLabel(total, text.body10, true, tileColor);
    outOf->setTextFormat(Qt::RichText);
    outOf->setAlignment(Qt::AlignHCenter);
    outOf->setObjectName("rankTotal");
    column->addWidget(label);
    column->addWidget(rank, 1);
    column->addWidget(outOf);
    // A tile without the line keeps its room, so that the ranks of a row stay level.
    QLabel* share =
        makeLabel(QStringLiteral("Top 100%"), text.body9, false, color(Palette::textMuted));
    // The height is fixed from a sample text before the real text is set, so an empty or hidden
    // line still reserves one line's height.
    share->setFixedHeight(share->sizeHint().height());
    share->setAlignment(Qt::AlignHCenter);
    share->setObjectName("rankPercentile");
    column->addWidget(share);
    const QString percentile = topPercentText(tile.rank, tile.total);
    share->setText(percentile);
    if (percentile.isEmpty()) {
        QSizePolicy keepRoom = share->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        share->setSizePolicy(keepRoom);
        share->hide();
        // Returning here also leaves the tile without an accessible description.
        return;
    }
    setAccessibleDescription(percentile);
}

void RankTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()).adjusted(1, 1, -1, -1),
               {color(Palette::surfaceRaised), 10, 10}, false);
}

StandingBlock::StandingBlock(const Standing& standing, QWidget* parent) : QWidget(parent) {
    setObjectName("StandingBlock");
    const AppTextTheme& text = pageText();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(Spacing::gap);
    const std::array<QString, 2> headings = {QStringLiteral("College"),
                                             QStringLiteral("Valmora University")};
    for (size_t row = 0; row < headings.size(); ++row) {
        column->addWidget(
            makeLabel(headings[row], text.display20, true, color(Palette::textPrimary)), 0,
            Qt::AlignHCenter);
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(12);
        tiles->addStretch();
        // Row 0 takes tiles 0 and 1, and row 1 takes tiles 2 and 3, so standing.tiles must hold at
        // least four entries.
        for (size_t i = row * 2; i < row * 2 + 2; ++i) {
            tiles->addWidget(new RankTile(color(tileColors[i]), standing.tiles[i]));
        }
        tiles->addStretch();
        column->addLayout(tiles);
    }
}

void StandingBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The panel is inset two pixels here, rather than the one pixel the tiles use.
    paintPanel(painter, QRectF(rect()).adjusted(2, 2, -2, -2), {color(Palette::surface), 10, 10},
               false);
}

}  // namespace zenmark
