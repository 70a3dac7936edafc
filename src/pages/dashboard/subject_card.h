#pragma once

#include "core/json.h"
#include "pages/dashboard/rounded_panel.h"

namespace zenmark {

// One subject of a semester: its name, and a tile with the grade in its colour and the
// subject code. Pressing it opens the subject's page when there are statistics to show.
class SubjectCard : public PressablePanel {
    Q_OBJECT
  public:
    explicit SubjectCard(const Json& subject, QWidget* parent = nullptr);
    bool opensSubject() const;

  private:
    void openSubject();

    Json subject_;
};

}  // namespace zenmark
