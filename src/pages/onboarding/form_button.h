#pragma once

#include "widgets/pressable.h"

class QVariantAnimation;

namespace zenmark {

// A button of the login form: a filled rounded button for a card's submit action, or a flat
// text button for the card switches. While its request runs it is disabled and shows a
// turning busy sign instead of its text; after a success it can show a tick for a moment.
class FormButton : public Pressable {
    Q_OBJECT
  public:
    enum class Kind { Filled, Flat };

    FormButton(const QString& label, Kind kind, QWidget* parent = nullptr);

    QString label() const { return label_; }
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setSucceeded(bool succeeded);
    bool hasSucceeded() const { return succeeded_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString label_;
    Kind kind_;
    bool busy_ = false;
    bool succeeded_ = false;
    QVariantAnimation* spin_;
};

}  // namespace zenmark
