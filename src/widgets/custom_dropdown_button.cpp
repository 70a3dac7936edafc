/*
 * Shows a dropdown field, optionally searchable, whose text lives in a TextController that is
 * either supplied by the page or owned by the widget. The list is a DropdownMenuList parented to
 * the window and placed below or above the field. Every pick goes through applyChoice: it records
 * selected_, writes the text, closes the list, drops focus and then calls onSelected_. While the
 * list is open, an application-wide event filter closes it on presses elsewhere and claims Esc.
 * Controller text changes update the search edit and announce a value change.
 */
#include "widgets/custom_dropdown_button.h"

#include "widgets/accessible_interfaces.h"
#include "widgets/accessible_items.h"
#include "widgets/outlined_frame.h"
#include "widgets/platform_icon.h"
#include "widgets/themed_line_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWindow>

namespace zenmark {
namespace {
constexpr int fieldHeight = 48;
constexpr int arrowSize = 30;
constexpr int searchIconSize = 22;
constexpr int sideInset = 12;
constexpr int windowWidthLess = 100;

// The chosen or typed entry: the theme's menu entry size, which does not scale.
QFont entryFont(const ThemeData& theme) {
    return TextRole{theme.menu.entryTextSize}.font(true);
}
}  // namespace

CustomDropdownButton::CustomDropdownButton(std::vector<DropdownEntry> entries,
                                           std::function<void(std::optional<QString>)> onSelected,
                                           Options options, QWidget* parent)
    : QWidget(parent),
      entries_(std::move(entries)),
      onSelected_(std::move(onSelected)),
      options_(options),
      controller_(options.controller ? options.controller : &ownController_) {
    installAccessibleInterfaces();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Spoken by its label; a page may give a more precise name.
    setAccessibleName(options_.label.isEmpty() ? options_.hint : options_.label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Text already in the controller counts as the initial selection.
    if (!controller_->text().isEmpty()) selected_ = controller_->text();

    if (options_.searchable) {
        search_ = new ThemedLineEdit(this);
        search_->setFrame(false);
        search_->setAlignment(Qt::AlignCenter);
        search_->setPlaceholderText(options_.hint);
        search_->setAccessibleName(accessibleName());
        search_->setText(controller_->text());
        const FieldStyle style = AppTheme::darkThemeMode(AppTheme::windowWidth).field;
        QPalette palette = search_->palette();
        // A transparent base lets the painted outlined frame show through behind the typed text.
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, style.textColor);
        palette.setColor(QPalette::Highlight, style.selectionBackground);
        palette.setColor(QPalette::PlaceholderText, color(Palette::textMuted));
        search_->setPalette(palette);
        // The filter lets the field take Up, Down, Enter and Esc from the line edit before it
        // handles them itself.
        search_->installEventFilter(this);
        // Only user edits arrive here: the text is stored, the list opens if it is closed, and it
        // is refiltered on each keystroke.
        connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
            controller_->setText(text);
            if (!isMenuOpen()) openMenu();
            refreshMenu();
        });
        // Focusing the dropdown puts the caret in the search edit.
        setFocusProxy(search_);
    }
    connect(controller_, &TextController::textChanged, this, [this](const QString& text) {
        // The comparison skips rewriting the line edit with its own edit, which would move the
        // caret.
        if (search_ && search_->text() != text) search_->setText(text);
        update();
        QAccessibleValueChangeEvent event(this, text);
        QAccessible::updateAccessibility(&event);
    });

    // The list's row callback reports an index, which applyChoice checks against entries_.
    menu_ = new DropdownMenuList(window(), [this](int index) { applyChoice(index); });
    rebuild();
}

CustomDropdownButton::~CustomDropdownButton() {
    // The list is a child of the window, not of this widget, so it has to be deleted explicitly.
    if (menu_) menu_->deleteLater();
}

std::vector<DropdownChoice> CustomDropdownButton::choices() const {
    std::vector<DropdownChoice> result;
    result.reserve(entries_.size());
    for (const DropdownEntry& e : entries_) result.push_back({e.value, e.label});
    return result;
}

void CustomDropdownButton::setEntries(std::vector<DropdownEntry> entries) {
    entries_ = std::move(entries);
    rebuild();
}

void CustomDropdownButton::rebuild() {
    // If the previous selection does not survive the new entries, both the selection and the shown
    // text are cleared.
    const auto kept =
        reconcileSelection(choices(), options_.searchable, controller_->text(), selected_);
    if (selected_ && !kept) {
        selected_.reset();
        setText({});
    }
    if (isMenuOpen()) refreshMenu();
    update();
}

QString CustomDropdownButton::text() const {
    return controller_ ? controller_->text() : QString();
}

bool CustomDropdownButton::isMenuOpen() const {
    return menu_ && menu_->isVisible();
}

void CustomDropdownButton::openMenu() {
    if (!menu_ || !isEnabled()) return;
    // The list belongs to the window, so it may sit over anything below the field.
    if (menu_->parentWidget() != window()) menu_->setParent(window());
    refreshMenu();
    placeMenu();
    // Presses anywhere are watched only while the list is open, to close it from outside.
    qApp->installEventFilter(this);
    menu_->show();
    menu_->raise();
    update();
    announceExpanded();
}

void CustomDropdownButton::closeMenu() {
    // Can be called when already closed: the filter removal is harmless then, and the state change
    // is announced only if the list was actually open.
    qApp->removeEventFilter(this);
    const bool wasOpen = isMenuOpen();
    if (menu_) menu_->hide();
    update();
    if (wasOpen) announceExpanded();
}

void CustomDropdownButton::announceExpanded() {
    QAccessible::State changed;
    // Both flags are marked as changed, so one event serves for opening and for closing.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// The first entry with a matching value wins. An unknown value returns false and leaves the text
// and selection unchanged.
bool CustomDropdownButton::choose(const QString& value) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].value == value) {
            applyChoice(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void CustomDropdownButton::applyChoice(int index) {
    // Out-of-range indices are ignored without any callback.
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    const QString value = entries_[size_t(index)].value;
    selected_ = value;
    setText(value);
    closeMenu();
    // After a pick the focus leaves the field, so a later Enter or Space does not reopen the list.
    if (hasFieldFocus()) {
        if (search_) search_->clearFocus();
        clearFocus();
    }
    // The callback runs last, when the text is already set and the list closed.
    if (onSelected_) onSelected_(value);
}

void CustomDropdownButton::refreshMenu() {
    if (!menu_) return;
    // A plain dropdown lists every entry and highlights the chosen row; a searchable one filters
    // and highlights by the typed text.
    const QString typed = options_.searchable ? controller_->text() : QString();
    const auto all = choices();
    menu_->showEntries(entries_,
                       options_.searchable ? filteredEntries(all, typed) : filteredEntries(all, {}),
                       options_.searchable ? highlightedEntry(all, typed) : chosenEntry());
    placeMenu();
    announcePartsChanged(menu_);
}

// The open list starts at the chosen row, so that a long list shows where the choice is.
int CustomDropdownButton::chosenEntry() const {
    // −1 when nothing is chosen or the chosen value is no longer listed.
    if (!selected_) return -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].value == *selected_) return int(i);
    }
    return -1;
}

void CustomDropdownButton::placeMenu() {
    if (!menu_ || !window()) return;
    const QRect field = fieldRect().toRect();
    // Four pixels below the field, in window coordinates, because the list is a child of the
    // window.
    const QPoint below = mapTo(window(), QPoint(field.left(), field.bottom() + 4));
    const int maxHeight = window()->height() / 2;
    // Room for at least one row plus 16 px, capped at half the window height. In an 800-px window,
    // for example, the list is at most 400 tall and scrolls beyond that.
    const int wanted = DropdownMenuList::rowHeight * std::max(1, menu_->rowCount()) + 16;
    const int height = std::min(maxHeight, wanted);
    // Opens upwards when there is no room below.
    int y = below.y();
    // Placed 4 px above the field's top instead; the clamp on the next line keeps it from going
    // above the window.
    if (y + height > window()->height()) y = mapTo(window(), field.topLeft()).y() - 4 - height;
    menu_->setGeometry(below.x(), std::max(0, y), field.width(), height);
}

void CustomDropdownButton::setText(const QString& text) {
    controller_->setText(text);
}

double CustomDropdownButton::labelHeight() const {
    // Without a label there is no gap in the border, and the field starts at y = 1.
    if (options_.label.isEmpty()) return 0;
    return QFontMetricsF(AppTheme::darkThemeMode(this).text.display20.font(true)).height();
}

QRectF CustomDropdownButton::fieldRect() const {
    // The field starts half a label height down, so the floating label sits across its top border;
    // the 1-px inset keeps the border inside the widget.
    return QRectF(1, labelHeight() / 2 + 1, width() - 2, fieldHeight);
}

bool CustomDropdownButton::hasFieldFocus() const {
    return hasFocus() || (search_ && search_->hasFocus());
}

QSize CustomDropdownButton::sizeHint() const {
    const int windowWidth =
        window() && window() != this ? window()->width() : AppTheme::windowWidth;
    return QSize(windowWidth - windowWidthLess,
                 int(std::ceil(labelHeight() / 2)) + fieldHeight + 2);
}

void CustomDropdownButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (search_) {
        const QRectF field = fieldRect();
        // The edit starts right of the search icon and is narrowed by the inset and arrow on each
        // side, so its text never runs under the arrow.
        search_->setGeometry(QRectF(field.left() + sideInset + searchIconSize + 4, field.top() + 4,
                                    field.width() - 2 * (sideInset + arrowSize), field.height() - 8)
                                 .toRect());
        search_->setFont(entryFont(AppTheme::darkThemeMode(this)));
    }
    if (isMenuOpen()) placeMenu();
}

void CustomDropdownButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData theme = AppTheme::darkThemeMode(this);
    const QRectF field = fieldRect();
    // The label floats in a gap of the top border.
    paintOutlinedFrame(painter, field, theme.field,
                       fieldBorderColor(theme.field, isEnabled(), hasFieldFocus() || isMenuOpen()),
                       options_.label, theme.text.display20.font(true), color(Palette::brandGreen),
                       labelHeight());

    if (options_.searchable) {
        PlatformIcon::paint(
            painter,
            QRectF(field.left() + sideInset, field.center().y() - searchIconSize / 2.0,
                   searchIconSize, searchIconSize),
            PlatformIcon::search, color(Palette::textMuted));
    } else {
        const QString shown = text();
        painter.setFont(entryFont(theme));
        // An empty field shows the hint in the muted colour.
        painter.setPen(shown.isEmpty() ? color(Palette::textMuted) : theme.menu.entryText);
        const QRectF textBox =
            field.adjusted(sideInset + arrowSize, 0, -(sideInset + arrowSize), 0);
        painter.drawText(textBox, Qt::AlignCenter,
                         QFontMetricsF(painter.font())
                             .elidedText(shown.isEmpty() ? options_.hint : shown, Qt::ElideRight,
                                         textBox.width()));
    }
    PlatformIcon::paint(painter,
                        QRectF(field.right() - sideInset - arrowSize,
                               field.center().y() - arrowSize / 2.0, arrowSize, arrowSize),
                        isMenuOpen() ? PlatformIcon::arrowDropUp : PlatformIcon::arrowDropDown,
                        color(Palette::brandGreen));
}

void CustomDropdownButton::mousePressEvent(QMouseEvent* event) {
    // Presses on the label area or the margins count as outside the field.
    if (!fieldRect().contains(event->position())) {
        // A tap beside the field itself takes the focus off the page.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return;
    }
    if (search_)
        search_->setFocus(Qt::MouseFocusReason);
    else
        setFocus(Qt::MouseFocusReason);
    // A press on the field toggles the list.
    isMenuOpen() ? closeMenu() : openMenu();
}

void CustomDropdownButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void CustomDropdownButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    closeMenuWhenFocusMovesOn(event);
    update();
}

// The list belongs to the field that has the focus: when the focus moves to another control
// (Tab, a click), the list closes. A passing popup or a switch of windows leaves it open.
void CustomDropdownButton::closeMenuWhenFocusMovesOn(const QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Focus lost to a popup or a window switch keeps the list open.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    if (isMenuOpen() && !hasFieldFocus()) closeMenu();
}

void CustomDropdownButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (!isMenuOpen()) openMenu();
            // Arrows open a closed list first, then move its highlight by one row.
            menu_->moveHighlight(event->key() == Qt::Key_Down ? 1 : -1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Space does not open a searchable field, so a space can be typed into the search.
            if (isMenuOpen() && menu_->highlighted() >= 0)
                menu_->chooseHighlighted();
            else if (!search_ || event->key() != Qt::Key_Space)
                openMenu();
            return;
        case Qt::Key_Escape:
            // Esc is consumed only when it closes the list; otherwise it reaches the parent, for
            // example a page's back action.
            if (isMenuOpen()) {
                closeMenu();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

bool CustomDropdownButton::belongsToThisWindow(QObject* object) const {
    // Any widget of this window counts, not only the field.
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget->window() == window();
    // Key events without a focus widget go to the window itself.
    return object && object == window()->windowHandle();
}

// An open list claims Esc wherever the focus is in its window: it closes, and neither the
// page's back action nor a dialog sees the key.
bool CustomDropdownButton::claimsEscape(QObject* watched, QEvent* event) {
    // ShortcutOverride comes first: accepting it turns the key into a normal key press, and that
    // press then closes the list.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !belongsToThisWindow(watched))
        return false;
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();  // the key goes to the focus widget instead of the back shortcut
    else
        closeMenu();
    return true;
}

bool CustomDropdownButton::eventFilter(QObject* watched, QEvent* event) {
    // Esc is claimed only while the list is open.
    if (isMenuOpen() && claimsEscape(watched, event)) return true;
    if (watched == search_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // These keys are handled by the dropdown rather than by the line edit, and the edit
            // never sees them.
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up ||
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                key->key() == Qt::Key_Escape) {
                keyPressEvent(key);
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut)
            closeMenuWhenFocusMovesOn(static_cast<QFocusEvent*>(event));
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
        // A click into the search edit opens the list.
        if (event->type() == QEvent::MouseButtonPress && !isMenuOpen()) openMenu();
    } else if (event->type() == QEvent::MouseButtonPress && isMenuOpen()) {
        // Only a press addressed to a widget says where it landed: Qt first shows the press to
        // the window (a QWindow), before it picks the widget under the mouse.
        auto* widget = qobject_cast<QWidget*>(watched);
        // A press on this widget, on the list, or on a child of either keeps the list open; a
        // press with no widget target is ignored.
        const bool inside = widget == this || isAncestorOf(widget) || widget == menu_ ||
                            menu_->isAncestorOf(widget);
        if (widget && !inside) closeMenu();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomDropdownButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Disabling the field also closes its list.
        if (!isEnabled()) closeMenu();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace zenmark
