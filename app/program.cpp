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
    // The windows are gone at once. A plan still being handed over is
    // handed over whole, and a job being taken out is taken out, each within
    // its time limit, before the program ends; nothing else that talks to
    // the print server is waited for. exit() rather than quit(): quit() first
    // asks every window to close, and a close asked of the second-dive
    // screen means going back.
    QObject::connect(&windows, &WindowSet::nothingLoaded, &app,
        [&windows] { windows.printedPlans().finish([] { QCoreApplication::exit(0); }); });
    windows.start();
    if (started)
        started(windows);
    return app.exec();
}
