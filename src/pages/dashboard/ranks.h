#pragma once

#include "app/page.h"
#include "core/student_search.h"

namespace zenmark {

// The searched student's CGPA ranks in the four scopes.
class Ranks : public Page {
    Q_OBJECT
  public:
    explicit Ranks(RankMap rankMap, QWidget* parent = nullptr);

    const RankMap& rankMap() const { return rankMap_; }

  private:
    RankMap rankMap_;
};

}  // namespace zenmark
