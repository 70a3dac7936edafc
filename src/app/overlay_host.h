#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace zenmark {

// Modal layers inside the one window: dialogs, bottom sheets and the side panel sit over a
// dimmed page. The host covers the window while any layer is open and stacks them in the
// order they were opened; Esc or a tap outside closes the top layer when it allows that.
// Layers are modal for the keyboard too: while one is open the focus stays inside the top
// layer (Tab and Shift+Tab cycle through it), and when it closes the focus goes back to
// where it was before it opened. Bottom sheets get the theme's `surface` behind their
// content, with rounded top corners, so that no sheet paints its own background.
class OverlayHost : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Dialog, BottomSheet, SidePanel };

    struct Options {
        Kind kind = Kind::Dialog;
        bool dismissible = true;              // Esc and a tap outside close it
        std::function<void()> onClosed = {};  // after it has left, however it was closed
    };

    explicit OverlayHost(QWidget* window);

    // Shows `content` (the host takes ownership) as a new top layer.
    void open(QWidget* content, Options options);
    // Closes the layer that holds `content`, if it is open.
    void close(QWidget* content);
    void closeTop();
    // True when the top layer consumed the back action.
    bool handleBack();

    bool isEmpty() const { return layers_.empty(); }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    QWidget* topContent() const;

    static OverlayHost* of(const QWidget* widget);

    static constexpr double sheetCornerRadius = 28;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Layer {
        QPointer<QWidget> content;
        Options options;
        QPointer<QWidget> focusBefore;  // restored when the layer closes
    };

    void place(Layer& layer);
    bool isInsideTopLayer(const QWidget* widget) const;
    std::vector<QWidget*> tabStopsOfTopLayer() const;
    void focusTopLayer();
    bool moveFocusWithinTopLayer(bool forward);
    void watchKeyboard(bool on);
    void removeLayer(size_t index);
    void syncVisibility();

    std::vector<Layer> layers_;
};

}  // namespace zenmark
