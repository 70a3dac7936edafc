#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The student search, opened with the stored student flag, hall ticket number and user id.
// (A stand-in until the screen itself lands.)
class SearchStudentScreen : public PlaceholderPage {
    Q_OBJECT
  public:
    SearchStudentScreen(bool isStudent, const QString& hallTicketNumber, const QString& uid,
                        QWidget* parent = nullptr)
        : PlaceholderPage(parent),
          isStudent_(isStudent),
          hallTicketNumber_(hallTicketNumber),
          uid_(uid) {
        setObjectName("SearchStudentScreen");
        setAccessibleName("Search Results");
    }

  private:
    bool isStudent_;
    QString hallTicketNumber_;
    QString uid_;
};

}  // namespace zenmark
