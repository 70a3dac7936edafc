#pragma once

#include "core/student_record.h"
#include "widgets/dialog_box.h"

#include <QWidget>

namespace zenmark {

class Pressable;

// "Are You Sure ?": the logout confirmation. "Go Back" closes it; "Proceed" counts the
// logout and signs out, during which the dialog cannot be dismissed. A completed logout
// leaves the introduction as the only page; a failed one leaves the dialog open.
class LogoutDialog : public DialogBox {
    Q_OBJECT
  public:
    explicit LogoutDialog(const HomeInputs& inputs, QWidget* parent = nullptr);

    Pressable* goBackButton() const { return goBack_; }
    Pressable* proceedButton() const { return proceed_; }

  private:
    void proceed();
    void setBusy(bool busy);

    HomeInputs inputs_;
    Pressable* goBack_;
    Pressable* proceed_;
};

// Opens the dialog as a modal layer of the window that holds `from`.
LogoutDialog* openLogoutDialog(const QWidget* from, const HomeInputs& inputs);

}  // namespace zenmark
