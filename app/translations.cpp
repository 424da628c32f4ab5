#include "app/translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Debian's Swedish Qt catalogue predates the context in which Qt 6 looks up
// the texts of standard buttons (OK, Spara, Avbryt …); these fill the gap.
class StandardButtonTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QPlatformTheme") != 0)
            return {};
        static const QHash<QByteArray, QString> texts = {
            {"OK", QStringLiteral("OK")},
            {"Save", QStringLiteral("Spara")},
            {"Save All", QStringLiteral("Spara alla")},
            {"Open", QStringLiteral("Öppna")},
            {"&Yes", QStringLiteral("&Ja")},
            {"Yes to &All", QStringLiteral("Ja till &alla")},
            {"&No", QStringLiteral("&Nej")},
            {"N&o to All", QStringLiteral("N&ej till alla")},
            {"Abort", QStringLiteral("Avbryt")},
            {"Retry", QStringLiteral("Försök igen")},
            {"Ignore", QStringLiteral("Ignorera")},
            {"Close", QStringLiteral("Stäng")},
            {"Cancel", QStringLiteral("Avbryt")},
            {"Discard", QStringLiteral("Förkasta")},
            {"Help", QStringLiteral("Hjälp")},
            {"Apply", QStringLiteral("Verkställ")},
            {"Reset", QStringLiteral("Återställ")},
            {"Restore Defaults", QStringLiteral("Återställ standardvärden")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

void installSwedishTranslations(QCoreApplication& app)
{
    auto* catalogue = new QTranslator(&app);
    if (catalogue->load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(catalogue);
    else
        delete catalogue;
    app.installTranslator(new StandardButtonTexts(&app));
}
