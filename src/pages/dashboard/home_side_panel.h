#pragma once

#include "core/student_record.h"

#include <QPointer>
#include <QWidget>

namespace zenmark {

// The home page's drawer from the right edge: the logo, the student's summary card, and the
// entries "Share with friends", "Who Built This?", "About" and "Logout".
class HomeSidePanel : public QWidget {
    Q_OBJECT
  public:
    HomeSidePanel(const HomeInputs& inputs, QWidget* home, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* buildSummary();
    void closeThen(const std::function<void()>& action);

    HomeInputs inputs_;
    QPointer<QWidget> home_;
};

}  // namespace zenmark
