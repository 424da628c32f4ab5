// The program in the desktop's language: which language the desktop's
// languages choose; in English, every text of the screens, the tables, the
// plan sheet, the plan as text and the printed page in English, with the
// numbers of the Swedish program; in any other language the program as it
// always was. Run once with an English desktop and once with another one
// (PLANNER_TEST_LANGUAGE says which).
#include "planner_test_support.h"

#include "app/translations.h"
#include "printing/cups_server.h"
#include "screens/print_texts.h"
#include "plan/table_texts.h"
#include "plan/plan_text.h"
#include "sheet/sheet_printer.h"
#include "tables/dive_tables.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>

#include <cerrno>

using namespace support;
using Field = PlanSheet::Field;

namespace {

// Words both languages write alike: names (the dive sites the road types
// among them, and the never shown title of the sheet), abbreviations, the unit "min", the letter groups, "under", "in",
// "plan", and the two menu commands that the Swedish program names in English.
const QSet<QString> kSharedWords
    = {"VELKOR", "Kvimsel", "AMDT", "RNT", "SIT", "min", "PDF", "OK", "About", "Print", "A", "B", "C", "D", "E", "F",
        "G", "H", "I", "J", "K", "L", "v1.0", "Reef", "Wreck", "under", "in", "plan", "Form3", "hand"};

// The words of a text: runs of letters, digits, colons and dots, without
// those that are only numbers.
QSet<QString> wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\d:.]*\\p{L}[\\p{L}\\d:.]*"));
    QSet<QString> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(text)) {
        QString w = m.captured();
        while (w.endsWith(QLatin1Char('.')) || w.endsWith(QLatin1Char(':')))
            w.chop(1);
        words.insert(w);
    }
    return words;
}

// The numbers of a text in order: "1:05", "12", "0".
QStringList numbersOf(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+(:\\d+)?"));
    QStringList numbers;
    for (const QRegularExpressionMatch& m : number.globalMatch(text))
        numbers << m.captured();
    return numbers;
}

// Everything a window tells the eye and a screen reader, one line per
// text, each named by where it stands.
QStringList textsOf(QWidget& window)
{
    QStringList texts{QStringLiteral("title: ") + window.windowTitle()};
    if (auto* main = qobject_cast<QMainWindow*>(&window))
        for (QAction* action : main->menuBar()->actions())
            texts << QStringLiteral("menu %1: %2").arg(action->objectName(), action->text());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (qobject_cast<QLabel*>(w) || qobject_cast<PickList*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QTextEdit*>(w)) {
            if (!qobject_cast<QLineEdit*>(w->parentWidget()) && !qobject_cast<PickList*>(w->parentWidget()))
                texts << QStringLiteral("%1 text: %2").arg(name, form::text(w));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << QStringLiteral("%1 caption: %2").arg(name, button->text());
        if (auto* list = qobject_cast<PickList*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << QStringLiteral("%1 entry: %2").arg(name, list->itemText(i));
        if (!w->accessibleName().isEmpty())
            texts << QStringLiteral("%1 accessible name: %2").arg(name, w->accessibleName());
        if (!w->accessibleDescription().isEmpty())
            texts << QStringLiteral("%1 accessible description: %2").arg(name, w->accessibleDescription());
    }
    return texts;
}

// Everything the diver meets on one planning road: both screens, the sheet,
// the plan as text and the printed page.
struct Road {
    QStringList screenTexts;
    QStringList fields; // the sheet's nine fields, in the order of PlanSheet::Field
    QString planText;
    QString printedText;
};

QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    if (writePdf(pdf, path))
        return QStringLiteral("<not written>");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

Road travel(const QStringList& steps)
{
    Road road;
    WindowSet windows;
    windows.start();
    if (!playAll(windows, steps))
        return road;
    road.screenTexts << textsOf(windows.window(Window::FirstDive)) << textsOf(windows.window(Window::SecondDive));
    // The page as printing draws it, from the road's plan on paper.
    const plan::Paper paper = plan::paperOf(windows.choices());
    PlanSheet sheet;
    sheet.fill(paper);
    road.screenTexts << textsOf(sheet);
    for (int f = 0; f <= int(Field::SafetyStop); ++f)
        road.fields << sheet.field(Field(f));
    road.planText = planText(paper);
    road.printedText = pdfText(planPdf(recordPlan(paper), planDocumentName()));
    windows.exitProgram();
    settle();
    return road;
}

// Takes the program's translations away, so that what is built next shows
// the texts of the code: the Swedish program's own.
void removeTranslations()
{
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The words of `texts` ("where: text") that the Swedish `swedish` has as
// well, apart from those both languages share; with where each stands.
QStringList swedishWords(const QStringList& texts, const QSet<QString>& swedish)
{
    static const QRegularExpression swedishLetter(QStringLiteral("[åäöÅÄÖ]"));
    QStringList found;
    for (const QString& text : texts)
        for (const QString& word : wordsOf(text.section(QStringLiteral(": "), 1)))
            if ((swedish.contains(word) && !kSharedWords.contains(word)) || word.contains(swedishLetter))
                found << QStringLiteral("\"%1\" in %2").arg(word, text.left(120));
    return found;
}

QSet<QString> wordsOf(const QStringList& texts)
{
    QSet<QString> words;
    for (const QString& text : texts)
        words.unite(wordsOf(text));
    return words;
}

QString expectedLanguage()
{
    return qEnvironmentVariable("PLANNER_TEST_LANGUAGE");
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void preferredLanguage_data();
    void preferredLanguage();
    void theDesktopsLanguageIsChosen();
    void everyWordyTableTextIsTranslated();
    void roadInEnglish_data();
    void roadInEnglish();
    void screenReaderNamesInEnglish();
    void otherLanguagesChangeNothing();
    void printMessagesInEnglish();
};

void tst_Translations::preferredLanguage_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("english");
    // clang-format off
    QTest::newRow("English (US)")               << QStringList{"en-US", "en"}                 << true;
    QTest::newRow("English (GB)")               << QStringList{"en-GB"}                       << true;
    QTest::newRow("Swedish")                    << QStringList{"sv-SE", "sv"}                 << false;
    QTest::newRow("Swedish before English")     << QStringList{"sv-SE", "en-US"}              << false;
    QTest::newRow("English before Swedish")     << QStringList{"en-GB", "sv-SE"}              << true;
    QTest::newRow("German, then English")       << QStringList{"de-DE", "de", "en"}           << true;
    QTest::newRow("Finnish, then Swedish")      << QStringList{"fi-FI", "sv-FI", "en"}        << false;
    QTest::newRow("German only")                << QStringList{"de-DE", "de"}                 << false;
    QTest::newRow("the C locale")               << QStringList{"C"}                           << false;
    QTest::newRow("none")                       << QStringList{}                              << false;
    // clang-format on
}

void tst_Translations::preferredLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, english);
    QCOMPARE(::preferredLanguage(uiLanguages) == Language::English, english);
}

void tst_Translations::theDesktopsLanguageIsChosen()
{
    const Language chosen = installTranslations(*QCoreApplication::instance());
    QVERIFY2(!expectedLanguage().isEmpty(), "PLANNER_TEST_LANGUAGE is not set");
    QCOMPARE(chosen == Language::English, expectedLanguage() == QLatin1String("en"));
    // Qt's own texts in the same language as the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
        chosen == Language::English ? QStringLiteral("Cancel") : QStringLiteral("Avbryt"));
}

// Every table text that holds a word: the lists' initial texts, the notes
// and the AMDT advice. Numbers ("123 min") are not translated.
static QStringList wordyTableTexts()
{
    QStringList wordy;
    for (const auto& row : divetables::firstDiveRows())
        wordy << form::fromTable(row.placeholder) << form::fromTable(row.note);
    for (const auto& row : divetables::repetitiveRows())
        if (!QRegularExpression(QStringLiteral("^\\d+ min$")).match(form::fromTable(row.amdt)).hasMatch())
            wordy << form::fromTable(row.amdt);
    wordy.removeDuplicates();
    return wordy;
}

void tst_Translations::everyWordyTableTextIsTranslated()
{
    if (expectedLanguage() != QLatin1String("en"))
        QSKIP("the English texts are checked in the English run");
    for (const QString& swedish : wordyTableTexts()) {
        const QString english = tableText(TableKey(swedish));
        QVERIFY2(english != swedish, qPrintable(QStringLiteral("no English for: ") + swedish));
        QCOMPARE(numbersOf(english), numbersOf(swedish));
        QCOMPARE(english.count(QStringLiteral("\r\n")), swedish.count(QStringLiteral("\r\n")));
    }
}

void tst_Translations::roadInEnglish_data()
{
    QTest::addColumn<QStringList>("steps");
    const QString toC = form::fromTable(divetables::intervalEntries("C").back().text);
    // clang-format off
    QTest::newRow("12 m 150 min, note, then wait advice") << QStringList{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "site1:Reef", "site2:Wreck", "go", "second:21"};
    QTest::newRow("15 m 100 min, note, then 12 m")       << QStringList{"depth:15", "time:100", "reveal", "interval:0:10 - 0:26", "site1:Reef", "go", "second:12"};
    QTest::newRow("21 m 60 min, a stop of at least")     << QStringList{"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go", "second:12"};
    QTest::newRow("12 m 25 min, minutes of AMDT")        << QStringList{"depth:12", "time:25", "reveal", "interval:" + toC, "site2:Wreck", "go", "second:12"};
    // clang-format on
}

void tst_Translations::roadInEnglish()
{
    if (expectedLanguage() != QLatin1String("en"))
        QSKIP("the English road is travelled in the English run");
    QFETCH(QStringList, steps);
    const Road english = travel(steps);
    QVERIFY2(!english.fields.isEmpty(), "the road could not be travelled in English");
    removeTranslations();
    const Road swedish = travel(steps);
    installTranslations(*QCoreApplication::instance());
    QVERIFY2(!swedish.fields.isEmpty(), "the road could not be travelled in Swedish");

    const QSet<QString> swedishWordSet
        = wordsOf(swedish.screenTexts + QStringList{swedish.planText, swedish.printedText});
    QStringList found = swedishWords(english.screenTexts, swedishWordSet);
    for (const QString& line : english.planText.split(QLatin1Char('\n')))
        found << swedishWords({QStringLiteral("plan text: ") + line}, swedishWordSet);
    for (const QString& line : english.printedText.split(QLatin1Char('\n')))
        found << swedishWords({QStringLiteral("printed page: ") + line}, swedishWordSet);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("Swedish in the English program:\n") + found.join('\n')));

    // The same numbers: fields of numbers are the same texts, and the
    // AMDT and the note say the same numbers in words of their own.
    for (int f = 0; f <= int(Field::SafetyStop); ++f) {
        if (Field(f) == Field::Amdt || Field(f) == Field::DepthLimitNote || Field(f) == Field::SafetyStop)
            QCOMPARE(numbersOf(english.fields[f]), numbersOf(swedish.fields[f]));
        else
            QCOMPARE(english.fields[f], swedish.fields[f]);
    }
    QCOMPARE(numbersOf(english.planText), numbersOf(swedish.planText));
    QStringList printedEnglish = numbersOf(english.printedText);
    QStringList printedSwedish = numbersOf(swedish.printedText);
    printedEnglish.sort();
    printedSwedish.sort();
    QCOMPARE(printedEnglish, printedSwedish);
    QVERIFY2(english.printedText.contains(english.fields[int(Field::Rnt)]), qPrintable(english.printedText));
}

void tst_Translations::screenReaderNamesInEnglish()
{
    if (expectedLanguage() != QLatin1String("en"))
        QSKIP("the English names are checked in the English run");
    // Each control's accessible name and description, in Swedish and in
    // English: every one is translated.
    const auto described = [](WindowSet& windows) {
        QMap<QString, QString> names;
        for (Window which : {Window::FirstDive, Window::SecondDive})
            for (QWidget* w : windows.window(which).findChildren<QWidget*>()) {
                const QString where = windows.window(which).objectName() + '.' + w->objectName();
                if (!w->accessibleName().isEmpty())
                    names[where + " name"] = w->accessibleName();
                if (!w->accessibleDescription().isEmpty())
                    names[where + " description"] = w->accessibleDescription();
            }
        windows.exitProgram();
        settle();
        return names;
    };
    WindowSet englishWindows;
    const QMap<QString, QString> english = described(englishWindows);
    removeTranslations();
    WindowSet swedishWindows;
    const QMap<QString, QString> swedish = described(swedishWindows);
    installTranslations(*QCoreApplication::instance());
    QCOMPARE(english.keys(), swedish.keys());
    QVERIFY(english.size() > 0);
    const QSet<QString> swedishWordSet = wordsOf(swedish.values());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QStringList found = swedishWords({it.key() + ": " + it.value()}, swedishWordSet);
        QVERIFY2(found.isEmpty(), qPrintable(it.key() + ": " + found.join(", ")));
    }
}

void tst_Translations::otherLanguagesChangeNothing()
{
    if (expectedLanguage() == QLatin1String("en"))
        QSKIP("checked in the run with another language");
    const QStringList steps{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go", "second:21"};
    const Road translated = travel(steps);
    removeTranslations();
    const Road own = travel(steps);
    installTranslations(*QCoreApplication::instance());
    QVERIFY(!own.fields.isEmpty());
    QCOMPARE(translated.screenTexts, own.screenTexts);
    QCOMPARE(translated.fields, own.fields);
    QCOMPARE(translated.planText, own.planText);
}

// Every printing message, title and button, each failure kind and delay
// reason with a printer's name filled in.
QStringList printMessages()
{
    using Kind = printing::PrintFailure::Kind;
    using Reason = printing::PrintDelay::Reason;
    QStringList texts;
    for (int k = int(Kind::NoDefaultPrinter); k <= int(Kind::NotTakenOut); ++k) {
        const printing::PrintFailure failure{
            Kind(k), QStringLiteral("PLAN"), QStringLiteral("Internal Server Error"),
            printing::Refusal::ServerError};
        texts << "failure " + QString::number(k) + ": " + PrintTexts::failedTitle(failure) + " "
                + PrintTexts::failedPrompt(failure, 2) + " " + PrintTexts::serverWords(failure);
    }
    printing::PrintFailure replacing{Kind::DocumentMissing, QStringLiteral("PLAN")};
    replacing.replacesEarlier = true;
    texts << "replacing: " + PrintTexts::failedPrompt(replacing);
    texts << "printed after all: " + PrintTexts::printedAfterAllTitle() + " "
            + PrintTexts::printedAfterAllPrompt(QStringLiteral("PLAN"), 2) + " " + PrintTexts::noRecordDetails(QStringLiteral("PLAN"));
    texts << "taken out after all: " + PrintTexts::takenOutTitle() + " "
            + PrintTexts::takenOutPrompt(QStringLiteral("PLAN"), 2);
    for (int r = int(Reason::Waiting); r <= int(Reason::ServerSilent); ++r)
        texts << "delay " + QString::number(r) + ": "
                + PrintTexts::delayedPrompt(printing::PrintDelay{Reason(r), QStringLiteral("PLAN"),
                                                printing::wordsOf(QStringLiteral("Paused")),
                                                printing::holdOf(QStringLiteral("indefinite"))},
                    2);
    for (int f = int(printing::PrinterFault::Other); f <= int(printing::PrinterFault::OutputAreaFull); ++f)
        texts << "fault " + QString::number(f) + ": "
                + PrintTexts::delayedPrompt(printing::PrintDelay{printing::PrintDelay::Reason::PrinterNeedsAttention,
                    QStringLiteral("PLAN"), {}, {}, printing::PrinterFault(f)});
    for (const char* keyword : {"day-time", "evening", "night", "weekend", "second-shift", "third-shift", "12:30"})
        texts << "hold " + QString::fromLatin1(keyword) + ": "
                + PrintTexts::delayedPrompt(printing::PrintDelay{printing::PrintDelay::Reason::HeldByPolicy,
                    QStringLiteral("PLAN"), {}, printing::holdOf(QString::fromLatin1(keyword))});
    for (const char* message : {"The printer may not exist or is unavailable at this time.",
             "The printer is not responding.", "The printer is unreachable at this time.",
             "Waiting for printer to become available.", "Connecting to printer.",
             "Printer stopped due to backend errors; please consult the error_log file for details.",
             "Out of paper in tray 2"})
        texts << "printer said " + QString::number(qstrlen(message)) + ": "
                + PrintTexts::delayedPrompt(printing::PrintDelay{printing::PrintDelay::Reason::QueueStopped,
                    QStringLiteral("PLAN"), printing::wordsOf(QString::fromLatin1(message))})
                + " "
                + PrintTexts::delayDetails(printing::PrintDelay{printing::PrintDelay::Reason::QueueStopped,
                    QStringLiteral("PLAN"), printing::wordsOf(QString::fromLatin1(message))});
    for (const int error : {ENOSPC, EROFS, ENAMETOOLONG, ENXIO, EAGAIN, 0})
        texts << "save " + QString::number(error) + ": "
                + PrintTexts::saveFailedPrompt(
                    PdfNotWritten{QStringLiteral("/tmp/plan.pdf"), QFileDevice::WriteError, error});
    texts << "titles and buttons: "
            + QStringList{PrintTexts::delayedTitle(), PrintTexts::keepWaiting(), PrintTexts::cancelAndSave(),
                PrintTexts::saveFailedTitle(), PrintTexts::saveDialogTitle(), PrintTexts::pdfFilter(),
                PrintTexts::defaultPdfName(QDate(2026, 12, 14), QString()), PrintTexts::nameTooLong(), PrintTexts::serverSilentTitle(),
                PrintTexts::previewNotShownPrompt(), PrintTexts::printDialogNotShownPrompt(), planDocumentName()}
                  .join(' ');
    return texts;
}

void tst_Translations::printMessagesInEnglish()
{
    if (expectedLanguage() != QLatin1String("en"))
        QSKIP("the English program only");
    const QStringList english = printMessages();
    removeTranslations();
    const QStringList swedish = printMessages();
    installTranslations(*QCoreApplication::instance());
    // Words of the Swedish messages, less the names and the server's own
    // words, which both languages pass on as they are.
    QSet<QString> swedishWordSet;
    for (const QString& text : swedish)
        swedishWordSet.unite(wordsOf(text.section(QStringLiteral(": "), 1)));
    // "just", "*.pdf" and the date of a file's name are written alike in
    // both, and the printer's own words are passed on as they are.
    swedishWordSet.subtract(wordsOf(QStringLiteral(
        "PLAN CUPS Internal Server Error indefinite /tmp/plan.pdf just *.pdf Out of paper in tray 2 UTC 12:30 "
        "-2026-12-14.pdf")));
    const QStringList found = swedishWords(english, swedishWordSet);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("Swedish in the English program:\n") + found.join('\n')));
    // The same printer, file and server's words in both.
    for (qsizetype i = 0; i < english.size(); ++i)
        QCOMPARE(english[i].count(QStringLiteral("PLAN")), swedish[i].count(QStringLiteral("PLAN")));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
