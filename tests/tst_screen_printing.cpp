// Printing the plan from the screens for real, through the private CUPS
// server: what the diver does, what comes out of the printer, and what the
// diver is told.
#include "printing_test_support.h"
#include "scripted_print_server.h"

#include "app/program.h"
#include "app/translations.h"
#include "printing/printed_plans.h"
#include "screens/plan_preview.h"
#include "screens/print_messages.h"
#include "screens/print_texts.h"
#include "screens/printer_dialog.h"
#include "screens/second_dive_screen.h"
#include "sheet/plan_text.h"
#include "sheet/sheet_printer.h"
#include "tables/dive_tables.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

using namespace support;
using namespace printsupport;
using Field = PlanSheet::Field;

namespace {

using Kind = printing::PrintFailure::Kind;
using Reason = printing::PrintDelay::Reason;

// News of the print service, as it tells it.
using News = std::function<void(printing::PrintedPlans&)>;

News failure(quint64 plan, Kind kind, const QString& printer = QStringLiteral("PLAN"), bool replaces = false)
{
    return [=](printing::PrintedPlans& plans) {
        printing::PrintFailure told{kind, printer};
        told.replacesEarlier = replaces;
        emit plans.failed(plan, PlanImage(), told);
    };
}

News delay(quint64 plan, Reason reason, const QString& printer = QStringLiteral("PLAN"))
{
    return [=](printing::PrintedPlans& plans) {
        emit plans.delayed(plan, PlanImage(), printing::PrintDelay{reason, printer});
    };
}

News printedAfterAll(quint64 plan, const QString& printer = QStringLiteral("PLAN"))
{
    return [=](printing::PrintedPlans& plans) { emit plans.printedAfterAll(plan, PlanImage(), printer); };
}

// A box as the diver reads it: its name, how many prints it speaks of, its title and text.
struct Read {
    QString name;
    int prints = 0;
    QString text;
};

Read read(QWidget* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box)
        return {dialog->objectName(), 0, {}};
    static const QRegularExpression many(QStringLiteral("Det gäller (\\d+) utskrifter"));
    const QRegularExpressionMatch m = many.match(box->text());
    return {box->objectName(), m.hasMatch() ? m.captured(1).toInt() : 1, box->windowTitle() + '\n' + box->text()};
}

} // namespace

class tst_ScreenPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsThePlannedRoad();
    void menuPrintAndPrintingTwice();
    void pageFitsAndKeepsProportions();
    void wordsStayInsideThePrintableArea_data();
    void wordsStayInsideThePrintableArea();
    void noPrinterOffersPdfAndPrintingWorksAgain();
    void printerFaults_data();
    void printerFaults();
    void printReturnsAtOnceAndALateFailureOffersThePlanSent();
    void silentPrinterIsToldOncePerJob();
    void saveAsPdfFromTheMenu();
    void silentServerIsToldInTimeAndScreensRespond_data();
    void silentServerIsToldInTimeAndScreensRespond();
    void delayIsToldOnceWithItsReason_data();
    void delayIsToldOnceWithItsReason();
    void heldJobTakenOutAloneAndSaved();
    void shortBreaksOfTheServerAreNotReported_data();
    void shortBreaksOfTheServerAreNotReported();
    void reusedJobNumberIsNotTakenAsPrinted();
    void endsAtOnceWhileTheServerIsStopped_data();
    void endsAtOnceWhileTheServerIsStopped();
    void printsOnTheChosenOrDefaultPaper_data();
    void printsOnTheChosenOrDefaultPaper();
    void previewShowsThePageAsItPrints_data();
    void previewShowsThePageAsItPrints();
    void printFromThePreviewOnAnotherPrinter_data();
    void printFromThePreviewOnAnotherPrinter();
    void printDialogWaitsForTheServer();
    void previewWithASilentPrintServer();
    void manyPrintsMeetOneBoxAtATime_data();
    void manyPrintsMeetOneBoxAtATime();
    void printerDialogAnswersWhileTheServerStops();
    void failureWordsAreSwedish_data();
    void failureWordsAreSwedish();
    void delayWordsAreSwedish_data();
    void delayWordsAreSwedish();
    void theServersWordsAreInTheDetails();
    void newsIsToldOncePerPrintAndGathered_data();
    void newsIsToldOncePerPrintAndGathered();
    void newsWhileABoxIsOpenIsCountedIntoIt();
    void takingOutTakesOutEveryGatheredPrint();
    void cleanup();
};

void tst_ScreenPrinting::cleanup()
{
    // A job of one test is no news for the next: each test's window set
    // has its own print service, gone with it.
}

void tst_ScreenPrinting::initTestCase()
{
    QVERIFY2(!privateCups().isEmpty(), "run through CTest, which starts the private CUPS server");
    QVERIFY2(qEnvironmentVariable("CUPS_SERVER").startsWith(privateCups()), "never the machine's own printers");
    installSwedishTranslations(*QCoreApplication::instance());
}

void tst_ScreenPrinting::printsThePlannedRoad()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    const QStringList before = spooledJobs();
    const QStringList state = visibleState(form2);

    QVERIFY(click(form2, seconddive::kPrintButtonName));

    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
    const QString pdf = spoolPath(spooledJobs().last());
    QVERIFY2(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(run("pdfinfo", {pdf})));
    const QString text = pageText(pdf);
    for (const QString& expected : kPlannedRoadSentences)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- page:\n") + text));
    const QString note = form::fromTable(divetables::firstDiveRows()[3].note).simplified();
    // The whole depth limit note of 21 metres and the whole advice text, as their words run.
    const QString readingOrder = pageText(pdf, false);
    QVERIFY2(readingOrder.contains(note), qPrintable(readingOrder));
    QVERIFY2(readingOrder.contains("0 min (Vänta minst 32 min innan du dyker igen)"), qPrintable(readingOrder));

    // Every font is embedded in the job.
    const QStringList fonts = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts)
        QVERIFY2(
            font.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")), qPrintable(font));

    QCOMPARE(visibleState(form2), state);
    QVERIFY(!windows.window(Window::PlanSheet).isVisible());
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
}

void tst_ScreenPrinting::menuPrintAndPrintingTwice()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    type(form2, seconddive::kRntFieldName, QStringLiteral("egen RNT ä"));
    const QStringList before = spooledJobs();
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    QAction* print = form2.findChild<QAction*>("Print");
    QVERIFY(print);
    print->trigger();
    QTRY_COMPARE(spooledJobs().size(), before.size() + 2);
    const QStringList jobs = spooledJobs().mid(before.size());
    const QString first = pageText(spoolPath(jobs[0]));
    QCOMPARE(pageText(spoolPath(jobs[1])), first);
    QVERIFY2(first.contains("(RNT) är då egen RNT ä"), qPrintable(first));
    QVERIFY(!windows.window(Window::PlanSheet).isVisible());
}

void tst_ScreenPrinting::pageFitsAndKeepsProportions()
{
    WindowSet windows;
    planRoad(windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    QVERIFY(!printToPdf(windows.planSheet(), QPageSize(QPageSize::A4), path).isNull());

    // The title and the closing wish stand centred across the landscape page.
    QVERIFY2(run("pdftotext", {"-bbox", path, "-"}).contains("<page width=\"842"), qPrintable(run("pdfinfo", {path})));
    const QList<Word> words = printedWords(path);
    const QRectF title = boxOf(words, "VELKOR");
    const QRectF wish = boxOf(words, "MED");
    QVERIFY2(!title.isNull() && !wish.isNull(), qPrintable(run("pdftotext", {"-bbox", path, "-"})));
    QVERIFY2(qAbs(wish.center().x() - 842 / 2.0) < 60, qPrintable(QString::number(wish.center().x())));
    // The sheet is 8.25 x 5.97 inches: scaled up to the page's printable
    // height, its title font grows from 21.75 pt accordingly.
    QVERIFY2(
        title.height() > 21.75 * 1.15 && title.height() < 21.75 * 1.6, qPrintable(QString::number(title.height())));
}

void tst_ScreenPrinting::wordsStayInsideThePrintableArea_data()
{
    // A page wider than the sheet, one taller, and the saved PDF's own page.
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("saved");
    QTest::addRow("A4") << QPageSize(QPageSize::A4) << false;
    QTest::addRow("Letter") << QPageSize(QPageSize::Letter) << false;
    QTest::addRow("square") << QPageSize(QSizeF(200, 200), QPageSize::Millimeter, "square") << false;
    QTest::addRow("saved as PDF") << QPageSize(QPageSize::A4) << true;
}

void tst_ScreenPrinting::wordsStayInsideThePrintableArea()
{
    QFETCH(QPageSize, paper);
    QFETCH(bool, saved);
    WindowSet windows;
    planRoad(windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    QRectF printable;
    if (saved) {
        QVERIFY(!writePdf(planPdf(recordPlanSheet(windows.planSheet()), planDocumentName()), path));
        const QPageLayout savedPage(paper, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printable = savedPage.paintRect(QPageLayout::Point);
    } else {
        printable = printToPdf(windows.planSheet(), paper, path);
    }
    QVERIFY(!printable.isNull());

    const QList<Word> words = printedWords(path);
    // The corners of the sheet are on the page: nothing was cut off.
    for (const char* text : {"Dykplanering", "Varning!", "LYCKA", "Kvimsel", "(RNT)"})
        QVERIFY2(!boxOf(words, text).isNull(), text);
    // Half a point for how the text tool rounds a glyph's box.
    const QRectF inside = printable.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const Word& w : words) {
        QString where;
        QDebug(&where) << w.text << "at" << w.box << "pt, printable" << printable;
        QVERIFY2(inside.contains(w.box), qPrintable(where));
    }
}

void tst_ScreenPrinting::noPrinterOffersPdfAndPrintingWorksAgain()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    const QStringList state = visibleState(form2);
    removePrinter();
    auto restore = qScopeGuard([] { addPrinter(); });

    // First refuse the offer, then take it and save the plan as a PDF file.
    QString prompt;
    QStringList buttons;
    {
        DialogAnswers answers(
            {readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
        QVERIFY(click(form2, seconddive::kPrintButtonName));
        QTRY_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName});
    }
    QVERIFY2(prompt.contains("Det finns ingen standardskrivare.") && prompt.contains("PDF-fil"), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Avbryt", "Spara"}));
    QCOMPARE(visibleState(form2), state);

    QTemporaryDir dir;
    const QString path = dir.filePath("min plan.pdf");
    {
        DialogAnswers answers({press(QMessageBox::Save), typePath(path)});
        QVERIFY(click(form2, seconddive::kPrintButtonName));
        QTRY_COMPARE(answers.seen, (QStringList{printmessages::kPrintFailedBoxName, "QFileDialog"}));
    }
    QVERIFY(QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"min plan.pdf"});
    QVERIFY(pageText(path).contains("Dyk 2 har du valt att dyka på 15 meters djup"));
    QCOMPARE(visibleState(form2), state);
    QVERIFY(windows.isLoaded(Window::SecondDive));

    restore.dismiss();
    addPrinter();
    const QStringList before = spooledJobs();
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
}

void tst_ScreenPrinting::printerFaults_data()
{
    // Each fault: the commands that cause it, those that mend it, and a
    // word the message must hold.
    QTest::addColumn<QStringList>("cause");
    QTest::addColumn<QStringList>("mend");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("box");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    QTest::addRow("no-server") << QStringList{script + " down " + privateCups()}
                               << QStringList{script + " up " + privateCups()} << "standardskrivare"
                               << printmessages::kPrintFailedBoxName;
    QTest::addRow("no-printer") << QStringList{"lpadmin -x PLAN"} << QStringList{} << "standardskrivare"
                                << printmessages::kPrintFailedBoxName;
    QTest::addRow("disabled") << QStringList{"cupsdisable PLAN"} << QStringList{"cupsenable PLAN"} << "stoppad"
                              << printmessages::kPrintFailedBoxName;
    QTest::addRow("rejecting") << QStringList{"cupsreject PLAN"} << QStringList{"cupsaccept PLAN"} << "tar inte emot"
                               << printmessages::kPrintFailedBoxName;
    // The device cannot be written: CUPS stops the job once it works on it,
    // and the diver hears at once that it waits for the printer.
    QTest::addRow("fails-in-job") << QStringList{"lpadmin -p PLAN -v file:///nonexistent/folder/job.pdf"}
                                  << QStringList{} << "är stoppad. Kön står stilla tills någon startar skrivaren igen"
                                  << printmessages::kPrintDelayedBoxName;
}

void tst_ScreenPrinting::printerFaults()
{
    QFETCH(QStringList, cause);
    QFETCH(QStringList, mend);
    QFETCH(QString, says);
    QFETCH(QString, box);

    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    QVERIFY(click(form2, seconddive::kPrintButtonName)); // the sheet's AMDT and RNT are written now
    QTRY_COMPARE(windows.printedPlans().followed(), 0); // and that job is printed
    const QStringList state = visibleState(form2);
    QStringList sheetBefore;
    for (int f = 0; f <= int(Field::DiveSite2); ++f)
        sheetBefore << sheet(windows, Field(f));

    for (const QString& command : cause)
        shell(command);
    auto restore = qScopeGuard([&] {
        for (const QString& command : mend)
            shell(command);
        addPrinter(); // puts the queue back as it was, enabled and accepting
    });

    QString prompt;
    {
        DialogAnswers answers({[&](QWidget* dialog) {
            auto* told = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(told);
            prompt = told->text();
            // Not printed and not waited for: the box goes without a PDF.
            told->reject();
        }});
        QVERIFY(click(form2, seconddive::kPrintButtonName));
        // A job that CUPS stops is told once CUPS says so.
        WAIT_COMPARE(answers.seen, QStringList{box}, 15000);
    }
    QVERIFY2(prompt.contains(says), qPrintable(prompt));
    QCOMPARE(visibleState(form2), state);
    for (int f = 0; f <= int(Field::DiveSite2); ++f)
        QCOMPARE(sheet(windows, Field(f)), sheetBefore[f]);

    restore.dismiss();
    for (const QString& command : mend)
        shell(command);
    addPrinter();
    const QStringList before = spooledJobs();
    {
        DialogAnswers none({});
        QVERIFY(click(form2, seconddive::kPrintButtonName));
        QCOMPARE(none.seen, QStringList{});
    }
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
}

void tst_ScreenPrinting::printReturnsAtOnceAndALateFailureOffersThePlanSent()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    silencePrinter();
    auto restore = qScopeGuard([] { restorePrinter(); });

    // The job waits for the printer, and the screens carry on meanwhile.
    {
        DialogAnswers none({});
        QVERIFY(click(form2, seconddive::kPrintButtonName));
        QCOMPARE(windows.printedPlans().followed(), 1);
        QTRY_COMPARE(waitingJobs().size(), 1);
        QVERIFY(pick(form2, secondDepthList("J"), "12"));
        QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("12"));
        QVERIFY(click(form2, seconddive::kBackButtonName));
        settle();
        QCOMPARE(none.seen, QStringList{});
    }
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(form1.isVisible());
    QVERIFY(!windows.isLoaded(Window::SecondDive));

    // Someone cancels the job in the queue: the diver is told over the
    // screen showing now, and the PDF holds the plan that was sent.
    QTemporaryDir dir;
    const QString path = dir.filePath("skickad plan.pdf");
    QWidget* over = nullptr;
    {
        DialogAnswers answers({[&](QWidget* dialog) {
                                   auto* box = qobject_cast<QMessageBox*>(dialog);
                                   QVERIFY(box);
                                   over = box->parentWidget();
                                   QVERIFY2(box->text().contains("togs bort ur utskriftskön"), qPrintable(box->text()));
                                   press(QMessageBox::Save)(box);
                               },
            typePath(path)});
        run(QStringLiteral("cancel"), {"-a", "PLAN"});
        WAIT_COMPARE(answers.seen, (QStringList{printmessages::kPrintFailedBoxName, "QFileDialog"}), 20000);
    }
    QCOMPARE(over, &form1);
    QCOMPARE(windows.printedPlans().followed(), 0);
    QTRY_VERIFY(QFile::exists(path));
    const QString text = pageText(path);
    QVERIFY2(text.contains("Dyk 2 har du valt att dyka på 15 meters djup"), qPrintable(text));
    QVERIFY2(text.contains("(RNT) är då 87"), qPrintable(text));
}

void tst_ScreenPrinting::silentPrinterIsToldOncePerJob()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    silencePrinter();
    auto restore = qScopeGuard([] { restorePrinter(); });
    windows.printedPlans().setPatience(std::chrono::milliseconds(2500));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));

    QString prompt;
    QStringList buttons;
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    DialogAnswers answers(
        {readBox(prompt, buttons,
             [](QMessageBox* box) { return box->findChild<QPushButton*>(printmessages::kKeepWaitingButtonName); }),
            press(printmessages::kCancelAndSaveButtonName), typePath(path)});

    // The first job waits on, and is not asked about again while the second
    // one waits long enough to be asked about.
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintDelayedBoxName}, 20000);
    QVERIFY2(
        prompt.contains("Skrivaren PLAN svarar inte") && prompt.contains("väntar i utskriftskön"), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Ta bort och spara som PDF", "Vänta"}));
    const QStringList first = waitingJobs();
    QCOMPARE(first.size(), 1);

    type(form2, seconddive::kRntFieldName, QStringLiteral("andra"));
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    WAIT_COMPARE(answers.seen,
        (QStringList{printmessages::kPrintDelayedBoxName, printmessages::kPrintDelayedBoxName, "QFileDialog"}), 20000);
    // Only the second job is taken out of the queue; its plan is saved.
    QTRY_COMPARE(waitingJobs(), first);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(pageText(path).contains("(RNT) är då andra"));
    // Followed no more once CUPS has said the job is out.
    WAIT_COMPARE(windows.printedPlans().followed(), 1, 5000);

    // "Avsluta" ends the program at once and leaves the waiting job alone.
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    QVERIFY(click(form2, seconddive::kExitButtonName));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(waitingJobs(), first);
}

void tst_ScreenPrinting::saveAsPdfFromTheMenu()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    type(form2, seconddive::kAmdtFieldName, QStringLiteral("egen AMDT"));
    QAction* save = form2.findChild<QAction*>("SaveAsPdf");
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("Spara som PDF…"));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(form2.findChild<QAction*>("Print")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    const QStringList jobsBefore = spooledJobs();

    // The dialog speaks Swedish throughout.
    QStringList texts;
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    {
        DialogAnswers answers({[&](QWidget* dialog) {
            QVERIFY(qobject_cast<QFileDialog*>(dialog));
            texts << dialog->windowTitle();
            for (auto* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                texts << button->text() << button->toolTip();
            for (auto* action : dialog->findChildren<QAction*>())
                texts << action->text();
            for (auto* view : dialog->findChildren<QAbstractItemView*>("sidebar"))
                for (int r = 0; r < view->model()->rowCount(); ++r)
                    texts << view->model()->index(r, 0).data().toString();
            for (auto* header : dialog->findChildren<QHeaderView*>())
                for (int c = 0; c < header->count(); ++c)
                    texts << header->model()->headerData(c, Qt::Horizontal).toString();
            typePath(path)(dialog);
        }});
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        QTest::keyClick(&form2, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    }
    texts.removeAll(QString());
    QVERIFY2(texts.contains("Leta i:") && texts.contains("Dator") && texts.contains("&Ny mapp"),
        qPrintable(texts.join(" | ")));
    const QRegularExpression english(
        "\\b(Look|Computer|New|Show|Folder|File|Files|Back|Forward|Parent|Cancel|Save|Open|Name|Size|Type|Date|"
        "View|Detail|Create|Rename|Delete|Hidden)\\b");
    for (const QString& t : texts)
        QVERIFY2(!english.match(t).hasMatch(), qPrintable(t));

    // The sheet takes the screen's AMDT and RNT, as a print does, and
    // nothing goes to the printer.
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("egen AMDT"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
    const QString text = pageText(path);
    QVERIFY2(text.contains("(AMDT) blir egen AMDT") && text.contains("Väddö kanal"), qPrintable(text));
    QVERIFY2(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(run("pdfinfo", {path})));
    QCOMPARE(spooledJobs(), jobsBefore);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.pdf"});
}

void tst_ScreenPrinting::previewShowsThePageAsItPrints_data()
{
    QTest::addColumn<QString>("queuePaper");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addRow("default printer on A4") << "A4" << QPageSize::A4;
    QTest::addRow("default printer on Letter") << "Letter" << QPageSize::Letter;
}

// The white page in a picture of the preview, in pixels.
QRect whitePage(const QImage& image)
{
    QRect page;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                page |= QRect(x, y, 1, 1);
    return page;
}

void tst_ScreenPrinting::previewShowsThePageAsItPrints()
{
    QFETCH(QString, queuePaper);
    QFETCH(QPageSize::PageSizeId, paper);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] { restorePrinter(); });
    shell("lpadmin -p PLAN -o PageSize=" + queuePaper);
    const QStringList jobsBefore = spooledJobs();

    QStringList texts;
    QString description;
    QRect page;
    {
        DialogAnswers answers({[&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString(planpreview::kDialogName));
            texts << dialog->windowTitle();
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                texts << button->text() << button->toolTip();
            description = dialog->accessibleDescription();
            auto* view = dialog->findChild<QWidget*>(planpreview::kPageName);
            QVERIFY(view);
            QCOMPARE(view->accessibleDescription(), description);
            page = whitePage(view->grab().toImage());
            qobject_cast<QDialog*>(dialog)->reject();
        }});
        QAction* command = form2.findChild<QAction*>("PrintPreview");
        QVERIFY(command);
        QCOMPARE(command->text(), QStringLiteral("Förhandsgranska…"));
        command->trigger();
        QTRY_COMPARE(answers.seen, QStringList{planpreview::kDialogName});
    }

    // Landscape, on the paper it will print on.
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    const qreal ratio = qMax(mm.width(), mm.height()) / qMin(mm.width(), mm.height());
    QVERIFY2(page.width() > 300 && qAbs(qreal(page.width()) / page.height() - ratio) < 0.02,
        qPrintable(QStringLiteral("page %1 x %2 px, paper %3").arg(page.width()).arg(page.height()).arg(ratio)));

    // The sheet took the screen's AMDT and RNT, the screen reader gets the
    // plan as text, and nothing went to the printer.
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
    QCOMPARE(description, planText(windows.planSheet(), {QStringLiteral("K"), QStringLiteral("J")}));
    QCOMPARE(spooledJobs(), jobsBefore);

    // Swedish throughout.
    texts.removeAll(QString());
    QCOMPARE(texts, (QStringList{"Förhandsgranskning: Dykplanering", "Skriv ut…", "Stäng"}));
}

namespace {

// Answers the preview by pressing its print command, as a click comes:
// after this answer, so that the dialog it opens is answered too.
DialogAnswers::Answer pressPreviewPrint(std::function<void()> before = {})
{
    return [before](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QString(planpreview::kDialogName));
        auto* print = dialog->findChild<QPushButton*>(planpreview::kPrintButtonName);
        QVERIFY(print);
        QVERIFY(print->isVisible() && print->isEnabled());
        if (before)
            before();
        QTimer::singleShot(0, print, &QPushButton::click);
    };
}

} // namespace

void tst_ScreenPrinting::printFromThePreviewOnAnotherPrinter_data()
{
    // The second queue's device, and whether the job prints there; a device
    // that cannot be written fails the job once the server works on it.
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("prints");
    QTest::addRow("prints") << "file://" + privateCups() + "/out/club.pdf" << true;
    QTest::addRow("fails in the job") << "file:///nonexistent/folder/club.pdf" << false;
}

void tst_ScreenPrinting::printFromThePreviewOnAnotherPrinter()
{
    QFETCH(QString, device);
    QFETCH(bool, prints);

    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    type(form2, seconddive::kRntFieldName, QStringLiteral("till klubben"));
    shell("lpadmin -p CLUB -E -v " + device + " -P " + QStringLiteral(PASSPDF_PPD));
    auto restore = qScopeGuard([] {
        run(QStringLiteral("cancel"), {"-a", "CLUB"});
        run(QStringLiteral("lpadmin"), {"-x", "CLUB"});
    });
    const QStringList before = spooledJobs();

    QStringList dialogTexts;
    QStringList printers;
    QTemporaryDir dir;
    const QString path = dir.filePath("klubbens plan.pdf");
    QList<DialogAnswers::Answer> steps
        = {pressPreviewPrint(), [&](QWidget* dialog) {
               QCOMPARE(dialog->objectName(), QString(printdialog::kDialogName));
               dialogTexts << dialog->windowTitle();
               for (auto* label : dialog->findChildren<QLabel*>())
                   dialogTexts << label->text();
               for (auto* button : dialog->findChildren<QAbstractButton*>())
                   dialogTexts << button->text();
               auto* queues = dialog->findChild<QComboBox*>(printdialog::kPrinterListName);
               QVERIFY(queues);
               for (int i = 0; i < queues->count(); ++i)
                   printers << queues->itemText(i);
               // It starts on the default printer.
               QCOMPARE(queues->currentText(), QStringLiteral("PLAN"));
               queues->setCurrentIndex(queues->findText("CLUB"));
               auto* copies = dialog->findChild<QSpinBox*>(printdialog::kCopiesFieldName);
               QVERIFY(copies);
               copies->setValue(2);
               press(printdialog::kPrintButtonName)(dialog);
           }};
    // CUPS stops the job it cannot write: the diver takes it out and saves the PDF.
    if (!prints)
        steps << [](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QVERIFY2(box->text().contains("Skrivaren CLUB är stoppad"), qPrintable(box->text()));
            press(printmessages::kCancelAndSaveButtonName)(dialog);
        } << typePath(path);
    {
        DialogAnswers answers(steps);
        form2.findChild<QAction*>("PrintPreview")->trigger();
        WAIT_COMPARE(answers.seen.size(), steps.size(), 15000);
        QCOMPARE(answers.seen.mid(0, 2), (QStringList{planpreview::kDialogName, printdialog::kDialogName}));
        WAIT_COMPARE(windows.printedPlans().followed(), 0, 15000);
    }
    printers.sort();
    QCOMPARE(printers, (QStringList{"CLUB", "PLAN"}));

    // One job on the chosen queue, two copies of it, followed to its end.
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
    QVERIFY2(pageText(spoolPath(spooledJobs().last())).contains("(RNT) är då till klubben"),
        qPrintable(pageText(spoolPath(spooledJobs().last()))));
    QFile log(privateCups() + QStringLiteral("/log/page_log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList pages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    if (prints) {
        QVERIFY2(pages.last().startsWith("CLUB ") && pages.last().contains("total 2 "), qPrintable(pages.last()));
    } else {
        // The box offered the plan that was sent to that printer, and its job left the queue.
        QTRY_COMPARE(waitingIds(QStringLiteral("CLUB")), QStringList());
        QTRY_VERIFY(QFile::exists(path));
        QVERIFY2(pageText(path).contains("(RNT) är då till klubben"), qPrintable(pageText(path)));
    }
    dialogTexts.removeAll(QString());
    QCOMPARE(
        dialogTexts, (QStringList{"Skriv ut planen", "&Skrivare:", "&Papper:", "&Kopior:", "Skriv &ut", "Avbryt"}));
}

void tst_ScreenPrinting::printDialogWaitsForTheServer()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(1500));
    HoldingServer server(std::chrono::seconds(10));
    server.start();
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", ownServer); });

    // The preview opens with the server answering; then it falls silent.
    QString prompt;
    QStringList buttons;
    DialogAnswers answers({pressPreviewPrint([&] { qputenv("CUPS_SERVER", server.address()); }),
        readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    QTRY_COMPARE(answers.seen, QStringList{planpreview::kDialogName});

    // The screens answer while the server keeps silent.
    QVERIFY2(!server.letGo(), "the print command waited for the print server on the screens' thread");
    QVERIFY(pick(form2, secondDepthList("J"), "12"));
    QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QStringLiteral("14 min"));
    WAIT_COMPARE(answers.seen, (QStringList{planpreview::kDialogName, seconddive::kPrintDialogNotShownBoxName}), 8000);
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte"), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Avbryt", "Spara"}));
    QTRY_VERIFY(server.connections() > 0); // asked from a thread of its own
    QVERIFY(!server.letGo());
}

void tst_ScreenPrinting::previewWithASilentPrintServer()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    HoldingServer server(std::chrono::seconds(10));
    server.start();
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.address());
    auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", ownServer); });
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(1000));

    QString prompt;
    QStringList buttons;
    DialogAnswers answers({readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Ok); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    QVERIFY2(!server.letGo(), "the preview waited for the print server on the screens' thread");
    // The screens answer while the server keeps silent.
    QVERIFY(pick(form2, secondDepthList("J"), "12"));
    QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QStringLiteral("14 min"));
    WAIT_COMPARE(answers.seen, QStringList{seconddive::kPreviewNotShownBoxName}, 15000);
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte"), qPrintable(prompt));
    QCOMPARE(buttons, QStringList{"OK"});
    QTRY_VERIFY(server.connections() > 0); // asked from a thread of its own
    QVERIFY(!server.letGo());
    QVERIFY(form2.findChild<QAction*>("PrintPreview")->isEnabled());
}

void tst_ScreenPrinting::silentServerIsToldInTimeAndScreensRespond_data()
{
    QTest::addColumn<bool>("stopped");
    // A server that takes the connection and never answers: an office
    // server seen from home, or a firewall that drops what comes back.
    QTest::addRow("never answers") << false;
    // The private server itself, stopped.
    QTest::addRow("stopped") << true;
}

void tst_ScreenPrinting::silentServerIsToldInTimeAndScreensRespond()
{
    QFETCH(bool, stopped);
    constexpr auto limit = std::chrono::milliseconds(2000);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    windows.printedPlans().setHandOverLimit(limit);
    std::optional<SilentServer> silent;
    if (stopped) {
        QVERIFY(cupsd() > 0);
        QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
    } else {
        silent.emplace();
        QVERIFY(silent->listening());
    }
    auto restore = qScopeGuard([&] {
        if (stopped)
            ::kill(cupsd(), SIGCONT);
    });

    // A 100 ms timer on the GUI thread keeps its time throughout.
    GuiTick tick;
    QString prompt;
    QWidget* over = nullptr;
    qint64 told = 0;
    DialogAnswers answers({[&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        told = tick.elapsed();
        prompt = box->text();
        over = box->parentWidget();
        press(QMessageBox::Cancel)(box);
    }});
    tick.start();
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    // A control used meanwhile takes effect at once.
    QVERIFY(pick(form2, secondDepthList("J"), "12"));
    QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("12"));
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName}, 10000);
    tick.stop();

    QVERIFY2(told <= limit.count() + 1000, qPrintable(QString::number(told)));
    QVERIFY2(
        tick.longestWait() < 100 + 400, qPrintable(QStringLiteral("the timer waited %1 ms").arg(tick.longestWait())));
    // Nothing was sent: the plan cannot print, and the diver hears just that.
    QVERIFY2(prompt.startsWith("Planen kunde inte skrivas ut.") && prompt.contains("Utskriftssystemet svarar inte.")
            && prompt.contains("PDF-fil") && !prompt.contains("tas den bort"),
        qPrintable(prompt));
    QCOMPARE(over, &form2);
    QCOMPARE(windows.printedPlans().followed(), 0);
}

void tst_ScreenPrinting::delayIsToldOnceWithItsReason_data()
{
    // What keeps the job waiting, made before and after it is handed over,
    // and words its message must hold.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("says");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    const QString hold = QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=indefinite");
    const QString away = QStringLiteral("lpadmin -p PLAN -v ipp://127.0.0.1:9/ipp/print");
    QTest::addRow("held") << QStringList{hold} << QStringList{}
                          << QStringList{"håller kvar", "Kvarhållen till: tills vidare", "PDF-fil"};
    QTest::addRow("queue stopped") << QStringList{away} << QStringList{"cupsdisable PLAN"}
                                   << QStringList{"Skrivaren PLAN är stoppad", "PDF-fil"};
    // Seen held, then the server goes: the job is still held, and no promise
    // is made that it prints once the server answers.
    QTest::addRow("server gone") << QStringList{hold} << QStringList{script + " down " + privateCups()}
                                 << QStringList{"håller kvar", "Kvarhållen till: tills vidare", "PDF-fil"};
}

void tst_ScreenPrinting::delayIsToldOnceWithItsReason()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, says);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] {
        shell(QStringLiteral(PRIVATE_CUPS_SCRIPT) + " up " + privateCups() + " || true");
        shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold"));
        shell(QStringLiteral("cupsenable PLAN"));
        restorePrinter();
    });
    constexpr auto patience = std::chrono::milliseconds(1500);
    windows.printedPlans().setPatience(patience);
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    // Room for a slow machine: the hand-over is never told as late here.
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(10000));
    for (const QString& command : before)
        shell(command);

    QString prompt;
    QStringList buttons;
    DialogAnswers answers({readBox(prompt, buttons,
        [](QMessageBox* box) { return box->findChild<QPushButton*>(printmessages::kKeepWaitingButtonName); })});
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    QTRY_COMPARE(waitingIds().size(), 1);
    WAIT_COMPARE(windows.printedPlans().handingOver(), 0, 10000); // and handed over whole
    const int asked = jobQuestions();
    WAIT_VERIFY(jobQuestions() > asked + 1, 10000); // the watch has seen the job as it stands
    for (const QString& command : after)
        shell(command);
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintDelayedBoxName}, 20000);
    for (const QString& words : says)
        QVERIFY2(prompt.contains(words), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Ta bort och spara som PDF", "Vänta"}));
    // Told once: the job is still followed, and not asked about again.
    QTest::qWait(int(3 * patience.count()));
    QCOMPARE(answers.seen, QStringList{printmessages::kPrintDelayedBoxName});
    QCOMPARE(windows.printedPlans().followed(), 1);
}

void tst_ScreenPrinting::heldJobTakenOutAloneAndSaved()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] {
        shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold"));
        restorePrinter();
    });
    windows.printedPlans().setPatience(std::chrono::milliseconds(1000));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    holdJobs();
    shell(QStringLiteral("echo annan | lp -d PLAN -t annan"));
    const QStringList other = waitingIds();
    QCOMPARE(other.size(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    DialogAnswers answers({press(printmessages::kCancelAndSaveButtonName), typePath(path)});
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    WAIT_COMPARE(answers.seen, (QStringList{printmessages::kPrintDelayedBoxName, "QFileDialog"}), 20000);
    // Only the diver's job left the queue; the other one waits on.
    QTRY_COMPARE(waitingIds(), other);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(pageText(path).contains("Dyk 2 har du valt att dyka på 15 meters djup"));
    WAIT_COMPARE(windows.printedPlans().followed(), 0, 5000);
}

void tst_ScreenPrinting::shortBreaksOfTheServerAreNotReported_data()
{
    QTest::addColumn<QString>("pause");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    QTest::addRow("restarted") << script + " down " + privateCups() + " && " + script + " up " + privateCups();
    QTest::addRow("stopped and continued") << QStringLiteral("kill -STOP %1 && sleep 1.5 && kill -CONT %1");
}

void tst_ScreenPrinting::shortBreaksOfTheServerAreNotReported()
{
    QFETCH(QString, pause);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] { putServerBack(); });
    windows.printedPlans().setPatience(std::chrono::milliseconds(8000));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(500));
    holdJobs();

    DialogAnswers none({});
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    QTRY_COMPARE(waitingIds().size(), 1);
    WAIT_COMPARE(windows.printedPlans().handingOver(), 0, 10000); // and handed over whole
    const int asked = jobQuestions();
    QTRY_VERIFY(jobQuestions() > asked + 2); // the watch follows the job
    shell(pause.arg(cupsd()));
    // Once the server is back the job is let go and prints: nothing was lost.
    const QStringList spooled = spooledJobs();
    shell(QStringLiteral("lp -i %1 -H resume").arg(waitingIds().value(0)));
    WAIT_COMPARE(windows.printedPlans().followed(), 0, 10000);
    QCOMPARE(none.seen, QStringList{});
    // and the watch no longer asks about the job that ended.
    const int afterEnd = jobQuestions();
    QTest::qWait(600);
    QCOMPARE(jobQuestions(), afterEnd);
}

void tst_ScreenPrinting::reusedJobNumberIsNotTakenAsPrinted()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    // The crash leaves the server's books behind its spool: the next tests
    // get a server set up afresh.
    auto restore = qScopeGuard([] { shell(QStringLiteral(PRIVATE_CUPS_SCRIPT) + " start " + privateCups()); });
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    silencePrinter();
    QString prompt;
    QStringList buttons;
    DialogAnswers answers(
        {readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    QTRY_COMPARE(waitingIds().size(), 1);
    WAIT_COMPARE(windows.printedPlans().handingOver(), 0, 10000); // and handed over whole
    const QString number = waitingIds().first().section('-', -1);

    // The server crashes before it has written the job down, and comes back
    // without it; the watch is not asking meanwhile.
    windows.printedPlans().setPollInterval(std::chrono::hours(1));
    QTest::qWait(300);
    QCOMPARE(::kill(cupsd(), SIGKILL), 0);
    shell(QStringLiteral(PRIVATE_CUPS_SCRIPT) + " up " + privateCups());
    shell("lpadmin -p OTHER -E -v file:///dev/null -P " + QStringLiteral(PASSPDF_PPD));
    // Jobs printed on another queue take the numbers the server forgot,
    // the plan's among them.
    int given = 0;
    for (int tries = 0; tries < 20 && given < number.toInt(); ++tries) {
        const QString said = run(QStringLiteral("sh"), {"-c", "echo annan | lp -d OTHER -t Dykplanering"});
        given = QRegularExpression("OTHER-(\\d+)").match(said).captured(1).toInt();
        QVERIFY2(given > 0, qPrintable(said));
    }
    QCOMPARE(given, number.toInt());

    // Another job, completed, under the plan's number: the plan is lost.
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName}, 10000);
    // Another job has the number: the plan is no longer in the queue, and
    // whether it printed before the crash is not known.
    QVERIFY2(
        prompt.contains("finns inte längre i kön") && !prompt.contains("kunde inte skrivas ut"), qPrintable(prompt));
    QCOMPARE(windows.printedPlans().followed(), 0);
}

void tst_ScreenPrinting::endsAtOnceWhileTheServerIsStopped_data()
{
    QTest::addColumn<QByteArrayList>("how");
    QTest::addRow("Avsluta") << QByteArrayList{"Avsluta\n"};
    QTest::addRow("frame's close button") << QByteArrayList{"close\n"};
    QTest::addRow("Avsluta while a preview waits for the server") << QByteArrayList{"Preview\n", "Avsluta\n"};
}

void tst_ScreenPrinting::endsAtOnceWhileTheServerIsStopped()
{
    QFETCH(QByteArrayList, how);
    // The real program in a process of its own, with a plan in the queue
    // that its watch follows.
    silencePrinter();
    auto restore = qScopeGuard([] {
        ::kill(cupsd(), SIGCONT);
        restorePrinter();
    });
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A leak check as the process ends takes longer than the second allowed.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-then-end")});
    QVERIFY(program.waitForStarted());
    auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    WAIT_COMPARE(waitingIds().size(), 1, 20000);
    QTest::qWait(500); // the watch asks about the job now and then
    QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
    QTest::qWait(500); // and has asked the stopped server by now

    for (const QByteArray& line : how.first(how.size() - 1)) {
        program.write(line);
        QTest::qWait(500); // taken in, and waiting for the server
    }
    QElapsedTimer clock;
    clock.start();
    program.write(how.last());
    QVERIFY2(program.waitForFinished(5000), "the program did not end");
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("it took %1 ms").arg(clock.elapsed())));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    stop.dismiss();
    // The plan stays in the queue.
    QCOMPARE(::kill(cupsd(), SIGCONT), 0);
    QCOMPARE(waitingIds().size(), 1);
}

void tst_ScreenPrinting::printsOnTheChosenOrDefaultPaper_data()
{
    // The queue's own paper, what the diver chose, and what comes out: the
    // page's size in points and the server's note of copies and paper.
    QTest::addColumn<QString>("queuePaper");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("chosenPaper");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("logged");
    QTest::addRow("queue's A4") << "A4" << 1 << ""
                                << "842 x 595"
                                << "total 1 - localhost Dykplanering -";
    QTest::addRow("queue's Letter") << "Letter" << 1 << ""
                                    << "792 x 612"
                                    << "total 1 - localhost Dykplanering -";
    QTest::addRow("Letter and 2 copies chosen") << "A4" << 2 << "Letter"
                                                << "792 x 612"
                                                << "total 2 - localhost Dykplanering Letter";
}

void tst_ScreenPrinting::printsOnTheChosenOrDefaultPaper()
{
    QFETCH(QString, queuePaper);
    QFETCH(int, copies);
    QFETCH(QString, chosenPaper);
    QFETCH(QString, page);
    QFETCH(QString, logged);
    WindowSet windows;
    planRoad(windows);
    auto restore = qScopeGuard([] { restorePrinter(); });
    shell("lpadmin -p PLAN -o PageSize=" + queuePaper);

    printing::PrintRequest request;
    request.copies = copies;
    if (!chosenPaper.isEmpty())
        request.paper = QPageSize(chosenPaper == QLatin1String("Letter") ? QPageSize::Letter : QPageSize::A4);
    const QStringList before = spooledJobs();
    DialogAnswers none({});
    windows.printedPlans().print(recordPlanSheet(windows.planSheet()), request);
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
    WAIT_COMPARE(windows.printedPlans().followed(), 0, 20000);
    QCOMPARE(none.seen, QStringList{});
    const QString info = run("pdfinfo", {spoolPath(spooledJobs().last())});
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + page + " pts")), qPrintable(info));
    QFile log(privateCups() + QStringLiteral("/log/page_log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString last = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts).last();
    QVERIFY2(last.startsWith("PLAN ") && last.contains(logged), qPrintable(last));
}

namespace {

// The program as it runs for the diver, with a plan printed. A line on
// standard input asks for the preview ("P…") or ends the program.
int printThenEnd(int argc, char** argv)
{
    QApplication app(argc, argv);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    return runPlanner(app, [&input](WindowSet& windows) {
        windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
        if (!playAll(windows, {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go", "second:15"})
            || !click(windows.window(Window::SecondDive), seconddive::kPrintButtonName))
            QCoreApplication::exit(2);
        // "Avsluta", or back to the first dive and its frame's close button.
        QObject::connect(&input, &QSocketNotifier::activated, &windows, [&windows] {
            char line[64] = {};
            if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0)
                return;
            if (line[0] == 'P') {
                if (auto* preview = windows.window(Window::SecondDive).findChild<QAction*>("PrintPreview"))
                    preview->trigger();
                else
                    QCoreApplication::exit(3);
                return;
            }
            if (line[0] == 'A') {
                if (!click(windows.window(Window::SecondDive), seconddive::kExitButtonName))
                    QCoreApplication::exit(3);
                return;
            }
            if (!click(windows.window(Window::SecondDive), seconddive::kBackButtonName))
                QCoreApplication::exit(3);
            windows.window(Window::FirstDive).close();
        });
    });
}

} // namespace

void tst_ScreenPrinting::manyPrintsMeetOneBoxAtATime_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("box");
    QTest::addRow("the server stopped") << true << printmessages::kPrintFailedBoxName;
    QTest::addRow("a queue that holds the jobs") << false << printmessages::kPrintDelayedBoxName;
}

void tst_ScreenPrinting::manyPrintsMeetOneBoxAtATime()
{
    QFETCH(bool, stopped);
    QFETCH(QString, box);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] { putServerBack(); });
    // A short limit where the server is stopped; where it answers, room for
    // 25 hand-overs on a slow machine, so that none of them is told as late.
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(stopped ? 1000 : 10000));
    windows.printedPlans().setPatience(std::chrono::milliseconds(1000));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    if (stopped)
        QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
    else
        holdJobs();

    // Each box is read until it speaks of every print, or for 20 s at
    // most; how many prints it speaks of is noted, and so is any other box
    // open beside it.
    const QRegularExpression many(QStringLiteral("Det gäller (\\d+) utskrifter"));
    const auto count = [&](QMessageBox* message) {
        const QRegularExpressionMatch m = many.match(message->text());
        return m.hasMatch() ? m.captured(1).toInt() : 1;
    };
    int told = 0;
    QStringList beside;
    const DialogAnswers::Answer answer = [&](QWidget* dialog) {
        auto* message = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(message);
        (void)QTest::qWaitFor([&] { return count(message) >= 25; }, 20000);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible() && w != dialog)
                beside << w->objectName();
        told += count(message);
        message->reject();
    };
    DialogAnswers answers({answer, answer});
    for (int press = 0; press < 25; ++press)
        QVERIFY(click(form2, seconddive::kPrintButtonName));
    WAIT_COMPARE(told, 25, 30000);
    QVERIFY2(beside.isEmpty(), qPrintable(beside.join(' ')));
    // One burst, one box: the news that comes while it is open is counted into it.
    QCOMPARE(answers.seen, QStringList{box});
}

void tst_ScreenPrinting::printerDialogAnswersWhileTheServerStops()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(1000));
    shell("lpadmin -p CLUB -E -v file:///dev/null -P " + QStringLiteral(PASSPDF_PPD));
    auto restore = qScopeGuard([] {
        ::kill(cupsd(), SIGCONT);
        run(QStringLiteral("lpadmin"), {"-x", "CLUB"});
    });

    // A 100 ms timer on the GUI thread keeps its time throughout.
    GuiTick tick;
    QString prompt;
    QStringList buttons;
    DialogAnswers answers({pressPreviewPrint(),
        [&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString(printdialog::kDialogName));
            // The server stops while the dialog is open; the diver picks
            // another printer and its paper, and prints a moment later.
            QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
            tick.start();
            auto* printers = dialog->findChild<QComboBox*>(printdialog::kPrinterListName);
            QVERIFY(printers);
            printers->setCurrentIndex(printers->findText("CLUB"));
            auto* paper = dialog->findChild<QComboBox*>(printdialog::kPaperListName);
            QVERIFY(paper && paper->count() >= 2);
            paper->setCurrentIndex(1);
            QTimer::singleShot(1500, dialog, [dialog] { press(printdialog::kPrintButtonName)(dialog); });
        },
        readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    WAIT_COMPARE(answers.seen,
        (QStringList{planpreview::kDialogName, printdialog::kDialogName, printmessages::kPrintFailedBoxName}), 15000);
    tick.stop();
    QVERIFY2(
        tick.longestWait() < 100 + 400, qPrintable(QStringLiteral("the timer waited %1 ms").arg(tick.longestWait())));
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte."), qPrintable(prompt));
}

void tst_ScreenPrinting::failureWordsAreSwedish_data()
{
    QTest::addColumn<printing::PrintFailure>("failure");
    using Kind = printing::PrintFailure::Kind;
    for (int k = int(Kind::NoDefaultPrinter); k <= int(Kind::ServerRestarted); ++k)
        QTest::addRow("kind %d", k) << printing::PrintFailure{Kind(k), "PLAN", "Internal Server Error", 0x0500};
    for (const int status : {0x0401, 0x0406, 0x0409, 0x040A, 0x0502, 0x0506, 0x0400})
        QTest::addRow("refused with status %x", status)
            << printing::PrintFailure{Kind::Refused, "PLAN", "client-error-something went wrong", status};
}

void tst_ScreenPrinting::failureWordsAreSwedish()
{
    QFETCH(printing::PrintFailure, failure);
    const QString prompt = PrintTexts::failedTitle(failure) + '\n' + PrintTexts::failedPrompt(failure);
    // The server's words stay out of the box's text, and go in its details.
    QVERIFY2(!prompt.contains(failure.detail), qPrintable(prompt));
    QVERIFY(PrintTexts::serverWords(failure).contains(failure.detail));
    const QRegularExpression english(
        QStringLiteral(
            "\\b(the|printer|server|error|not|job|queue|unable|internal|read|response|file|directory|went|wrong)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!english.match(prompt).hasMatch(), qPrintable(prompt));
    // Only what is known is told as known.
    QCOMPARE(prompt.contains(QStringLiteral("Planen kunde inte skrivas ut.")), failure.certain());
    QCOMPARE(prompt.contains(QStringLiteral("Det går inte att veta om planen skrivs ut.")), !failure.certain());
    QVERIFY2(!prompt.contains(QStringLiteral("tas den bort ur kön igen")), qPrintable(prompt));
}

void tst_ScreenPrinting::delayWordsAreSwedish_data()
{
    // Every reason, with the printer's English words and IPP's keywords as
    // real queues give them.
    QTest::addColumn<printing::PrintDelay>("delay");
    using Reason = printing::PrintDelay::Reason;
    for (int r = int(Reason::Waiting); r <= int(Reason::ServerSilent); ++r)
        for (const char* keyword : {"no-hold", "indefinite", "12:30:00", "media-jam", "some-new-keyword"})
            QTest::addRow("reason %d, %s", r, keyword) << printing::PrintDelay{
                Reason(r), "PLAN", "Printer error: the unit went offline, please wait", keyword};
}

void tst_ScreenPrinting::delayWordsAreSwedish()
{
    QFETCH(printing::PrintDelay, delay);
    const QString prompt = PrintTexts::delayedTitle() + '\n' + PrintTexts::delayedPrompt(delay);
    const QRegularExpression english(
        QStringLiteral("\\b(the|printer|error|not|no|hold|job|queue|unit|went|offline|please|wait|media|jam|new|some|"
                       "keyword|indefinite)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!english.match(prompt).hasMatch(), qPrintable(prompt));
    QVERIFY(PrintTexts::delayDetails(delay).contains(delay.detail));
}

void tst_ScreenPrinting::theServersWordsAreInTheDetails()
{
    // The printer's own words, where a delay has them, are the printer's, in the details.
    const printing::PrintDelay jam{printing::PrintDelay::Reason::PrinterNeedsAttention, QStringLiteral("PLAN"),
        QStringLiteral("paper jam in tray 2"), "media-jam"};
    const QString jammed = PrintTexts::delayedPrompt(jam);
    QVERIFY2(jammed.contains(QStringLiteral("papper har fastnat")) && !jammed.contains(QStringLiteral("tray")),
        qPrintable(jammed));
    QCOMPARE(PrintTexts::delayDetails(jam), QStringLiteral("Skrivaren säger: paper jam in tray 2"));
    // CUPS' own standard words are told in Swedish.
    const printing::PrintDelay gone{printing::PrintDelay::Reason::PrinterUnreachable, QStringLiteral("PLAN"),
        QStringLiteral("The printer may not exist or is unavailable at this time.")};
    const QString unreachable = PrintTexts::delayedPrompt(gone);
    QVERIFY2(unreachable.contains(QStringLiteral("Utskriftssystemet säger: Skrivaren finns kanske inte")),
        qPrintable(unreachable));
    QCOMPARE(PrintTexts::delayDetails(gone), QString());
    // A job cancelled in the queue names its printer.
    const QString cancelled = PrintTexts::reason(
        printing::PrintFailure{printing::PrintFailure::Kind::JobCancelled, QStringLiteral("KLUBB")});
    QVERIFY2(cancelled.contains(QStringLiteral("skrivaren KLUBB")), qPrintable(cancelled));

    // The box itself: the server said no, in its own words.
    auto server = std::make_shared<ScriptedServer>();
    server->script([](auto& script) {
        script.sendOutcome = printing::Sent::Outcome::Failed;
        script.sendFailure
            = printing::PrintFailure{printing::PrintFailure::Kind::Refused, "PLAN", "Internal Server Error", 0x0500};
    });
    printing::PrintedPlans plans(planDocumentName(), server);
    new PrintMessages(plans);
    QString text;
    QString details;
    DialogAnswers answers({[&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        text = box->text();
        details = box->detailedText();
        box->reject();
    }});
    QWidget screen;
    screen.show();
    PlanImage plan;
    plan.size = QSize(100, 100);
    plans.print(plan);
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName}, 5000);
    QVERIFY2(text.contains(QStringLiteral("Utskriftssystemet fick ett internt fel.")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Internal")), qPrintable(text));
    QCOMPARE(details, QStringLiteral("Utskriftssystemet svarade: Internal Server Error"));
}

void tst_ScreenPrinting::newsIsToldOncePerPrintAndGathered_data()
{
    // The news as it comes, together; each box as "name prints", and words its text must hold.
    QTest::addColumn<QList<News>>("news");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("says");
    QTest::addRow("one kind on one printer")
        << QList<News>{failure(1, Kind::ServerSilent), failure(2, Kind::ServerSilent), failure(3, Kind::ServerSilent)}
        << QStringList{"PrintFailedBox 3"} << QStringList{"svarar inte"};
    QTest::addRow("one kind on two printers") << QList<News>{failure(1, Kind::JobAborted),
        failure(2, Kind::JobAborted, "KLUBB"), failure(3, Kind::JobAborted)}
                                              << QStringList{"PrintFailedBox 2", "PrintFailedBox 1"}
                                              << QStringList{"Skrivaren PLAN avbröt", "Skrivaren KLUBB avbröt"};
    QTest::addRow("two kinds") << QList<News>{failure(1, Kind::JobAborted), failure(2, Kind::JobCancelled)}
                               << QStringList{"PrintFailedBox 1", "PrintFailedBox 1"}
                               << QStringList{"avbröt utskriften", "togs bort ur utskriftskön"};
    QTest::addRow("certain and unknown") << QList<News>{failure(1, Kind::JobAborted), failure(2, Kind::AnswerLate)}
                                         << QStringList{"PrintFailedBox 1", "PrintFailedBox 1"}
                                         << QStringList{"Utskriften misslyckades", "Osäkert om planen skrivs ut"};
    QTest::addRow("a delay on two printers")
        << QList<News>{delay(1, Reason::QueueStopped), delay(2, Reason::QueueStopped, "KLUBB")}
        << QStringList{"PrintDelayedBox 1", "PrintDelayedBox 1"} << QStringList{"PLAN", "KLUBB"};
    // One outcome per print: what is known now replaces news not yet read.
    QTest::addRow("unknown, then not printed, of one print")
        << QList<News>{failure(1, Kind::AnswerLate), failure(1, Kind::DocumentMissing, "PLAN", true)}
        << QStringList{"PrintFailedBox 1"} << QStringList{"Utskriften misslyckades"};
    QTest::addRow("a delay, then printed after all")
        << QList<News>{delay(1, Reason::PrinterUnreachable), printedAfterAll(1)} << QStringList{} << QStringList{};
    QTest::addRow("a delay, then a worse one")
        << QList<News>{delay(1, Reason::PrinterUnreachable), delay(1, Reason::QueueStopped)}
        << QStringList{"PrintDelayedBox 1"} << QStringList{"stoppad"};
}

void tst_ScreenPrinting::newsIsToldOncePerPrintAndGathered()
{
    QFETCH(QList<News>, news);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, says);
    printing::PrintedPlans plans(planDocumentName(), std::make_shared<ScriptedServer>());
    new PrintMessages(plans);
    QWidget screen;
    screen.show();
    QList<Read> seen;
    const DialogAnswers::Answer answer = [&](QWidget* dialog) {
        seen << read(dialog);
        dialog->close();
    };
    DialogAnswers answers({answer, answer, answer, answer});
    for (const News& each : news)
        each(plans);
    // Every box, and then a while longer for any box too many.
    WAIT_COMPARE(seen.size(), boxes.size(), 5000);
    QTest::qWait(600);
    QStringList told;
    for (const Read& box : seen)
        told << box.name + ' ' + QString::number(box.prints);
    QCOMPARE(told, boxes);
    QCOMPARE(answers.seen.size(), boxes.size());
    for (qsizetype i = 0; i < says.size(); ++i)
        QVERIFY2(seen[i].text.contains(says[i]), qPrintable(seen[i].text));
}

void tst_ScreenPrinting::newsWhileABoxIsOpenIsCountedIntoIt()
{
    printing::PrintedPlans plans(planDocumentName(), std::make_shared<ScriptedServer>());
    new PrintMessages(plans);
    QWidget screen;
    screen.show();
    QList<Read> seen;
    const DialogAnswers::Answer answer = [&](QWidget* dialog) {
        // News of the same kind comes while the diver reads, and news of another.
        for (quint64 plan = 2; plan <= 5; ++plan)
            failure(plan, Kind::ServerSilent)(plans);
        failure(6, Kind::JobAborted)(plans);
        QTest::qWait(50);
        seen << read(dialog);
        dialog->close();
    };
    const DialogAnswers::Answer then = [&](QWidget* dialog) {
        seen << read(dialog);
        // Once it is read, an unknown print turns out certain: the box says it replaces what was told.
        failure(7, Kind::AnswerLate)(plans);
        dialog->close();
    };
    const DialogAnswers::Answer last = [&](QWidget* dialog) {
        seen << read(dialog);
        failure(7, Kind::JobAborted, "PLAN", true)(plans);
        dialog->close();
    };
    const DialogAnswers::Answer close = [&](QWidget* dialog) {
        seen << read(dialog);
        dialog->close();
    };
    DialogAnswers answers({answer, then, last, close});
    failure(1, Kind::ServerSilent)(plans);
    WAIT_COMPARE(seen.size(), 4, 5000);
    QTest::qWait(600);
    QCOMPARE(answers.seen.size(), 4);
    QCOMPARE(seen[0].prints, 5);
    QVERIFY2(seen[1].text.contains("avbröt") && !seen[1].text.contains("ersätter"), qPrintable(seen[1].text));
    QVERIFY2(seen[2].text.contains("Osäkert"), qPrintable(seen[2].text));
    QVERIFY2(
        seen[3].text.contains("Utskriften misslyckades") && seen[3].text.contains("ersätter det tidigare beskedet"),
        qPrintable(seen[3].text));
}

void tst_ScreenPrinting::takingOutTakesOutEveryGatheredPrint()
{
    // Three held prints told in one box; "Ta bort och spara som PDF" takes
    // out every one of them.
    auto server = std::make_shared<ScriptedServer>();
    server->script([&](auto& script) {
        script.newJobState = 4;
        script.newJobHoldUntil = QStringLiteral("indefinite");
    });
    printing::PrintedPlans plans(planDocumentName(), server);
    plans.setPatience(std::chrono::milliseconds(100));
    plans.setPollInterval(std::chrono::milliseconds(5));
    new PrintMessages(plans);
    QWidget screen;
    screen.show();
    PlanImage plan;
    plan.size = QSize(100, 100);
    int prints = 0;
    DialogAnswers answers({[&](QWidget* dialog) {
                               // Read until it speaks of all three, however slow the machine.
                               (void)QTest::qWaitFor([&] { return read(dialog).prints == 3; }, 5000);
                               prints = read(dialog).prints;
                               press(printmessages::kCancelAndSaveButtonName)(dialog);
                           },
        [](QWidget* dialog) { dialog->close(); }});
    for (int press = 0; press < 3; ++press)
        plans.print(plan);
    WAIT_COMPARE(answers.seen, (QStringList{printmessages::kPrintDelayedBoxName, "QFileDialog"}), 10000);
    QCOMPARE(prints, 3);
    WAIT_COMPARE(plans.followed(), 0, 5000);
    QList<int> cancelled = server->cancelled();
    std::sort(cancelled.begin(), cancelled.end());
    QCOMPARE(cancelled, (QList<int>{1, 2, 3}));
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--print-then-end") == 0)
        return printThenEnd(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_ScreenPrinting test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screen_printing.moc"
