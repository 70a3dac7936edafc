#pragma once

#include <QString>

class QWidget;

namespace zenmark {

// The text that goes with the shared picture: the website, the features, the store listing.
QString shareMessage();
// Where the shared picture is written: the system's temporary folder + "/featureImage.png".
QString sharedPicturePath();

// A desktop has no share sheet: the picture is written to the temporary folder (replacing
// an earlier copy), the text and the picture go on the clipboard, and a success bar says
// so. Any failure ends the action silently. Returns whether it got through.
bool shareApp(const QWidget* from);

}  // namespace zenmark
