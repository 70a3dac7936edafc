/*
 * Gives the app's own widgets screen-reader interfaces through one factory installed with Qt's
 * accessibility. The factory picks an interface by the widget's type, then by the AccessibleParts
 * or AccessibleValue mix-ins, then by a role stored as a dynamic property. presentAsAlert and
 * setAccessibleRole set that property. Announcements go through announceToReaders, which also
 * feeds an optional in-process listener kept in a function-local static.
 */
#include "widgets/accessible_interfaces.h"

#include "widgets/accessible_items.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/dropdown_accessible.h"
#include "widgets/dropdown_menu_list.h"
#include "widgets/inputs/single_digit_box.h"
#include "widgets/inputs/swipe_to_remove.h"
#include "widgets/pressable.h"
#include "widgets/pressable_accessible.h"
#include "widgets/text_accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>

namespace zenmark {
namespace {

// Dynamic property that holds a QAccessible::Role as an int; interfaceFor reads it only when no
// typed check matches.
constexpr char roleProperty[] = "zenmarkAccessibleRole";

// A function-local static exists from its first use, whatever order static initialisation runs in.
AnnouncementListener& announcementListener() {
    static AnnouncementListener listener;
    return listener;
}

// Qt asks once per class of the object's ancestry, most derived first; the first answer wins,
// so the object itself decides, whatever class name is asked about.
QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Order matters: the typed checks come first, so a Pressable that also mixes in
    // AccessibleParts gets the pressable interface. The mix-ins are not QObjects, so they need
    // dynamic_cast.
    if (auto* pressable = qobject_cast<Pressable*>(widget))
        return new PressableAccessible(pressable);
    if (auto* dropdown = qobject_cast<CustomDropdownButton*>(widget))
        return new DropdownAccessible(dropdown);
    if (auto* list = qobject_cast<DropdownMenuList*>(widget))
        return new DropdownListAccessible(list);
    if (auto* box = qobject_cast<SingleDigitBox*>(widget)) return new DigitBoxAccessible(box);
    if (auto* row = qobject_cast<SwipeToRemove*>(widget)) return new RemovableRowAccessible(row);
    if (auto* parts = dynamic_cast<AccessibleParts*>(widget))
        return new PartsAccessible(widget, parts, QAccessible::Chart);
    if (auto* value = dynamic_cast<AccessibleValue*>(widget))
        return new ValueAccessible(widget, value);
    const QVariant role = widget->property(roleProperty);
    if (role.isValid()) return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    // nullptr lets Qt go on to its other factories and built-in interfaces for this widget.
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    // setAccessibleRole calls this on every use, so the flag keeps the factory from being
    // installed twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(interfaceFor);
}

void presentAsAlert(QWidget* message) {
    if (!message) return;
    // A name the caller set is kept. Otherwise the name is built from the widget's own text (if it
    // is a QLabel) and each child label's text, with HTML stripped and parts joined by single
    // spaces; e.g. "Saved" and "<b>Results</b>" give "Saved Results".
    if (message->accessibleName().trimmed().isEmpty()) {
        QStringList texts;
        const auto labels = message->findChildren<QLabel*>();
        if (auto* label = qobject_cast<QLabel*>(message)) texts << label->text();
        for (QLabel* label : labels) texts << label->text();
        for (QString& text : texts) text = QTextDocumentFragment::fromHtml(text).toPlainText();
        message->setAccessibleName(texts.join(' ').simplified());
    }
    setAccessibleRole(message, QAccessible::AlertMessage);
    // An interface made before (a bridge may ask about any widget it hears of) keeps the role
    // it was made with; dropping it lets the next question get the alert.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(message);
    if (made && made->role() != QAccessible::AlertMessage)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void announceAlert(QWidget* message) {
    if (!message) return;
    QAccessibleEvent event(message, QAccessible::Alert);
    announceToReaders(&event);
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    installAccessibleInterfaces();
    widget->setProperty(roleProperty, int(role));
}

void announceToReaders(QAccessibleEvent* event) {
    // The listener hears the event first, whether or not a bridge is active; updateAccessibility
    // then hands it to Qt.
    if (announcementListener()) announcementListener()(event);
    QAccessible::updateAccessibility(event);
}

void setAnnouncementListener(AnnouncementListener listener) {
    announcementListener() = std::move(listener);
}

}  // namespace zenmark
