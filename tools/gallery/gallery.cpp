// Renders every page and shared component, in their states, to PNG files so that their
// looks can be reviewed without clicking through the app. Each *_gallery.cpp file registers
// its sections; an optional second argument renders only the sections whose name contains it.
//     zenmark_gallery [--scale N] [output folder] [section filter]
// --scale 2 renders at a device pixel ratio of 2 (as QT_SCALE_FACTOR=2 does): the pictures
// are twice the size and show whether icons, animations and charts stay sharp.
#include "gallery_support.h"

#include "config/theme/fonts.h"

#include <QApplication>
#include <QDir>

#include <cstring>
#include <vector>

using namespace zenmark;

int main(int argc, char* argv[]) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--scale") == 0) {
            qputenv("QT_SCALE_FACTOR", argv[++i]);  // read when the application starts
            continue;
        }
        args.push_back(argv[i]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = static_cast<int>(args.size());
    QApplication app(appArgc, args.data());
    loadAppFonts();
    gallery::setOutputDir(args.size() > 1 ? QString::fromLocal8Bit(args[1])
                                          : QString(ZENMARK_GALLERY_OUTPUT));
    QDir().mkpath(gallery::outputDir());
    gallery::runSections(args.size() > 2 ? args[2] : nullptr);
    return 0;
}
