// Shared by the calculator page tests: the app window, its message bars and alerts.
#pragma once

#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/overlay_host.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/inputs/alert_dialog.h"
#include "widgets/pressable.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace zenmark::testing {

inline CustomSnackBar* currentBar(const MyApp& app) {
    return qobject_cast<CustomSnackBar*>(app.messageBars()->currentContent());
}

inline AlertDialog* topAlert(const MyApp& app) {
    return qobject_cast<AlertDialog*>(app.overlays()->topContent());
}

inline void pressAction(const MyApp& app, const QString& label) {
    AlertDialog* alert = topAlert(app);
    QVERIFY(alert);
    Pressable* button = alert->actionButton(label);
    QVERIFY(button);
    button->click();
}

// Types a value and presses Enter, as the user would.
inline void typeAndSubmit(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A drag from `fromX` to `toX` across the middle of a widget.
inline void drag(QWidget* widget, int fromX, int toX) {
    const auto send = [widget](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF local(x, widget->height() / 2.0);
        QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, fromX, Qt::LeftButton);
    for (int x = fromX; x > toX; x -= 20) send(QEvent::MouseMove, x, Qt::LeftButton);
    send(QEvent::MouseMove, toX, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, toX, Qt::NoButton);
}

}  // namespace zenmark::testing
