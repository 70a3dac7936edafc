#pragma once

#include "app/page.h"
#include "backend/latest_answer.h"
#include "core/hall_ticket.h"

#include <QPointer>

#include <optional>

namespace zenmark {

class CustomButton;
class LastThreeDigitInput;

// The last three digits of the hall ticket number after its prefix; " Next " asks the server
// whether it knows the number and opens the login page or the correction page.
class UserInfo2 : public Page {
    Q_OBJECT
  public:
    explicit UserInfo2(const QString& htnoPrefix, QWidget* parent = nullptr);

    QString htnoPrefix() const { return htnoPrefix_; }
    std::optional<QString> lastDigits() const { return lastDigits_; }
    QString htnoInput() const { return htnoInput_; }
    bool isChecking() const { return checking_; }
    LastThreeDigitInput* digitInput() const { return input_; }
    CustomButton* previousButton() const { return previous_; }
    CustomButton* nextButton() const { return next_; }
    bool buttonsShown() const;

    // Asks check_htno_exists about the number and stores the answer.
    void _htnoValidation(qint64 htno);

  protected:
    void firstShown() override;

  private:
    void digitsCompleted(const QString& digits);
    void digitsIncomplete();
    void validate();
    void decide(const Result<HtnoCheck>& check);

    QString htnoPrefix_;
    std::optional<QString> lastDigits_;
    QString htnoInput_;
    std::optional<HtnoCheck> validation_;
    bool checking_ = false;
    LatestAnswer check_;
    LastThreeDigitInput* input_;
    QWidget* buttons_;
    CustomButton* previous_;
    CustomButton* next_;
};

}  // namespace zenmark
