#pragma once

#include "widgets/inputs/number_input_field.h"

#include <functional>

namespace zenmark {

// An SGPA field of the CGPA calculator: a number with at most two decimals; an edit that
// breaks that form empties the field. 5 to 10 is accepted.
class SingleDecimalNumberInput : public NumberInputField {
    Q_OBJECT
  public:
    explicit SingleDecimalNumberInput(std::function<void(double)> onAccepted,
                                      QWidget* parent = nullptr);

  protected:
    bool acceptText(const QString& text) override;

  private:
    std::function<void(double)> onAccepted_;
};

}  // namespace zenmark
