#pragma once

#include "core/json.h"

#include <QWidget>

namespace zenmark {

// The student's profile, where a student lands: the details header, then the statistics
// card (credits gauge, CGPA, backlogs, status), the SGPA trend, and either the backlogs per
// semester (a student who has failed) or the CGPA ranks.
class ProfilePage : public QWidget {
    Q_OBJECT
  public:
    ProfilePage(const Json& profileData, const QString& avatarUrl, QWidget* parent = nullptr);

  private:
    QWidget* buildStatsCard(const Json& profile);
    QWidget* buildLineGraphCard(const Json& profile);
    QWidget* buildBarGraphCard(const Json& profile);
};

}  // namespace zenmark
