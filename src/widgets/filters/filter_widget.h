#pragma once

#include "backend/latest_answer.h"
#include "core/filter_selection.h"
#include "core/json.h"
#include "core/result.h"
#include "widgets/filters/filter_dialog.h"
#include "widgets/pressable.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace zenmark {

// The filter button at the right end of a ranking or analytics page's title bar. Pressing
// it has its page open the "Filter Options" page, then gets the reference map the chosen
// kinds need from the page and opens the matching dialog; Apply hands the new selection to
// `onApply`. The button is busy from the press until the dialog closes, so a second menu
// never opens over the first. The page does the navigating and the fetching: the button
// only keeps what it was handed.
class FilterWidget : public Pressable {
    Q_OBJECT
  public:
    using OnApply = std::function<void(const FilterSelection&)>;
    using ListCallback = std::function<void(Result<Json>)>;
    using MenuClosed = std::function<void(std::optional<QStringList>)>;
    struct PageHooks {
        // Opens the menu of `kinds`; false when it cannot. `closed` gets the chosen kinds,
        // or nothing when the menu was left.
        std::function<bool(const QStringList& kinds, MenuClosed closed)> openMenu;
        // The list of years, and the reference map of a kind (never None).
        std::function<void(QObject* context, ListCallback done)> fetchYears;
        std::function<void(ReferenceKind kind, QObject* context, ListCallback done)> fetchReference;
    };

    FilterWidget(QStringList filterKinds, OnApply onApply, PageHooks hooks,
                 QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    QStringList years() const { return years_; }
    const ReferenceMap& referenceMap() const { return reference_; }
    FilterDialog* openDialog() const { return dialog_; }

    QSize sizeHint() const override { return {48, 48}; }

    // The press, split at the page boundary so that tests can drive each step.
    void openMenu();
    void initializeFilters(const QStringList& kinds, std::function<void()> done);
    void showDialog(FilterDialogKind kind);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void fetchYears();
    void onMenuClosed(std::optional<QStringList> kinds);
    void setBusy(bool busy);

    QStringList filterKinds_;
    OnApply onApply_;
    PageHooks hooks_;
    QStringList years_;
    ReferenceMap reference_;
    LatestAnswer referenceLatest_;
    bool busy_ = false;
    bool shownOnce_ = false;
    QPointer<FilterDialog> dialog_;
};

}  // namespace zenmark
