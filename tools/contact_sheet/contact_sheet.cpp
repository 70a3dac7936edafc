// Contact sheet of the app's artwork: every SVG at 64 px, at a small size and at its
// largest use, every animation at five points of its timeline, every PNG.
// Usage: contact_sheet REPO_ROOT OUT.png   (run with QT_QPA_PLATFORM=offscreen)
// Prints an error for any SVG that renders empty, any animation rlottie cannot load or
// that draws nothing, and any PNG that does not decode; then exits with status 1.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <rlottie.h>

#include <vector>

namespace {

// Sheet colours: the page fill, the tile backing (drawn 30% darker), caption text, and the caption
// colour for a failed asset.
const QColor kBackground(0x08, 0x11, 0x18);
const QColor kSurface(0x11, 0x23, 0x2D);
const QColor kCaption(0xAE, 0xBA, 0xC1);
const QColor kError(0xF1, 0x5C, 0x6D);
// Tiles wrap before they would pass this width, and the sheet is always exactly this wide.
constexpr int kSheetWidth = 1800;
constexpr int kGap = 16;
constexpr int kCaptionHeight = 22;

// The largest height at which the app shows each picture.
int largestUse(const QString& name) {
    // Keys are file names without their extension; `render`'s completeBaseName gives these, so
    // "Instagram logo.svg" looks up "Instagram logo".
    static const QMap<QString, int> sizes{
        {"Calculators", 250},
        {"StudentResultsPass", 250},
        {"StudentResultsFail", 250},
        {"AdvanceAnalytics", 165},
        {"Demographics", 165},
        {"OtherUsers", 100},
        {"VU", 120},
        {"RedBubbles", 88},
        {"Gender", 80},
        {"git", 50},
        {"linkedin", 40},
        {"Home", 40},
        {"HomeSelected", 40},
        {"Result", 40},
        {"ResultSelected", 40},
        {"UserId", 40},
        {"UserIdSelected", 40},
        {"Books", 32},
        {"unverified", 30},
        {"verified", 26},
        {"PfRatioRotated", 25},
        {"distribution", 25},
        {"Instagram logo", 20},
        {"no", 24},
        {"AppsIcon", 10},
        {"AppsIconRed", 10},
        {"zenmark", 256},
    };
    // Any picture not listed is checked at 28 px.
    return sizes.value(name, 28);
}

struct Tile {
    QImage image;
    QString caption;
    bool failed = false;
};

// True as soon as one pixel has non-zero alpha. Each line is read as 32-bit pixels, which holds
// for the ARGB32 images built in this file.
bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) return true;
        }
    }
    return false;
}

QImage renderSvg(QSvgRenderer& renderer, int height) {
    QSizeF size = renderer.defaultSize();
    // Keeps the SVG's own aspect ratio: a 100x50 default size at height 64 gives width 128. qMax
    // keeps a very tall, narrow picture at least 1 px wide.
    int width = qMax(1, qRound(size.width() * height / size.height()));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The app tints single-colour glyphs with SourceIn; showing one tinted copy makes a
// glyph that is not tintable stand out.
QImage tinted(const QImage& source, const QColor& colour) {
    QImage image = source;
    QPainter painter(&image);
    // SourceIn keeps the image's alpha and replaces its colour, so any glyph drawn with varied
    // colours comes out as one flat silhouette.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

// Lays the images side by side with 8 px between them, aligned on their bottoms. Widths 12, 64 and
// 250 give 12+8+64+8+250+8 = 350, and the trailing 8 is dropped for 342.
QImage row(const std::vector<QImage>& parts) {
    int width = 0, height = 0;
    for (const auto& part : parts) {
        width += part.width() + 8;
        height = qMax(height, part.height());
    }
    // qMax keeps the image at least 1x1 when `parts` is empty.
    QImage image(qMax(1, width - 8), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    int x = 0;
    for (const auto& part : parts) {
        painter.drawImage(x, height - part.height(), part);
        x += part.width() + 8;
    }
    return image;
}

QTextStream& err() {
    // One stream shared by every error message, so all of them go to stderr in order.
    static QTextStream stream(stderr);
    return stream;
}

// Each SVG becomes one tile: 12 px, 64 px, its largest use, and a tinted 64 px copy. A file that
// does not parse becomes an empty tile marked as failed, and every failure adds one to `errors`.
void addSvgTiles(const QString& folder, std::vector<Tile>& tiles, int& errors) {
    QDir dir(folder);
    for (const QString& file : dir.entryList({"*.svg"}, QDir::Files, QDir::Name)) {
        QSvgRenderer renderer(dir.filePath(file));
        QString name = QFileInfo(file).completeBaseName();
        if (!renderer.isValid()) {
            err() << "error: " << file << " does not parse\n";
            tiles.push_back({{}, file + " INVALID", true});
            ++errors;
            continue;
        }
        QImage at64 = renderSvg(renderer, 64);
        QImage small = renderSvg(renderer, 12);
        QImage largest = renderSvg(renderer, largestUse(name));
        // An empty render at any of the three sizes fails the file, though the tile is still shown
        // so the fault can be seen.
        bool empty = !hasInk(at64) || !hasInk(largest) || !hasInk(small);
        if (empty) {
            err() << "error: " << file << " renders empty\n";
            ++errors;
        }
        tiles.push_back(
            {row({small, at64, largest, tinted(at64, QColor(0x53, 0xBD, 0xEB))}), file, empty});
    }
}

// Each Lottie JSON file becomes one tile of five frames spread over its timeline plus two small
// renders. Load failures and files that draw nothing add one to `errors`.
void addAnimationTiles(const QString& folder, std::vector<Tile>& tiles, int& errors) {
    QDir dir(folder);
    for (const QString& file : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile in(dir.filePath(file));
        in.open(QIODevice::ReadOnly);
        auto animation =
            rlottie::Animation::loadFromData(in.readAll().toStdString(), file.toStdString());
        // An animation with zero frames is treated as not loading, which also keeps `last` below
        // from wrapping around.
        if (!animation || animation->totalFrame() == 0) {
            err() << "error: rlottie cannot load " << file << "\n";
            tiles.push_back({{}, file + " DOES NOT LOAD", true});
            ++errors;
            continue;
        }
        size_t w = 0, h = 0;
        animation->size(w, h);
        const int height = 150;
        // Scales the animation's own size to 150 px high, keeping its aspect ratio.
        const int width = qMax<int>(1, qRound(double(w) * height / double(h)));
        std::vector<QImage> frames;
        bool anyDrawn = false;
        const size_t last = animation->totalFrame() - 1;
        for (int i = 0; i < 5; ++i) {
            QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            // rlottie draws straight into the QImage's pixel buffer, using its bytes per line as
            // the stride.
            rlottie::Surface surface(reinterpret_cast<uint32_t*>(frame.bits()), width, height,
                                     frame.bytesPerLine());
            // Frames at quarter points of the timeline: with 61 frames, last is 60 and the frames
            // are 0, 15, 30, 45 and 60. A one-frame animation renders frame 0 five times.
            animation->renderSync(last * i / 4, surface);
            anyDrawn = anyDrawn || hasInk(frame);
            frames.push_back(frame);
        }
        // The app's mark also plays at 10 and 30 px.
        for (int small : {10, 30}) {
            QImage frame(small, small, QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            rlottie::Surface surface(reinterpret_cast<uint32_t*>(frame.bits()), small, small,
                                     frame.bytesPerLine());
            // The small renders use frame 0 only and do not count toward `anyDrawn`.
            animation->renderSync(0, surface);
            frames.push_back(frame);
        }
        if (!anyDrawn) {
            err() << "error: " << file << " draws nothing\n";
            ++errors;
        }
        // The caption records the animation's own size, frame count and rate.
        tiles.push_back({row(frames),
                         QString("%1  (%2x%3, %4 frames @ %5 fps)")
                             .arg(file)
                             .arg(w)
                             .arg(h)
                             .arg(animation->totalFrame())
                             .arg(animation->frameRate()),
                         !anyDrawn});
    }
}

// PNGs from every folder given, in name order within each folder. A file that does not decode
// becomes a failed tile.
void addPngTiles(const QStringList& folders, std::vector<Tile>& tiles, int& errors) {
    for (const QString& folder : folders) {
        QDir dir(folder);
        for (const QString& file : dir.entryList({"*.png"}, QDir::Files, QDir::Name)) {
            QImage image(dir.filePath(file));
            if (image.isNull()) {
                err() << "error: " << file << " does not decode\n";
                tiles.push_back({{}, file + " DOES NOT DECODE", true});
                ++errors;
                continue;
            }
            // The caption is built before any scaling, so it gives the file's own size.
            QString caption =
                QString("%1  (%2x%3)").arg(file).arg(image.width()).arg(image.height());
            // Images taller than 540 px are shown scaled down to that height.
            if (image.height() > 540) image = image.scaledToHeight(540, Qt::SmoothTransformation);
            tiles.push_back({image.convertToFormat(QImage::Format_ARGB32_Premultiplied), caption});
        }
    }
}

// Places every tile, then sizes the sheet to fit the last row and paints each tile on a darker
// backing with its caption below.
QImage compose(const std::vector<Tile>& tiles) {
    // Flow the tiles left to right, wrapping at the sheet width.
    struct Placed {
        const Tile* tile;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const auto& tile : tiles) {
        // A tile takes at least 120 px of width so its caption has room, plus the caption strip
        // under the image.
        QSize size(qMax(tile.image.width(), 120), tile.image.height() + kCaptionHeight);
        // The `x > kGap` test keeps a tile wider than the sheet from opening an empty row; it is
        // placed at the start of a row instead.
        if (x + size.width() + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({&tile, QPoint(x, y)});
        x += size.width() + 2 * kGap;
        rowHeight = qMax(rowHeight, size.height());
    }
    QImage sheet(kSheetWidth, y + rowHeight + kGap, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kBackground);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    for (const auto& [tile, at] : placed) {
        // The backing extends 6 px beyond the tile on every side.
        QRect frame(at - QPoint(6, 6), QSize(qMax(tile->image.width(), 120) + 12,
                                             tile->image.height() + kCaptionHeight + 12));
        painter.fillRect(frame, kSurface.darker(130));
        painter.drawImage(at, tile->image);
        painter.setPen(tile->failed ? kError : kCaption);
        // The caption box is 2000 px wide and is cut off at the sheet edge, so long captions are
        // clipped rather than wrapped.
        painter.drawText(QRect(at.x(), at.y() + tile->image.height() + 2, 2000, kCaptionHeight - 2),
                         Qt::AlignLeft | Qt::AlignVCenter, tile->caption);
    }
    return sheet;
}

}  // namespace

// Exits with status 2 for wrong arguments and 1 if the sheet cannot be written or any asset
// failed. The sheet is still written when assets fail.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        err() << "usage: contact_sheet REPO_ROOT OUT.png\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // Registers every font in assets/fonts first, so text in the SVGs can name those families, and
    // prints the families each file provides.
    for (const QString& font : QDir(root.filePath("assets/fonts")).entryList({"*.ttf"})) {
        int id = QFontDatabase::addApplicationFont(root.filePath("assets/fonts/" + font));
        QTextStream(stdout) << font << ": "
                            << (id < 0 ? QStringLiteral("DOES NOT LOAD")
                                       : QFontDatabase::applicationFontFamilies(id).join(", "))
                            << "\n";
    }

    int errors = 0;
    std::vector<Tile> tiles;
    // Tile order on the sheet is animations, icon SVGs, packaging SVGs, then PNGs from both
    // folders.
    addAnimationTiles(root.filePath("assets/animations"), tiles, errors);
    addSvgTiles(root.filePath("assets/icons"), tiles, errors);
    addSvgTiles(root.filePath("packaging"), tiles, errors);
    addPngTiles({root.filePath("assets/icons"), root.filePath("packaging")}, tiles, errors);

    QImage sheet = compose(tiles);
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        err() << "error: cannot write " << argv[2] << "\n";
        return 1;
    }
    QTextStream(stdout) << tiles.size() << " assets on " << argv[2] << ", " << errors << " errors"
                        << Qt::endl;
    return errors == 0 ? 0 : 1;
}
