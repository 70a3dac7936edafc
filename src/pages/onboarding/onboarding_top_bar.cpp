/*
 * Draws the top bar of the onboarding pages: a small apps picture inside a larger pressable square
 * on the left and a title centred across the bar. The button is an owned child that the bar places
 * itself in resizeEvent, and paintEvent draws the title in the space left free on both sides of
 * the button. A null handler turns the button into a mark that cannot be pressed or reached with
 * Tab.
 */
#include "pages/onboarding/onboarding_top_bar.h"

#include "config/theme/theme.h"
#include "widgets/pressable.h"
#include "widgets/svg_icon.h"

#include <QPainter>

namespace zenmark {
namespace {
constexpr auto appsIcon = ":/assets/icons/AppsIcon.svg";
// The picture is tiny; the pressable area around it is a comfortable target.
constexpr int touchSize = 32;

class AppsIconButton : public Pressable {
  public:
    explicit AppsIconButton(QWidget* parent) : Pressable(parent) {
        setFixedSize(touchSize, touchSize);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double size = OnboardingTopBar::iconSize;
        // The 10-pixel picture is centred in the 32-pixel square: (32 - 10) / 2 = 11 on each side.
        const QRectF box((width() - size) / 2, (height() - size) / 2, size, size);
        SvgIcon::paint(painter, box, appsIcon, std::nullopt);
        // The amber ring is drawn only while the button has keyboard focus, inset 2 pixels so the
        // 1.5-wide pen stays inside the square.
        if (hasFocus()) {
            painter.setPen(QPen(color(Palette::accentAmber), 1.5));
            painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
    }
};
}  // namespace

OnboardingTopBar::OnboardingTopBar(const QString& title, const QString& iconDescription,
                                   std::function<void()> onIconPressed, QWidget* parent)
    : QWidget(parent), title_(title), icon_(new AppsIconButton(this)) {
    icon_->setAccessibleName(iconDescription);
    // With a handler the button keeps its default focus and cursor; only the null case changes
    // them.
    if (onIconPressed) {
        icon_->setOnPressed(std::move(onIconPressed));
    } else {
        // Only a mark: nothing to press or to reach with Tab.
        icon_->setFocusPolicy(Qt::NoFocus);
        icon_->setCursor(Qt::ArrowCursor);
    }
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OnboardingTopBar::sizeHint() const {
    return QSize(AppTheme::windowWidth, barHeight);
}

void OnboardingTopBar::resizeEvent(QResizeEvent*) {
    // The picture's own left edge sits 25 from the bar's edge.
    const int offset = (touchSize - iconSize) / 2;
    icon_->move(iconLeft - offset, (height() - touchSize) / 2);
}

void OnboardingTopBar::paintEvent(QPaintEvent*) {
    // An empty title paints nothing; the button is a child widget and still draws itself.
    if (title_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(color(Palette::textPrimary));
    painter.setFont(AppTheme::darkThemeMode(this).text.display28.font(true));
    // The same 57-pixel inset (25 + 32) is taken from both sides, so the title stays centred on
    // the whole bar and never runs under the button; longer titles are cut with an ellipsis.
    const QRect textBox = rect().adjusted(iconLeft + touchSize, 0, -(iconLeft + touchSize), 0);
    painter.drawText(textBox, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(title_, Qt::ElideRight, textBox.width()));
}

}  // namespace zenmark
