#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace zenmark {

class Pressable;

// A page's top bar: a back control on the left (the page's back action) and a centred title.
// By default it is the theme's top bar (on `background`, the title at weight 400, an arrow);
// pages whose design says so take `surfaceLook()`.
class TitleBar : public QWidget {
    Q_OBJECT
  public:
    struct Look {
        QRgb background;
        bool boldTitle = false;
        char16_t backGlyph;
        double backIconSize = 24;
        double titleSize = 0;  // 0: the theme's top bar title size
    };
    // On `surface`, the title bold in `display24`, the navigate-before chevron at size 35.
    static Look surfaceLook();

    explicit TitleBar(const QString& title, std::function<void()> onBack = {},
                      QWidget* parent = nullptr);
    TitleBar(const QString& title, const Look& look, std::function<void()> onBack = {},
             QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return title_; }
    // The theme's top bar title (28, not scaled, weight 400) unless a page asks for another
    // size.
    void setTitleSize(double size);
    QFont titleFont() const;
    const Look& look() const { return look_; }
    Pressable* backButton() const { return back_; }
    QSize sizeHint() const override;

    static constexpr int barHeight = 56;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString title_;
    Look look_;
    double titleSize_;
    Pressable* back_ = nullptr;
};

}  // namespace zenmark
