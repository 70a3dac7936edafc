#include "app/overlay_host.h"

#include "config/theme/theme.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zenmark {
namespace {

constexpr int dialogSideMargin = 24;
constexpr double sidePanelWidthFactor = 0.75;
const QColor dimColor(0, 0, 0, 138);

}  // namespace

OverlayHost::OverlayHost(QWidget* window) : QWidget(window) {
    setObjectName("OverlayHost");
    setGeometry(window->rect());
    window->installEventFilter(this);
    hide();
}

void OverlayHost::open(QWidget* content, Options options) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() != window()) focused = nullptr;
    content->setParent(this);
    layers_.push_back(Layer{content, std::move(options), focused});
    place(layers_.back());
    content->show();
    content->installEventFilter(this);
    syncVisibility();
    raise();
    watchKeyboard(true);
    // The layer itself holds the focus at first, so that a key still held from the page
    // presses none of its actions; Tab then walks into its controls.
    content->setFocus(Qt::OtherFocusReason);
}

void OverlayHost::close(QWidget* content) {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].content == content) {
            removeLayer(i);
            return;
        }
    }
}

void OverlayHost::closeTop() {
    if (!layers_.empty()) removeLayer(layers_.size() - 1);
}

bool OverlayHost::handleBack() {
    if (layers_.empty()) return false;
    if (layers_.back().options.dismissible) closeTop();
    return true;
}

QWidget* OverlayHost::topContent() const {
    return layers_.empty() ? nullptr : layers_.back().content.data();
}

OverlayHost* OverlayHost::of(const QWidget* widget) {
    return widget ? widget->window()->findChild<OverlayHost*>("OverlayHost") : nullptr;
}

void OverlayHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), dimColor);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Layer& layer : layers_) {
        if (layer.options.kind != Kind::BottomSheet || !layer.content) continue;
        // Rounded at the top only: the lower corners run past the window's bottom edge.
        const QRectF sheet = QRectF(layer.content->geometry());
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Palette::surface));
        painter.drawRoundedRect(sheet.adjusted(0, 0, 0, sheetCornerRadius), sheetCornerRadius,
                                sheetCornerRadius);
    }
}

void OverlayHost::mousePressEvent(QMouseEvent* event) {
    // Presses that reach the host itself are outside every layer's content.
    if (!layers_.empty() && layers_.back().options.dismissible) closeTop();
    event->accept();
}

void OverlayHost::resizeEvent(QResizeEvent*) {
    for (Layer& layer : layers_) place(layer);
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
    if (!layers_.empty() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn)) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window()) {
            if (event->type() == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(event);
                const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
                if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                    return moveFocusWithinTopLayer(key->key() == Qt::Key_Tab &&
                                                   !(key->modifiers() & Qt::ShiftModifier));
            } else if (!isInsideTopLayer(widget)) {
                // Something below the top layer took the focus (a page that finished loading,
                // a hidden control's successor): it goes back into the layer.
                QMetaObject::invokeMethod(this, &OverlayHost::focusTopLayer, Qt::QueuedConnection);
            }
        }
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (event->type() == QEvent::LayoutRequest) {
        // A layer whose content changed its size hint is placed again.
        for (Layer& layer : layers_) {
            if (layer.content == watched) place(layer);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayHost::place(Layer& layer) {
    QWidget* content = layer.content;
    if (!content) return;
    // A content without a size hint of its own still gets the size it was fixed to.
    const QSize hint = content->sizeHint()
                           .expandedTo(content->minimumSizeHint())
                           .expandedTo(content->minimumSize());
    switch (layer.options.kind) {
        case Kind::Dialog: {
            const int w = std::min(width() - 2 * dialogSideMargin,
                                   std::max(hint.width(), width() - 2 * dialogSideMargin));
            const int h =
                std::min(height() - 2 * dialogSideMargin,
                         content->hasHeightForWidth() ? content->heightForWidth(w) : hint.height());
            content->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
            break;
        }
        case Kind::BottomSheet: {
            const int h =
                std::min(height(), content->hasHeightForWidth() ? content->heightForWidth(width())
                                                                : hint.height());
            content->setGeometry(0, height() - h, width(), h);
            break;
        }
        case Kind::SidePanel:
            content->setGeometry(0, 0, int(width() * sidePanelWidthFactor), height());
            break;
    }
}

void OverlayHost::removeLayer(size_t index) {
    Layer layer = layers_[index];
    layers_.erase(layers_.begin() + static_cast<long>(index));
    if (layer.content) {
        layer.content->hide();
        layer.content->deleteLater();
    }
    syncVisibility();
    // The focus goes back where it was when the layer opened, if that is still reachable.
    QWidget* before = layer.focusBefore;
    if (before && before->isVisible() && before->isEnabled() &&
        (layers_.empty() || isInsideTopLayer(before)))
        before->setFocus(Qt::OtherFocusReason);
    else if (!layers_.empty())
        focusTopLayer();
    if (layer.options.onClosed) layer.options.onClosed();
}

void OverlayHost::syncVisibility() {
    // Drop layers whose content was deleted by its owner.
    std::erase_if(layers_, [](const Layer& l) { return l.content.isNull(); });
    setVisible(!layers_.empty());
    if (!layers_.empty()) raise();
    watchKeyboard(!layers_.empty());
}

void OverlayHost::watchKeyboard(bool on) {
    // Every key press and focus change in the app passes here, but only while a layer is open.
    qApp->removeEventFilter(this);
    if (on) qApp->installEventFilter(this);
}

bool OverlayHost::isInsideTopLayer(const QWidget* widget) const {
    const QWidget* top = topContent();
    return top && widget && (widget == top || top->isAncestorOf(widget));
}

// The top layer's controls that Tab stops at, in the window's tab order.
std::vector<QWidget*> OverlayHost::tabStopsOfTopLayer() const {
    std::vector<QWidget*> stops;
    QWidget* top = topContent();
    if (!top) return stops;
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (top->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.push_back(w);
    }
    return stops;
}

void OverlayHost::focusTopLayer() {
    QWidget* top = topContent();
    if (!top || isInsideTopLayer(QApplication::focusWidget())) return;
    const std::vector<QWidget*> stops = tabStopsOfTopLayer();
    if (!stops.empty())
        stops.front()->setFocus(Qt::TabFocusReason);
    else
        top->setFocus(Qt::OtherFocusReason);
}

bool OverlayHost::moveFocusWithinTopLayer(bool forward) {
    const std::vector<QWidget*> stops = tabStopsOfTopLayer();
    if (stops.empty()) return true;  // nothing to move to, and nothing below may take it
    QWidget* focused = QApplication::focusWidget();
    auto current = std::find(stops.begin(), stops.end(), focused);
    const int count = int(stops.size());
    int next = 0;
    if (current != stops.end()) {
        next = (int(current - stops.begin()) + (forward ? 1 : -1) + count) % count;
    } else if (!forward) {
        next = count - 1;
    }
    stops[size_t(next)]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace zenmark
