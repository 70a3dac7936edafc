#include "pages/dashboard/image_button.h"

#include "app/navigator.h"
#include "app/open_address.h"
#include "config/theme/theme.h"
#include "core/banner_record.h"
#include "core/preference_store.h"
#include "pages/analytics/semester_analytics.h"
#include "pages/analytics/student_body.h"
#include "pages/analytics/subject_analytics.h"
#include "pages/calculators/cgpa_calculator.h"
#include "pages/calculators/sgpa_calculator.h"
#include "pages/dashboard/rounded_panel.h"
#include "pages/dashboard/search_students_result.h"
#include "pages/rankings/college_ranking.h"
#include "pages/rankings/department_ranking.h"
#include "pages/rankings/students_rankings.h"
#include "widgets/lottie_view.h"
#include "widgets/network_image.h"
#include "widgets/platform_icon.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace zenmark {

Page* makeBannerScreen(const QString& screen, const QString& htno, const QString& uid,
                       bool isStudent) {
    if (screen == "SgpaCalculator") return new SgpaCalculator(htno);
    if (screen == "CgpaCalculator") return new CgpaCalculator(htno);
    if (screen == "SearchStudentScreen") return new SearchStudentScreen(isStudent, htno, uid);
    if (screen == "CollegeRanking") return new CollegeRanking(htno);
    if (screen == "DepartmentRanking") return new DepartmentRanking(htno);
    if (screen == "StudentRanking") return new StudentRanking(htno);
    if (screen == "SemesterAnalytics") return new SemesterAnalytics(htno);
    if (screen == "SubjectAnalytics") return new SubjectAnalytics(htno);
    if (screen == "StudentBody") return new StudentBody(htno);
    return nullptr;
}

ImageButton::ImageButton(const QString& imageUrl, const QString& redirectUrl, QWidget* parent)
    : Pressable(parent), imageUrl_(imageUrl), redirectUrl_(redirectUrl) {
    setObjectName("ImageButton");
    setAccessibleName(redirectUrl.isEmpty() ? QStringLiteral("Banner")
                                            : QStringLiteral("Banner: ") + redirectUrl);
    setFixedHeight(bannerHeight);
    switch (pictureKindFor(imageUrl)) {
        case PictureKind::Animation: {
            auto* view = new LottieView(this);
            view->setFit(LottieView::Fit::Cover);
            view->hide();
            picture_ = view;
            fetchPictureBytes();
            break;
        }
        case PictureKind::Vector:
            fetchPictureBytes();
            break;
        case PictureKind::Bitmap: {
            auto* image = new NetworkImage(QUrl(imageUrl), {330, bannerHeight}, this);
            image->setFit(NetworkImage::Fit::Cover);
            picture_ = image;
            break;
        }
    }
    if (picture_) picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setOnPressed([this] { handlePress(); });
}

ImageButton::~ImageButton() {
    if (reply_) reply_->abort();
}

void ImageButton::fetchPictureBytes() {
    QNetworkRequest request{QUrl(imageUrl_)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = NetworkImage::network().get(request);
    connect(reply_.data(), &QNetworkReply::finished, this, [this, reply = reply_.data()] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            failed_ = true;
            update();
            return;
        }
        showPictureBytes(reply->readAll());
    });
}

void ImageButton::showPictureBytes(const QByteArray& bytes) {
    if (auto* view = qobject_cast<LottieView*>(picture_)) {
        view->setData(bytes);
        failed_ = !view->isLoaded();
        view->setVisible(!failed_);
        view->setGeometry(rect());
    } else {
        svg_ = std::make_unique<QSvgRenderer>(bytes);
        svgDrawing_ = {};
        if (!svg_->isValid()) svg_.reset();
    }
    update();
}

const QPixmap& ImageButton::svgDrawing() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (svgDrawing_.size() != pixels || svgDrawing_.devicePixelRatio() != ratio) {
        svgDrawing_ = QPixmap(pixels);
        svgDrawing_.setDevicePixelRatio(ratio);
        svgDrawing_.fill(Qt::transparent);
        QPainter painter(&svgDrawing_);
        painter.setRenderHint(QPainter::Antialiasing);
        svg_->render(&painter, QRectF(rect()));
    }
    return svgDrawing_;
}

void ImageButton::resizeEvent(QResizeEvent*) {
    if (!picture_) return;
    picture_->setGeometry(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    picture_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, color(Palette::background));
    painter.setClipPath(path);
    if (svg_) {
        painter.drawPixmap(rect(), svgDrawing());
    } else if (failed_ && pictureKindFor(imageUrl_) == PictureKind::Animation) {
        PlatformIcon::paint(painter, QRectF(rect()).adjusted(0, 30, 0, -30),
                            PlatformIcon::errorGlyph, color(Palette::alertRed));
    }
    if (isHovered() || hasFocus()) {
        painter.fillPath(path, QColor(255, 255, 255, isDown() ? 40 : 18));
    }
}

void ImageButton::handlePress() {
    auto store = openPreferenceStore();
    const QVariant storedHtno = store->value(PrefKey::hallTicketNumber);
    const QString htno = storedHtno.isValid() ? storedHtno.toString() : QStringLiteral("null");
    const BannerTarget target = bannerTargetFor(redirectUrl_, htno);
    switch (target.kind) {
        case BannerTargetKind::Nothing:
            return;
        case BannerTargetKind::WebAddress:
            if (!openAddress(QUrl(redirectUrl_))) {
                qWarning().noquote() << "Could not launch " + redirectUrl_;
            }
            return;
        case BannerTargetKind::Screen: {
            const QVariant storedUid = store->value(PrefKey::uid);
            const QString uid = storedUid.isValid() ? storedUid.toString() : QStringLiteral("null");
            const bool isStudent = store->value(PrefKey::isStudent).toBool();
            Navigator* nav = Navigator::of(this);
            Page* page = makeBannerScreen(target.screen, htno, uid, isStudent);
            if (nav && page) {
                nav->push(page);
            } else {
                delete page;
            }
            return;
        }
    }
}

}  // namespace zenmark
