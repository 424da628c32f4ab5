// The preview and the printer dialog, through the private CUPS server: the
// page as it prints on the queue's paper, the printer, paper and copies the
// diver chooses, and a server that stops or never answers while they are
// open.
#include "printing_test_support.h"

#include "app/translations.h"
#include "printing/printed_plans.h"
#include "printing/printer_questions.h"
#include "screens/plan_preview.h"
#include "screens/print_messages.h"
#include "screens/printer_dialog.h"
#include "screens/second_dive_screen.h"
#include "plan/plan_text.h"
#include "sheet/sheet_printer.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

#include <csignal>

using namespace support;
using namespace printsupport;

namespace {

// The white page in a picture of the preview, in pixels.
QRect whitePage(const QImage& image)
{
    // The rect starts null, and QRect's |= with a null rect yields the other one, so the first
    // white pixel sets it and each later one widens it to the bounding box of all white pixels:
    // white at (10,20) and (409,219) gives 400 x 200. With no white pixel it stays null, width 0,
    // which fails the callers' size checks.
    QRect page;
    // Every pixel is read, so the cost grows with the grabbed widget's area; only pure white
    // counts, so an off-white page border is not part of the page.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                page |= QRect(x, y, 1, 1);
    return page;
}

// Answers the preview by pressing its print command, as a click comes:
// after this answer, so that the dialog it opens is answered too.
DialogAnswers::Answer pressPreviewPrint(std::function<void()> before = {})
{
    // The hook is captured by value, so the answer still holds it when DialogAnswers calls it
    // later.
    return [before](QWidget* dialog) {
        // Each failed QCOMPARE or QVERIFY here returns from this answer only, before the click is
        // queued.
        QCOMPARE(dialog->objectName(), QString(planpreview::kDialogName));
        auto* print = dialog->findChild<QPushButton*>(planpreview::kPrintButtonName);
        QVERIFY(print);
        QVERIFY(print->isVisible() && print->isEnabled());
        // The hook runs after the checks and before the click is queued;
        // printDialogWaitsForTheServer uses it to point CUPS_SERVER at the silent server, so the
        // preview opened against the real one and only the print command meets the silent one.
        if (before)
            before();
        // The button is the timer's context, so if it is destroyed before the event loop runs the
        // timer, the click is not made.
        QTimer::singleShot(0, print, &QPushButton::click);
    };
}

} // namespace

// Each test drives the plan road's "PrintPreview" action and answers, in order, the dialogs it
// opens through DialogAnswers, then checks the spooled jobs and page log of the CUPS server.
class tst_PrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        requirePrivateCups();
        // The checks below compare Swedish texts, so the translations must be in place before any
        // screen is built.
        installSwedishTranslations(*QCoreApplication::instance());
    }
    void previewShowsThePageAsItPrints_data();
    void previewShowsThePageAsItPrints();
    void printFromThePreviewOnAnotherPrinter_data();
    void printFromThePreviewOnAnotherPrinter();
    void thePaperChosenInTheDialogIsWhatPrints_data();
    void thePaperChosenInTheDialogIsWhatPrints();
    void theCardsInThePreviewPrintAsCards();
    void printDialogWaitsForTheServer();
    void previewWithASilentPrintServer();
    void printerDialogAnswersWhileTheServerStops();
};

// The queue's own default paper as CUPS names it, and the page size the preview must then match.
void tst_PrintPreview::previewShowsThePageAsItPrints_data()
{
    QTest::addColumn<QString>("queuePaper");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addRow("default printer on A4") << "A4" << QPageSize::A4;
    QTest::addRow("default printer on Letter") << "Letter" << QPageSize::Letter;
}

void tst_PrintPreview::previewShowsThePageAsItPrints()
{
    QFETCH(QString, queuePaper);
    QFETCH(QPageSize::PageSizeId, paper);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    // The guard runs however the test leaves, also when a check returns early, so the changed
    // PageSize does not leak into the next test.
    auto restore = qScopeGuard([] { restorePrinter(); });
    // The paper is set on the queue before the preview opens, so the preview can only match it by
    // reading it from the queue.
    shell("lpadmin -p PLAN -o PageSize=" + queuePaper);
    // Taken before the preview, to show at the end that previewing spools nothing.
    const QStringList jobsBefore = spooledJobs();

    QStringList texts;
    QString description;
    QRect page;
    {
        DialogAnswers answers({[&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString(planpreview::kDialogName));
            // Empty tooltips are gathered too and dropped before the final comparison.
            texts << dialog->windowTitle();
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                texts << button->text() << button->toolTip();
            description = dialog->accessibleDescription();
            auto* view = dialog->findChild<QWidget*>(planpreview::kPageName);
            QVERIFY(view);
            QCOMPARE(view->accessibleDescription(), description);
            // The view is rendered off screen with grab(), and the white page is measured in that
            // picture.
            page = whitePage(view->grab().toImage());
            qobject_cast<QDialog*>(dialog)->reject();
        }});
        QAction* command = form2.findChild<QAction*>("PrintPreview");
        QVERIFY(command);
        QCOMPARE(command->text(), QStringLiteral("Förhandsgranska…"));
        command->trigger();
        TRY_COMPARE(answers.seen, QStringList{planpreview::kDialogName});
    }

    // Landscape, on the paper it will print on.
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    // Long side over short side: A4 is 297/210 ≈ 1.414 and Letter 279.4/215.9 ≈ 1.294, so the 0.02
    // margin tells the two papers apart.
    const qreal ratio = qMax(mm.width(), mm.height()) / qMin(mm.width(), mm.height());
    // Width over height is compared, so the page must be landscape; a width above 300 px keeps a
    // tiny or empty rect from passing on its ratio.
    QVERIFY2(page.width() > 300 && qAbs(qreal(page.width()) / page.height() - ratio) < 0.02,
        qPrintable(QStringLiteral("page %1 x %2 px, paper %3").arg(page.width()).arg(page.height()).arg(ratio)));

    // The sheet took the screen's AMDT and RNT, the screen reader gets the
    // plan as text, and nothing went to the printer.
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
    QCOMPARE(description, planText(plan::paperOf(windows.choices())));
    // An unchanged job list shows the preview sent nothing to the printer.
    QCOMPARE(spooledJobs(), jobsBefore);

    // Swedish throughout.
    texts.removeAll(QString());
    // The order is the title, then each button's text and tooltip as findChildren returns them.
    QCOMPARE(texts, (QStringList{"Förhandsgranskning: Dykplanering", "Dykkort", "Skriv ut…", "Stäng"}));
}

void tst_PrintPreview::printFromThePreviewOnAnotherPrinter_data()
{
    // The second queue's device, and whether the job prints there; a device
    // that cannot be written fails the job once the server works on it.
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("prints");
    // A file device under the private CUPS folder, which the server can write.
    QTest::addRow("prints") << "file://" + privateCups() + "/out/club.pdf" << true;
    // The folder does not exist, so the job is accepted and fails only when the backend runs.
    QTest::addRow("fails in the job") << "file:///nonexistent/folder/club.pdf" << false;
}

void tst_PrintPreview::printFromThePreviewOnAnotherPrinter()
{
    QFETCH(QString, device);
    QFETCH(bool, prints);

    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    // This text in the RNT field marks the page, so the spooled file and the saved PDF can be
    // recognised by "(RNT) är då till klubben".
    type(form2, seconddive::kRntFieldName, QStringLiteral("till klubben"));
    shell("lpadmin -p CLUB -E -v " + device + " -P " + QStringLiteral(PASSPDF_PPD));
    // Jobs are cancelled before the queue is removed, in that order.
    auto restore = qScopeGuard([] {
        run(QStringLiteral("cancel"), {"-a", "CLUB"});
        run(QStringLiteral("lpadmin"), {"-x", "CLUB"});
    });
    const QStringList before = spooledJobs();

    QStringList dialogTexts;
    QStringList printers;
    QTemporaryDir dir;
    const QString path = dir.filePath("klubbens plan.pdf");
    // Two answers when the job prints, four when it fails: the box and then the file dialog.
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
               // Two copies, which the page log must show as "total 2".
               copies->setValue(2);
               press(printdialog::kPrintButtonName)(dialog);
           }};
    // CUPS stops the job it cannot write: the diver takes it out and saves the PDF.
    if (!prints)
        steps << [](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QVERIFY2(box->text().contains("Skrivaren CLUB är stoppad"), qPrintable(box->text()));
            // Taking the job out opens a file dialog, answered by typePath with the temporary
            // path.
            press(printmessages::kCancelAndSaveButtonName)(dialog);
        } << typePath(path);
    {
        DialogAnswers answers(steps);
        form2.findChild<QAction*>("PrintPreview")->trigger();
        // Waiting on the count, not the names, covers both rows; the names of the first two are
        // checked next.
        WAIT_COMPARE(answers.seen.size(), steps.size(), support::kFailureLimit.count());
        QCOMPARE(answers.seen.mid(0, 2), (QStringList{planpreview::kDialogName, printdialog::kDialogName}));
        // Waits until the service follows no job, so the job has been followed to its end before
        // the spool and log are read.
        WAIT_COMPARE(windows.printedPlans().followed(), 0, support::kFailureLimit.count());
    }
    // Sorted, since the order of the queues in the list is not fixed.
    printers.sort();
    QCOMPARE(printers, (QStringList{"CLUB", "PLAN"}));

    // One job on the chosen queue, two copies of it, followed to its end.
    TRY_COMPARE(spooledJobs().size(), before.size() + 1);
    // The newest spooled job is taken as the one just sent, so no other job may be spooled
    // meanwhile.
    QVERIFY2(pageText(spoolPath(spooledJobs().last())).contains("(RNT) är då till klubben"),
        qPrintable(pageText(spoolPath(spooledJobs().last()))));
    if (prints) {
        const QString last = lastPageLogLine();
        // The trailing space after "total 2" keeps a count such as 20 from passing.
        QVERIFY2(last.startsWith("CLUB ") && last.contains("total 2 "), qPrintable(last));
    } else {
        // The box offered the plan that was sent to that printer, and its job left the queue.
        TRY_COMPARE(waitingIds(QStringLiteral("CLUB")), QStringList());
        // The PDF is written once the taking out is done, so its existence is awaited.
        TRY_VERIFY(QFile::exists(path));
        QVERIFY2(pageText(path).contains("(RNT) är då till klubben"), qPrintable(pageText(path)));
    }
    dialogTexts.removeAll(QString());
    QCOMPARE(
        dialogTexts, (QStringList{"Skriv ut planen", "&Skrivare:", "&Papper:", "&Kopior:", "Skriv &ut", "Avbryt"}));
}

void tst_PrintPreview::thePaperChosenInTheDialogIsWhatPrints_data()
{
    // The queue's own paper, the paper chosen in the dialog, and what comes
    // out: the page's size in points and the paper the server noted.
    QTest::addColumn<QPageSize::PageSizeId>("queuePaper");
    QTest::addColumn<QPageSize::PageSizeId>("chosen");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("logged");
    // Sizes in points, landscape: Letter is 8.5 x 11 in, 612 x 792 pt, drawn as 792 x 612; A4 is
    // 595 x 842 pt, drawn as 842 x 595.
    QTest::addRow("Letter on a queue of A4") << QPageSize::A4 << QPageSize::Letter << "792 x 612"
                                             << "Dykplanering Letter";
    QTest::addRow("A4 on a queue of Letter") << QPageSize::Letter << QPageSize::A4 << "842 x 595"
                                             << "Dykplanering A4";
}

// The preview turns to the dive cards, standing on the paper, and its print
// command then prints the cards.
void tst_PrintPreview::theCardsInThePreviewPrintAsCards()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    const QStringList before = spooledJobs();
    QRect page, cardsPage;
    DialogAnswers answers({[&](QWidget* dialog) {
                               auto* view = dialog->findChild<QWidget*>(planpreview::kPageName);
                               auto* cards = dialog->findChild<QPushButton*>(planpreview::kCardsButtonName);
                               QVERIFY(view && cards);
                               page = whitePage(view->grab().toImage());
                               // The same view is grabbed before and after the cards button, so
                               // the two rects compare the plan page with the cards page.
                               cards->click();
                               cardsPage = whitePage(view->grab().toImage());
                               QCOMPARE(view->accessibleName(), QStringLiteral("Dykkorten som de skrivs ut"));
                               // The first answer itself checks the preview and queues its print
                               // click; the printer dialog that opens is then answered by the
                               // second.
                               pressPreviewPrint()(dialog);
                           },
        press(printdialog::kPrintButtonName)});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    WAIT_COMPARE(answers.seen, (QStringList{planpreview::kDialogName, printdialog::kDialogName}), support::kFailureLimit.count());
    // The plan page lies on its side and the cards page stands.
    QVERIFY2(page.width() > page.height() && cardsPage.width() < cardsPage.height(),
        qPrintable(QStringLiteral("page %1 x %2, cards %3 x %4")
                       .arg(page.width())
                       .arg(page.height())
                       .arg(cardsPage.width())
                       .arg(cardsPage.height())));
    WAIT_COMPARE(spooledJobs().size(), before.size() + 1, support::kFailureLimit.count());
    // The cards' job is 595 x 842 points, an upright A4.
    QCOMPARE(pageSizeOf(spoolPath(spooledJobs().last())), QStringLiteral("595 x 842"));
    WAIT_VERIFY(lastPageLogLine().contains(QStringLiteral("Dykkort")), support::kFailureLimit.count());
}

void tst_PrintPreview::thePaperChosenInTheDialogIsWhatPrints()
{
    QFETCH(QPageSize::PageSizeId, queuePaper);
    QFETCH(QPageSize::PageSizeId, chosen);
    QFETCH(QString, page);
    QFETCH(QString, logged);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] { restorePrinter(); });
    // QPageSize::key gives the name CUPS uses for the paper, such as "A4" or "Letter".
    shell("lpadmin -p PLAN -o PageSize=" + QPageSize::key(queuePaper));
    const QStringList before = spooledJobs();

    DialogAnswers answers({pressPreviewPrint(), [&](QWidget* dialog) {
                               auto* paper = dialog->findChild<QComboBox*>(printdialog::kPaperListName);
                               QVERIFY(paper);
                               // It starts on the queue's own paper.
                               QCOMPARE(paper->currentText(), QPageSize::name(queuePaper));
                               paper->setCurrentIndex(paper->findText(QPageSize::name(chosen)));
                               QCOMPARE(paper->currentText(), QPageSize::name(chosen));
                               press(printdialog::kPrintButtonName)(dialog);
                           }});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    WAIT_COMPARE(answers.seen, (QStringList{planpreview::kDialogName, printdialog::kDialogName}), support::kFailureLimit.count());
    WAIT_COMPARE(spooledJobs().size(), before.size() + 1, support::kFailureLimit.count());
    // The page log is read only after the service follows no job, so the job has ended.
    WAIT_COMPARE(windows.printedPlans().followed(), 0, support::kFailureLimit.count());
    // Drawn on the chosen paper, and printed on it.
    QCOMPARE(pageSizeOf(spoolPath(spooledJobs().last())), page);
    const QString last = lastPageLogLine();
    QVERIFY2(last.startsWith("PLAN ") && last.contains(logged), qPrintable(last));
}

void tst_PrintPreview::printDialogWaitsForTheServer()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    // After 1.5 s without an answer the question is given up, well before the holding server lets
    // go after 10 s.
    windows.printerQuestions().setLimit(std::chrono::milliseconds(1500));
    HoldingServer server(std::chrono::seconds(10));
    server.start();
    // Saved to restore, by reference, when the test ends.
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", ownServer); });

    // The preview opens with the server answering; then it falls silent.
    QString prompt;
    QStringList buttons;
    DialogAnswers answers({pressPreviewPrint([&] { qputenv("CUPS_SERVER", server.address()); }),
        readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    TRY_COMPARE(answers.seen, QStringList{planpreview::kDialogName});

    // The screens answer while the server keeps silent.
    QVERIFY2(!server.letGo(), "the print command waited for the print server on the screens' thread");
    // Picking 12 in list "J" and reading "14 min" in AMDT shows the screens handle input while the
    // question hangs.
    QVERIFY(pick(form2, secondDepthList("J"), "12"));
    QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QStringLiteral("14 min"));
    // The box comes once the 1.5 s limit is passed.
    WAIT_COMPARE(answers.seen, (QStringList{planpreview::kDialogName, seconddive::kPrintDialogNotShownBoxName}), support::kFailureLimit.count());
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte"), qPrintable(prompt));
    // Sorted, since the order of the buttons depends on the style.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Avbryt", "Spara"}));
    // At least one connection shows the question did reach the holding server.
    TRY_VERIFY(server.connections() > 0); // asked from a thread of its own
    QVERIFY(!server.letGo());
}

void tst_PrintPreview::previewWithASilentPrintServer()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    HoldingServer server(std::chrono::seconds(10));
    server.start();
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    // Set before the preview opens, so the preview's own question goes to the silent server.
    qputenv("CUPS_SERVER", server.address());
    auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", ownServer); });
    windows.printerQuestions().setLimit(std::chrono::milliseconds(1000));

    QString prompt;
    QStringList buttons;
    // The box is closed with OK, its only button.
    DialogAnswers answers({readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Ok); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    QVERIFY2(!server.letGo(), "the preview waited for the print server on the screens' thread");
    // The screens answer while the server keeps silent.
    QVERIFY(pick(form2, secondDepthList("J"), "12"));
    QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QStringLiteral("14 min"));
    WAIT_COMPARE(answers.seen, QStringList{seconddive::kPreviewNotShownBoxName}, support::kFailureLimit.count());
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte"), qPrintable(prompt));
    QCOMPARE(buttons, QStringList{"OK"});
    TRY_VERIFY(server.connections() > 0); // asked from a thread of its own
    QVERIFY(!server.letGo());
    // The action is still enabled after the failure, so the diver can try again.
    QVERIFY(form2.findChild<QAction*>("PrintPreview")->isEnabled());
}

void tst_PrintPreview::printerDialogAnswersWhileTheServerStops()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    // Handing the job over is given up after 1 s, within the 1.5 s before print is pressed plus
    // the server's silence.
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(1000));
    // A second queue that discards what it gets, so the dialog has another printer to pick.
    shell("lpadmin -p CLUB -E -v file:///dev/null -P " + QStringLiteral(PASSPDF_PPD));
    // cupsd is woken before the queue is removed, since lpadmin needs the server to answer; the
    // guard runs also when a check fails while it is stopped.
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
            // The tick is started only once the server is stopped, so it measures the GUI thread
            // while questions hang.
            tick.start();
            auto* printers = dialog->findChild<QComboBox*>(printdialog::kPrinterListName);
            QVERIFY(printers);
            printers->setCurrentIndex(printers->findText("CLUB"));
            auto* paper = dialog->findChild<QComboBox*>(printdialog::kPaperListName);
            // Two papers at least, so index 1 is a valid paper to pick.
            QVERIFY(paper && paper->count() >= 2);
            paper->setCurrentIndex(1);
            // With the dialog as the timer's context, the press is dropped if the dialog is gone
            // by then.
            QTimer::singleShot(1500, dialog, [dialog] { press(printdialog::kPrintButtonName)(dialog); });
        },
        readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    // The failure box follows once the 1 s hand-over limit runs out.
    WAIT_COMPARE(answers.seen,
        (QStringList{planpreview::kDialogName, printdialog::kDialogName, printmessages::kPrintFailedBoxName}), support::kFailureLimit.count());
    tick.stop();
    // A 100 ms tick with 400 ms to spare: any wait of 500 ms or more means the GUI thread was
    // blocked by the stopped server.
    QVERIFY2(
        tick.longestWait() < 100 + 400, qPrintable(QStringLiteral("the timer waited %1 ms").arg(tick.longestWait())));
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte."), qPrintable(prompt));
}

QTEST_MAIN(tst_PrintPreview)
#include "tst_print_preview.moc"
