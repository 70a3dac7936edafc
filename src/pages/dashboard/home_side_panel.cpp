/*
 * Builds the home page's drawer and paints its background. The constructor stacks a logo header, a
 * summary card for students only, and four pressable entries separated by dividers. Share, Who
 * Built This? and About first log their use under the user's identity. Who Built This? and About
 * close the drawer through closeThen before pushing their page, while Logout opens the logout
 * dialog with the drawer still open and Share runs shareApp from it. paintEvent draws a bordered
 * fill whose right corners lie past the widget's edge, so only the left side shows rounded.
 */
#include "pages/dashboard/home_side_panel.h"

#include "app/navigator.h"
#include "app/overlay_host.h"
#include "backend/usage_reporter.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/hall_ticket_chip.h"
#include "pages/dashboard/logout_dialog.h"
#include "pages/dashboard/rounded_panel.h"
#include "pages/dashboard/share_app.h"
#include "pages/info/about.h"
#include "pages/info/developer.h"
#include "widgets/lottie_view.h"
#include "widgets/platform_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zenmark {

namespace {

constexpr QRgb shareHighlight = 0xFF1C3D4B;

// One entry of the panel: an icon and a bold label, highlighted on hover, press and focus.
class PanelEntry : public Pressable {
  public:
    PanelEntry(PlatformIcon::Glyph glyph, QColor iconColor, const QString& label, QColor labelColor,
               QColor highlight)
        : glyph_(glyph), iconColor_(iconColor), highlight_(highlight) {
        setAccessibleName(label);
        setObjectName(label);
        setFixedHeight(48);
        auto* row = new QHBoxLayout(this);
        // The left margin of 50 keeps the label clear of the icon, which paintEvent draws from x
        // 16 to 38.
        row->setContentsMargins(50, 0, 12, 0);
        row->addWidget(makeLabel(label, pageText().headline14, true, labelColor));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The highlight shows on hover, while pressed and under keyboard focus. The focus
        // overrides repaint so it follows focus changes.
        if (isHovered() || isDown() || hasFocus()) painter.fillRect(rect(), highlight_);
        // The icon is a 22-pixel square, vertically centred. For example, a height of 48 puts its
        // top at 13.
        PlatformIcon::paint(painter, QRectF(16, (height() - 22) / 2.0, 22, 22), glyph_, iconColor_);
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
    PlatformIcon::Glyph glyph_;
    QColor iconColor_;
    QColor highlight_;
};

constexpr PlatformIcon::Glyph codeGlyph = 0xe86f;

}  // namespace

HomeSidePanel::HomeSidePanel(const HomeInputs& inputs, QWidget* home, QWidget* parent)
    : QWidget(parent), inputs_(inputs), home_(home) {
    setObjectName("HomeSidePanel");
    setAccessibleName(QStringLiteral("Menu"));
    const AppTextTheme& text = pageText();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setFixedHeight(80);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->addStretch();
    auto* bolt = new LottieView(":/assets/animations/BoltAnimation2.json", {30, 30});
    bolt->setFixedSize(30, 30);
    headerRow->addWidget(bolt);
    headerRow->addWidget(
        makeLabel(QStringLiteral("enmark"), text.display28, true, color(Palette::textPrimary)));
    headerRow->addStretch();
    column->addWidget(header);

    // Only students get the summary card; for others the header is followed directly by the
    // entries.
    if (inputs_.isStudent) column->addWidget(buildSummary());

    // The identity is copied into each entry's lambda, so logging does not read the panel's
    // members at press time.
    const UsageIdentity who{inputs_.isStudent, inputs_.htno, inputs_.uid};
    auto* share = new PanelEntry(PlatformIcon::share, color(Palette::infoBlue),
                                 QStringLiteral("Share with friends"), color(Palette::textPrimary),
                                 QColor::fromRgba(shareHighlight));
    share->setOnPressed([this, who] {
        logFeatureUsage(who, Feature::share);
        shareApp(this);
    });
    auto* developers =
        new PanelEntry(codeGlyph, color(Palette::textMuted), QStringLiteral("Who Built This?"),
                       color(Palette::textPrimary), color(Palette::surfaceRaised));
    developers->setOnPressed([this, who] {
        logFeatureUsage(who, Feature::developers);
        // Navigator::of(this) runs when this inner lambda is built, which is before closeThen
        // closes the panel. The QPointer then lets the action skip the push if that navigator has
        // been destroyed.
        closeThen([nav = QPointer<Navigator>(Navigator::of(this))] {
            if (nav) nav->push(new Developer);
        });
    });
    auto* about =
        new PanelEntry(PlatformIcon::info, color(Palette::brandGreen), QStringLiteral("About"),
                       color(Palette::textPrimary), color(Palette::deepGreen));
    about->setOnPressed([this, who] {
        logFeatureUsage(who, Feature::about);
        closeThen([nav = QPointer<Navigator>(Navigator::of(this))] {
            if (nav) nav->push(new About);
        });
    });
    auto* logout =
        new PanelEntry(PlatformIcon::logout, color(Palette::alertRed), QStringLiteral("Logout"),
                       color(Palette::alertRed), color(Palette::deepRed));
    // Logout neither logs a use nor closes the panel; it passes the panel and its inputs to the
    // dialog.
    logout->setOnPressed([this] { openLogoutDialog(this, inputs_); });

    column->addSpacing(10);
    const std::array<QWidget*, 4> entries = {share, developers, about, logout};
    for (size_t i = 0; i < entries.size(); ++i) {
        // A divider goes before every entry except the first, so the four entries get three
        // dividers.
        if (i > 0) column->addWidget(makeDivider(color(Palette::neutralGrey)));
        column->addWidget(entries[i]);
    }
    column->addSpacing(30);
    column->addStretch();
}

QWidget* HomeSidePanel::buildSummary() {
    const AppTextTheme& text = pageText();
    const QColor primary = color(Palette::textPrimary);
    auto* card = new RoundedPanel({color(Palette::surface), 10, 10});
    card->setObjectName("summaryCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 16, 14, 16);
    column->setSpacing(Spacing::wideGap);
    QLabel* name =
        makeElidedLabel(inputs_.name, text.headline14, false, toneColor(nameTone(inputs_.gender)));
    name->setObjectName("summaryName");
    column->addWidget(name);
    QLabel* year = makeLabel(yearSemesterLine(inputs_.year, inputs_.semester), text.headline14,
                             false, primary);
    year->setObjectName("yearSemesterLine");
    column->addWidget(year);
    column->addWidget(
        makeLabel(batchLine(inputs_.department, inputs_.htno), text.headline14, false, primary));
    // The chip sits left-aligned at its natural width and is cut only when the card is narrower
    // than that.
    column->addWidget(new HallTicketChip(inputs_.htno, text.headline14), 0, Qt::AlignLeft);
    column->addWidget(
        makeElidedLabel(inputs_.email, text.headline14, false, color(Palette::infoBlue)));
    // The card is wrapped in a plain widget to give it 12 on each side and 10 below.
    auto* box = new QWidget;
    auto* margins = new QVBoxLayout(box);
    margins->setContentsMargins(12, 0, 12, 10);
    margins->addWidget(card);
    return box;
}

void HomeSidePanel::closeThen(const std::function<void()>& action) {
    // Without a host nothing is closed, but the action still runs.
    if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
    action();
}

void HomeSidePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The 0.5 offsets put the 1-pixel border on pixel centres. The extra 16 on the right pushes
    // the right-hand corners, of radius 16, past the widget's edge where they are clipped. For
    // example, at width 300 the path runs from 0.5 to 316.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, 16, -0.5), 16, 16);
    painter.fillPath(path, color(Palette::background));
    painter.setPen(QPen(color(Palette::neutralGrey), 1));
    painter.drawPath(path);
}

}  // namespace zenmark
