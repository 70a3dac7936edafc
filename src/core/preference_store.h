#pragma once

#include <QSettings>

#include <memory>

namespace zenmark {

// The machine's key-value store that survives restarts (on Linux
// ~/.config/Zenmark/Zenmark.conf). Every key the app reads or writes is named here.
namespace PrefKey {
inline constexpr auto hallTicketNumber = "hall_ticket_number";
inline constexpr auto name = "name";
inline constexpr auto isStudent = "isStudent";
inline constexpr auto uid = "uid";
inline constexpr auto loginEmail = "loginEmail";
inline constexpr auto year = "year";
inline constexpr auto college = "college";
inline constexpr auto department = "department";
}  // namespace PrefKey

// The credential store entry that holds the remembered password (never the preference store).
inline constexpr auto credentialService = "Zenmark";
inline constexpr auto credentialKeyLoginPassword = "loginPswd";

// A fresh handle on the store. QSettings handles are cheap and all see the same data.
std::unique_ptr<QSettings> openPreferenceStore();

}  // namespace zenmark
