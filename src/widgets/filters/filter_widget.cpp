/*
 * A title-bar button that runs the filter flow through the page's hooks: the press opens the menu,
 * onMenuClosed checks that the page is still current, initializeFilters fetches the reference map
 * the kinds need, and showDialog opens a FilterDialog bottom sheet. busy_ is set on the press and
 * cleared on each early exit and when the sheet closes, so presses in between are ignored. Years
 * come from fetchYears on the first show or from the reference map, and a dialog already open
 * receives them through setYears.
 */
#include "widgets/filters/filter_widget.h"

#include "app/navigator.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "config/theme/theme.h"
#include "core/reference_lists.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/filters/filter_dialog.h"
#include "widgets/platform_icon.h"

#include <QPainter>
#include <QTimer>

namespace zenmark {

namespace {

// Walks up from the widget itself and returns the nearest Page ancestor, or null if there is none.
Page* pageOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* page = qobject_cast<Page*>(w)) return page;
    }
    return nullptr;
}

}  // namespace

FilterWidget::FilterWidget(QStringList filterKinds, OnApply onApply, PageHooks hooks,
                           QWidget* parent)
    : Pressable(parent),
      filterKinds_(std::move(filterKinds)),
      onApply_(std::move(onApply)),
      hooks_(std::move(hooks)) {
    setObjectName("FilterWidget");
    setAccessibleName(tr("Filters"));
    setToolTip(tr("Filters"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setOnPressed([this] { openMenu(); });
}

void FilterWidget::showEvent(QShowEvent* event) {
    Pressable::showEvent(event);
    // Only the first show fetches years and shows the note; later shows do neither.
    if (shownOnce_) return;
    shownOnce_ = true;
    fetchYears();
    // After the first frame, so that the bar slides in over a drawn page.
    QTimer::singleShot(0, this, [this] {
        showMessage(this, MessageKind::Information, tr("Note!"),
                    tr("Use filters to view relevant data."), 3000);
    });
}

void FilterWidget::fetchYears() {
    if (!hooks_.fetchYears) return;
    hooks_.fetchYears(this, [this](const Result<Json>& answer) {
        if (!answer.ok()) return;
        // A reference map fetched meanwhile has the newer list of years.
        if (reference_.kind != ReferenceKind::None) return;
        // A list that cannot be read leaves the earlier years in place.
        if (auto years = reference::texts(answer.value())) years_ = *years;
        // A dialog opened before the answer shows a shimmer in place of the years.
        if (dialog_) dialog_->setYears(years_);
    });
}

void FilterWidget::openMenu() {
    if (busy_ || !hooks_.openMenu) return;
    setBusy(true);
    // The menu's close callback may come after this widget is gone, so it holds a guarded pointer.
    QPointer<FilterWidget> self(this);
    const bool opened = hooks_.openMenu(filterKinds_, [self](std::optional<QStringList> kinds) {
        if (self) self->onMenuClosed(std::move(kinds));
    });
    // A menu that did not open clears busy at once so the button can be pressed again.
    if (!opened) setBusy(false);
}

void FilterWidget::onMenuClosed(std::optional<QStringList> kinds) {
    Page* page = pageOf(this);
    Navigator* nav = Navigator::of(this);
    // A left menu, a widget outside any page, or a navigator now showing another page ends the
    // flow without a dialog.
    if (!kinds || !page || !nav || nav->currentPage() != page) {
        setBusy(false);
        return;
    }
    const FilterDialogKind dialog = dialogForKinds(*kinds);
    initializeFilters(*kinds, [this, dialog] { showDialog(dialog); });
}

void FilterWidget::initializeFilters(const QStringList& kinds, std::function<void()> done) {
    const ReferenceKind kind = referenceForKinds(kinds);
    // Kinds that need no reference map open the dialog at once with the years and map already
    // held.
    if (kind == ReferenceKind::None || !hooks_.fetchReference) {
        if (done) done();
        return;
    }
    hooks_.fetchReference(
        kind, this,
        referenceLatest_.track([this, kind, done = std::move(done)](const Result<Json>& answer) {
            // On failure the dialog still opens, with whatever years and map were held before.
            if (answer.ok()) {
                reference_ = ReferenceMap{kind, answer.value()};
                years_ = reference::keys(answer.value());
            }
            if (done) done();
        }));
}

void FilterWidget::showDialog(FilterDialogKind kind) {
    OverlayHost* host = OverlayHost::of(this);
    // Without an overlay host no dialog can open, so busy is cleared here.
    if (!host) {
        setBusy(false);
        return;
    }
    QPointer<FilterWidget> self(this);
    auto* dialog = new FilterDialog(kind, years_, reference_, [self](const FilterSelection& s) {
        if (self && self->onApply_) self->onApply_(s);
    });
    // Kept as a guarded pointer so late years reach an open dialog and the pointer goes null once
    // the dialog is destroyed.
    dialog_ = dialog;
    OverlayHost::Options options;
    options.kind = OverlayHost::Kind::BottomSheet;
    options.dismissible = true;
    // Closing the sheet, by Apply or by dismissing it, ends the busy state.
    options.onClosed = [self] {
        if (self) self->setBusy(false);
    };
    host->open(dialog, options);
}

void FilterWidget::setBusy(bool busy) {
    busy_ = busy;
    setCursor(busy ? Qt::BusyCursor : Qt::PointingHandCursor);
    update();
}

void FilterWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovered() || isDown() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        // A translucent white circle, stronger while pressed (alpha 40) than on hover or focus
        // (alpha 20).
        painter.setBrush(QColor(255, 255, 255, isDown() ? 40 : 20));
        painter.drawEllipse(rect().adjusted(4, 4, -4, -4));
    }
    const QColor ink = busy_ ? color(Palette::neutralGrey) : color(Palette::textPrimary);
    // The 12-pixel inset makes the icon 24×24 inside the 48×48 button.
    PlatformIcon::paint(painter, QRectF(rect()).adjusted(12, 12, -12, -12),
                        PlatformIcon::filterList, ink);
}

}  // namespace zenmark
