#pragma once

#include <QAccessible>

#include <functional>

class QWidget;

namespace zenmark {

// Makes screen readers see the app's own controls for what they are: pressable controls as
// buttons, page tabs or check boxes that can be pressed, drop-downs as combo boxes with an
// open list of rows, charts with their parts. Safe to call any number of times; the widgets
// that need it call it when they are built.
void installAccessibleInterfaces();

// A message that appears by itself (a message bar): an alert whose name is its text, or its
// title with the text as description. Call presentAsAlert before the widget is first shown,
// announceAlert once it shows.
void presentAsAlert(QWidget* message);
void announceAlert(QWidget* message);

// Gives a plain container the role a reader should announce (a row of page tabs).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Tells screen readers what the app announces (an alert, a description or parts that changed).
// Qt passes an event on only while a desktop bridge listens; the listener, where one is set,
// hears every announcement whether or not a bridge does (an in-process check of what a reader
// is told). Setting an empty listener removes it.
void announceToReaders(QAccessibleEvent* event);
using AnnouncementListener = std::function<void(QAccessibleEvent*)>;
void setAnnouncementListener(AnnouncementListener listener);

}  // namespace zenmark
