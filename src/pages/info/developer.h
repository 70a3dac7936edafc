#pragma once

#include "app/page.h"
#include "core/developers_profile.h"

#include <vector>

class QVBoxLayout;

namespace zenmark {

// Who built the application: one card per developer, fetched from the backend with built-in
// defaults. Opened from the home page's side panel.
class Developer : public Page {
    Q_OBJECT
  public:
    enum class View { Loading, Warning, Cards };

    explicit Developer(QWidget* parent = nullptr);

    View view() const { return view_; }
    const std::vector<DeveloperProfile>& cards() const { return cards_; }

    // The two developers and what their cards show when the answer lacks a field.
    static std::vector<DeveloperDefaults> defaults();

  protected:
    void firstShown() override;

  private:
    void fetchDevelopers();
    void showView(View view);
    QWidget* buildTop(const DeveloperProfile& profile);

    View view_ = View::Loading;
    std::vector<DeveloperProfile> cards_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
};

}  // namespace zenmark
