#include "app/translations.h"
#include "app/window_set.h"
#include "screens/pdf_save_dialog.h"
#include "screens/program_icon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installSwedishTranslations(app);
    keepNoQtSettings();
    // Hidden windows still count as loaded: the window set decides when the
    // program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Dyktabell"));

    WindowSet windows;
    // exit() rather than quit(): quit() first asks every window to close,
    // and a close asked of the second-dive screen means going back.
    QObject::connect(&windows, &WindowSet::nothingLoaded, &app, [] { QCoreApplication::exit(0); });
    windows.start();
    return app.exec();
}
