#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The main screen of a signed-in student, opened with the student's hall ticket number and
// name.
class StudentMainScreen : public PlaceholderPage {
    Q_OBJECT
  public:
    StudentMainScreen(const QString& hallTicketNumber, const QString& name,
                      QWidget* parent = nullptr)
        : PlaceholderPage(parent), hallTicketNumber_(hallTicketNumber), name_(name) {}

    QString hallTicketNumber() const { return hallTicketNumber_; }
    QString name() const { return name_; }

  private:
    QString hallTicketNumber_;
    QString name_;
};

}  // namespace zenmark
