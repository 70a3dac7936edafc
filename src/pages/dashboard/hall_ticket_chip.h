#pragma once

#include "config/theme/fonts.h"

#include <QWidget>

class QLabel;

namespace zenmark {

// A rounded chip on deepGreen: the verified icon, a gap of 15 and a text in bold brandGreen
// (the hall ticket number, or an e-mail address in the logout dialog), cut with an ellipsis
// when it does not fit.
class HallTicketChip : public QWidget {
    Q_OBJECT
  public:
    HallTicketChip(const QString& text, const TextRole& role, double size = 0,
                   QWidget* parent = nullptr);
    QString text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

}  // namespace zenmark
