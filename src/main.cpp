/*
 * Creates the Qt application first, prepares it, then shows the main window and runs the event
 * loop.
 */
#include "app/my_app.h"
#include "app/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zenmark::prepareApplication();
    zenmark::MyApp window;
    window.show();
    return QApplication::exec();
}
