/*
 * Builds the About page as a scrolling column under a titled bar. The column holds two paragraphs,
 * an explore card leading to the introduction pages, buttons for the privacy policy and the terms,
 * and a row with website and social-profile buttons. Two private widget classes paint their own
 * backgrounds and focus outlines, while their child layouts supply the contents. Each navigation
 * button pushes a new page on the page's navigator when there is one; the web buttons hand fixed
 * addresses to launchUrl, which only logs a failure.
 */
#include "pages/info/about.h"

#include "app/navigator.h"
#include "backend/app_links.h"
#include "pages/info/info_parts.h"
#include "pages/info/privacy_policy.h"
#include "pages/info/terms_and_conditions.h"
#include "pages/intro/intro_to_zenmark.h"
#include "widgets/custom_button.h"
#include "widgets/lottie_view.h"
#include "widgets/pressable.h"
#include "widgets/svg_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {
namespace {

// Code points handed to CustomButton as the buttons' icons.
constexpr PlatformIcon::Glyph privacyTipGlyph = 0xe0c6;
constexpr PlatformIcon::Glyph warningGlyph = 0xe002;
constexpr PlatformIcon::Glyph webGlyph = 0xe051;

// Shown justified in the column; the text is fixed in the code, not fetched.
const QString firstParagraph =
    "Zenmark is designed for engineering students and for everyone involved in the academic "
    "results at Valmora University. Whether you're a student, faculty member, principal, or "
    "parent, Zenmark provides the tools and insights you need to stay informed and engaged with "
    "academic performance.";
const QString secondParagraph =
    "Whether you're a student tracking your academic growth, a faculty member analyzing class "
    "performance, a principal monitoring institutional rankings, or a parent supporting your "
    "child's progress, Zenmark is built to provide meaningful insights for everyone.";

// The "Explore Zenmark" card: the bolt animation beside two lines.
class ExploreCard : public Pressable {
  public:
    // The label column takes stretch 1, so the 50×50 animation keeps its size at the left and the
    // text takes the rest of the width.
    ExploreCard() {
        setAccessibleName("Explore Zenmark");
        const AppTextTheme text = pageText();
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(15, 15, 15, 15);
        row->setSpacing(Spacing::wideGap);
        row->addWidget(new LottieView(":/assets/animations/BoltAnimation2.json", {50, 50}));
        auto* lines = new QVBoxLayout;
        lines->setSpacing(Spacing::gap);
        lines->addWidget(infoText("Explore Zenmark", text.display20, true, Palette::textPrimary));
        lines->addWidget(infoText("Features Zenmark has to offer!", text.headline14, false,
                                  Palette::textPrimary));
        row->addLayout(lines, 1);
    }

  protected:
    // Insetting by half a pixel puts the 1-pixel focus stroke on pixel centres, so it is drawn
    // sharp and wholly inside the widget; without focus there is no outline at all. A pressed card
    // switches to the raised surface colour.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(hasFocus() ? QPen(color(Palette::accentAmber), 1) : Qt::NoPen);
        painter.setBrush(color(isDown() ? Palette::surfaceRaised : Palette::surface));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// The outlined social profile button on deep red with a pink edge and round ends.
class InstagramButton : public Pressable {
  public:
    // The fixed 40-pixel height matches the 20-pixel corner radius in paintEvent, so the ends are
    // full half-circles.
    InstagramButton() {
        setAccessibleName("Instagram");
        setFixedHeight(40);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(Spacing::gap);
        row->addWidget(new SvgIcon(":/assets/icons/Instagram logo.svg", {20, 20}));
        auto* label = infoText("Instagram", pageText().body11, false, Palette::accentPink);
        // infoText turns word wrap on; it is turned off here so the label stays on one line beside
        // the icon.
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        row->addWidget(label);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 2-pixel edge turns amber while focused; insetting by 1 pixel keeps the whole stroke
        // inside the widget's rect.
        painter.setPen(QPen(color(hasFocus() ? Palette::accentAmber : Palette::accentPink), 2));
        painter.setBrush(color(Palette::deepRed));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 20, 20);
    }
};

}  // namespace

About::About(QWidget* parent) : Page(parent) {
    setObjectName("About");
    setAccessibleName("About Zenmark");
    const AppTextTheme text = pageText();
    QVBoxLayout* column = addScrollingColumn(this, "About Zenmark", 20);
    // Each call appends a new 1-pixel line in the shimmer base colour, so the same divider can
    // separate every section.
    const auto divider = [column] {
        auto* line = new QWidget;
        line->setFixedHeight(1);
        line->setStyleSheet(
            QStringLiteral("background: %1").arg(color(Palette::shimmerBase).name()));
        column->addWidget(line);
    };

    column->addWidget(
        infoText(firstParagraph, text.headline16, false, Palette::textPrimary, Qt::AlignJustify));
    divider();
    column->addWidget(infoText("Key Features:", text.display20, true, Palette::textPrimary));
    auto* explore = new ExploreCard;
    // When navigator() returns null the press does nothing; otherwise a new introduction page is
    // pushed on each press.
    explore->setOnPressed([this] {
        if (Navigator* nav = navigator()) nav->push(new IntroToZenmark);
    });
    column->addWidget(explore);
    divider();
    column->addWidget(
        infoText(secondParagraph, text.headline16, false, Palette::textPrimary, Qt::AlignJustify));
    divider();

    const QColor amber = color(Palette::accentAmber);
    // The spaces pad the visible label inside the button; the accessible name is set without them,
    // so a screen reader hears only the words.
    auto* privacy = new CustomButton("     Privacy Policy     ", privacyTipGlyph,
                                     [this] {
                                         if (Navigator* nav = navigator())
                                             nav->push(new PrivacyPolicy);
                                     },
                                     true, {amber, amber, amber});
    privacy->setAccessibleName("Privacy Policy");
    column->addWidget(privacy, 0, Qt::AlignHCenter);
    const QColor blue = color(Palette::infoBlue);
    auto* terms = new CustomButton("Terms & Conditions", warningGlyph,
                                   [this] {
                                       if (Navigator* nav = navigator())
                                           nav->push(new TermsAndConditions);
                                   },
                                   true, {blue, blue, blue});
    terms->setAccessibleName("Terms & Conditions");
    column->addWidget(terms, 0, Qt::AlignHCenter);
    divider();

    // The website and social buttons sit at the two ends of one row, with the stretch between them
    // pushing them apart.
    auto* links = new QHBoxLayout;
    const QColor green = color(Palette::brandGreen);
    auto* website = new CustomButton("Website", webGlyph, [] { launchUrl(links::productWebsite); },
                                     true, {green, green, green});
    website->setAccessibleName("Website");
    links->addWidget(website);
    links->addStretch();
    auto* instagram = new InstagramButton;
    instagram->setOnPressed([] { launchUrl(links::socialProfile); });
    links->addWidget(instagram);
    column->addLayout(links);
    // The trailing stretch keeps the content packed at the top when the view is taller than the
    // content.
    column->addStretch();
}

}  // namespace zenmark
