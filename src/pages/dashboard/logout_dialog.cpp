#include "pages/dashboard/logout_dialog.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "backend/usage_reporter.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/hall_ticket_chip.h"
#include "pages/dashboard/logout_flow.h"
#include "widgets/pressable.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace zenmark {

namespace {

class TextButton : public Pressable {
  public:
    TextButton(const QString& label, QColor tint) : label_(label), tint_(tint) {
        setAccessibleName(label);
        setObjectName(label);
        setFont(dashboardText().headline16.font(true));
    }
    QSize sizeHint() const override {
        return {QFontMetrics(font()).horizontalAdvance(label_) + 32, 40};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isEnabled() && (isHovered() || isDown() || hasFocus())) {
            QColor wash = tint_;
            wash.setAlpha(isDown() ? 60 : 30);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(rect(), 20, 20);
        }
        QColor text = tint_;
        if (!isEnabled()) text.setAlpha(110);
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, label_);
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
    QString label_;
    QColor tint_;
};

QString coloured(const QString& text, QRgb rgb) {
    return QStringLiteral("<span style='color:%1'>%2</span>")
        .arg(color(rgb).name(), text.toHtmlEscaped());
}

}  // namespace

LogoutDialog::LogoutDialog(const HomeInputs& inputs, QWidget* parent)
    : QWidget(parent), inputs_(inputs) {
    setObjectName("LogoutDialog");
    setAccessibleName(QStringLiteral("Are You Sure ?"));
    const AppTextTheme& text = dashboardText();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 14);
    column->setSpacing(14);

    QLabel* title = makeLabel(coloured(QStringLiteral("Are You Sure "), Palette::textPrimary) +
                                  coloured(QStringLiteral("?"), Palette::alertRed),
                              text.display24, true, color(Palette::textPrimary));
    title->setTextFormat(Qt::RichText);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* chip = inputs_.isStudent ? new HallTicketChip(inputs_.htno, text.display20)
                                   : new HallTicketChip(inputs_.email, text.headline14);
    chip->setObjectName("identityChip");
    chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(chip);
    QLabel* about = makeLabel(coloured(QStringLiteral("You are about to "), Palette::textPrimary) +
                                  QStringLiteral("<b>") +
                                  coloured(QStringLiteral("Logout"), Palette::alertRed) +
                                  QStringLiteral("</b>"),
                              text.display20, false, color(Palette::textPrimary));
    about->setTextFormat(Qt::RichText);
    about->setAlignment(Qt::AlignCenter);
    column->addWidget(about);

    auto* actions = new QHBoxLayout;
    goBack_ = new TextButton(QStringLiteral("Go Back"), color(Palette::brandGreen));
    proceed_ = new TextButton(QStringLiteral("Proceed"), color(Palette::alertRed));
    goBack_->setOnPressed([this] {
        if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
    });
    proceed_->setOnPressed([this] { proceed(); });
    actions->addStretch();
    actions->addWidget(goBack_);
    actions->addStretch();
    actions->addWidget(proceed_);
    actions->addStretch();
    column->addLayout(actions);
}

void LogoutDialog::setBusy(bool busy) {
    goBack_->setEnabled(!busy);
    proceed_->setEnabled(!busy);
    if (OverlayHost* host = OverlayHost::of(this)) host->setDismissible(this, !busy);
}

void LogoutDialog::proceed() {
    logFeatureUsage({inputs_.isStudent, inputs_.htno, inputs_.uid}, Feature::logout);
    setBusy(true);
    logout(this, [this](const Outcome& outcome) {
        if (!outcome.ok()) {
            setBusy(false);
            return;
        }
        QPointer<Navigator> nav = Navigator::of(this);
        // Every layer goes (the side panel under this dialog too), and the introduction
        // becomes the only page, so back cannot return to a signed-out user's pages.
        if (OverlayHost* host = OverlayHost::of(this)) {
            while (!host->isEmpty()) host->closeTop();
        }
        if (nav) nav->pushNamedAndRemoveAll(QString::fromLatin1(MyApp::routeOnBoarding));
    });
}

void LogoutDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(path, color(Palette::background));
    painter.setPen(QPen(QColor(255, 255, 255), 0.5));
    painter.drawPath(path);
}

LogoutDialog* openLogoutDialog(const QWidget* from, const HomeInputs& inputs) {
    OverlayHost* host = OverlayHost::of(from);
    if (!host) return nullptr;
    auto* dialog = new LogoutDialog(inputs);
    host->open(dialog, {OverlayHost::Kind::Dialog, true});
    return dialog;
}

}  // namespace zenmark
