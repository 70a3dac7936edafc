/*
 * Opens an address through a replaceable function: a non-empty opener set by tests takes the call,
 * otherwise QDesktopServices handles it.
 */
#include "app/open_address.h"

#include <QDesktopServices>

namespace zenmark {

namespace {
AddressOpener& replacement() {
    static AddressOpener opener;
    return opener;
}
}  // namespace

bool openAddress(const QUrl& address) {
    if (replacement()) return replacement()(address);
    return QDesktopServices::openUrl(address);
}

void setAddressOpenerForTesting(AddressOpener opener) {
    replacement() = std::move(opener);
}

}  // namespace zenmark
