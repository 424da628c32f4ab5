// From the press to the paper through the private CUPS server: what the
// diver does, what comes out of the printer, and what the diver is told
// when the server, the queue or the printer fails or keeps the job waiting.
#include "printing_test_support.h"
#include "scripted_print_server.h"

#include "app/program.h"
#include "app/translations.h"
#include "printing/printed_plans.h"
#include "screens/print_messages.h"
#include "screens/second_dive_screen.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_printer.h"
#include "tables/dive_tables.h"

#include <QHeaderView>
#include <QLabel>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

using namespace support;
using namespace printsupport;

namespace {

// The program as it runs for the diver, with a plan printed. A line on
// standard input asks for the preview ("P…") or ends the program. A number
// after the option is the hand-over's limit, in milliseconds.
int printThenEnd(int argc, char** argv)
{
    QApplication app(argc, argv);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    const int handOverLimit = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    const int endLimit = argc > 3 ? QByteArray(argv[3]).toInt() : 0;
    return runPlanner(app, [&input, handOverLimit, endLimit](WindowSet& windows) {
        windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
        if (handOverLimit > 0)
            windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(handOverLimit));
        if (endLimit > 0)
            windows.printedPlans().setEndLimit(std::chrono::milliseconds(endLimit));
        if (!playAll(windows, {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go", "second:15"})
            || !click(windows.window(Window::SecondDive), seconddive::kPrintButtonName))
            QCoreApplication::exit(2);
        // "Avsluta", or back to the first dive and its frame's close button.
        QObject::connect(&input, &QSocketNotifier::activated, &windows, [&windows] {
            char line[64] = {};
            if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0)
                return;
            if (line[0] == 'P') {
                auto* preview = windows.window(Window::SecondDive).findChild<QAction*>("PrintPreview");
                if (!preview)
                    return QCoreApplication::exit(3);
                // The preview asks the server off this thread: the program
                // goes on, and says the line was taken in.
                preview->trigger();
                ::write(STDOUT_FILENO, "taken in\n", 9);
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

class tst_PrintRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        requirePrivateCups();
        installSwedishTranslations(*QCoreApplication::instance());
    }
    void printsThePlannedRoad();
    void menuPrintAndPrintingTwice();
    void printsTheCards_data();
    void printsTheCards();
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
    void endingWithTheDocumentHeldLeavesNothingInTheQueue();
    void printsOnTheChosenOrDefaultPaper_data();
    void printsOnTheChosenOrDefaultPaper();
    void manyPrintsMeetOneBoxAtATime_data();
    void manyPrintsMeetOneBoxAtATime();
};

void tst_PrintRoad::printsThePlannedRoad()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    const QStringList before = spooledJobs();
    const QStringList state = visibleState(form2);

    QVERIFY(click(form2, seconddive::kPrintButtonName));

    TRY_COMPARE(spooledJobs().size(), before.size() + 1);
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
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
}

void tst_PrintRoad::printsTheCards_data()
{
    QTest::addColumn<bool>("fromFirstScreen");
    QTest::newRow("from the second-dive screen") << false;
    QTest::newRow("from the first-dive screen, after going back") << true;
}

// The cards' menu command prints them through the print service like the
// page: one portrait page, the cards that the same road gives anywhere.
void tst_PrintRoad::printsTheCards()
{
    QFETCH(bool, fromFirstScreen);
    WindowSet windows;
    QWidget* screen = &planRoad(windows);
    if (fromFirstScreen) {
        QVERIFY(play(windows, "back"));
        screen = &windows.window(Window::FirstDive);
    }
    const QStringList before = spooledJobs();
    QAction* print = screen->findChild<QAction*>(QStringLiteral("PrintCards"));
    QVERIFY(print);
    QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    print->trigger();

    WAIT_COMPARE(spooledJobs().size(), before.size() + 1, support::kFailureLimit.count());
    const QString pdf = spoolPath(spooledJobs().last());
    QVERIFY2(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(run("pdfinfo", {pdf})));
    QCOMPARE(pageSizeOf(pdf), QStringLiteral("595 x 842")); // A4, standing
    // The job is called as the sheet is.
    WAIT_VERIFY(lastPageLogLine().contains(QStringLiteral("Dykkort")), support::kFailureLimit.count());
    // The same cards as the command line's for this road.
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("cards.pdf"));
    QVERIFY(!writePdf(planPdf(recordCards(plan::paperOf(windows.choices())), cardDocumentName()), own));
    QCOMPARE(pageText(pdf), pageText(own));
    QVERIFY2(pageText(pdf).contains(QStringLiteral("21 60 K")), qPrintable(pageText(pdf)));
}

void tst_PrintRoad::menuPrintAndPrintingTwice()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    type(form2, seconddive::kRntFieldName, QStringLiteral("egen RNT ä"));
    const QStringList before = spooledJobs();
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    QAction* print = form2.findChild<QAction*>("Print");
    QVERIFY(print);
    print->trigger();
    TRY_COMPARE(spooledJobs().size(), before.size() + 2);
    const QStringList jobs = spooledJobs().mid(before.size());
    const QString first = pageText(spoolPath(jobs[0]));
    QCOMPARE(pageText(spoolPath(jobs[1])), first);
    QVERIFY2(first.contains("(RNT) är då egen RNT ä"), qPrintable(first));
}

void tst_PrintRoad::noPrinterOffersPdfAndPrintingWorksAgain()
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
        TRY_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName});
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
        TRY_COMPARE(answers.seen, (QStringList{printmessages::kPrintFailedBoxName, "QFileDialog"}));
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
    TRY_COMPARE(spooledJobs().size(), before.size() + 1);
}

void tst_PrintRoad::printerFaults_data()
{
    // Each fault: the commands that cause it, those that mend it, and a
    // word the message must hold.
    QTest::addColumn<QStringList>("cause");
    QTest::addColumn<QStringList>("mend");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("box");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    QTest::addRow("no-server") << QStringList{script + " down " + privateCups()}
                               << QStringList{script + " up " + privateCups()} << "Utskriftssystemet svarar inte"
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

void tst_PrintRoad::printerFaults()
{
    QFETCH(QStringList, cause);
    QFETCH(QStringList, mend);
    QFETCH(QString, says);
    QFETCH(QString, box);

    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    QVERIFY(click(form2, seconddive::kPrintButtonName)); // the sheet's AMDT and RNT are written now
    TRY_COMPARE(windows.printedPlans().followed(), 0); // and that job is printed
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
        WAIT_COMPARE(answers.seen, QStringList{box}, support::kFailureLimit.count());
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
    TRY_COMPARE(spooledJobs().size(), before.size() + 1);
}

void tst_PrintRoad::printReturnsAtOnceAndALateFailureOffersThePlanSent()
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
        TRY_COMPARE(waitingJobs().size(), 1);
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
        WAIT_COMPARE(answers.seen, (QStringList{printmessages::kPrintFailedBoxName, "QFileDialog"}), support::kFailureLimit.count());
    }
    QCOMPARE(over, &form1);
    QCOMPARE(windows.printedPlans().followed(), 0);
    TRY_VERIFY(QFile::exists(path));
    const QString text = pageText(path);
    QVERIFY2(text.contains("Dyk 2 har du valt att dyka på 15 meters djup"), qPrintable(text));
    QVERIFY2(text.contains("(RNT) är då 87"), qPrintable(text));
}

void tst_PrintRoad::silentPrinterIsToldOncePerJob()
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
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintDelayedBoxName}, support::kFailureLimit.count());
    // The silent printer's reason as the server has it when the box comes:
    // still trying to reach it, or given up on its answer, as a loaded
    // machine's backend may take longer than the patience to say.
    QVERIFY2((prompt.contains("Skrivaren PLAN svarar inte") || prompt.contains("Ansluter till skrivaren"))
            && prompt.contains("väntar i utskriftskön"),
        qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Ta bort och spara som PDF", "Vänta"}));
    const QStringList first = waitingJobs();
    QCOMPARE(first.size(), 1);

    type(form2, seconddive::kRntFieldName, QStringLiteral("andra"));
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    WAIT_COMPARE(answers.seen,
        (QStringList{printmessages::kPrintDelayedBoxName, printmessages::kPrintDelayedBoxName, "QFileDialog"}), support::kFailureLimit.count());
    // Only the second job is taken out of the queue; its plan is saved.
    TRY_COMPARE(waitingJobs(), first);
    TRY_VERIFY(QFile::exists(path));
    QVERIFY(pageText(path).contains("(RNT) är då andra"));
    // Followed no more once CUPS has said the job is out.
    WAIT_COMPARE(windows.printedPlans().followed(), 1, support::kFailureLimit.count());

    // "Avsluta" ends the program at once and leaves the waiting job alone.
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    QVERIFY(click(form2, seconddive::kExitButtonName));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(waitingJobs(), first);
}

void tst_PrintRoad::saveAsPdfFromTheMenu()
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
        QVERIFY(QTest::qWaitForWindowActive(&form2, int(support::kFailureLimit.count())));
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

    // The sheet takes the screen's AMDT and RNT, as a print does, the
    // diver's own marked so, and nothing goes to the printer.
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("egen AMDT (för hand)"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
    const QString text = pageText(path);
    QVERIFY2(text.contains("(AMDT) blir egen AMDT (för hand)") && text.contains("Väddö kanal"), qPrintable(text));
    QVERIFY2(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(run("pdfinfo", {path})));
    QCOMPARE(spooledJobs(), jobsBefore);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.pdf"});
}

void tst_PrintRoad::silentServerIsToldInTimeAndScreensRespond_data()
{
    QTest::addColumn<bool>("stopped");
    // A server that takes the connection and never answers: an office
    // server seen from home, or a firewall that drops what comes back.
    QTest::addRow("never answers") << false;
    // The private server itself, stopped.
    QTest::addRow("stopped") << true;
}

void tst_PrintRoad::silentServerIsToldInTimeAndScreensRespond()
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
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName}, support::kFailureLimit.count());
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

void tst_PrintRoad::delayIsToldOnceWithItsReason_data()
{
    // What keeps the job waiting, made before and after it is handed over,
    // and words its message must hold.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<bool>("serverAnswers"); // whether the server answers the watch once the box is told
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    const QString hold = QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=indefinite");
    const QString away = QStringLiteral("lpadmin -p PLAN -v ipp://127.0.0.1:9/ipp/print");
    QTest::addRow("held") << QStringList{hold} << QStringList{}
                          << QStringList{"håller kvar planen. Den skrivs inte ut förrän någon släpper den i kön", "PDF-fil"} << true;
    QTest::addRow("queue stopped") << QStringList{away} << QStringList{"cupsdisable PLAN"}
                                   << QStringList{"Skrivaren PLAN är stoppad", "PDF-fil"} << true;
    // Seen held, then the server goes: the job is still held, and no promise
    // is made that it prints once the server answers.
    QTest::addRow("server gone") << QStringList{hold} << QStringList{script + " down " + privateCups()}
                                 << QStringList{"håller kvar planen. Den skrivs inte ut förrän någon släpper den i kön", "PDF-fil"} << false;
}

void tst_PrintRoad::delayIsToldOnceWithItsReason()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, says);
    QFETCH(bool, serverAnswers);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    QElapsedTimer pressed;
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
    pressed.start();
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    TRY_COMPARE(waitingIds().size(), 1);
    WAIT_COMPARE(windows.printedPlans().handingOver(), 0, support::kFailureLimit.count()); // and handed over whole
    const int asked = jobQuestions();
    WAIT_VERIFY(jobQuestions() > asked + 1, support::kFailureLimit.count()); // the watch has seen the job as it stands
    for (const QString& command : after)
        shell(command);
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintDelayedBoxName}, support::kFailureLimit.count());
    for (const QString& words : says)
        QVERIFY2(prompt.contains(words), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Ta bort och spara som PDF", "Vänta"}));
    // Told once: the job is still followed, and not asked about again in
    // the rounds that follow, nor in the boxes they could have brought.
    // Rounds come at least the poll interval apart: five of them outlast
    // the gathering of news before a box.
    if (serverAnswers) {
        const int toldAt = jobQuestions();
        WAIT_VERIFY(jobQuestions() >= toldAt + 5, support::kFailureLimit.count());
    } else {
        // No round of the watch reaches a server that is down, but each
        // comes back: once twice the patience has passed since the press,
        // when a queue that gives no reason would be told, the rounds that
        // come back tell nothing more.
        WAIT_VERIFY(pressed.elapsed() > 2 * patience.count(), support::kFailureLimit.count());
        const int taken = windows.printedPlans().roundsTaken();
        WAIT_VERIFY(windows.printedPlans().roundsTaken() >= taken + 3, support::kFailureLimit.count());
    }
    auto* messages = windows.printedPlans().findChild<PrintMessages*>();
    QVERIFY(messages);
    WAIT_VERIFY(messages->idle(), support::kFailureLimit.count());
    QCOMPARE(answers.seen, QStringList{printmessages::kPrintDelayedBoxName});
    QCOMPARE(windows.printedPlans().followed(), 1);
}

void tst_PrintRoad::heldJobTakenOutAloneAndSaved()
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
    WAIT_COMPARE(answers.seen, (QStringList{printmessages::kPrintDelayedBoxName, "QFileDialog"}), support::kFailureLimit.count());
    // Only the diver's job left the queue; the other one waits on.
    TRY_COMPARE(waitingIds(), other);
    TRY_VERIFY(QFile::exists(path));
    QVERIFY(pageText(path).contains("Dyk 2 har du valt att dyka på 15 meters djup"));
    WAIT_COMPARE(windows.printedPlans().followed(), 0, support::kFailureLimit.count());
}

void tst_PrintRoad::shortBreaksOfTheServerAreNotReported_data()
{
    QTest::addColumn<bool>("restarted"); // or stopped and continued
    QTest::addRow("restarted") << true;
    QTest::addRow("stopped and continued") << false;
}

void tst_PrintRoad::shortBreaksOfTheServerAreNotReported()
{
    QFETCH(bool, restarted);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] { putServerBack(); });
    windows.printedPlans().setPatience(std::chrono::milliseconds(8000));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(500));
    holdJobs();

    DialogAnswers none({});
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    TRY_COMPARE(waitingIds().size(), 1);
    WAIT_COMPARE(windows.printedPlans().handingOver(), 0, support::kFailureLimit.count()); // and handed over whole
    const int asked = jobQuestions();
    TRY_VERIFY(jobQuestions() > asked + 2); // the watch follows the job
    if (restarted) {
        const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
        shell(script + " down " + privateCups() + " && " + script + " up " + privateCups());
    } else {
        // Stopped for as long as two rounds of the watch go unanswered.
        QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
        const int taken = windows.printedPlans().roundsTaken();
        WAIT_VERIFY(windows.printedPlans().roundsTaken() >= taken + 2, support::kFailureLimit.count());
        QCOMPARE(::kill(cupsd(), SIGCONT), 0);
    }
    // Once the server is back the job is let go and prints: nothing was lost.
    const QStringList spooled = spooledJobs();
    shell(QStringLiteral("lp -i %1 -H resume").arg(waitingIds().value(0)));
    WAIT_COMPARE(windows.printedPlans().followed(), 0, support::kFailureLimit.count());
    QCOMPARE(none.seen, QStringList{});
    // and the watch no longer asks about the job that ended.
    // Nothing is followed, so no round of this watch is left to count:
    // another at the same pace measures the while.
    const int afterEnd = jobQuestions();
    QVERIFY(PacedWatch(std::chrono::milliseconds(100)).roundsPass(6));
    QCOMPARE(jobQuestions(), afterEnd);
}

void tst_PrintRoad::reusedJobNumberIsNotTakenAsPrinted()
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
    TRY_COMPARE(waitingIds().size(), 1);
    WAIT_COMPARE(windows.printedPlans().handingOver(), 0, support::kFailureLimit.count()); // and handed over whole
    const QString number = waitingIds().first().section('-', -1);

    // The server crashes before it has written the job down, and comes back
    // without it; the watch is not asking meanwhile.
    windows.printedPlans().setPollInterval(std::chrono::hours(1));
    // A round already asked comes back within a few rounds' time: nothing
    // tells when, so another watch at the pace it had measures the while.
    QVERIFY(PacedWatch(std::chrono::milliseconds(100)).roundsPass(3));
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
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName}, support::kFailureLimit.count());
    // Another job has the number: the plan is no longer in the queue, and
    // whether it printed before the crash is not known.
    QVERIFY2(
        prompt.contains("finns inte längre i kön") && !prompt.contains("kunde inte skrivas ut"), qPrintable(prompt));
    QCOMPARE(windows.printedPlans().followed(), 0);
}

void tst_PrintRoad::endsAtOnceWhileTheServerIsStopped_data()
{
    QTest::addColumn<QByteArrayList>("how");
    QTest::addRow("Avsluta") << QByteArrayList{"Avsluta\n"};
    QTest::addRow("frame's close button") << QByteArrayList{"close\n"};
    QTest::addRow("Avsluta while a preview waits for the server") << QByteArrayList{"Preview\n", "Avsluta\n"};
}

void tst_PrintRoad::endsAtOnceWhileTheServerIsStopped()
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
    // A leak check as the process ends would stand in for the end's own time.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Every question's limit, and so the end's bound (twice it), far off:
    // ending at once is told from ending at the bound by a wide margin,
    // whatever the machine's load.
    const auto limit = 2 * support::kFailureLimit;
    program.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--print-then-end"), QString::number(limit.count())});
    QVERIFY(program.waitForStarted());
    auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    WAIT_COMPARE(waitingIds().size(), 1, support::kFailureLimit.count());
    // The watch asks about the job now and then.
    const int asked = jobQuestions();
    WAIT_VERIFY(jobQuestions() >= asked + 2, support::kFailureLimit.count());
    QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
    // and has asked the stopped server by now: a stopped server notes no
    // question, so a watch at the program's pace measures the while.
    QVERIFY(PacedWatch(std::chrono::milliseconds(100)).roundsPass(5));

    for (const QByteArray& line : how.first(how.size() - 1)) {
        program.write(line);
        // Taken in, and waiting for the server: the program says so.
        WAIT_VERIFY(program.canReadLine(), support::kFailureLimit.count());
        QCOMPARE(program.readLine(), "taken in\n");
    }
    QElapsedTimer clock;
    clock.start();
    program.write(how.last());
    QVERIFY2(program.waitForFinished(int(support::kFailureLimit.count())),
        "the program did not end before its questions' limit");
    QVERIFY2(clock.elapsed() < limit.count(), qPrintable(QStringLiteral("it took %1 ms").arg(clock.elapsed())));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    stop.dismiss();
    // The plan stays in the queue.
    QCOMPARE(::kill(cupsd(), SIGCONT), 0);
    QCOMPARE(waitingIds().size(), 1);
}

void tst_PrintRoad::endingWithTheDocumentHeldLeavesNothingInTheQueue()
{
    // The real program prints through a network that lets the job's
    // creation through and holds back its document; "Avsluta" while it is
    // held. The program ends, and nothing of its job is left in the queue,
    // neither waiting for its document nor printing.
    AnswerSpoiler network(privateCups() + QStringLiteral("/cups.sock"), AnswerSpoiler::Spoil::Stalled);
    network.start();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), QString::fromLatin1(network.address()));
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The end's bound far off: a loaded machine may take long to take the
    // job out, and the program is to end as soon as it has, not at a bound.
    const auto endLimit = 2 * support::kFailureLimit;
    program.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--print-then-end"), QStringLiteral("5000"), QString::number(endLimit.count())});
    QVERIFY(program.waitForStarted());
    auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
        run(QStringLiteral("cancel"), {"-a", "PLAN"});
    });
    // The job is made, and waits for the document held on its way.
    WAIT_COMPARE(waitingIds().size(), 1, support::kFailureLimit.count());
    program.write("Avsluta\n");
    QElapsedTimer ending;
    ending.start();
    QVERIFY2(program.waitForFinished(int((endLimit + support::kFailureLimit).count())), "the program did not end");
    QVERIFY2(ending.elapsed() < endLimit.count(), "the program ended only at its bound");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    stop.dismiss();
    // The network lets go of what it held.
    network.quit();
    network.wait();
    QCOMPARE(waitingIds(), QStringList{});
}

void tst_PrintRoad::printsOnTheChosenOrDefaultPaper_data()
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

void tst_PrintRoad::printsOnTheChosenOrDefaultPaper()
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
    windows.printedPlans().print(recordPlan(plan::paperOf(windows.choices())), request);
    TRY_COMPARE(spooledJobs().size(), before.size() + 1);
    WAIT_COMPARE(windows.printedPlans().followed(), 0, support::kFailureLimit.count());
    QCOMPARE(none.seen, QStringList{});
    QCOMPARE(pageSizeOf(spoolPath(spooledJobs().last())), page);
    const QString last = lastPageLogLine();
    QVERIFY2(last.startsWith("PLAN ") && last.contains(logged), qPrintable(last));
}

void tst_PrintRoad::manyPrintsMeetOneBoxAtATime_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("box");
    QTest::addRow("the server stopped") << true << printmessages::kPrintFailedBoxName;
    QTest::addRow("a queue that holds the jobs") << false << printmessages::kPrintDelayedBoxName;
}

void tst_PrintRoad::manyPrintsMeetOneBoxAtATime()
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
        (void)QTest::qWaitFor([&] { return count(message) >= 25; }, 60000);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible() && w != dialog)
                beside << w->objectName();
        told += count(message);
        message->reject();
    };
    DialogAnswers answers({answer, answer});
    for (int press = 0; press < 25; ++press)
        QVERIFY(click(form2, seconddive::kPrintButtonName));
    WAIT_COMPARE(told, 25, support::kFailureLimit.count());
    QVERIFY2(beside.isEmpty(), qPrintable(beside.join(' ')));
    // One burst, one box: the news that comes while it is open is counted into it.
    QCOMPARE(answers.seen, QStringList{box});
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--print-then-end") == 0)
        return printThenEnd(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_PrintRoad test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_print_road.moc"
