/*
 * Builds developer cards from a server answer and checks the addresses on them. developerCardsFrom
 * walks the given developers in their order, so the cards follow that list rather than the
 * answer's keys. textOr fills each field from the answer or from that developer's defaults.
 * isWebAddress and mailLink check and build the addresses the cards open.
 */
#include "core/developers_profile.h"

#include <QUrl>

namespace zenmark {
namespace {

QString textOr(const Json& entry, const char* key, const QString& fallback) {
    // A non-object entry gives the default for every field, including the null made for a missing
    // developer.
    if (!entry.is_object()) return fallback;
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return fallback;
    return toQString(it->get<std::string>());
}

}  // namespace

std::optional<std::vector<DeveloperProfile>> developerCardsFrom(
    const Json& answer, const std::vector<DeveloperDefaults>& developers) {
    if (!answer.is_object()) return std::nullopt;
    const auto list = answer.find("developers");
    // An empty developers object counts as no answer, so the page shows its warning instead of
    // cards made only of defaults.
    if (list == answer.end() || !list->is_object() || list->empty()) return std::nullopt;
    std::vector<DeveloperProfile> cards;
    for (const DeveloperDefaults& developer : developers) {
        const auto found = list->find(developer.key);
        // A developer absent from the answer gets a null entry, which textOr turns into all
        // defaults.
        const Json entry = found == list->end() ? Json() : *found;
        const DeveloperProfile& fallback = developer.profile;
        cards.push_back({textOr(entry, "pic", fallback.pic), textOr(entry, "name", fallback.name),
                         textOr(entry, "github", fallback.github),
                         textOr(entry, "linkedin", fallback.linkedin)});
    }
    return cards;
}

bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "https" || scheme == "http");
}

QString mailLink(const QString& address, const QString& subject, const QString& body) {
    const auto encode = [](const QString& text) {
        // toPercentEncoding leaves only unreserved characters as they are, so a space becomes %20,
        // and an & or ? in the text cannot split the query.
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    return QStringLiteral("mailto:%1?subject=%2&body=%3")
        .arg(address, encode(subject), encode(body));
}

}  // namespace zenmark
