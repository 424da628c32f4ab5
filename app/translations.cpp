#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Loads a translation built into the program, or says why not: a missing
// one is a build fault, never something the diver should meet silently.
void install(QCoreApplication& app, const QString& name)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(name, QStringLiteral(":/i18n"))) {
        app.installTranslator(translator);
        return;
    }
    qWarning("The built-in translation %s is missing", qPrintable(name));
    delete translator;
}

} // namespace

Language preferredLanguage(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        switch (QLocale(name).language()) {
        case QLocale::Swedish:
            return Language::Swedish;
        case QLocale::English:
            return Language::English;
        default:
            break;
        }
    }
    return Language::Swedish;
}

Language installTranslations(QCoreApplication& app)
{
    const Language language = preferredLanguage(QLocale::system().uiLanguages());
    if (language == Language::English)
        install(app, QStringLiteral("dyktabell_en"));
    else
        installSwedishTranslations(app);
    return language;
}

void installSwedishTranslations(QCoreApplication& app)
{
    auto* catalogue = new QTranslator(&app);
    if (catalogue->load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(catalogue);
    else
        delete catalogue;
    // Installed last, so asked first: the standard buttons (OK, Spara,
    // Avbryt …), whose context in Qt 6 is newer than the catalogue, the parts
    // of the file dialog it leaves in English, the print preview's toolbar
    // and much of the print dialog.
    install(app, QStringLiteral("qt_extra_sv"));
}
