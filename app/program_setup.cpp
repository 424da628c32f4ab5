#include "app/program_setup.h"

#include "app/translations.h"
#include "screens/program_icon.h"
#include "widgets/form_builder.h"
#include "widgets/form_style.h"
#include "widgets/no_settings.h"

#include <QApplication>

void setUpProgram(QApplication& app)
{
    installTranslations(app);
    keepNoQtSettings();
    QApplication::setStyle(new FormStyle);
    // The windows' own font for everything else too (message boxes, the
    // About box): each text field lays out its empty text in the
    // application's font as it is built, which would load a typeface that
    // nothing shows.
    QApplication::setFont(form::defaultFont());
    // Hidden windows still count as loaded: the window set decides when the
    // program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Dyktabell"));
}
