#pragma once

#include "widgets/title_bar.h"

namespace zenmark {

// A page's title bar with one action (the filter button) at its right end.
class FilterTitleBar : public TitleBar {
    Q_OBJECT
  public:
    FilterTitleBar(const QString& title, QWidget* action, QWidget* parent = nullptr);
    QWidget* action() const { return action_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* action_;
};

}  // namespace zenmark
