#pragma once

#include "widgets/pressable.h"

#include <QPixmap>
#include <QPointer>

#include <memory>

class QNetworkReply;
class QSvgRenderer;

namespace zenmark {

class Page;

// One banner: its picture (an animation for ".json", a vector picture for ".svg", a cached
// bitmap otherwise) in a rounded box, and a press that opens its web address or screen.
class ImageButton : public Pressable {
    Q_OBJECT
  public:
    ImageButton(const QString& imageUrl, const QString& redirectUrl, QWidget* parent = nullptr);
    ~ImageButton() override;

    QString imageUrl() const { return imageUrl_; }
    QString redirectUrl() const { return redirectUrl_; }
    // The widget that shows the picture.
    QWidget* picture() const { return picture_; }

    static constexpr int bannerHeight = 100;
    static constexpr double radius = 8;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void handlePress();
    void fetchPictureBytes();
    void showPictureBytes(const QByteArray& bytes);
    const QPixmap& svgDrawing();

    QString imageUrl_;
    QString redirectUrl_;
    QWidget* picture_ = nullptr;
    // A vector picture is read once; its drawing is kept for the size it was drawn at, so a
    // repaint (hover, focus, a window above) costs a copy, not another reading.
    std::unique_ptr<QSvgRenderer> svg_;
    QPixmap svgDrawing_;
    bool failed_ = false;
    QPointer<QNetworkReply> reply_;
};

// The screen a banner names, opened with the stored identity; nothing for another name.
Page* makeBannerScreen(const QString& screen, const QString& htno, const QString& uid,
                       bool isStudent);

}  // namespace zenmark
