#pragma once

#include "core/filter_selection.h"
#include "widgets/filters/filter_dialog.h"
#include "widgets/round_icon_button.h"

#include <QPointer>
#include <QStringList>

#include <functional>

namespace zenmark {

// The filter button at the right end of a ranking or analytics page's title bar. Pressing
// it opens the "Filter Options" page, fetches the reference map the chosen kinds need and
// opens the matching dialog; Apply hands the new selection to `onApply`. The button is busy
// from the press until the dialog closes, so a second menu never opens over the first.
class FilterWidget : public RoundIconButton {
    Q_OBJECT
  public:
    using OnApply = std::function<void(const FilterSelection&)>;

    FilterWidget(QStringList filterKinds, OnApply onApply, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    QStringList years() const { return years_; }
    const ReferenceMap& referenceMap() const { return reference_; }
    // The filter dialog on screen, or null while none is.
    FilterDialog* shownDialog() const { return dialog_; }

    // The press, split at the page boundary so that tests can drive each step.
    void openMenu();
    void initializeFilters(const QStringList& kinds, std::function<void()> done);
    void showDialog(FilterDialogKind kind);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fetchYears();
    void onMenuClosed(std::optional<QStringList> kinds);
    void setBusy(bool busy);

    QStringList filterKinds_;
    OnApply onApply_;
    QStringList years_;
    ReferenceMap reference_;
    int referenceGeneration_ = 0;
    bool busy_ = false;
    bool shownOnce_ = false;
    QPointer<FilterDialog> dialog_;
};

}  // namespace zenmark
