/*
 * Reads the banner answer into BannerRecords and decides, for each banner, how its picture is
 * drawn and what a press opens. parseBannerAnswer separates a missing or null list from an empty
 * one, and one malformed banner fails the whole answer. bannerTargetFor accepts a screen target
 * only when isHallTicketNumber passes on the stored number.
 */
#include "core/banner_record.h"

#include "core/call_conventions.h"

#include <QRegularExpression>

namespace zenmark {

namespace {

// Unlike unexpectedFormat, the message is used as given, with no prefix and no shortening.
Error formatError(const QString& what) {
    return Error{what};
}

}  // namespace

Result<std::optional<std::vector<BannerRecord>>> parseBannerAnswer(const Json& answer) {
    if (!answer.is_object()) return unexpectedFormat(answer);
    const auto it = answer.find("banners");
    // Absent or null gives a success holding an empty optional, while "banners": [] gives an
    // engaged empty list.
    if (it == answer.end() || it->is_null()) return std::optional<std::vector<BannerRecord>>{};
    if (!it->is_array()) return formatError("\"banners\" is not a list: " + textForm(*it));
    std::vector<BannerRecord> banners;
    for (const Json& entry : *it) {
        if (!entry.is_object()) return formatError("a banner is not an object: " + textForm(entry));
        const auto image = entry.find("image_url");
        const auto redirect = entry.find("redirect_url");
        // Both texts must be strings, and one bad banner fails every banner in the answer.
        if (image == entry.end() || !image->is_string() || redirect == entry.end() ||
            !redirect->is_string()) {
            return formatError("a banner lacks image_url or redirect_url: " + textForm(entry));
        }
        banners.push_back(
            {toQString(image->get<std::string>()), toQString(redirect->get<std::string>())});
    }
    return std::optional<std::vector<BannerRecord>>{std::move(banners)};
}

PictureKind pictureKindFor(const QString& imageUrl) {
    // The comparison ignores case, so "Promo.SVG" is Vector; an address ending in a query such as
    // "a.json?v=1" falls back to Bitmap.
    const QString lower = imageUrl.toLower();
    if (lower.endsWith(QStringLiteral(".json"))) return PictureKind::Animation;
    if (lower.endsWith(QStringLiteral(".svg"))) return PictureKind::Vector;
    return PictureKind::Bitmap;
}

bool isHallTicketNumber(const QString& text) {
    // Compiled once, and anchored at both ends so the whole text must be the 12 digits.
    static const QRegularExpression twelveDigits(QStringLiteral("^[0-9]{12}$"));
    return twelveDigits.match(text).hasMatch();
}

BannerTarget bannerTargetFor(const QString& redirectUrl, const QString& storedHtno) {
    if (redirectUrl.isEmpty()) return {};
    if (redirectUrl.startsWith(QStringLiteral("http://")) ||
        redirectUrl.startsWith(QStringLiteral("https://"))) {
        return {BannerTargetKind::WebAddress, {}};
    }
    for (const char* name : bannerScreenNames) {
        // Exact, case-sensitive match against the nine names; "sgpacalculator" opens nothing.
        if (redirectUrl == QLatin1String(name)) {
            if (!isHallTicketNumber(storedHtno)) return {};
            return {BannerTargetKind::Screen, redirectUrl};
        }
    }
    return {};
}

}  // namespace zenmark
