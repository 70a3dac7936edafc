#include "widgets/dialog_box.h"

#include "app/overlay_host.h"
#include "config/theme/theme.h"
#include "widgets/plain_label.h"
#include "widgets/pressable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace zenmark {
namespace {

constexpr double radius = 20;

class TextAction : public Pressable {
  public:
    TextAction(const QString& label, QColor color) : label_(label), color_(color) {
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
            painter.setPen(hasFocus() ? QPen(color(Palette::accentAmber), 1.5) : Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 19, 19);
        }
        painter.setPen(color_);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, label_);
    }

  private:
    QString label_;
    QColor color_;
};

}  // namespace

DialogBox::DialogBox(const QString& title, QWidget* content, std::vector<DialogAction> actions,
                     QWidget* parent)
    : QWidget(parent) {
    const ThemeData theme = AppTheme::darkThemeMode(AppTheme::windowWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* heading = plainLabel(title);
    heading->setWordWrap(true);
    heading->setFont(theme.text.display20.font(true));
    heading->setStyleSheet("color: #E9EDEF");
    layout->addWidget(heading);
    if (content) layout->addWidget(content);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (DialogAction& action : actions) {
        auto* button = new TextAction(action.label, action.color);
        button->setFont(theme.text.headline14.font(true));
        QPointer<DialogBox> self(this);
        button->setOnPressed([self, run = std::move(action.onPressed)] {
            if (!self) return;
            if (OverlayHost* host = OverlayHost::of(self)) host->close(self);
            if (run) run();
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void DialogBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(Palette::surface));
    painter.drawRoundedRect(rect(), radius, radius);
}

DialogBox* openDialog(const QWidget* from, const QString& title, QWidget* content,
                      std::vector<DialogAction> actions, bool dismissible) {
    OverlayHost* host = OverlayHost::of(from);
    auto* box = new DialogBox(title, content, std::move(actions));
    if (!host) {
        delete box;
        return nullptr;
    }
    host->open(box, {OverlayHost::Kind::Dialog, dismissible});
    return box;
}

}  // namespace zenmark
