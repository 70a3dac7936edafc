#pragma once

#include "widgets/pressable.h"

#include <QColor>

namespace zenmark {

// The small text switch of the ranking cards ("Pass" / "Fail", "GPA" / "Backlogs",
// "College" / "Department"): a label on `surfaceRaised` in the colour of the current side.
class SwitchButton : public Pressable {
    Q_OBJECT
  public:
    explicit SwitchButton(QWidget* parent = nullptr);

    void setSide(const QString& label, QColor ink);
    QString label() const { return label_; }
    QColor ink() const { return ink_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString label_;
    QColor ink_;
};

}  // namespace zenmark
