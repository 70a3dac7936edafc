#pragma once

#include "core/result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zenmark {

// Signs the user out, then deletes the kept student records and empties the preference store
// but for the remembered login: its e-mail address is written back when both the address and
// the password (in the credential store) were there. A failed sign-out stops at once and
// changes nothing: the user is still signed in here, so the kept records stay too. `done`
// runs only while `context` lives.
void logout(QObject* context, std::function<void(Outcome)> done);

// Tests replace the credential store's read of the remembered password; an empty function
// restores it.
using RememberedPasswordReader =
    std::function<void(QObject* context, std::function<void(std::optional<QString>)> done)>;
void setRememberedPasswordReaderForTesting(RememberedPasswordReader reader);

}  // namespace zenmark
