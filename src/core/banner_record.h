#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zenmark {

// One banner of the home page: its picture and what a press opens.
struct BannerRecord {
    QString imageUrl;
    QString redirectUrl;
    bool operator==(const BannerRecord&) const = default;
};

// The answer of get_active_banners: the list under "banners", or nothing when that value is
// null or absent (the caller then keeps what it had). Fails when the answer is no object,
// "banners" is no array, or a banner lacks one of its two texts.
Result<std::optional<std::vector<BannerRecord>>> parseBannerAnswer(const Json& answer);

// How a banner's picture is drawn, chosen by the end of its address in lower case.
enum class PictureKind { Animation, Vector, Bitmap };
PictureKind pictureKindFor(const QString& imageUrl);

// What a press on a banner does.
enum class BannerTargetKind { Nothing, WebAddress, Screen };
struct BannerTarget {
    BannerTargetKind kind = BannerTargetKind::Nothing;
    QString screen;  // one of the screen names below, for Screen
};
// The names of the feature pages, as banners send them (the home tiles open their pages by
// the same names).
namespace ScreenName {
inline constexpr auto sgpaCalculator = "SgpaCalculator";
inline constexpr auto cgpaCalculator = "CgpaCalculator";
inline constexpr auto searchStudent = "SearchStudentScreen";
inline constexpr auto collegeRanking = "CollegeRanking";
inline constexpr auto departmentRanking = "DepartmentRanking";
inline constexpr auto studentRanking = "StudentRanking";
inline constexpr auto semesterAnalytics = "SemesterAnalytics";
inline constexpr auto subjectAnalytics = "SubjectAnalytics";
inline constexpr auto studentBody = "StudentBody";
}  // namespace ScreenName

// The screen names a banner may open, matched exactly.
inline constexpr std::array<const char*, 9> bannerScreenNames = {
    ScreenName::sgpaCalculator,    ScreenName::cgpaCalculator,    ScreenName::searchStudent,
    ScreenName::collegeRanking,    ScreenName::departmentRanking, ScreenName::studentRanking,
    ScreenName::semesterAnalytics, ScreenName::subjectAnalytics,  ScreenName::studentBody};
// Empty or unknown: nothing; "http://" or "https://": the address; a screen name: a screen,
// but only when the stored hall ticket number is 12 digits, since every one of them is
// opened with it.
BannerTarget bannerTargetFor(const QString& redirectUrl, const QString& storedHtno);

// A hall ticket number: exactly 12 decimal digits.
bool isHallTicketNumber(const QString& text);

}  // namespace zenmark
