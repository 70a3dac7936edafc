#include "widgets/dropdown_menu_list.h"

#include "widgets/theme_scroll_bars.h"

#include <QCursor>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zenmark {

// The rows themselves, painted in one widget inside the scroll area.
class DropdownMenuList::Rows : public QWidget {
  public:
    explicit Rows(DropdownMenuList* list) : list_(list) { setMouseTracking(true); }

    QSize sizeHint() const override {
        return QSize(100, rowHeight * std::max(1, list_->rowCount()));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData theme = AppTheme::darkThemeMode(this);
        for (int row = 0; row < list_->rowCount(); ++row) {
            const DropdownEntry& entry = list_->entries_[size_t(list_->shown_[size_t(row)])];
            const QRect box(0, row * rowHeight, width(), rowHeight);
            QColor background = entry.style.background;
            if (list_->shown_[size_t(row)] == list_->highlighted_ || row == hoverRow_) {
                background = color(Palette::surfaceRaised);
            }
            painter.fillRect(box, background);
            painter.setPen(entry.style.textColor);
            painter.setFont(theme.text.body11.font(entry.style.bold));
            painter.drawText(box.adjusted(12, 0, -12, 0), entry.style.alignment | Qt::AlignVCenter,
                             entry.label);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        hoverRow_ = int(event->position().y()) / rowHeight;
        update();
    }
    // Scrolling moves the rows under a still pointer.
    void moveEvent(QMoveEvent*) override {
        if (hoverRow_ < 0) return;
        hoverRow_ = mapFromGlobal(QCursor::pos()).y() / rowHeight;
        update();
    }
    void leaveEvent(QEvent*) override {
        hoverRow_ = -1;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const int row = int(event->position().y()) / rowHeight;
        if (row >= 0 && row < list_->rowCount()) list_->chooseEntry(list_->shown_[size_t(row)]);
    }

  private:
    DropdownMenuList* list_;
    int hoverRow_ = -1;
};

DropdownMenuList::DropdownMenuList(QWidget* window, std::function<void(int)> onChosen)
    : QWidget(window),
      onChosen_(std::move(onChosen)),
      scroll_(new QScrollArea(this)),
      rows_(new Rows(this)) {
    auto* layout = new QVBoxLayout(this);
    const int edge = 2;
    layout->setContentsMargins(edge, edge + 4, edge, edge + 4);
    // The list is chosen from with the mouse or from its field's keys: it never takes the
    // focus away from the field (nor lets Tab land inside it).
    setFocusPolicy(Qt::NoFocus);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(rows_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    useThemeScrollBars(scroll_);
    scroll_->viewport()->setAutoFillBackground(false);
    rows_->setAutoFillBackground(false);
    layout->addWidget(scroll_);
    applyShadow();
    hide();
}

// The theme's raised menu: a soft brandGreen shadow below and around the panel, which may
// fall outside the list's own rectangle.
void DropdownMenuList::applyShadow() {
    const MenuStyle style = AppTheme::darkThemeMode(AppTheme::windowWidth).menu;
    auto* shadow = new QGraphicsDropShadowEffect(this);
    QColor tint = style.shadow;
    tint.setAlphaF(shadowOpacity);
    shadow->setColor(tint);
    shadow->setBlurRadius(style.elevation * 2);
    shadow->setOffset(0, style.elevation / 2);
    setGraphicsEffect(shadow);
}

void DropdownMenuList::showEntries(const std::vector<DropdownEntry>& entries,
                                   const std::vector<int>& shown, int highlighted) {
    entries_ = entries;
    shown_ = shown;
    highlighted_ = highlighted;
    // The resizable scroll area would squeeze the rows into its viewport; their full height
    // is what lets the list scroll.
    rows_->setMinimumHeight(rowHeight * std::max(1, rowCount()));
    keepHighlightInView();
    update();
    rows_->update();
}

// Before the list is first shown (or resized) the scroll area has no final size yet; the
// resize and show events repeat this once it has.
void DropdownMenuList::keepHighlightInView() {
    if (layout()) layout()->activate();
    if (highlighted_ < 0) return;
    const auto it = std::find(shown_.begin(), shown_.end(), highlighted_);
    if (it == shown_.end()) return;
    const int row = int(it - shown_.begin());
    scroll_->widget()->resize(scroll_->viewport()->width(), rows_->minimumHeight());
    scroll_->ensureVisible(0, row * rowHeight + rowHeight / 2, 0, rowHeight / 2);
}

void DropdownMenuList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepHighlightInView();
}

void DropdownMenuList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    keepHighlightInView();
}

void DropdownMenuList::moveHighlight(int step) {
    if (shown_.empty()) return;
    auto it = std::find(shown_.begin(), shown_.end(), highlighted_);
    int row = it == shown_.end() ? (step > 0 ? -1 : 0) : int(it - shown_.begin());
    row = std::clamp(row + step, 0, rowCount() - 1);
    showEntries(entries_, shown_, shown_[size_t(row)]);
}

void DropdownMenuList::chooseHighlighted() {
    if (highlighted_ >= 0) chooseEntry(highlighted_);
}

void DropdownMenuList::chooseEntry(int index) {
    if (onChosen_) onChosen_(index);
}

void DropdownMenuList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const MenuStyle style = AppTheme::darkThemeMode(this).menu;
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(style.edgeColor, style.edgeWidth));
    painter.setBrush(style.background);
    painter.drawRoundedRect(box, style.cornerRadius, style.cornerRadius);
}

}  // namespace zenmark
