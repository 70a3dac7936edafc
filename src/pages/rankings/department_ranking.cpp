/*
 * Configures the shared group-ranking page for departments, passing its class name, translated
 * title and hall ticket number.
 */
#include "pages/rankings/department_ranking.h"

namespace zenmark {

DepartmentRanking::DepartmentRanking(const QString& hallTicketNumber, QWidget* parent)
    : GroupRankingPage(Group::Departments, "DepartmentRanking", tr("Department Ranking"),
                       hallTicketNumber, parent) {}

}  // namespace zenmark
