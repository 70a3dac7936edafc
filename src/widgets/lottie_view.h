#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <memory>

class QVariantAnimation;

namespace rlottie {
class Animation;
}

namespace zenmark {

// A vector animation in the Lottie JSON format, decoded once; renders any frame to an image.
// This file is the only place that knows the player library.
class LottieAnimation {
  public:
    LottieAnimation();
    ~LottieAnimation();
    LottieAnimation(LottieAnimation&&) noexcept;
    LottieAnimation& operator=(LottieAnimation&&) noexcept;

    static LottieAnimation fromData(const QByteArray& json);
    // A path of Qt's (":/assets/animations/BoltAnimation2.json" or a file path).
    static LottieAnimation fromFile(const QString& path);

    bool isValid() const { return animation_ != nullptr; }
    int frameCount() const;
    double frameRate() const;
    int durationMs() const;
    QSize naturalSize() const;
    QImage renderFrame(int frame, QSize size) const;

  private:
    std::unique_ptr<rlottie::Animation> animation_;
};

// Plays a Lottie animation, looping or once, stretched, fitted or cropped to its box.
// When the animation cannot be loaded it shows an error glyph instead.
class LottieView : public QWidget {
    Q_OBJECT
  public:
    enum class Fit { Fill, Contain, Cover };

    explicit LottieView(QWidget* parent = nullptr);
    LottieView(const QString& path, QSize size, QWidget* parent = nullptr);
    ~LottieView() override;

    void setSource(const QString& path);
    void setData(const QByteArray& json);
    void setLoop(bool loop);
    void setFit(Fit fit);
    void setPreferredSize(QSize size);

    bool isLoaded() const { return animation_.isValid(); }
    bool isPlaying() const;
    int currentFrame() const { return frame_; }

    QSize sizeHint() const override;

  signals:
    void finished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void restart();
    QRect targetRect() const;

    LottieAnimation animation_;
    QVariantAnimation* clock_;
    int frame_ = 0;
    bool loop_ = true;
    Fit fit_ = Fit::Contain;
    QSize preferredSize_{100, 100};
};

}  // namespace zenmark
