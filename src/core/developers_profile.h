#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace zenmark {

// One developer's card: avatar, name and the two profile addresses.
struct DeveloperProfile {
    QString pic;
    QString name;
    QString github;
    QString linkedin;
};

// A developer the page always shows, with the values its card falls back to.
struct DeveloperDefaults {
    const char* key;  // "Eberly", "Marlow"
    DeveloperProfile profile;
};

// The cards of a get_developers_profile answer, in the order of `developers`. Nothing when
// the answer holds no usable "developers" object (null, another kind, or empty): the page
// then shows its warning. A developer whose entry is missing, or a field that is missing,
// null or not a text, takes the default.
std::optional<std::vector<DeveloperProfile>> developerCardsFrom(
    const Json& answer, const std::vector<DeveloperDefaults>& developers);

// Profile addresses come from the server; only web pages are opened from them.
bool isWebAddress(const QString& address);

// A mailto: address with its subject and body percent-encoded (spaces as %20).
QString mailLink(const QString& address, const QString& subject, const QString& body);

}  // namespace zenmark
