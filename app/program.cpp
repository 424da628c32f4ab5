#include "app/program.h"

#include "app/translations.h"
#include "app/window_set.h"
#include "screens/program_icon.h"

#include <QApplication>

int runPlanner(QApplication& app, const std::function<void(WindowSet&)>& started)
{
    installSwedishTranslations(app);
    // Hidden windows still count as loaded: the window set decides when the
    // program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Dyktabell"));

    WindowSet windows;
    // exit() rather than quit(): quit() first asks every window to close,
    // and a close asked of the second-dive screen means going back. Nothing
    // that still talks to the print server is waited for on the way out.
    QObject::connect(&windows, &WindowSet::nothingLoaded, &app, [] { QCoreApplication::exit(0); });
    windows.start();
    if (started)
        started(windows);
    return app.exec();
}
