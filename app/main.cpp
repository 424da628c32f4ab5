#include "app/window_set.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Hidden windows still count as loaded: the window set decides when the
    // program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));

    WindowSet windows;
    QObject::connect(&windows, &WindowSet::nothingLoaded, &app, &QCoreApplication::quit);
    windows.start();
    return app.exec();
}
