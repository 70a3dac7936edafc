#pragma once

#include "widgets/pressable.h"

#include <QPointer>

class QNetworkReply;

namespace zenmark {

// One banner: its picture (an animation for ".json", else a picture that NetworkImage
// fetches and draws, an SVG as vectors) in a rounded box. What a press does is the owner's
// (setOnPressed).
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
    void fetchAnimation();

    QString imageUrl_;
    QString redirectUrl_;
    QWidget* picture_ = nullptr;
    bool failed_ = false;
    QPointer<QNetworkReply> reply_;
};

}  // namespace zenmark
