#include "pages/onboarding/htno_dialog.h"

#include "app/overlay_host.h"
#include "config/theme/theme.h"
#include "widgets/plain_label.h"
#include "widgets/pressable.h"
#include "widgets/svg_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr double dialogRadius = 16;
constexpr double chipRadius = 30;
constexpr auto unverifiedIcon = ":/assets/icons/unverified.svg";

class DialogTextAction : public Pressable {
  public:
    DialogTextAction(const QString& label, QColor colour) : label_(label), colour_(colour) {
        setAccessibleName(label);
        setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.headline16.font(true));
    }
    QSize sizeHint() const override {
        return QSize(QFontMetrics(font()).horizontalAdvance(label_) + 32, 40);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHovered() || isDown() || hasFocus()) {
            QColor wash = colour_;
            wash.setAlpha(isDown() ? 60 : 30);
            painter.setPen(hasFocus() ? QPen(colour_, 1.5) : Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 20, 20);
        }
        painter.setPen(colour_);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, label_);
    }

  private:
    QString label_;
    QColor colour_;
};

QString red(const QString& text) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(color(Palette::alertRed).name(), text.toHtmlEscaped());
}
}  // namespace

HtnoChip::HtnoChip(const QString& htno, bool compact, QWidget* parent) : QWidget(parent) {
    setAccessibleName(htno);
    auto* row = new QHBoxLayout(this);
    const int pad = compact ? 5 : 10;
    row->setContentsMargins(pad + 5, pad, pad + 10, pad);
    row->setSpacing(compact ? 15 : 20);
    row->addWidget(new SvgIcon(unverifiedIcon, compact ? QSize(24, 24) : QSize(30, 30)));
    auto* number = plainLabel(htno);
    QFont font = AppTheme::darkThemeMode(AppTheme::windowWidth).text.display20.font(true);
    if (!compact) font.setPixelSize(20);
    number->setFont(font);
    QPalette palette = number->palette();
    palette.setColor(QPalette::WindowText, color(Palette::alertRed));
    number->setPalette(palette);
    row->addWidget(number);
}

void HtnoChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(Palette::deepRed));
    painter.drawRoundedRect(QRectF(rect()), chipRadius, chipRadius);
}

HtnoDialog::HtnoDialog(Content content, QWidget* parent) : QWidget(parent) {
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    setAccessibleName(content.title + QStringLiteral("?"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                                 .arg(color(Palette::textPrimary).name(),
                                      content.title.toHtmlEscaped(), red(QStringLiteral("?"))));
    title->setTextFormat(Qt::RichText);
    title->setFont(roles.display24.font(true));
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(new HtnoChip(content.htno, true), 0, Qt::AlignLeft);

    auto* text = new QLabel(QStringLiteral("<span style=\"color:%1\">%2</span>")
                                .arg(color(Palette::textPrimary).name(), content.textHtml));
    text->setTextFormat(Qt::RichText);
    text->setFont(roles.headline16.font());
    text->setWordWrap(true);
    QTextDocument document;
    document.setHtml(content.textHtml);
    plainText_ = document.toPlainText();
    text->setAccessibleName(plainText_);
    layout->addWidget(text);

    auto makeAction = [this](Action action) {
        auto* button = new DialogTextAction(action.label, color(action.colour));
        QPointer<HtnoDialog> self(this);
        button->setOnPressed([self, run = std::move(action.onPressed)] {
            if (!self) return;
            if (OverlayHost* host = OverlayHost::of(self)) host->close(self);
            if (run) run();
        });
        return button;
    };
    left_ = makeAction(std::move(content.left));
    right_ = makeAction(std::move(content.right));
    auto* foot = new QHBoxLayout;
    foot->addWidget(left_);
    foot->addStretch(1);
    foot->addWidget(right_);
    layout->addLayout(foot);
}

void HtnoDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 0.5));
    painter.setBrush(color(Palette::background));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), dialogRadius,
                            dialogRadius);
}

HtnoDialog* HtnoDialog::open(const QWidget* from, Content content) {
    OverlayHost* host = OverlayHost::of(from);
    if (!host) return nullptr;
    auto* dialog = new HtnoDialog(std::move(content));
    host->open(dialog, {OverlayHost::Kind::Dialog, true});
    dialog->left_->setFocus(Qt::OtherFocusReason);
    return dialog;
}

}  // namespace zenmark
