/*
 * Builds the developers page. It starts on a loading animation, fetches the profiles when first
 * shown, and then shows either one card per developer or a warning animation. showView replaces
 * the single content widget at the top of the scrolling column, so each state change swaps the
 * whole view. A card lays its profile block over an animated cover by placing both children by
 * hand in resizeEvent, not through a layout.
 */
#include "pages/info/developer.h"

#include "backend/app_links.h"
#include "backend/rpc_calls.h"
#include "pages/info/info_parts.h"
#include "widgets/custom_card.h"
#include "widgets/lottie_view.h"
#include "widgets/network_image.h"
#include "widgets/round_icon_button.h"
#include "widgets/rounded_surface.h"
#include "widgets/svg_icon.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {
namespace {

constexpr int coverTop = 50;
constexpr int coverMargin = 20;
constexpr int coverHeight = 250;
// 50 + 2×20 + 250 = 340 pixels: the cover starts 70 pixels down and ends 20 pixels above the
// bottom.
constexpr int cardHeight = coverTop + 2 * coverMargin + coverHeight;
// The profile block's bottom edge sits this far above the card's bottom, so the block overlaps the
// lower part of the cover.
constexpr int profileBottomInset = 100;
constexpr int avatarRadius = 50;

// A round transparent button showing one icon.
RoundIconButton* iconLink(const QString& icon, int size, const QString& name) {
    constexpr int margin = 10;
    // The button is the icon size plus a 10-pixel margin on each side, e.g. 50 → 70, on a white
    // fill at alpha 25 of 255. Fixing it to its size hint stops the layout from stretching it.
    auto* link = new RoundIconButton(icon, size + 2 * margin, {{255, 255, 255, 25}, 0, margin});
    link->setAccessibleName(name);
    link->setFixedSize(link->sizeHint());
    return link;
}

// Opens a profile address from the server, but only a web page.
void openProfile(const QString& address) {
    // A profile address from the server that isWebAddress rejects is logged and not opened.
    if (!isWebAddress(address)) {
        qInfo().noquote() << "Could not launch " + address;
        return;
    }
    launchUrl(address);
}

// The avatar on a surface-coloured disc, clipped to a circle.
class AvatarDisc : public RoundedSurface {
  public:
    // Corners of half the side make the square a disc.
    explicit AvatarDisc(const QString& address) : RoundedSurface(avatarRadius) {
        // The disc is a 100×100 square; the elliptical mask keeps the image's corners outside the
        // circle from being drawn.
        setFixedSize(2 * avatarRadius, 2 * avatarRadius);
        auto* image = new NetworkImage(QUrl(address), size(), this);
        image->setGeometry(rect());
        image->setMask(QRegion(rect(), QRegion::Ellipse));
    }
};

// One developer: the animated cover with the avatar, name and profile links over it.
class DeveloperCard : public QWidget {
  public:
    explicit DeveloperCard(const DeveloperProfile& profile) {
        setFixedHeight(cardHeight);
        setAccessibleName(profile.name);
        auto* cover = new LottieView(":/assets/animations/SpaceCoffee.json", {300, coverHeight});
        cover->setFit(LottieView::Fit::Fill);
        cover_ = new CustomCard(cover, false, Qt::transparent, this);

        profile_ = new QWidget(this);
        auto* column = new QVBoxLayout(profile_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(new AvatarDisc(profile.pic), 0, Qt::AlignHCenter);
        name_ = infoText(profile.name, pageText().display20, true, Palette::textPrimary,
                         Qt::AlignHCenter);
        column->addWidget(name_);
        auto* links = new QHBoxLayout;
        links->addStretch();
        auto* code = iconLink(":/assets/icons/git.svg", 50, "Code profile of " + profile.name);
        // Each lambda captures its address by value, so it does not depend on `profile` after the
        // constructor returns.
        code->setOnPressed([address = profile.github] { openProfile(address); });
        links->addWidget(code);
        links->addSpacing(20);
        auto* network =
            iconLink(":/assets/icons/linkedin.svg", 40, "Network profile of " + profile.name);
        network->setOnPressed([address = profile.linkedin] { openProfile(address); });
        links->addWidget(network, 0, Qt::AlignVCenter);
        links->addStretch();
        column->addLayout(links);
    }

    QString name() const { return name_->text(); }

  protected:
    void resizeEvent(QResizeEvent*) override {
        // The cover is inset by coverMargin, offset and widened by CustomCard::outerMargin on each
        // side, placed coverTop + coverMargin = 70 pixels down, and always 250 pixels tall.
        cover_->setGeometry(coverMargin - CustomCard::outerMargin, coverTop + coverMargin,
                            width() - 2 * coverMargin + 2 * CustomCard::outerMargin, coverHeight);
        const int profileHeight = profile_->sizeHint().height();
        // For example, at the fixed 340-pixel height a profile block 200 pixels tall starts at 340
        // − 100 − 200 = 40.
        profile_->setGeometry(0, height() - profileBottomInset - profileHeight, width(),
                              profileHeight);
    }

  private:
    CustomCard* cover_;
    QWidget* profile_;
    QLabel* name_;
};

}  // namespace

Developer::Developer(QWidget* parent) : Page(parent) {
    setObjectName("Developer");
    setAccessibleName("Developers");
    column_ = addScrollingColumn(this, "Developers", 0);
    showView(View::Loading);
}

std::vector<DeveloperDefaults> Developer::defaults() {
    return {{"Eberly",
             {links::eberlyAvatar, "Tomas Eberly", links::eberlyCodeProfile,
              links::eberlyNetworkProfile}},
            {"Marlow",
             {links::marlowAvatar, "Idris Marlow Penhaligon", links::marlowCodeProfile,
              links::marlowNetworkProfile}}};
}

void Developer::firstShown() {
    fetchDevelopers();
}

void Developer::fetchDevelopers() {
    // A failed call and an answer that developerCardsFrom cannot turn into cards both end on the
    // warning view; defaults() supplies the fields a usable answer lacks.
    calls::getDevelopersProfile(this, [this](const Result<Json>& answer) {
        std::optional<std::vector<DeveloperProfile>> cards;
        if (answer.ok()) cards = developerCardsFrom(answer.value(), defaults());
        if (!cards) return showView(View::Warning);
        cards_ = std::move(*cards);
        showView(View::Cards);
    });
}

void Developer::showView(View view) {
    view_ = view;
    // The old content is hidden at once and deleted only once control returns to the event loop.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    switch (view) {
        case View::Loading:
            layout->addWidget(new LottieView(":/assets/animations/BoltAnimation2.json", {150, 150}),
                              0, Qt::AlignCenter);
            break;
        case View::Warning:
            layout->addWidget(
                new LottieView(":/assets/animations/WarningAnimation.json", {150, 150}), 0,
                Qt::AlignCenter);
            break;
        case View::Cards:
            for (const DeveloperProfile& profile : cards_) layout->addWidget(buildTop(profile));
            break;
    }
    // Inserting at index 0 with stretch 1 keeps the content above anything else in the column and
    // gives the loading or warning animation the spare height to centre in.
    column_->insertWidget(0, content_, 1);
}

QWidget* Developer::buildTop(const DeveloperProfile& profile) {
    return new DeveloperCard(profile);
}

}  // namespace zenmark
