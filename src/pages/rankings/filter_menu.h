#pragma once

#include "app/page.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace zenmark {

class Pressable;

// The "Filter Options" page: the user says which filters to set. It closes with the chosen
// kinds ("Year", then "College" and "Department" when chosen) or with nothing when left by
// its back control.
class FilterMenu : public Page {
    Q_OBJECT
  public:
    using OnClosed = std::function<void(std::optional<QStringList>)>;

    FilterMenu(const QStringList& filterKinds, OnClosed onClosed, QWidget* parent = nullptr);

    void handleBack() override;

    bool collegeSelected() const { return collegeSelected_; }
    bool departmentSelected() const { return departmentSelected_; }
    Pressable* chip(const QString& kind) const;
    Pressable* setFiltersButton() const { return setFilters_; }

    // "Year", then the chosen optional kinds, in chip order.
    QStringList chosenKinds() const;

  private:
    void finish(std::optional<QStringList> kinds);

    QStringList filterKinds_;
    OnClosed onClosed_;
    bool collegeSelected_ = false;
    bool departmentSelected_ = false;
    Pressable* yearChip_ = nullptr;
    Pressable* collegeChip_ = nullptr;
    Pressable* departmentChip_ = nullptr;
    Pressable* setFilters_ = nullptr;
    bool finished_ = false;
};

}  // namespace zenmark
