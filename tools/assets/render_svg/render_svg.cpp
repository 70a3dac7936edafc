// Renders an SVG into a PNG of the given size with Qt Svg.
// Usage: render_svg [--font FILE.ttf]... IN.svg OUT.png WIDTH HEIGHT
// Fonts given with --font are registered first so that <text> in the SVG can name
// their families. Run with QT_QPA_PLATFORM=offscreen.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    while (args.size() >= 2 && args.first() == "--font") {
        if (QFontDatabase::addApplicationFont(args.at(1)) < 0) {
            err << "render_svg: cannot load font " << args.at(1) << "\n";
            return 1;
        }
        args = args.mid(2);
    }
    bool widthOk = false, heightOk = false;
    const int width = args.size() == 4 ? args.at(2).toInt(&widthOk) : 0;
    const int height = args.size() == 4 ? args.at(3).toInt(&heightOk) : 0;
    if (!widthOk || !heightOk || width <= 0 || height <= 0) {
        err << "usage: render_svg [--font FILE.ttf]... IN.svg OUT.png WIDTH HEIGHT\n";
        return 2;
    }
    QSvgRenderer renderer(args.at(0));
    if (!renderer.isValid()) {
        err << "render_svg: cannot read " << args.at(0) << "\n";
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&painter);
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(args.at(1), "PNG", 9)) {
        err << "render_svg: cannot write " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
