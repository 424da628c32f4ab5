#include "app/program_setup.h"

#include "app/translations.h"
#include "screens/program_icon.h"
#include "widgets/form_style.h"

#include <QApplication>

void setUpProgram(QApplication& app)
{
    installSwedishTranslations(app);
    QApplication::setStyle(new FormStyle);
    // Hidden windows still count as loaded: the window set decides when the
    // program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Dyktabell"));
}
