/*
 * Builds the searched student's CGPA ranks page from a RankMap, under a title bar. standingOf
 * turns the map into four standing tiles, and the constructor hands them to one StandingBlock. The
 * block sits inside page margins with a stretch below it. The map is kept so that rankMap() can
 * return it later.
 */
#include "pages/dashboard/ranks.h"

#include "config/theme/theme.h"
#include "core/student_record.h"
#include "pages/dashboard/standing_block.h"
#include "widgets/pressable.h"
#include "widgets/title_bar.h"

#include <QVBoxLayout>

namespace zenmark {
namespace {

// The four tiles in the block's order: department within college, college, department in the
// university, university.
Standing standingOf(const RankMap& r) {
    // An empty rank shows as "--". The totals pass through unchanged, so a tile can show "-- "
    // against a known total.
    const auto rank = [](const QString& value) { return value.isEmpty() ? "--" : value; };
    return Standing{{
        StandingTile{r.depName, rank(r.clgDep), r.clgDepTot},
        StandingTile{r.clgName, rank(r.clg), r.clgTot},
        StandingTile{r.depName, rank(r.dep), r.depTot},
        StandingTile{QStringLiteral("VU"), rank(r.year), r.yearTot},
    }};
}

}  // namespace

// The argument is moved into rankMap_, and from then on only the stored copy is read.
Ranks::Ranks(RankMap rankMap, QWidget* parent) : Page(parent), rankMap_(std::move(rankMap)) {
    setObjectName("Ranks");
    setAccessibleName("Ranks");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new TitleBar("Ranks", TitleBar::surfaceLook()));

    auto* margin = new QVBoxLayout;
    margin->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                               Spacing::pageMargin);
    // The stretch after the block keeps it at the top of the page; the margin layout takes every
    // extra height through its stretch factor of 1.
    margin->addWidget(new StandingBlock(standingOf(rankMap_)));
    margin->addStretch();
    outer->addLayout(margin, 1);
}

}  // namespace zenmark
