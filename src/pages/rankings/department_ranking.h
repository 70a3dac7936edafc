#pragma once

#include "pages/rankings/group_ranking_page.h"

namespace zenmark {

// "Department Ranking": the departments of a batch by pass percentage, optionally within
// one college. Opened from the home page's tiles and the banners.
class DepartmentRanking : public GroupRankingPage {
    Q_OBJECT
  public:
    explicit DepartmentRanking(const QString& hallTicketNumber, QWidget* parent = nullptr);
};

}  // namespace zenmark
