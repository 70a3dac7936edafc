#pragma once

#include "app/page.h"

namespace zenmark {

class Pressable;

// "Login As?": a student goes on to give the hall ticket number, any other user signs in
// with the demonstration identity.
class UserRole : public Page {
    Q_OBJECT
  public:
    explicit UserRole(QWidget* parent = nullptr);

    Pressable* studentChoice() const { return student_; }
    Pressable* otherChoice() const { return other_; }

    void handleBack() override;

  private:
    void chooseStudent();
    void chooseOther();

    Pressable* student_;
    Pressable* other_;
};

}  // namespace zenmark
