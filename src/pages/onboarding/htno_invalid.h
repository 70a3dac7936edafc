#pragma once

#include "app/page.h"

#include <QPointer>

namespace zenmark {

class CustomButton;
class HtnoDialog;

// Shown when the server does not know the hall ticket number: correct the last digits
// ("Update"), report the number, or leave.
class InvalidHtnoPage : public Page {
    Q_OBJECT
  public:
    explicit InvalidHtnoPage(const QString& htno, QWidget* parent = nullptr);

    QString htno() const { return htno_; }
    CustomButton* reportButton() const { return report_; }
    CustomButton* exitButton() const { return exit_; }
    CustomButton* updateButton() const { return update_; }

    HtnoDialog* _showErrorDialog();
    HtnoDialog* _showReportDialog();
    // Sends the report; the bar tells whether it arrived.
    void _ReportIssue();

  private:
    QString htno_;
    CustomButton* report_;
    CustomButton* exit_;
    CustomButton* update_;
};

}  // namespace zenmark
