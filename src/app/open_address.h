#pragma once

#include <QUrl>

#include <functional>

namespace zenmark {

// Opens a web address in the system's browser or a mailto: address in the mail program.
// Returns false when the system reports that it could not.
bool openAddress(const QUrl& address);

// Tests replace the system's handler to see what would open; an empty function restores it.
using AddressOpener = std::function<bool(const QUrl&)>;
void setAddressOpenerForTesting(AddressOpener opener);

}  // namespace zenmark
