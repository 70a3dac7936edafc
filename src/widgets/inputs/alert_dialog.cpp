#include "widgets/inputs/alert_dialog.h"

#include "app/overlay_host.h"
#include "config/theme/theme.h"
#include "widgets/plain_label.h"
#include "widgets/pressable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace zenmark {
namespace {

class TextButton : public Pressable {
  public:
    TextButton(const QString& label, QColor color, const QFont& font)
        : label_(label), color_(color) {
        setFont(font);
        setAccessibleName(label);
    }
    QSize sizeHint() const override {
        return QSize(QFontMetrics(font()).horizontalAdvance(label_) + 32, 40);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHovered() || isDown() || hasFocus()) {
            QColor wash = color_;
            wash.setAlpha(isDown() ? 60 : 30);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(rect(), 20, 20);
        }
        painter.setPen(color_);
        painter.drawText(rect(), Qt::AlignCenter, label_);
    }

  private:
    QString label_;
    QColor color_;
};

}  // namespace

AlertDialog::AlertDialog(const QString& title, QColor titleColor, const QString& richMessage,
                         std::vector<AlertAction> actions, int focusedAction, QWidget* parent)
    : QWidget(parent), title_(title) {
    setObjectName("AlertDialog");
    setAccessibleName(title);
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);

    auto* heading = plainLabel(title);
    heading->setFont(text.display20.font(true));
    heading->setStyleSheet(QStringLiteral("color: %1").arg(titleColor.name()));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    message_ = new QLabel(richMessage);
    message_->setTextFormat(Qt::RichText);
    message_->setWordWrap(true);
    message_->setFont(text.headline14.font());
    message_->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::textPrimary).name()));
    layout->addWidget(message_);

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (AlertAction& action : actions) {
        auto* button = new TextButton(action.label, action.color, text.headline16.font(true));
        QPointer<AlertDialog> self(this);
        button->setOnPressed([self, run = std::move(action.onPressed)] {
            if (!self) return;
            if (OverlayHost* host = OverlayHost::of(self)) host->close(self);
            if (run) run();
        });
        row->addWidget(button);
        buttons_.push_back(button);
    }
    layout->addLayout(row);
    if (focusedAction >= 0 && focusedAction < int(buttons_.size())) {
        setFocusProxy(buttons_[size_t(focusedAction)]);
    }
}

QString AlertDialog::messageText() const {
    return QTextDocumentFragment::fromHtml(message_->text()).toPlainText();
}

Pressable* AlertDialog::actionButton(const QString& label) const {
    for (Pressable* button : buttons_) {
        if (button->accessibleName() == label) return button;
    }
    return nullptr;
}

void AlertDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color(Palette::white), 0.5));
    painter.setBrush(color(Palette::background));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), cornerRadius,
                            cornerRadius);
}

AlertDialog* openAlertDialog(const QWidget* from, AlertDialog* alert,
                             std::function<void()> onClosed) {
    OverlayHost* host = OverlayHost::of(from);
    if (!host) {
        delete alert;
        if (onClosed) onClosed();
        return nullptr;
    }
    host->open(alert, {OverlayHost::Kind::Dialog, true, std::move(onClosed)});
    return alert;
}

QString emphasised(const QString& text, QColor color) {
    return QStringLiteral("<b style=\"color:%1\">%2</b>").arg(color.name(), text.toHtmlEscaped());
}

}  // namespace zenmark
