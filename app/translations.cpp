#include "app/translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts that Debian's Swedish Qt catalogue lacks: the standard buttons (OK,
// Spara, Avbryt …), whose context in Qt 6 is newer than the catalogue, the
// parts of Qt's own file dialog that it leaves in English ("Look in:",
// "Computer", …) and the print preview's toolbar. Everything else comes from
// the catalogue.
class MissingSwedishTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        using Texts = QHash<QByteArray, QString>;
        static const QHash<QByteArray, Texts> contexts = {
            {"QPlatformTheme",
                {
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
                }},
            {"QFileDialog",
                {
                    {"Look in:", QStringLiteral("Leta i:")},
                    {"&New Folder", QStringLiteral("&Ny mapp")},
                    {"Show ", QStringLiteral("Visa ")},
                    {"Recent Places", QStringLiteral("Senaste platser")},
                    {"Sidebar", QStringLiteral("Sidopanel")},
                    {"Are you sure you want to delete '%1'?", QStringLiteral("Vill du verkligen ta bort \"%1\"?")},
                    {"&Choose", QStringLiteral("&Välj")},
                    {"Go back", QStringLiteral("Gå tillbaka")},
                    {"Go forward", QStringLiteral("Gå framåt")},
                    {"Go to the parent directory", QStringLiteral("Gå till föräldrakatalogen")},
                    {"Create a New Folder", QStringLiteral("Skapa en ny mapp")},
                    {"Change to list view mode", QStringLiteral("Visa som lista")},
                    {"Change to detail view mode", QStringLiteral("Visa med detaljer")},
                    {"Destination folder is not writable.", QStringLiteral("Målmappen får inte skrivas.")},
                    {"File Folder", QStringLiteral("Filmapp")},
                    {"Folder", QStringLiteral("Mapp")},
                    {"Alias", QStringLiteral("Alias")},
                    {"Shortcut", QStringLiteral("Genväg")},
                }},
            {"QPrintPreviewDialog",
                {
                    {"Print Preview", QStringLiteral("Förhandsgranskning")},
                    {"Next page", QStringLiteral("Nästa sida")},
                    {"Previous page", QStringLiteral("Föregående sida")},
                    {"First page", QStringLiteral("Första sidan")},
                    {"Last page", QStringLiteral("Sista sidan")},
                    {"Fit width", QStringLiteral("Anpassa till bredden")},
                    {"Fit page", QStringLiteral("Anpassa till sidan")},
                    {"Zoom in", QStringLiteral("Zooma in")},
                    {"Zoom out", QStringLiteral("Zooma ut")},
                    {"Portrait", QStringLiteral("Stående")},
                    {"Landscape", QStringLiteral("Liggande")},
                    {"Show single page", QStringLiteral("Visa en sida")},
                    {"Show facing pages", QStringLiteral("Visa uppslag")},
                    {"Show overview of all pages", QStringLiteral("Visa alla sidor")},
                    {"Print", QStringLiteral("Skriv ut")},
                    {"Page setup", QStringLiteral("Utskriftsformat")},
                    {"Export to PDF", QStringLiteral("Exportera till PDF")},
                }},
            {"QFileSystemModel",
                {
                    {"Computer", QStringLiteral("Dator")},
                    {"Invalid filename", QStringLiteral("Ogiltigt filnamn")},
                    {"<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no "
                     "punctuation marks.",
                        QStringLiteral("<b>Namnet \"%1\" kan inte användas.</b><p>Försök med ett annat namn, med färre "
                                       "tecken eller utan skiljetecken.")},
                }},
            {"QAbstractFileIconProvider",
                {
                    {"Drive", QStringLiteral("Enhet")},
                    {"File Folder", QStringLiteral("Filmapp")},
                    {"Folder", QStringLiteral("Mapp")},
                    {"Alias", QStringLiteral("Alias")},
                    {"Shortcut", QStringLiteral("Genväg")},
                    {"Unknown", QStringLiteral("Okänd")},
                    {"%1 File", QStringLiteral("%1-fil")},
                }},
        };
        const auto texts = contexts.constFind(QByteArray(context));
        return texts == contexts.cend() ? QString() : texts->value(QByteArray(sourceText));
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
    app.installTranslator(new MissingSwedishTexts(&app));
}
