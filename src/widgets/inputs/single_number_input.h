#pragma once

#include "widgets/inputs/number_input_field.h"

#include <functional>

namespace zenmark {

// A grade point field of the SGPA calculator: up to two digits; 5 to 10 is accepted.
class SingleNumberInput : public NumberInputField {
    Q_OBJECT
  public:
    explicit SingleNumberInput(std::function<void(int)> onAccepted, QWidget* parent = nullptr);

  protected:
    bool acceptText(const QString& text) override;

  private:
    std::function<void(int)> onAccepted_;
};

}  // namespace zenmark
