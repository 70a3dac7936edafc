/*
 * Builds a bottom-sheet filter form around a FilterDialogState: a year section, then a college
 * and/or department section as the kind asks, then a Reset/Apply row. Each pick goes to the state
 * first, then the dependent field is rebuilt from the state's narrowed list, and refresh() shows
 * or hides sections and buttons as the state reports. Every field is made by makeField, which
 * swaps out an older field or a shimmer placeholder in the section's layout. Apply hands the
 * state's selection to the callback after closing the overlay.
 */
#include "widgets/filters/filter_dialog.h"

#include "app/overlay_host.h"
#include "config/theme/theme.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"
#include "widgets/shimmer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace zenmark {

namespace {

// The placeholder bar that stands in for a drop-down while its list is empty.
class ListShimmer : public ShimmerBox {
  public:
    // The fixed height matches the drop-down field it stands in for, so the sheet does not jump
    // when the field replaces it.
    explicit ListShimmer(QWidget* parent) : ShimmerBox(parent) { setFixedHeight(45); }
    QSize sizeHint() const override { return {300, 45}; }

  protected:
    // The shape is rebuilt on every resize so the rounded bar, radius 10, always fills the current
    // rect.
    void resizeEvent(QResizeEvent* event) override {
        ShimmerBox::resizeEvent(event);
        setShapes({}, {ShimmerShape{QRectF(rect()), 10, color(Palette::shimmerBase),
                                    color(Palette::textMuted)}});
    }
};

// Each value serves as both the entry's value and its label, with the default row style.
std::vector<DropdownEntry> entriesOf(const QStringList& values) {
    std::vector<DropdownEntry> entries;
    for (const QString& value : values) entries.push_back({value, value});
    return entries;
}

}  // namespace

// Sections are appended to the layout in the order they are added, so the order of these calls is
// the order on screen, with the buttons last and a stretch below them keeping everything at the
// top.
FilterDialog::FilterDialog(FilterDialogKind kind, QStringList years, ReferenceMap reference,
                           OnApply onApply, QWidget* parent)
    : QWidget(parent),
      state_(kind, std::move(reference)),
      years_(std::move(years)),
      onApply_(std::move(onApply)) {
    setObjectName("FilterDialog");
    setAccessibleName(tr("Filters"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(20, 24, 20, 24);
    layout_->setSpacing(10);

    yearSection_ = addSection(tr("Year:"));
    // Without years the section gets a shimmer; setYears swaps in the real field later.
    if (years_.isEmpty()) {
        yearSection_.layout->addWidget(new ListShimmer(yearSection_.box));
    } else {
        yearField_ = makeField(yearSection_, nullptr, years_, tr("Year"), tr("Select Year"),
                               [this](const QString& year) { onYear(year); });
    }
    // Kinds without a college or department section leave that Section's box null, which onYear
    // and refresh check before touching it.
    if (kind == FilterDialogKind::YC || kind == FilterDialogKind::YCD) {
        collegeSection_ = addSection(tr("College:"));
    }
    if (kind == FilterDialogKind::YD || kind == FilterDialogKind::YCD) {
        departmentSection_ = addSection(tr("Department:"));
    }

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 10, 0, 0);
    CustomButtonStyle resetStyle;
    resetStyle.iconColor = color(Palette::alertRed);
    resetStyle.borderColor = color(Palette::alertRed);
    reset_ = new CustomButton(
        tr("Reset"), PlatformIcon::refresh, [this] { resetPressed(); }, true, resetStyle, buttons_);
    apply_ = new CustomButton(
        tr("Apply"), PlatformIcon::Glyph(0xe145), [this] { applyPressed(); }, true, {}, buttons_);
    reset_->setAccessibleName(tr("Reset"));
    apply_->setAccessibleName(tr("Apply"));
    row->addStretch();
    row->addWidget(reset_);
    row->addSpacing(16);
    row->addWidget(apply_);
    row->addStretch();
    layout_->addWidget(buttons_);
    layout_->addStretch();
    // Sets the first visibility of the sections and buttons from the fresh state.
    refresh();
}

void FilterDialog::setYears(const QStringList& years) {
    // A dialog that already has a year field ignores later lists, and an empty list would only put
    // back a shimmer.
    if (yearField_ || years.isEmpty()) return;
    years_ = years;
    yearField_ = makeField(yearSection_, nullptr, years_, tr("Year"), tr("Select Year"),
                           [this](const QString& year) { onYear(year); });
    refresh();
}

// The heading label is always item 0 of the section's layout, so the field or shimmer is item 1,
// which makeField relies on.
FilterDialog::Section FilterDialog::addSection(const QString& heading) {
    Section section;
    section.box = new QWidget(this);
    section.layout = new QVBoxLayout(section.box);
    section.layout->setContentsMargins(0, 0, 0, 0);
    section.layout->setSpacing(8);
    auto* label = plainLabel(heading, section.box);
    label->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.headline16.font(true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textPrimary).name()));
    section.layout->addWidget(label);
    layout_->addWidget(section.box);
    return section;
}

CustomDropdownButton* FilterDialog::makeField(Section& section, CustomDropdownButton* old,
                                              const QStringList& values, const QString& label,
                                              const QString& hint,
                                              std::function<void(const QString&)> onPicked) {
    // A new list gets a new, empty field; the old one may be the sender of this very pick.
    if (old) {
        old->hide();
        old->deleteLater();
    }
    // The old field is still in the layout until its deferred deletion runs, so item 1 may be that
    // field; the cast makes sure only a shimmer is removed here.
    QLayoutItem* shimmer = section.layout->count() > 1 ? section.layout->itemAt(1) : nullptr;
    if (shimmer && shimmer->widget() && dynamic_cast<ListShimmer*>(shimmer->widget())) {
        QWidget* bar = shimmer->widget();
        section.layout->removeWidget(bar);
        bar->deleteLater();
    }
    // An empty list shows a shimmer and returns null, so the caller's pointer is cleared and the
    // next call passes no old field.
    if (values.isEmpty()) {
        section.layout->addWidget(new ListShimmer(section.box));
        return nullptr;
    }
    CustomDropdownButton::Options options;
    options.label = label;
    options.hint = hint;
    auto* field = new CustomDropdownButton(
        entriesOf(values),
        [onPicked = std::move(onPicked)](std::optional<QString> value) {
            // A report without a value is dropped, so only a real pick reaches the dialog.
            if (value) onPicked(*value);
        },
        options, section.box);
    field->setAccessibleName(label);
    section.layout->addWidget(field);
    return field;
}

void FilterDialog::onYear(const QString& year) {
    // The state takes the year first so that colleges() and departments() already reflect it when
    // the fields are rebuilt.
    state_.pickYear(year);
    if (collegeSection_.box && state_.collegeSectionShown()) {
        collegeField_ =
            makeField(collegeSection_, collegeField_, state_.colleges(), tr("College"),
                      tr("Select College"), [this](const QString& college) { onCollege(college); });
    }
    // Only YD rebuilds departments from the year; under YCD the department list follows the
    // college pick in onCollege.
    if (departmentSection_.box && state_.kind() == FilterDialogKind::YD &&
        state_.departmentSectionShown()) {
        departmentField_ =
            makeField(departmentSection_, departmentField_, state_.departments(), tr("Department"),
                      tr("Select Department"),
                      [this](const QString& department) { onDepartment(department); });
    }
    refresh();
}

void FilterDialog::onCollege(const QString& college) {
    state_.pickCollege(college);
    // Under YCD the department list depends on the chosen college, so a new college replaces the
    // department field.
    if (state_.kind() == FilterDialogKind::YCD) {
        // Spelled as the design spells it.
        departmentField_ =
            makeField(departmentSection_, departmentField_, state_.departments(), tr("Deparmtent"),
                      tr("Select Department"),
                      [this](const QString& department) { onDepartment(department); });
    }
    refresh();
}

void FilterDialog::onDepartment(const QString& department) {
    state_.pickDepartment(department);
    refresh();
}

void FilterDialog::resetPressed() {
    state_.reset();
    // Fresh, empty fields: only a new pick counts.
    if (yearField_) {
        yearField_ = makeField(yearSection_, yearField_, years_, tr("Year"), tr("Select Year"),
                               [this](const QString& year) { onYear(year); });
    }
    refresh();
}

void FilterDialog::applyPressed() {
    const auto selection = state_.selection();
    // Without a complete selection the press does nothing and the sheet stays open.
    if (!selection) return;
    // The callback is copied to a local so it stays callable even if closing the overlay destroys
    // this dialog and its members.
    OnApply apply = onApply_;
    if (auto* host = OverlayHost::of(this)) host->close(this);
    if (apply) apply(*selection);
}

void FilterDialog::refresh() {
    if (collegeSection_.box) collegeSection_.box->setVisible(state_.collegeSectionShown());
    if (departmentSection_.box) departmentSection_.box->setVisible(state_.departmentSectionShown());
    buttons_->setVisible(state_.buttonsShown());
    // Lets the host re-read sizeHint now that sections may have appeared or gone.
    updateGeometry();
}

QSize FilterDialog::sizeHint() const {
    // The width is always the window's; the height never drops below 260, even with few sections
    // shown.
    return {AppTheme::windowWidth, std::max(260, layout_->sizeHint().height())};
}

void FilterDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = rect();
    // The rect reaches 30 past the bottom edge, so its lower corners are clipped and only the top
    // corners look rounded; at height 300 it spans 0 to 330.
    path.addRoundedRect(box.adjusted(0, 0, 0, 30), 24, 24);
    painter.fillPath(path, color(Palette::surface));
    // A 40×4 grab handle, centred horizontally, 8 pixels from the top.
    painter.fillRect(QRectF(box.center().x() - 20, 8, 40, 4), color(Palette::neutralGrey));
}

}  // namespace zenmark
