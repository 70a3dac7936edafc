/*
 * Builds the home screen. At the top is a fixed title bar with the logo and a settings button, and
 * below it a scrolling column with the banner area and the feature sections. Each feature tile is
 * a round button over a caption. Pressing one goes through openFeature, which logs the use and
 * pushes that screen's page onto the nearest Navigator. The settings button opens HomeSidePanel
 * through the nearest OverlayHost, handing it the same HomeInputs. The SGPA and CGPA tiles exist
 * only for students; every other tile is built for all users.
 */
#include "pages/dashboard/home_page.h"

#include "app/navigator.h"
#include "app/overlay_host.h"
#include "backend/usage_reporter.h"
#include "pages/dashboard/conditional_notification_banner.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/home_side_panel.h"
#include "pages/dashboard/neomorphism_buttons.h"
#include "pages/dashboard/rounded_panel.h"
#include "pages/feature_pages.h"
#include "widgets/lottie_view.h"
#include "widgets/platform_icon.h"
#include "widgets/theme_scroll_bars.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zenmark {

namespace {

constexpr auto boltAnimation = ":/assets/animations/BoltAnimation2.json";

// The gear at the right of the title bar, outlined.
class IconButton : public Pressable {
    // This is the width in pixels of the visible outline line; paintOutlined strokes twice this
    // and clips away the outer half.
    static constexpr double outlineWidth = 2;

  public:
    IconButton(PlatformIcon::Glyph glyph, QColor tint, int size)
        : glyph_(glyph), tint_(tint), size_(size) {
        // There are 6 pixels of padding on each side. For example, size 28 gives a 40 by 40 button
        // with the glyph in the box 6 to 34.
        setFixedSize(size + 12, size + 12);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A faint white disc marks hover or keyboard focus. The focus overrides below call update
        // so the disc appears and disappears when focus moves.
        if (isHovered() || hasFocus()) {
            painter.setBrush(QColor(255, 255, 255, 25));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(rect());
        }
        paintOutlined(painter, QRectF(6, 6, size_, size_));
    }
    void focusInEvent(QFocusEvent* e) override {
        update();
        Pressable::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        update();
        Pressable::focusOutEvent(e);
    }

  private:
    // The icon font has only the filled glyph: a line `outlineWidth` wide along the inside of
    // its shape draws the outlined one.
    void paintOutlined(QPainter& painter, const QRectF& box) const {
        QFont font(platformIconFontFamily());
        // The glyph's pixel size is the box's smaller side, so it fits both ways.
        font.setPixelSize(int(std::min(box.width(), box.height())));
        const QFontMetricsF metrics(font);
        const QString text = QString(QChar(glyph_));
        // Where drawText would put the glyph when centring it in the box.
        const QPointF baseline(box.center().x() - metrics.horizontalAdvance(text) / 2,
                               box.center().y() - metrics.height() / 2 + metrics.ascent());
        QPainterPath shape;
        shape.addText(baseline, font, text);
        painter.save();
        // A stroke twice as wide, clipped to the shape, leaves a line of `outlineWidth`.
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.setPen(QPen(tint_, 2 * outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
        painter.restore();
    }

    PlatformIcon::Glyph glyph_;
    QColor tint_;
    int size_;
};

// Stacks a bold title over the given rows, 30 apart. With scrollsSideways, each row gets its own
// horizontal-only scroller instead of going straight into the column.
QWidget* sectionCard(const QString& title, const std::vector<QBoxLayout*>& rows,
                     bool scrollsSideways = false) {
    auto* card = new RoundedPanel({color(Palette::surface), 10, 10});
    card->setObjectName(title);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(30);
    column->addWidget(makeLabel(title, pageText().headline16, true, color(Palette::textPrimary)));
    for (QBoxLayout* row : rows) {
        if (!scrollsSideways) {
            column->addLayout(row);
            continue;
        }
        // The row's layout moves into its own strip widget, which becomes the scroll area's
        // content.
        auto* strip = new QWidget;
        strip->setLayout(row);
        auto* scroller = new QScrollArea;
        useThemeScrollBars(scroller);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setFocusPolicy(Qt::NoFocus);
        // Neither the viewport nor the strip fills its background, so the card's surface colour
        // shows through.
        scroller->viewport()->setAutoFillBackground(false);
        scroller->setWidget(strip);
        strip->setAutoFillBackground(false);
        // The height is fixed to the row's hint plus 4, so the strip always fits vertically and
        // only the sideways scroll is ever needed.
        scroller->setFixedHeight(strip->sizeHint().height() + 4);
        column->addWidget(scroller);
    }
    return card;
}

// Null tiles are skipped, and the stretches on both sides centre what remains. For example, a
// non-student's Quick Access row holds only the search tile.
QHBoxLayout* centredRow(std::initializer_list<QWidget*> tiles) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    for (QWidget* tile : tiles) {
        if (tile) row->addWidget(tile);
    }
    row->addStretch();
    return row;
}

}  // namespace

Home::Home(const HomeInputs& inputs, QWidget* parent) : QWidget(parent), inputs_(inputs) {
    setObjectName("Home");
    setAccessibleName(QStringLiteral("Home"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildTitleBar());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The bottom margin of 90 leaves empty room under the last section at the end of the scroll.
    column->setContentsMargins(12, 8, 12, 90);
    column->setSpacing(12);
    // The banner area comes first; it stays zero high until banners arrive.
    column->addWidget(new ConditionalNotificationBanners);
    column->addWidget(buildFeatures());
    column->addStretch();
    // A stretch factor of 1 gives the scroll area all the height below the 56-high title bar.
    page->addWidget(makeScrollArea(content), 1);
}

QWidget* Home::buildTitleBar() {
    auto* bar = new QWidget;
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    row->addSpacing(35 + 28);
    row->addStretch();
    auto* bolt = new LottieView(QString::fromLatin1(boltAnimation), {30, 30});
    bolt->setFixedSize(30, 30);
    row->addWidget(bolt);
    QLabel* logo = makeLabel(QStringLiteral("enmark"), pageText().display24, true,
                             color(Palette::textPrimary));
    logo->setObjectName("logo");
    row->addWidget(logo);
    row->addStretch();
    auto* settings = new IconButton(PlatformIcon::settings, color(Palette::textMuted), 28);
    settings->setObjectName("openSidePanel");
    settings->setAccessibleName(QStringLiteral("Settings"));
    settings->setToolTip(QStringLiteral("Settings"));
    // The button is a child of this page, so the captured `this` outlives every press.
    settings->setOnPressed([this] { openSidePanel(); });
    row->addWidget(settings);
    return bar;
}

QWidget* Home::tile(const QString& label, QWidget* button, const QString& name) {
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // The Subjects tile, whose icon is 32 rather than 28, gets a gap of 8 instead of 10.
    column->setSpacing(name == QStringLiteral("Subjects") ? 8 : 10);
    button->setAccessibleName(label);
    button->setToolTip(label);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addWidget(makeLabel(label, pageText().body10, false, color(Palette::textPrimary)), 0,
                      Qt::AlignHCenter);
    return box;
}

QWidget* Home::svgTile(const QString& label, const QString& icon, int iconSize, const char* feature,
                       const char* screen) {
    auto* button = new NeomorphismButtons(
        icon, iconSize, [this, feature, screen] { openFeature(feature, screen); });
    return tile(label, button, label);
}

void Home::openFeature(const char* feature, const char* screen) {
    // The use is logged before the navigator check, so it is counted even when no page ends up
    // opening.
    const UsageIdentity who{inputs_.isStudent, inputs_.htno, inputs_.uid};
    logFeatureUsage(who, QString::fromLatin1(feature));
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // When makeFeaturePage returns null, nothing is pushed.
    if (Page* page = makeFeaturePage(QString::fromLatin1(screen),
                                     {inputs_.isStudent, inputs_.htno, inputs_.uid}))
        nav->push(page);
}

QWidget* Home::buildFeatures() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const AppTextTheme& text = pageText();

    // These stay null for non-students, and centredRow drops them.
    QWidget* sgpa = nullptr;
    QWidget* cgpa = nullptr;
    if (inputs_.isStudent) {
        sgpa = svgTile(QStringLiteral("SGPA Calculator"), ":/assets/icons/SgpaCalculator.svg", 28,
                       Feature::sgpaCalculator, ScreenName::sgpaCalculator);
        cgpa = svgTile(QStringLiteral("CGPA Calculator"), ":/assets/icons/CgpaCalculator.svg", 28,
                       Feature::cgpaCalculator, ScreenName::cgpaCalculator);
    }
    auto* searchButton = new NeomorphismButtons(
        PlatformIcon::search, color(Palette::textMuted), 28,
        [this] { openFeature(Feature::searchResults, ScreenName::searchStudent); });
    QWidget* search =
        tile(QStringLiteral("Search Results"), searchButton, QStringLiteral("Search Results"));

    column->addWidget(
        makeLabel(QStringLiteral("Features"), text.display24, true, color(Palette::textPrimary)));
    // Only Quick Access scrolls sideways; the other sections lay their rows out directly.
    column->addWidget(
        sectionCard(QStringLiteral("Quick Access"), {centredRow({sgpa, cgpa, search})}, true));
    column->addWidget(makeLabel(QStringLiteral("Advance Analytics"), text.display24, true,
                                color(Palette::textPrimary)));
    QWidget* colleges = svgTile(QStringLiteral("Colleges"), ":/assets/icons/University.svg", 28,
                                Feature::collegeRanking, ScreenName::collegeRanking);
    QWidget* departments = svgTile(QStringLiteral("Departments"), ":/assets/icons/LeaderBoard2.svg",
                                   28, Feature::departmentRanking, ScreenName::departmentRanking);
    QWidget* students = svgTile(QStringLiteral("Students"), ":/assets/icons/Medals.svg", 28,
                                Feature::studentRanking, ScreenName::studentRanking);
    QWidget* semesters = svgTile(QStringLiteral("Semesters"), ":/assets/icons/NewResults.svg", 28,
                                 Feature::semesterAnalytics, ScreenName::semesterAnalytics);
    QWidget* subjects = svgTile(QStringLiteral("Subjects"), ":/assets/icons/Books.svg", 32,
                                Feature::subjectAnalytics, ScreenName::subjectAnalytics);
    // Rankings has two rows: three tiles, then two.
    column->addWidget(sectionCard(
        QStringLiteral("Rankings"),
        {centredRow({colleges, departments, students}), centredRow({semesters, subjects})}));
    QWidget* gender = svgTile(QStringLiteral("Gender Ratio"), ":/assets/icons/Gender.svg", 28,
                              Feature::genderRatio, ScreenName::studentBody);
    column->addWidget(sectionCard(QStringLiteral("Demographics"), {centredRow({gender})}));
    return box;
}

void Home::openSidePanel() {
    OverlayHost* host = OverlayHost::of(this);
    if (!host) return;
    // The panel is given this page as its home widget and the same inputs.
    host->open(new HomeSidePanel(inputs_, this), {OverlayHost::Kind::SidePanel, true});
}

}  // namespace zenmark
