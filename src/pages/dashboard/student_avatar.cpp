/*
 * Draws a round student picture with a fixed side. With an address, a child NetworkImage masked to
 * a circle does the drawing and paintEvent stands aside. Without one, paintEvent draws the bundled
 * placeholder cropped to the circle.
 */
#include "pages/dashboard/student_avatar.h"

#include "widgets/network_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QUrl>

namespace zenmark {

namespace {
constexpr auto noImage = ":/assets/icons/NoImage.png";
constexpr auto unreachableImage = ":/assets/icons/UserProfile@3.png";
}  // namespace

StudentAvatar::StudentAvatar(const QString& avatarUrl, int side, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("Profile picture"));
    if (!avatarUrl.isEmpty()) {
        auto* image = new NetworkImage(QUrl(avatarUrl), {side, side}, this);
        image->setFit(NetworkImage::Fit::Cover);
        image->setFallback(QString::fromLatin1(unreachableImage));
        image->setGeometry(0, 0, side, side);
        // The ellipse mask clips the child to a circle, since the child paints over this widget.
        image->setMask(QRegion(0, 0, side, side, QRegion::Ellipse));
        picture_ = image;
    }
}

void StudentAvatar::paintEvent(QPaintEvent*) {
    if (picture_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    painter.setClipPath(circle);
    // Decoded once: the profile repaints the avatar with every frame of its charts.
    static const QImage image(QString::fromLatin1(noImage));
    // If the placeholder cannot be decoded, the circle is filled with a dark solid colour.
    if (image.isNull()) {
        painter.fillPath(circle, QColor(0x1B3041));
        return;
    }
    // Cover scaling: a 300 by 200 image on a side of 100 becomes 150 by 100, placed at x = -25,
    // and the clip trims the overflow.
    const QSize covered = image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2),
                       covered);
    painter.drawImage(target, image);
}

}  // namespace zenmark
