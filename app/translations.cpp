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
// "Computer", …), the print preview's toolbar and much of the print dialog.
// Everything else comes from the catalogue.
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
        if (texts != contexts.cend())
            return texts->value(QByteArray(sourceText));
        // Qt's print dialog and its properties are spread over many
        // contexts that share their words.
        const QByteArray name(context);
        if (name.startsWith("QPrint") || name.startsWith("QPageSetup") || name.startsWith("QCups")
            || name.startsWith("QUnixPrint"))
            return printDialogTexts().value(QByteArray(sourceText));
        return {};
    }

private:
    static const QHash<QByteArray, QString>& printDialogTexts()
    {
        static const QHash<QByteArray, QString> texts = {
            {"Print", QStringLiteral("Skriv ut")},
            {"&Print", QStringLiteral("&Skriv ut")},
            {"Printer", QStringLiteral("Skrivare")},
            {"&Name:", QStringLiteral("&Namn:")},
            {"P&roperties", QStringLiteral("&Egenskaper")},
            {"Location:", QStringLiteral("Plats:")},
            {"Preview", QStringLiteral("Förhandsgranska")},
            {"Type:", QStringLiteral("Typ:")},
            {"Output &file:", QStringLiteral("Utdata&fil:")},
            {"&Options >>", QStringLiteral("&Alternativ >>")},
            {"&Options <<", QStringLiteral("&Alternativ <<")},
            {"Options", QStringLiteral("Alternativ")},
            {"Output Settings", QStringLiteral("Utskriftsinställningar")},
            {"Copies", QStringLiteral("Kopior")},
            {"Copies:", QStringLiteral("Kopior:")},
            {"Collate", QStringLiteral("Sortera")},
            {"Reverse", QStringLiteral("Omvänd ordning")},
            {"Print range", QStringLiteral("Utskriftsintervall")},
            {"Print all", QStringLiteral("Skriv ut alla")},
            {"Pages from", QStringLiteral("Sidor från")},
            {"to", QStringLiteral("till")},
            {"Pages", QStringLiteral("Sidor")},
            {"Page Set:", QStringLiteral("Sidor:")},
            {"All Pages", QStringLiteral("Alla sidor")},
            {"Odd Pages", QStringLiteral("Udda sidor")},
            {"Even Pages", QStringLiteral("Jämna sidor")},
            {"Current Page", QStringLiteral("Aktuell sida")},
            {"Selection", QStringLiteral("Markering")},
            {"Color Mode", QStringLiteral("Färgläge")},
            {"Color", QStringLiteral("Färg")},
            {"Grayscale", QStringLiteral("Gråskala")},
            {"Double Sided Printing", QStringLiteral("Dubbelsidig utskrift")},
            {"Duplex Printing", QStringLiteral("Dubbelsidig utskrift")},
            {"Off", QStringLiteral("Av")},
            {"None", QStringLiteral("Ingen")},
            {"Long side", QStringLiteral("Långsidan")},
            {"Short side", QStringLiteral("Kortsidan")},
            {"Long side binding", QStringLiteral("Bindning längs långsidan")},
            {"Short side binding", QStringLiteral("Bindning längs kortsidan")},
            {"Print to File (PDF)", QStringLiteral("Skriv ut till fil (PDF)")},
            {"Local file", QStringLiteral("Lokal fil")},
            {"Write PDF file", QStringLiteral("Skriv PDF-fil")},
            {"Printer Properties", QStringLiteral("Skrivaregenskaper")},
            {"Page", QStringLiteral("Sida")},
            {"Advanced", QStringLiteral("Avancerat")},
            {"Job Options", QStringLiteral("Jobbalternativ")},
            {"Job", QStringLiteral("Jobb")},
            {"Job Control", QStringLiteral("Jobbstyrning")},
            {"Scheduled printing:", QStringLiteral("Schemalagd utskrift:")},
            {"Billing information:", QStringLiteral("Faktureringsinformation:")},
            {"Job priority:", QStringLiteral("Jobbprioritet:")},
            {"Banner Pages", QStringLiteral("Försättsblad")},
            {"Start:", QStringLiteral("Början:")},
            {"End:", QStringLiteral("Slut:")},
            {"Print Immediately", QStringLiteral("Skriv ut genast")},
            {"Hold Indefinitely", QStringLiteral("Håll kvar tills vidare")},
            {"Day (06:00 to 17:59)", QStringLiteral("Dag (06:00 till 17:59)")},
            {"Night (18:00 to 05:59)", QStringLiteral("Natt (18:00 till 05:59)")},
            {"Second Shift (16:00 to 23:59)", QStringLiteral("Andra skiftet (16:00 till 23:59)")},
            {"Third Shift (00:00 to 07:59)", QStringLiteral("Tredje skiftet (00:00 till 07:59)")},
            {"Weekend (Saturday to Sunday)", QStringLiteral("Helg (lördag till söndag)")},
            {"Specific Time", QStringLiteral("Vid en viss tid")},
            {"Unclassified", QStringLiteral("Oklassificerad")},
            {"Confidential", QStringLiteral("Konfidentiell")},
            {"Classified", QStringLiteral("Klassificerad")},
            {"Secret", QStringLiteral("Hemlig")},
            {"Top Secret", QStringLiteral("Kvalificerat hemlig")},
            {"Paper", QStringLiteral("Papper")},
            {"Width:", QStringLiteral("Bredd:")},
            {"Height:", QStringLiteral("Höjd:")},
            {"Orientation", QStringLiteral("Orientering")},
            {"Portrait", QStringLiteral("Stående")},
            {"Landscape", QStringLiteral("Liggande")},
            {"Reverse landscape", QStringLiteral("Omvänt liggande")},
            {"Reverse portrait", QStringLiteral("Omvänt stående")},
            {"Margins", QStringLiteral("Marginaler")},
            {"Page Layout", QStringLiteral("Sidlayout")},
            {"Page order:", QStringLiteral("Sidordning:")},
            {"Pages per sheet:", QStringLiteral("Sidor per ark:")},
            {"Millimeters (mm)", QStringLiteral("Millimeter (mm)")},
            {"Inches (in)", QStringLiteral("Tum (in)")},
            {"Points (pt)", QStringLiteral("Punkter (pt)")},
            {"Left to Right, Top to Bottom", QStringLiteral("Vänster till höger, uppifrån och ned")},
            {"Left to Right, Bottom to Top", QStringLiteral("Vänster till höger, nedifrån och upp")},
            {"Right to Left, Bottom to Top", QStringLiteral("Höger till vänster, nedifrån och upp")},
            {"Right to Left, Top to Bottom", QStringLiteral("Höger till vänster, uppifrån och ned")},
            {"Bottom to Top, Left to Right", QStringLiteral("Nedifrån och upp, vänster till höger")},
            {"Bottom to Top, Right to Left", QStringLiteral("Nedifrån och upp, höger till vänster")},
            {"Top to Bottom, Left to Right", QStringLiteral("Uppifrån och ned, vänster till höger")},
            {"Top to Bottom, Right to Left", QStringLiteral("Uppifrån och ned, höger till vänster")},
            {"There are conflicts in some options. Please fix them.",
                QStringLiteral("Några inställningar strider mot varandra. Rätta dem.")},
        };
        return texts;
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
