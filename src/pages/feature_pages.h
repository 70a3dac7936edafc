#pragma once

#include "core/banner_record.h"

#include <QString>

class QWidget;

namespace zenmark {

class Page;

// Who opens a feature: the pages that count uses or need the own hall ticket number get it.
struct FeatureUser {
    bool isStudent = false;
    QString htno;
    QString uid;
};

// The one table from feature to page, keyed by the screen names the server's banners send
// (core/banner_record.h lists them); the home tiles open their pages by the same names.
// Nothing for a name that is not a feature's.
Page* makeFeaturePage(const QString& screen, const FeatureUser& user);

// A banner's press: its web address opens in the browser; a screen name opens that page for
// the signed-in user kept in the preference store; anything else does nothing.
void openBannerTarget(QWidget* from, const QString& redirectUrl);

}  // namespace zenmark
