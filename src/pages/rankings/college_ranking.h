#pragma once

#include "pages/rankings/group_ranking_page.h"

namespace zenmark {

// "College Ranking": the colleges of a batch by pass percentage, optionally for one
// department. Opened from the home page's tiles and the banners.
class CollegeRanking : public GroupRankingPage {
    Q_OBJECT
  public:
    explicit CollegeRanking(const QString& hallTicketNumber, QWidget* parent = nullptr);
};

}  // namespace zenmark
