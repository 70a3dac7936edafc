// Renders every page and shared component, in their states, to PNG files so that their
// looks can be reviewed without clicking through the app. Each *_gallery.cpp file registers
// its sections; an optional second argument renders only the sections whose name contains it.
#include "gallery_support.h"

#include "config/theme/fonts.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cstring>

using namespace zenmark;

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loadAppFonts();
    gallery::setOutputDir(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QString(ZENMARK_GALLERY_OUTPUT));
    QDir().mkpath(gallery::outputDir());
    const char* only = argc > 2 ? argv[2] : nullptr;

    auto& sections = gallery::sections();
    std::sort(sections.begin(), sections.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const auto& section : sections) {
        if (only && !std::strstr(section.name, only)) continue;
        section.render();
    }
    return 0;
}
