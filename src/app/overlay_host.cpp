#include "app/overlay_host.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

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
    content->setParent(this);
    layers_.push_back(Layer{content, std::move(options)});
    place(layers_.back());
    content->show();
    content->installEventFilter(this);
    syncVisibility();
    raise();
    content->setFocus();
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

void OverlayHost::setDismissible(QWidget* content, bool dismissible) {
    for (Layer& layer : layers_) {
        if (layer.content == content) layer.options.dismissible = dismissible;
    }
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
    const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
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
        case Kind::SidePanel: {
            // The drawer slides in from the right edge.
            const int w = int(width() * sidePanelWidthFactor);
            content->setGeometry(width() - w, 0, w, height());
            break;
        }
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
    if (layer.options.onClosed) layer.options.onClosed();
}

void OverlayHost::syncVisibility() {
    // Drop layers whose content was deleted by its owner.
    std::erase_if(layers_, [](const Layer& l) { return l.content.isNull(); });
    setVisible(!layers_.empty());
    if (!layers_.empty()) raise();
}

}  // namespace zenmark
