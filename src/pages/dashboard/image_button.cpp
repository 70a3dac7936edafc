/*
 * Shows one banner picture in a rounded box that reacts to hover, focus and press. The constructor
 * picks the picture widget by the URL's kind. An animation view starts hidden and is filled by
 * fetchAnimation's own request. Any other picture goes to a NetworkImage that loads itself.
 * resizeEvent keeps that child covering the whole button and masked to the rounded shape.
 * paintEvent draws the background, an error glyph after a failed animation load, and a white wash
 * while hovered or focused.
 */
#include "pages/dashboard/image_button.h"

#include "config/theme/theme.h"
#include "core/banner_record.h"
#include "widgets/lottie_view.h"
#include "widgets/network_image.h"
#include "widgets/platform_icon.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

namespace zenmark {

ImageButton::ImageButton(const QString& imageUrl, const QString& redirectUrl, QWidget* parent)
    : Pressable(parent), imageUrl_(imageUrl), redirectUrl_(redirectUrl) {
    setObjectName("ImageButton");
    setAccessibleName(redirectUrl.isEmpty() ? QStringLiteral("Banner")
                                            : QStringLiteral("Banner: ") + redirectUrl);
    setFixedHeight(bannerHeight);
    // The animation view stays hidden until its data has loaded, so a pending or failed download
    // shows only the painted background.
    if (pictureKindFor(imageUrl) == PictureKind::Animation) {
        auto* view = new LottieView(this);
        view->setFit(LottieView::Fit::Cover);
        view->hide();
        picture_ = view;
        fetchAnimation();
    } else {
        auto* image = new NetworkImage(QUrl(imageUrl), {330, bannerHeight}, this);
        image->setFit(NetworkImage::Fit::Cover);
        picture_ = image;
    }
    // Mouse events pass through the picture to this button, so Pressable's own press handling sees
    // them.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageButton::~ImageButton() {
    if (!reply_) return;
    // abort() emits finished at once: unhooked first, so that nothing reaches a
    // half-destroyed banner.
    disconnect(reply_, nullptr, this, nullptr);
    reply_->abort();
    reply_->deleteLater();
}

void ImageButton::fetchAnimation() {
    // reply_ is a QPointer, so it turns null once the reply is deleted; the destructor then
    // returns early instead of aborting a dead reply.
    reply_ = NetworkImage::network().get(NetworkImage::pictureRequest(QUrl(imageUrl_)));
    connect(reply_.data(), &QNetworkReply::finished, this, [this, reply = reply_.data()] {
        reply->deleteLater();
        auto* view = static_cast<LottieView*>(picture_);
        if (reply->error() == QNetworkReply::NoError) view->setData(reply->readAll());
        // failed_ follows whether the view accepted the data, so a network error and unreadable
        // data both lead to the error glyph.
        failed_ = !view->isLoaded();
        view->setVisible(!failed_);
        view->setGeometry(rect());
        update();
    });
}

void ImageButton::resizeEvent(QResizeEvent*) {
    picture_->setGeometry(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    // A child widget is not clipped by the clip path set in paintEvent, so the picture gets a mask
    // built from the rounded rectangle's filled polygon to cut its corners.
    picture_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, color(Palette::background));
    painter.setClipPath(path);
    if (failed_) {
        // The glyph box is inset 30 px at top and bottom: on the 100 px banner it takes the middle
        // 40 px.
        PlatformIcon::paint(painter, QRectF(rect()).adjusted(0, 30, 0, -30),
                            PlatformIcon::errorGlyph, color(Palette::alertRed));
    }
    if (isHovered() || hasFocus()) {
        // The wash has alpha 40 while pressed and 18 for hover or focus alone.
        painter.fillPath(path, QColor(255, 255, 255, isDown() ? 40 : 18));
    }
}

}  // namespace zenmark
