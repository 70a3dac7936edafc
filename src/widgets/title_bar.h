#pragma once

#include <QWidget>

#include <functional>

namespace zenmark {

class Pressable;

// A page's top bar on `background`: a back control on the left (the page's back action) and
// a centred title.
class TitleBar : public QWidget {
    Q_OBJECT
  public:
    explicit TitleBar(const QString& title, std::function<void()> onBack = {},
                      QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return title_; }
    // The theme's top bar title (28, not scaled, weight 400) unless a page asks for another
    // size.
    void setTitleSize(double size);
    QFont titleFont() const;
    Pressable* backButton() const { return back_; }
    QSize sizeHint() const override;

    static constexpr int barHeight = 56;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString title_;
    double titleSize_;
    Pressable* back_ = nullptr;
};

}  // namespace zenmark
