#pragma once

#include <QImage>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QSvgRenderer;
class QVariantAnimation;

namespace zenmark {

// A picture fetched from a web address through a disk cache: it fades in over 500 ms when it
// arrives, covers (or fits) its box, and shows an error icon when it cannot be loaded.
class NetworkImage : public QWidget {
    Q_OBJECT
  public:
    enum class State { Loading, Loaded, Failed };
    enum class Fit { Cover, Contain };

    explicit NetworkImage(const QUrl& url, QSize preferredSize = {100, 100},
                          QWidget* parent = nullptr);
    ~NetworkImage() override;

    void setFit(Fit fit);
    // Pictures shown while loading and in place of the error icon, when given.
    void setPlaceholder(const QString& resourcePath);
    void setFallback(const QString& resourcePath);
    State state() const { return state_; }
    QSize sizeHint() const override { return preferredSize_; }

    // The program-wide network access for pictures, with its disk cache.
    static QNetworkAccessManager& network();
    // The request every picture is fetched with (also the bytes of a banner's animation): the
    // disk cache first, only safe redirects, and a transfer timeout.
    static QNetworkRequest pictureRequest(const QUrl& url);

  signals:
    void stateChanged(zenmark::NetworkImage::State state);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void start();
    void finish(QNetworkReply* reply);
    void setState(State state);
    const QPixmap& svgDrawing(QSize size);

    QUrl url_;
    QSize preferredSize_;
    QImage image_;
    QSvgRenderer* svg_ = nullptr;  // a loaded SVG, drawn as vectors instead of image_
    // The SVG drawn once for the size it is shown at, so that a repaint (hover, focus, the
    // fade) costs a copy, not another drawing of every shape.
    QPixmap svgDrawing_;
    QString placeholder_;
    QString fallback_;
    State state_ = State::Loading;
    Fit fit_ = Fit::Cover;
    QPointer<QNetworkReply> reply_;
    QVariantAnimation* fade_;
};

}  // namespace zenmark
