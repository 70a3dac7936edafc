/*
 * Builds the "Filter Options" page, where the user picks which filters a ranking page should
 * offer. Three chips stand for year, college and department. Year always reads as chosen and has
 * no press action; college and department each toggle a flag and are enabled only when their kind
 * is in filterKinds_. Every chip reads its state through a lambda, so a repaint after a toggle is
 * enough to show the change. Set Filters and back both go through finish, which pops the page and
 * then calls the stored callback at most once, with the chosen kinds or with nothing.
 */
#include "pages/rankings/filter_menu.h"

#include "app/navigator.h"
#include "config/theme/theme.h"
#include "core/filter_selection.h"
#include "widgets/custom_button.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"
#include "widgets/pressable.h"
#include "widgets/title_bar.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zenmark {

namespace {

// A choice chip: a rounded label with a check mark while chosen. Its look comes from the
// menu's state through the two functions it is given.
class FilterChip : public Pressable {
  public:
    // chosen is asked again on every paint and for the accessible check state, so the chip never
    // holds its own copy of the state.
    FilterChip(const QString& label, std::function<bool()> chosen, QColor onColor, bool enabled,
               QWidget* parent)
        : Pressable(parent), label_(label), chosen_(std::move(chosen)), onColor_(onColor) {
        setEnabled(enabled);
        setAccessibleName(label);
        setAccessibleKind(AccessibleKind::CheckBox, chosen_);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // The width leaves room for padding and the check mark, the label's advance plus 56; the
        // height is fixed at 36.
        return {metrics.horizontalAdvance(label_) + 56, 36};
    }

    QColor labelColor() const {
        // A disabled chip draws its label in alert red, a chosen one in its own colour, and any
        // other in the primary text colour.
        if (!isEnabled()) return color(Palette::alertRed);
        return chosen_() ? onColor_ : color(Palette::textPrimary);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(
            QPen(hasFocus() ? color(Palette::textMuted) : color(Palette::shimmerBase), 1));
        painter.setBrush(isEnabled() ? color(Palette::surfaceRaised) : color(Palette::neutralGrey));
        painter.drawRoundedRect(box, 8, 8);
        const QColor ink = labelColor();
        QRectF textBox = box.adjusted(12, 0, -12, 0);
        // The check mark appears only on an enabled, chosen chip, and it pushes the text to start
        // 30 from the box edge.
        if (chosen_() && isEnabled()) {
            PlatformIcon::paint(painter, QRectF(box.left() + 8, box.center().y() - 9, 18, 18),
                                PlatformIcon::check, ink);
            textBox.setLeft(box.left() + 30);
        }
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, label_);
    }

  private:
    QString label_;
    std::function<bool()> chosen_;
    QColor onColor_;
};

}  // namespace

FilterMenu::FilterMenu(const QStringList& filterKinds, OnClosed onClosed, QWidget* parent)
    : Page(parent), filterKinds_(filterKinds), onClosed_(std::move(onClosed)) {
    setObjectName("FilterMenu");
    setAccessibleName(tr("Filter Options"));
    const ThemeData theme = AppTheme::darkThemeMode(AppTheme::windowWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* titleBar = new TitleBar(
        tr("Filter Options"), [this] { handleBack(); }, this);
    layout->addWidget(titleBar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                             Spacing::pageMargin);
    body->setSpacing(16);
    auto* heading = plainLabel(tr("Filter Results based on:"), this);
    heading->setFont(theme.text.headline16.font(true));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textPrimary).name()));
    body->addWidget(heading);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const QFont chipFont = theme.text.body11.font(true);
    // A kind is allowed only if the page passed it in filterKinds_; chips for other kinds are
    // built disabled.
    auto allowed = [this](const char* kind) { return filterKinds_.contains(kind); };
    yearChip_ = new FilterChip(
        FilterKind::year, [] { return true; }, color(Palette::brandGreen), true, this);
    collegeChip_ = new FilterChip(
        FilterKind::college, [this] { return collegeSelected_; }, color(Palette::infoBlue),
        allowed(FilterKind::college), this);
    departmentChip_ = new FilterChip(
        FilterKind::department, [this] { return departmentSelected_; }, color(Palette::accentAmber),
        allowed(FilterKind::department), this);
    // Each toggle flips its flag and repaints the chip, whose lambda then reads the new value.
    collegeChip_->setOnPressed([this] {
        collegeSelected_ = !collegeSelected_;
        collegeChip_->update();
    });
    departmentChip_->setOnPressed([this] {
        departmentSelected_ = !departmentSelected_;
        departmentChip_->update();
    });
    for (Pressable* chip : {yearChip_, collegeChip_, departmentChip_}) {
        chip->setFont(chipFont);
        chips->addWidget(chip);
    }
    chips->addStretch();
    body->addLayout(chips);

    // Set Filters closes the menu with the kinds chosen at the moment of the press.
    setFilters_ = new CustomButton(
        tr("Set Filters"), PlatformIcon::filterList, [this] { finish(chosenKinds()); }, true, {},
        this);
    setFilters_->setAccessibleName(tr("Set Filters"));
    body->addWidget(setFilters_, 0, Qt::AlignHCenter);
    body->addStretch();
    layout->addLayout(body);
}

// Maps a kind string to its chip; any other string gives null.
Pressable* FilterMenu::chip(const QString& kind) const {
    if (kind == FilterKind::year) return yearChip_;
    if (kind == FilterKind::college) return collegeChip_;
    if (kind == FilterKind::department) return departmentChip_;
    return nullptr;
}

QStringList FilterMenu::chosenKinds() const {
    // For example, with only department chosen the result is Year, Department.
    QStringList kinds{FilterKind::year};
    if (collegeSelected_) kinds << FilterKind::college;
    if (departmentSelected_) kinds << FilterKind::department;
    return kinds;
}

// Leaving by back closes with no value, so the caller can tell a cancel from a choice.
void FilterMenu::handleBack() {
    finish(std::nullopt);
}

void FilterMenu::finish(std::optional<QStringList> kinds) {
    // A second close, such as back after Set Filters, does nothing.
    if (finished_) return;
    finished_ = true;
    // The callback is moved into a local before the pop, so calling it does not depend on this
    // page's members afterwards. It runs after the pop, so the menu is already gone when the
    // caller acts.
    OnClosed onClosed = std::move(onClosed_);
    if (auto* nav = navigator()) nav->pop();
    if (onClosed) onClosed(std::move(kinds));
}

}  // namespace zenmark
