#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

namespace zenmark {

class Pressable;

// A row of button-like tabs under a page's title bar. The tabs keep their natural width
// and the row scrolls sideways when they do not fit, keeping the selected tab in view.
// One keyboard stop for the whole row: Left and Right move the selection; the page adds
// Ctrl+Tab. A mouse wheel scrolls the row and never changes the tab (each change fetches).
class TabStrip : public QWidget {
    Q_OBJECT
  public:
    explicit TabStrip(const QStringList& labels, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(labels_.size()); }
    int currentIndex() const { return current_; }
    QString label(int index) const { return labels_.value(index); }
    Pressable* tabButton(int index) const { return buttons_[static_cast<size_t>(index)]; }

    // Selects a tab as a click would: emits tabActivated, also for the tab already shown.
    void activate(int index);
    // Selects a tab without telling anyone.
    void setCurrentIndex(int index);
    // Ctrl+Tab and Ctrl+Shift+Tab: the next or previous tab, wrapping around.
    void activateNext(int step);

    QSize sizeHint() const override;
    static constexpr int stripHeight = 44;

  signals:
    // `changed` is false when the user picked the tab already shown.
    void tabActivated(int index, bool changed);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    int naturalWidth(int index) const;
    void layoutTabs();
    void scrollIntoView(int index);

    QStringList labels_;
    std::vector<Pressable*> buttons_;
    int current_ = 0;
    int offset_ = 0;  // how far the row is scrolled
};

}  // namespace zenmark
