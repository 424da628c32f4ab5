#include "app/program.h"

#include "app/program_setup.h"
#include "app/window_set.h"

#include <QApplication>

int runPlanner(QApplication& app, const std::function<void(WindowSet&)>& started)
{
    setUpProgram(app);

    // A child of the application, for what looks at the program from inside
    // (the benchmarks' probes find its plan there); gone before it.
    WindowSet windows(&app);
    // exit() rather than quit(): quit() first asks every window to close,
    // and a close asked of the second-dive screen means going back. Nothing
    // that still talks to the print server is waited for on the way out.
    QObject::connect(&windows, &WindowSet::nothingLoaded, &app, [] { QCoreApplication::exit(0); });
    windows.start();
    if (started)
        started(windows);
    return app.exec();
}
