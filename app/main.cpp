#include "app/program_setup.h"
#include "app/window_set.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpProgram(app);

    WindowSet windows;
    // exit() rather than quit(): quit() first asks every window to close,
    // and a close asked of the second-dive screen means going back.
    QObject::connect(&windows, &WindowSet::nothingLoaded, &app, [] { QCoreApplication::exit(0); });
    windows.start();
    return app.exec();
}
