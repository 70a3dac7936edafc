/*
 * Builds the first onboarding choice, "Login As?", with two round picture buttons side by side.
 * RoleChoice paints each button itself: a shadowed outer disc, a translucent inner circle, the SVG
 * picture fitted inside it, and the caption underneath. Choosing Student pushes the route for the
 * first user-information page. Choosing Other replaces this page with a login screen for the
 * demonstration hall ticket number. Back closes the window when this page is the navigator's only
 * entry.
 */
#include "pages/onboarding/user_role.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "config/theme/theme.h"
#include "core/hall_ticket.h"
#include "pages/onboarding/login_screen.h"
#include "pages/onboarding/onboarding_top_bar.h"
#include "widgets/custom_card.h"
#include "widgets/plain_label.h"
#include "widgets/pressable.h"
#include "widgets/svg_icon.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {
namespace {
// Diameter of the inner circle; the painted button adds ringMargin on each side.
constexpr int circleSize = 150;
constexpr int ringMargin = 10;  // the button around the circle
constexpr int pictureMargin = 15;

// One choice: a round button on `surface` holding the picture in a circle, and its caption.
class RoleChoice : public Pressable {
  public:
    RoleChoice(const QString& caption, const QString& picture, QSize pictureSize)
        : caption_(caption), picture_(picture), pictureSize_(pictureSize) {
        setAccessibleName(caption);
        // The width is the outer disc, 150 + 2·10 = 170; the height adds 80 below the disc for the
        // caption.
        setFixedSize(circleSize + 2 * ringMargin, circleSize + 2 * ringMargin + 80);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int outer = circleSize + 2 * ringMargin;
        // The disc is centred horizontally and sits 5 below the top edge.
        const QRectF button((width() - outer) / 2.0, 5, outer, outer);
        paintElevationShadow(painter, button, outer / 2.0, 10);
        // A 2-pixel amber ring marks keyboard focus, and while pressed the disc switches to the
        // raised surface colour.
        painter.setPen(hasFocus() ? QPen(color(Palette::accentAmber), 2) : Qt::NoPen);
        painter.setBrush(color(isDown() ? Palette::surfaceRaised : Palette::surface));
        painter.drawEllipse(button);

        const QRectF circle = button.adjusted(ringMargin, ringMargin, -ringMargin, -ringMargin);
        QColor glass = color(Palette::surfaceRaised);
        // Hovering makes the inner circle more opaque, 0.9 instead of 0.6.
        glass.setAlphaF(isHovered() ? 0.9 : 0.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glass);
        painter.drawEllipse(circle);
        const QRectF inner =
            circle.adjusted(pictureMargin, pictureMargin, -pictureMargin, -pictureMargin);
        // The picture keeps its requested size unless that is larger than the circle minus
        // pictureMargin. The inner area is 150 − 2·15 = 120 square, so a 100×100 picture is drawn
        // as given and a 120×120 one just fills it.
        QRectF box(QPointF(), QSizeF(pictureSize_).boundedTo(inner.size()));
        box.moveCenter(inner.center());
        SvgIcon::paint(painter, box, picture_, std::nullopt);

        painter.setPen(color(Palette::neutralGrey));
        painter.setFont(AppTheme::darkThemeMode(this).text.display20.font(true));
        // The caption box starts 20 below the disc and runs to the widget's bottom edge.
        const QRectF captionBox(0, button.bottom() + 20, width(), height() - button.bottom() - 20);
        painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption_);
    }

  private:
    QString caption_;
    QString picture_;
    QSize pictureSize_;
};
}  // namespace

UserRole::UserRole(QWidget* parent)
    : Page(parent),
      student_(new RoleChoice(QStringLiteral("Student"),
                              QStringLiteral(":/assets/icons/OtherUsers.svg"), QSize(100, 100))),
      other_(new RoleChoice(QStringLiteral("Other"), QStringLiteral(":/assets/icons/VU.svg"),
                            QSize(120, 120))) {
    setObjectName(QStringLiteral("UserRole"));
    setAccessibleName(QStringLiteral("Zenmark"));
    student_->setAccessibleDescription(QStringLiteral("Students icon"));
    student_->setOnPressed([this] { chooseStudent(); });
    other_->setOnPressed([this] { chooseOther(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The top bar here gets no close action.
    layout->addWidget(
        new OnboardingTopBar(QStringLiteral("Zenmark"), QStringLiteral("Zenmark"), {}));
    layout->addStretch(1);

    auto* question = plainLabel(QStringLiteral("Login As?"));
    question->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.display28.font(true));
    question->setAlignment(Qt::AlignCenter);
    QPalette palette = question->palette();
    palette.setColor(QPalette::WindowText, color(Palette::textMuted));
    question->setPalette(palette);
    layout->addWidget(question);
    layout->addSpacing(30);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(student_);
    row->addStretch(1);
    row->addWidget(other_);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
}

void UserRole::handleBack() {
    // After the introduction this is the only page: back leaves the application.
    Navigator* nav = navigator();
    // A depth of 1 means nothing lies beneath this page. Without a navigator, the base Page
    // handling runs.
    if (nav && nav->depth() == 1) {
        if (QWidget* top = window()) top->close();
        return;
    }
    Page::handleBack();
}

void UserRole::chooseStudent() {
    if (Navigator* nav = navigator()) nav->pushNamed(MyApp::routeUserInfo1);
}

void UserRole::chooseOther() {
    // Replaces rather than pushes, so the role page does not stay beneath the login screen. Both
    // trailing flags are false here, while UserInfo2 passes true for both.
    if (Navigator* nav = navigator()) {
        nav->replace(
            new LoginScreen(QString::fromLatin1(demoHallTicketNumber), QString(), false, false));
    }
}

}  // namespace zenmark
