/*
 * Asks a student for enrollment year, college and department through cascading drop-downs fed by a
 * reference map fetched when the page is first shown. selection_ holds the lists, the choices and
 * which sections to show; rebuild throws the section widgets away and recreates them from it. Each
 * new choice updates selection_ and queues another rebuild, so later sections appear once earlier
 * choices are made. Next stores the three choices and pushes UserInfo2 with the prefix selection_
 * derives from them.
 */
#include "pages/onboarding/user_info_1.h"

#include "app/navigator.h"
#include "backend/reference_fetch.h"
#include "config/theme/theme.h"
#include "core/preference_store.h"
#include "pages/onboarding/onboarding_top_bar.h"
#include "pages/onboarding/user_info_2.h"
#include "widgets/custom_button.h"
#include "widgets/custom_card.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/drop_down_shimmer.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"
#include "widgets/theme_scroll_bars.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr PlatformIcon::Glyph nextArrow = 0xe5e1;  // arrow_forward_ios

QLabel* textLabel(const QString& text, const TextRole& role, QRgb colour) {
    QLabel* label = makeLabel(text, role, true, color(colour));
    label->setWordWrap(true);
    return label;
}

// Each value becomes an entry built from the same string twice.
std::vector<DropdownEntry> entriesOf(const QStringList& values) {
    std::vector<DropdownEntry> entries;
    for (const QString& value : values) entries.push_back({value, value});
    return entries;
}
}  // namespace

// All three values are set first and then flushed with a single sync.
void _saveYCD(const QString& year, const QString& college, const QString& department) {
    auto store = openPreferenceStore();
    store->setValue(PrefKey::year, year);
    store->setValue(PrefKey::college, college);
    store->setValue(PrefKey::department, department);
    store->sync();
}

UserInfo1::UserInfo1(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("UserInfo1"));
    setAccessibleName(QStringLiteral("Zenmark"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        new OnboardingTopBar(QStringLiteral("Zenmark"), QStringLiteral("Close"), [this] {
            // The top bar's icon pops this page.
            if (Navigator* nav = navigator()) nav->pop();
        }));

    // The controls inside take the focus; the view follows them.
    QScrollArea* scroll = makeScrollArea(nullptr);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    sections_ = new QVBoxLayout(content);
    sections_->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                                  Spacing::pageMargin);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    // The first rebuild runs before any fetch has answered; a section whose list is empty shows a
    // shimmer instead of a drop-down.
    rebuild();
}

void UserInfo1::firstShown() {
    _fetchYearsCollegesDepartments();
}

void UserInfo1::_fetchYearsCollegesDepartments() {
    // A reply that is not ok leaves the page as it is; the callback is wrapped by
    // referenceLatest_.track before it is handed to fetchYcd.
    fetchYcd(this, referenceLatest_.track([this](const Result<Json>& answer) {
        // A failed or malformed fetch keeps the placeholder.
        if (!answer.ok()) return;
        applyReferenceMap(answer.value());
    }));
}

void UserInfo1::applyReferenceMap(const Json& referenceMap) {
    // A new map resets selection_ first, so choices made against an earlier map are dropped.
    selection_ = YcdSelection{};
    selection_.setReferenceMap(referenceMap);
    rebuild();
}

CustomButton* UserInfo1::nextButton() const {
    return next_;
}

CustomDropdownButton* UserInfo1::dropdown(const QString& section) const {
    // Lookup is by object name, for example "year" finds "yearDropdown"; a section that shows a
    // shimmer or is hidden gives null.
    return findChild<CustomDropdownButton*>(section + QStringLiteral("Dropdown"));
}

QWidget* UserInfo1::buildSection(const QString& key, const QString& heading,
                                 const QString& question, const QStringList& entries,
                                 const QString& label, const QString& hint,
                                 const std::optional<QString>& selected,
                                 std::function<void(const QString&)> onChosen) {
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* section = new QWidget;
    section->setObjectName(key + QStringLiteral("Section"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 10);
    column->addWidget(textLabel(heading, roles.display20, Palette::textPrimary));

    auto* inner = new QWidget;
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(26);
    innerColumn->addWidget(textLabel(question, roles.headline14, Palette::textPrimary));
    // An empty list marks data still missing, so the section shows a shimmer placeholder and
    // onChosen is never wired.
    if (entries.isEmpty()) {
        innerColumn->addWidget(new DropDownShimmer);
    } else {
        CustomDropdownButton::Options options;
        options.label = label;
        options.hint = hint;
        // A fresh field for every parent choice starts empty.
        auto* field = new CustomDropdownButton(
            entriesOf(entries),
            [onChosen = std::move(onChosen)](std::optional<QString> value) {
                // A cleared choice (an empty optional) does not reach onChosen; only an actual
                // value does.
                if (value) onChosen(*value);
            },
            options);
        field->setObjectName(key + QStringLiteral("Dropdown"));
        field->setAccessibleName(label);
        // Restores the earlier choice on the newly built field, since every rebuild replaces the
        // drop-down.
        if (selected) field->choose(*selected);
        innerColumn->addWidget(field);
    }
    column->addWidget(new CustomCard(inner, true));
    return section;
}

void UserInfo1::rebuild() {
    // Rebuilt after the current event: a choice arrives from inside the drop-down it replaces.
    while (QLayoutItem* item = sections_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old Next button is among the widgets being freed; next_ stays null unless showNext adds
    // a new one below.
    next_ = nullptr;
    sections_->addWidget(
        buildSection(QStringLiteral("year"), QStringLiteral("Enrollment Year"),
                     QStringLiteral("What year did you start engineering?"), selection_.years,
                     QStringLiteral("Year"), QStringLiteral("Select Year"), selection_.selectedYear,
                     [this](const QString& year) {
                         // Picking the year already chosen changes nothing and skips the rebuild;
                         // a different year goes through chooseYear and a queued rebuild.
                         if (selection_.selectedYear == year) return;
                         selection_.chooseYear(year);
                         QMetaObject::invokeMethod(this, &UserInfo1::rebuild, Qt::QueuedConnection);
                     }));
    // The college and department sections appear only when selection_ says so; the same
    // guard-then-queue pattern handles their choices.
    if (selection_.showColleges) {
        sections_->addWidget(buildSection(
            QStringLiteral("college"), QStringLiteral("College Selection"),
            QStringLiteral("Select The Engineering College"), selection_.colleges,
            QStringLiteral("Select College"), QStringLiteral("College"), selection_.selectedCollege,
            [this](const QString& college) {
                if (selection_.selectedCollege == college) return;
                selection_.chooseCollege(college);
                QMetaObject::invokeMethod(this, &UserInfo1::rebuild, Qt::QueuedConnection);
            }));
    }
    if (selection_.showDepartments) {
        sections_->addWidget(buildSection(
            QStringLiteral("department"), QStringLiteral("Department Selection"),
            QStringLiteral("Select an Engineering Department"), selection_.departments,
            QStringLiteral("Select Department"), QStringLiteral("Department"),
            selection_.selectedDepartment, [this](const QString& department) {
                if (selection_.selectedDepartment == department) return;
                selection_.chooseDepartment(department);
                QMetaObject::invokeMethod(this, &UserInfo1::rebuild, Qt::QueuedConnection);
            }));
    }
    sections_->addSpacing(10);
    if (selection_.showNext) {
        next_ = new CustomButton(
            QStringLiteral("Next"), nextArrow, [this] { next(); }, false);
        next_->setAccessibleName(QStringLiteral("Next"));
        sections_->addWidget(next_, 0, Qt::AlignRight);
    }
    sections_->addSpacing(10);
    sections_->addStretch(1);
}

void UserInfo1::next() {
    // Without a prefix from selection_ Next does nothing; otherwise the three choices are stored
    // before UserInfo2 is pushed with that prefix.
    const std::optional<QString> prefix = selection_.prefix();
    if (!prefix) return;
    _saveYCD(*selection_.selectedYear, *selection_.selectedCollege, *selection_.selectedDepartment);
    if (Navigator* nav = navigator()) nav->push(new UserInfo2(*prefix));
}

}  // namespace zenmark
