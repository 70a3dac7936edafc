#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// Opened from the home page's tiles and the banners with the stored hall ticket number.
// (A stand-in until the screen itself lands.)
class CollegeRanking : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit CollegeRanking(const QString& hallTicketNumber, QWidget* parent = nullptr)
        : PlaceholderPage(parent), hallTicketNumber_(hallTicketNumber) {
        setObjectName("CollegeRanking");
        setAccessibleName("College Ranking");
    }

    QString hallTicketNumber() const { return hallTicketNumber_; }

  private:
    QString hallTicketNumber_;
};

}  // namespace zenmark
