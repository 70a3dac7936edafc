/*
 * Wraps a StandingBlock built from the profile's CGPA standing, inside margins of 20 by 10 pixels,
 * so the profile can place the ranks as one widget.
 */
#include "pages/dashboard/single_student_ranks.h"

#include "core/student_record.h"
#include "pages/dashboard/standing_block.h"

#include <QVBoxLayout>

namespace zenmark {

SingleStudentRanks::SingleStudentRanks(const Json& profileData, QWidget* parent) : QWidget(parent) {
    setObjectName("SingleStudentRanks");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 10);
    column->addWidget(new StandingBlock(cgpaStanding(profileData)));
}

}  // namespace zenmark
