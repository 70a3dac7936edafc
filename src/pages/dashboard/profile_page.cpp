/*
 * Assembles the student profile page from one JSON profile. A fixed title bar and details header
 * sit above a scrolling column. The column holds a statistics card, an SGPA trend card, and either
 * a backlog bar chart or the ranking section, chosen by hasFailed. Each build method returns its
 * card wrapped by withMargins. The anonymous-namespace helpers supply the stat tiles, the
 * headings, and the grey divider lines that split the statistics card into a credits gauge on the
 * left and three tiles on the right.
 */
#include "pages/dashboard/profile_page.h"

#include "config/theme/theme.h"
#include "core/student_record.h"
#include "pages/dashboard/chart_frames.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/main_page_title.h"
#include "pages/dashboard/profile_details.h"
#include "pages/dashboard/rounded_panel.h"
#include "pages/dashboard/single_student_ranks.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {

namespace {

// This single threshold picks the tile margins: a 351 px window counts as wide, a 350 px one does
// not.
bool wideScreen() {
    return AppTheme::windowWidth > 350;
}

// A labelled value tile of the statistics card: the value on a raised card, the label under.
QWidget* buildCardWithText(QColor valueColor, const QString& label, const QString& value) {
    const AppTextTheme& text = pageText();
    auto* tile = new QWidget;
    // The object name comes from the label, such as "statCGPA", so each tile is distinct. The
    // accessible name reads the label then the value, such as "CGPA 8.1".
    tile->setObjectName(QStringLiteral("stat") + label);
    tile->setAccessibleName(label + QStringLiteral(" ") + value);
    auto* column = new QVBoxLayout(tile);
    // Integer division halves the side margins: wide gives 15 vertically and 7 horizontally,
    // narrow gives 8 and 4.
    const int margin = wideScreen() ? 15 : 8;
    column->setContentsMargins(margin / 2, margin, margin / 2, 10);
    column->setSpacing(4);
    auto* card = new RoundedPanel({color(Palette::surfaceRaised), 10, 10});
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(14, 10, 14, 10);
    QLabel* valueLabel = makeLabel(value, text.display20, true, valueColor);
    valueLabel->setObjectName("value");
    valueLabel->setAlignment(Qt::AlignCenter);
    inside->addWidget(valueLabel);
    // Centring lets the raised card keep its own width instead of filling the tile.
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addWidget(makeLabel(label, text.body9, true, color(Palette::textPrimary)), 0,
                      Qt::AlignHCenter);
    return tile;
}

// A column with a grey line along one of its edges.
class EdgedBox : public QWidget {
  public:
    // EdgedBox draws its 2 px line under its children, so each user sets a 2 px layout margin on
    // that edge to keep the line uncovered.
    EdgedBox(Qt::Edge edge) : edge_(edge) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor grey = color(Palette::neutralGrey);
        // The left edge gets a 2 px stripe the full height, and the bottom edge a 2 px stripe the
        // full width at the bottom.
        if (edge_ == Qt::LeftEdge) painter.fillRect(0, 0, 2, height(), grey);
        if (edge_ == Qt::BottomEdge) painter.fillRect(0, height() - 2, width(), 2, grey);
    }

  private:
    Qt::Edge edge_;
};

QLabel* heading(const QString& text) {
    return makeLabel(text, pageText().display24, true, color(Palette::textPrimary));
}

// Places inner in a box with `across` px at left and right and `down` px at top and bottom; all
// three cards use 20 and 10.
QWidget* withMargins(QWidget* inner, int across, int down) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(across, down, across, down);
    layout->addWidget(inner);
    return box;
}

}  // namespace

ProfilePage::ProfilePage(const Json& profileData, const QString& avatarUrl, QWidget* parent)
    : QWidget(parent) {
    setObjectName("ProfilePage");
    setAccessibleName(QStringLiteral("Student Profile"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The title and details sit outside the scroll area, so they stay in place while the content
    // scrolls.
    page->addWidget(new MainPageTitle(QStringLiteral("Student Profile")));
    page->addWidget(new ProfileDetails(profileData, avatarUrl));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 25);
    column->setSpacing(0);
    QLabel* stats = heading(QStringLiteral("Stats"));
    column->addWidget(stats, 0, Qt::AlignHCenter);
    column->addWidget(buildStatsCard(profileData));
    column->addWidget(heading(QStringLiteral("Performance")), 0, Qt::AlignHCenter);
    column->addWidget(buildLineGraphCard(profileData));
    // A profile that hasFailed shows the backlog chart and no ranking; any other profile shows the
    // ranking and no backlog chart.
    if (hasFailed(profileData)) {
        column->addWidget(buildBarGraphCard(profileData));
    } else {
        column->addSpacing(5);
        QLabel* ranking = heading(QStringLiteral("Ranking"));
        ranking->setObjectName("rankingHeading");
        column->addWidget(ranking, 0, Qt::AlignHCenter);
        column->addWidget(new SingleStudentRanks(profileData));
    }
    // The trailing stretch keeps the cards at the top when the content is shorter than the scroll
    // area.
    column->addStretch();
    // Stretch 1 gives the scroll area all the height left under the title and details.
    page->addWidget(makeScrollArea(content), 1);
}

QWidget* ProfilePage::buildStatsCard(const Json& profile) {
    // performance is used both as the Status tile's text and, through statusTone, as its colour.
    const QString performance = textOr(profile, "performance");
    auto* card = new RoundedPanel({color(Palette::surface), 10, 10});
    card->setObjectName("StatsCard");
    auto* columns = new QHBoxLayout(card);
    columns->setContentsMargins(6, 8, 6, 8);
    columns->setSpacing(0);

    auto* credits = new QWidget;
    auto* creditsColumn = new QVBoxLayout(credits);
    const int tileMargin = wideScreen() ? 8 : 5;
    creditsColumn->setContentsMargins(tileMargin, tileMargin, tileMargin, tileMargin);
    auto* gaugeTile = new RoundedPanel({color(Palette::surfaceRaised), 20, 10});
    gaugeTile->setFixedHeight(130);
    auto* gaugeLayout = new QVBoxLayout(gaugeTile);
    gaugeLayout->setContentsMargins(20, 5, 15, 5);
    // The gauge shows earned against total credits, coloured by creditsGaugeTone.
    gaugeLayout->addWidget(makeCreditsGauge(creditsEarned(profile), creditsTotal(profile),
                                            toneColor(creditsGaugeTone(profile))),
                           0, Qt::AlignCenter);
    creditsColumn->addWidget(gaugeTile);
    creditsColumn->addWidget(makeLabel(QStringLiteral("Credits Earned"), pageText().body9, true,
                                       color(Palette::textPrimary)),
                             0, Qt::AlignHCenter);
    creditsColumn->addStretch();
    // The credits half and the right half both have stretch 1, so they split the card's width
    // evenly.
    columns->addWidget(credits, 1);

    auto* right = new EdgedBox(Qt::LeftEdge);
    auto* rightColumn = new QVBoxLayout(right);
    // This 2 px left margin clears EdgedBox's left line, and the top row's 2 px bottom margin
    // clears its bottom line.
    rightColumn->setContentsMargins(2, 0, 0, 0);
    rightColumn->setSpacing(0);
    auto* topRow = new EdgedBox(Qt::BottomEdge);
    auto* topLayout = new QHBoxLayout(topRow);
    topLayout->setContentsMargins(0, 0, 0, 2);
    topLayout->setSpacing(0);
    topLayout->addWidget(
        buildCardWithText(toneColor(cgpaTone(profile)), QStringLiteral("CGPA"), cgpaText(profile)));
    topLayout->addWidget(buildCardWithText(color(Palette::alertRed), QStringLiteral("Backlogs"),
                                           textOr(profile, "total_backlogs")));
    rightColumn->addWidget(topRow);
    // The Status tile sits centred under the CGPA and Backlogs row.
    rightColumn->addWidget(buildCardWithText(toneColor(statusTone(performance)),
                                             QStringLiteral("Status"), performance),
                           0, Qt::AlignHCenter);
    columns->addWidget(right, 1);
    return withMargins(card, 20, 10);
}

QWidget* ProfilePage::buildLineGraphCard(const Json& profile) {
    auto* card = new RoundedPanel({color(Palette::surface), 20, 10});
    card->setObjectName("LineGraphCard");
    // Card height follows window height: half of it from a width of 360 up, 0.53 below that. A
    // height of 800 gives 400 or 424.
    const double factor = AppTheme::windowWidth >= 360 ? 0.5 : 0.53;
    card->setFixedHeight(int(AppTheme::windowHeight * factor));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(5, 5, 5, 5);
    // A non-object profile or a missing key passes an empty JSON object to the chart.
    const Json sgpa = profile.is_object() && profile.contains("sgpa_semester_data")
                          ? profile.at("sgpa_semester_data")
                          : Json::object();
    // Besides the SGPA data and chart CGPA, the chart is told whether performance is exactly
    // "Passed" and whether cgpa holds a number.
    layout->addWidget(makeSgpaTrendChart(sgpa, chartCgpa(profile),
                                         textOr(profile, "performance") == "Passed",
                                         readNumber(profile, "cgpa").has_value()));
    return withMargins(card, 20, 10);
}

QWidget* ProfilePage::buildBarGraphCard(const Json& profile) {
    auto* card = new RoundedPanel({color(Palette::surface), 20, 10});
    card->setObjectName("BarGraphCard");
    card->setFixedHeight(370);
    auto* layout = new QVBoxLayout(card);
    // The larger top margin of 20 and a bottom margin of 0 fit the chart inside the fixed 370 px
    // card.
    layout->setContentsMargins(5, 20, 5, 0);
    const Json backlogs = profile.is_object() && profile.contains("backlog_semester_data")
                              ? profile.at("backlog_semester_data")
                              : Json::object();
    layout->addWidget(makeBacklogChart(backlogs));
    return withMargins(card, 20, 10);
}

}  // namespace zenmark
