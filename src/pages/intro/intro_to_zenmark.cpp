/*
 * Shows the introduction carousel again as a page of its own, under a bar with a back arrow and
 * the title "About". The bar's arrow and the carousel's "Done" both get the same close action,
 * which pops the navigator when there is one. Both therefore leave the page the same way. When the
 * page first shows, focus goes to the carousel's right control.
 */
#include "pages/intro/intro_to_zenmark.h"

#include "app/navigator.h"
#include "config/theme/theme.h"
#include "pages/intro/intro_carousel.h"
#include "widgets/platform_icon.h"
#include "widgets/pressable.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr int barHeight = 56;
constexpr int arrowSize = 35;

// The top bar on `surface`: a back arrow and the centred title "About".
class AboutBar : public QWidget {
  public:
    explicit AboutBar(std::function<void()> onBack) {
        setFixedHeight(barHeight);
        back_ = new ArrowButton(this);
        back_->setAccessibleName(QStringLiteral("Back"));
        back_->setOnPressed(std::move(onBack));
        // The button is the 35-pixel arrow plus a 4-pixel margin on each side for the focus ring,
        // 43 square. Its top at (56 − 35 − 8) / 2 = 6 centres it in the 56-pixel bar.
        back_->setGeometry(8, (barHeight - arrowSize - 8) / 2, arrowSize + 8, arrowSize + 8);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), color(Palette::surface));
        painter.setPen(color(Palette::textPrimary));
        painter.setFont(AppTheme::darkThemeMode(this).text.display24.font(true));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("About"));
    }

  private:
    class ArrowButton : public Pressable {
      public:
        using Pressable::Pressable;

      protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // The amber ring is drawn just inside the edge, and only while the button has focus.
            if (hasFocus()) {
                painter.setPen(QPen(color(Palette::accentAmber), 1.5));
                painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
            }
            PlatformIcon::paint(painter, QRectF(rect()).adjusted(4, 4, -4, -4),
                                PlatformIcon::arrowBack, color(Palette::textPrimary));
        }
    };
    ArrowButton* back_;
};
}  // namespace

IntroToZenmark::IntroToZenmark(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("IntroToZenmark"));
    setAccessibleName(QStringLiteral("About"));
    // Without a navigator, closing does nothing.
    auto close = [this] {
        if (Navigator* nav = navigator()) nav->pop();
    };
    // "Start" is the first-page label the carousel is given, and close is what its "Done" runs.
    carousel_ = new IntroCarousel({QStringLiteral("Start"), close});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AboutBar(close));
    layout->addWidget(carousel_, 1);
}

void IntroToZenmark::firstShown() {
    carousel_->rightControl()->setFocus(Qt::OtherFocusReason);
}

}  // namespace zenmark
