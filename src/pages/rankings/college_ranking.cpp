/*
 * Configures the shared group-ranking page for colleges, with its object name and translated
 * title.
 */
#include "pages/rankings/college_ranking.h"

namespace zenmark {

CollegeRanking::CollegeRanking(const QString& hallTicketNumber, QWidget* parent)
    : GroupRankingPage(Group::Colleges, "CollegeRanking", tr("College Ranking"), hallTicketNumber,
                       parent) {}

}  // namespace zenmark
