// The dialog that asks where to save the plan as a PDF file, driven as a
// diver drives it: names typed into it, its answers read back.
#include "planner_test_support.h"

#include "app/translations.h"
#include "screens/pdf_save_dialog.h"
#include "screens/print_messages.h"
#include "screens/print_texts.h"
#include "sheet/sheet_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Acts on the modal dialogs as they come up, one step each, while the code
// under test waits in a dialog of its own. A step that fails, or a dialog
// that does not come within a few seconds, closes every open dialog, so
// that the test fails at once and says why.
class Steps : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;
    explicit Steps(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &Steps::next);
        m_timer.start();
        m_waited.start();
    }
    QStringList seen;

private:
    void next()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        // A dialog counts once it is the active one at two looks in a row:
        // one whose own question has just been answered is active again for
        // a moment, on its way out.
        if (dialog != m_candidate) {
            m_candidate = dialog;
            return;
        }
        if (m_steps.isEmpty() || (dialog && dialog == m_last)) {
            if (dialog && m_waited.hasExpired(5000)) {
                QTest::qFail(
                    qPrintable(QStringLiteral("nothing came after %1").arg(seen.join(", "))), __FILE__, __LINE__);
                closeAll();
            }
            return;
        }
        if (!dialog) {
            if (m_waited.hasExpired(5000))
                QTest::qFail("no dialog came up", __FILE__, __LINE__);
            return;
        }
        m_last = dialog;
        m_waited.restart();
        seen << dialog->objectName();
        // Run outside this timer's slot: a step may open a dialog of its own,
        // and a timer does not fire again while its slot is still running.
        QMetaObject::invokeMethod(
            this,
            [this, step = m_steps.takeFirst(), dialog = QPointer<QWidget>(dialog)] {
                if (dialog)
                    step(dialog);
                if (QTest::currentTestFailed())
                    closeAll();
            },
            Qt::QueuedConnection);
    }

    void closeAll()
    {
        m_steps.clear();
        m_timer.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
    }

    QList<Step> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_candidate;
    QElapsedTimer m_waited;
    QPointer<QWidget> m_last;
};

Steps::Step typeName(const QString& path)
{
    return [path](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY2(qobject_cast<QFileDialog*>(dialog) && name, qPrintable(dialog->objectName()));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

Steps::Step pressOk(QString& text)
{
    return [&text](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY2(box, qPrintable(dialog->objectName()));
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

Steps::Step cancel()
{
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

// Every name and description that a screen reader would read out.
QStringList spokenTexts(QWidget* dialog)
{
    QStringList texts;
    for (QWidget* w : dialog->findChildren<QWidget*>())
        texts << w->accessibleName() << w->accessibleDescription();
    texts.removeAll(QString());
    return texts;
}

// Where the test binary, started again as its own helper, writes the PDF
// that it reads from standard input; see writesInItsOwnFileSystem below.
constexpr char kWritePdfTo[] = "TST_PDF_SAVE_WRITE_PDF_TO";

// Writes `pdf` as the plan is saved, to plan.pdf in a file system of its
// own: a tmpfs mounted with `mountOptions` in a private mount namespace, which only
// the helper process sees and which ends with it. No disk or device of the
// machine is reachable from there. Returns what the helper said, one line
// per failure text and the files left in the file system, or the reason no
// namespace could be made, as `skipped`.
QStringList writeInPrivateFileSystem(const QByteArray& pdf, const QString& mountOptions, QString* skipped)
{
    QTemporaryDir mountPoint;
    QStringList command{"--mount", "--propagation", "private"};
    if (geteuid() != 0)
        command.prepend("--map-root-user");
    command << QStringList{"sh", "-c", "mount -t tmpfs -o \"$1\" tmpfs \"$2\" && exec \"$3\"", "sh"} << mountOptions
            << mountPoint.path() << QCoreApplication::applicationFilePath();
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kWritePdfTo, mountPoint.filePath("plan.pdf"));
    helper.setProcessEnvironment(env);
    helper.start(QStringLiteral("unshare"), command);
    helper.write(pdf);
    helper.closeWriteChannel();
    if (!helper.waitForFinished(30000)) {
        helper.kill();
        helper.waitForFinished();
        return {QStringLiteral("the helper did not end")};
    }
    QStringList said = QString::fromUtf8(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QString errors = QString::fromUtf8(helper.readAllStandardError());
    if (said.isEmpty())
        *skipped = "no private mount namespace here: " + errors;
    else if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        said << "the helper failed: " + errors;
    // The tmpfs was the helper's alone: the folder here stays empty.
    if (!QDir(mountPoint.path()).isEmpty())
        said << QStringLiteral("seen outside: ") + QDir(mountPoint.path()).entryList().join(' ');
    return said;
}

// Started as its own helper (writeInPrivateFileSystem), the test binary
// only saves the PDF from standard input and says how that went.
void writeAsHelper()
{
    const QString path = qEnvironmentVariable(kWritePdfTo);
    if (path.isEmpty())
        return;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        std::exit(2);
    const auto failure = writePdf(in.readAll(), path);
    QTextStream out(stdout);
    out << (failure ? PrintTexts::saveFailedPrompt(*failure).simplified() : QStringLiteral("saved")) << '\n';
    const QFileInfo target(path);
    const QStringList left = target.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    out << "left: " << left.join(' ') << '\n';
    out.flush();
    std::exit(0);
}

// A plan to save.
PlanImage somePlan()
{
    PlanImage plan;
    plan.size = QSize(200, 100);
    QPainter painter(&plan.picture);
    painter.drawText(20, 50, QStringLiteral("Dykplanering"));
    return plan;
}
} // namespace

class tst_PdfSaveDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedNames_data();
    void typedNames();
    void speaksSwedishToScreenReaders();
    void keepsNoSettings();
    void suggestsTheDayAndTheSite_data();
    void suggestsTheDayAndTheSite();
    void savesTheCardsFromEitherScreen_data();
    void savesTheCardsFromEitherScreen();
    void opensWhereThePlanWasLastSaved();
    void pdfNotWrittenWholeIsNotReportedSaved_data();
    void pdfNotWrittenWholeIsNotReportedSaved();
    void aPipeOrDeviceIsWrittenWithoutWaiting_data();
    void aPipeOrDeviceIsWrittenWithoutWaiting();
    void savingOntoAPipeNobodyReadsIsTold();
    void aNameTooLongIsToldWhy();

private:
    QTemporaryDir m_config; // the user's settings folder, for this test only
};

void tst_PdfSaveDialog::initTestCase()
{
    installSwedishTranslations(*QCoreApplication::instance());
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // Qt's settings would go there unless the dialog keeps them away.
    QVERIFY2(QSettings(QSettings::UserScope, "QtProject").fileName().startsWith(m_config.path()),
        qPrintable(QSettings(QSettings::UserScope, "QtProject").fileName()));
}

void tst_PdfSaveDialog::typedNames_data()
{
    // The names typed in turn, the message boxes seen, and the file chosen.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("chosen");
    QTest::addRow("no extension") << QStringList{"min plan"} << QStringList{} << "min plan.pdf";
    QTest::addRow("pdf extension") << QStringList{"min plan.pdf"} << QStringList{} << "min plan.pdf";
    QTest::addRow("double quotes refused, then a plain name")
        << QStringList{"plan \"dyk 2\".pdf", "plan dyk 2"} << QStringList{pdfsave::kQuotedNameBoxName}
        << "plan dyk 2.pdf";
}

void tst_PdfSaveDialog::typedNames()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, boxes);
    QFETCH(QString, chosen);
    QTemporaryDir dir;

    QString refusal;
    QList<Steps::Step> steps;
    QStringList expected;
    for (int i = 0; i < typed.size(); ++i) {
        steps << typeName(dir.filePath(typed[i]));
        expected << "QFileDialog";
        if (i < boxes.size()) {
            steps << pressOk(refusal);
            expected << boxes[i];
        }
    }
    Steps answers(steps);
    const QString path = askPdfSavePath(nullptr, QStringLiteral("dykplan.pdf"));
    QCOMPARE(answers.seen, expected);
    QCOMPARE(path, dir.filePath(chosen));
    if (!boxes.isEmpty())
        QVERIFY2(refusal.contains("citattecken"), qPrintable(refusal));
}

void tst_PdfSaveDialog::speaksSwedishToScreenReaders()
{
    QStringList texts;
    Steps answers({[&](QWidget* dialog) {
        texts = spokenTexts(dialog);
        cancel()(dialog);
    }});
    QCOMPARE(askPdfSavePath(nullptr, QStringLiteral("dykplan.pdf")), QString());
    QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    QVERIFY2(texts.contains("Filer") && texts.contains("Gå tillbaka") && texts.contains("Filnamn")
            && texts.contains("Namnet som planen sparas under"),
        qPrintable(texts.join(" | ")));
    const QRegularExpression english(
        "\\b(Look|Computer|New|Show|Folder|File|Files|Back|Go|Forward|Parent|Cancel|Save|Open|Name|Size|Type|Date|"
        "View|Detail|List|Create|Sidebar|Places)\\b");
    for (const QString& t : texts)
        QVERIFY2(!english.match(t).hasMatch(), qPrintable(t));
}

void tst_PdfSaveDialog::keepsNoSettings()
{
    QTemporaryDir dir;
    Steps answers({typeName(dir.filePath("plan"))});
    QCOMPARE(askPdfSavePath(nullptr, QStringLiteral("dykplan.pdf")), dir.filePath("plan.pdf"));
    QCOMPARE(QDir(m_config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void tst_PdfSaveDialog::suggestsTheDayAndTheSite_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("name");
    QTest::addRow("a site") << "Gåsön" << "dykplan-2026-12-14-Gåsön.pdf";
    QTest::addRow("no site") << "" << "dykplan-2026-12-14.pdf";
    QTest::addRow("blanks only") << "  \t " << "dykplan-2026-12-14.pdf";
    QTest::addRow("blanks inside") << "  Väddö   kanal " << "dykplan-2026-12-14-Väddö kanal.pdf";
    // No folder of its own, no quotes the dialog would turn away, no hidden file.
    QTest::addRow("a slash") << "../Gåsön/nord" << "dykplan-2026-12-14-Gåsön-nord.pdf";
    QTest::addRow("quotes and a line break") << "\"Vraket\"\nväst" << "dykplan-2026-12-14-Vraketväst.pdf";
    QTest::addRow("very long") << QString(300, QLatin1Char('x')) << "dykplan-2026-12-14-" + QString(80, QLatin1Char('x')) + ".pdf";
}

void tst_PdfSaveDialog::suggestsTheDayAndTheSite()
{
    QFETCH(QString, site);
    QFETCH(QString, name);
    const QString suggested = PrintTexts::defaultPdfName(QDate(2026, 12, 14), site);
    QCOMPARE(suggested, name);
    // And the dialog offers it as it stands.
    QString offered;
    Steps answers({[&](QWidget* dialog) {
        offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        cancel()(dialog);
    }});
    QCOMPARE(askPdfSavePath(nullptr, suggested), QString());
    QCOMPARE(offered, name);
}

void tst_PdfSaveDialog::savesTheCardsFromEitherScreen_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addRow("first-dive screen") << QStringList{"site1:Gåsön", "depth:21", "time:60"};
    QTest::addRow("second-dive screen")
        << QStringList{"site1:Gåsön", "depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go", "second:15"};
}

// The cards' command saves the card sheet, standing, under a name of the
// day, the site and "dykkort".
void tst_PdfSaveDialog::savesTheCardsFromEitherScreen()
{
    QFETCH(QStringList, steps);
    WindowSet windows;
    windows.start();
    QVERIFY(support::playAll(windows, steps));
    QWidget& screen = windows.choices().secondOpen ? windows.window(Window::SecondDive)
                                                   : windows.window(Window::FirstDive);
    QTemporaryDir dir;
    QString offered;
    {
        Steps answers({[&](QWidget* dialog) {
            offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            typeName(dir.filePath(offered))(dialog);
        }});
        QAction* save = screen.findChild<QAction*>(QStringLiteral("SaveCardsAsPdf"));
        QVERIFY(save);
        QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
        save->trigger();
    }
    QCOMPARE(offered, PrintTexts::defaultPdfName(QDate::currentDate(), QStringLiteral("Gåsön"), PlanImage::Sheet::Cards));
    QVERIFY2(offered.startsWith(QStringLiteral("dykkort-")), qPrintable(offered));
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {dir.filePath(offered)});
    QVERIFY(pdfinfo.waitForFinished(60000));
    const QString said = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    QVERIFY2(said.contains(QRegularExpression(QStringLiteral("Title:\\s+Dykkort\\n")))
            && said.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))),
        qPrintable(said));
}

void tst_PdfSaveDialog::opensWhereThePlanWasLastSaved()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("dykplaner");
    QVERIFY(QDir().mkpath(folder));
    {
        Steps answers({typeName(folder + "/första.pdf")});
        QCOMPARE(askPdfSavePath(nullptr, QStringLiteral("dykplan.pdf")), folder + "/första.pdf");
    }
    // The next save, in this run, opens there, with the name suggested.
    QString opened;
    Steps answers({[&](QWidget* dialog) {
        opened = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
        typeName("andra.pdf")(dialog);
    }});
    QCOMPARE(askPdfSavePath(nullptr, QStringLiteral("dykplan.pdf")), folder + "/andra.pdf");
    QCOMPARE(opened, folder);
}

void tst_PdfSaveDialog::pdfNotWrittenWholeIsNotReportedSaved_data()
{
    // Where the PDF goes, in a file system of its own mounted with these
    // options, or none; and what the message must say.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("says");
    QTest::addRow("full disk") << ""
                               << "size=4k"
                               << "det finns inte plats på disken";
    QTest::addRow("read-only disk") << ""
                                    << "ro"
                                    << "skrivskyddad";
    QTest::addRow("vanished folder") << "%1/borta/plan.pdf"
                                     << ""
                                     << "mappen finns inte";
    QTest::addRow("a folder") << "%1"
                              << ""
                              << "kunde inte skrivas";
    QTest::addRow("a name too long") << "%1/" + QString(300, QLatin1Char('p')) + ".pdf"
                                     << ""
                                     << "namnet är för långt";
}

void tst_PdfSaveDialog::pdfNotWrittenWholeIsNotReportedSaved()
{
    QFETCH(QString, path);
    QFETCH(QString, mount);
    QFETCH(QString, says);

    // A plan's PDF, as large as the plan sheet's: more than the full disk takes.
    const QByteArray pdf = planPdf(somePlan(), QStringLiteral("Dykplanering")) + QByteArray(64 * 1024, '\n');
    QVERIFY(pdf.startsWith("%PDF"));

    if (!mount.isEmpty()) {
        QString skipped;
        const QStringList said = writeInPrivateFileSystem(pdf, mount, &skipped);
        if (!skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        // Nothing half-written is left behind under the name or beside it.
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[0].contains(says), qPrintable(said[0]));
        QCOMPARE(said[1], QStringLiteral("left: "));
        return;
    }
    QTemporaryDir dir;
    path = path.arg(dir.path());
    const auto failure = writePdf(pdf, path);
    QVERIFY(failure);
    QVERIFY2(PrintTexts::saveFailedPrompt(*failure).contains(says), qPrintable(PrintTexts::saveFailedPrompt(*failure)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void tst_PdfSaveDialog::aPipeOrDeviceIsWrittenWithoutWaiting_data()
{
    // Where the PDF goes, and what the diver is told: nothing when saved.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("says");
    QTest::addRow("a pipe that nobody reads") << "fifo"
                                              << "ingenting tar emot";
    QTest::addRow("a pipe read as it is written") << "read fifo"
                                                  << "";
    QTest::addRow("a device that takes everything") << "/dev/null"
                                                    << "";
    QTest::addRow("a full device") << "/dev/full"
                                   << "det finns inte plats på disken";
}

void tst_PdfSaveDialog::aPipeOrDeviceIsWrittenWithoutWaiting()
{
    QFETCH(QString, target);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QString path = target;
    int reader = -1;
    if (target.endsWith(QLatin1String("fifo"))) {
        path = dir.filePath(QStringLiteral("plan.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (target.startsWith(QLatin1String("read")))
            reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    }
    auto close = qScopeGuard([&] {
        if (reader >= 0)
            ::close(reader);
    });
    // Written off this thread here, so that a write that waits for ever
    // fails this row within seconds instead of holding up the test.
    const QByteArray pdf = planPdf(somePlan(), QStringLiteral("Dykplanering"));
    auto written = std::async(std::launch::async, [&] { return writePdf(pdf, path); });
    if (written.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the writer go: open the pipe for reading, once, and drop it.
        const int unblock = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        written.wait();
        if (unblock >= 0)
            ::close(unblock);
        QFAIL("the PDF was written waiting for a reader");
    }
    const auto failure = written.get();
    if (says.isEmpty()) {
        QVERIFY2(!failure, failure ? qPrintable(PrintTexts::saveFailedPrompt(*failure)) : "");
        return;
    }
    QVERIFY(failure);
    QVERIFY2(PrintTexts::saveFailedPrompt(*failure).contains(says), qPrintable(PrintTexts::saveFailedPrompt(*failure)));
}

void tst_PdfSaveDialog::savingOntoAPipeNobodyReadsIsTold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // A save that waits for a reader is let go after a while by a reader
    // that comes then, so that it fails here rather than hangs; the save
    // must have been told before, whatever the time it took.
    std::promise<void> saved;
    std::atomic<bool> readerCame = false;
    std::thread unblock([path, over = saved.get_future(), &readerCame] {
        if (over.wait_for(std::chrono::seconds(15)) == std::future_status::ready)
            return;
        readerCame = true;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    auto joined = qScopeGuard([&] {
        saved.set_value();
        unblock.join();
    });
    QString told;
    // Qt's dialog asks before it writes over an existing file.
    Steps answers({typeName(path),
        [](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY2(box, qPrintable(dialog->objectName()));
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QVERIFY2(yes, qPrintable(box->text()));
            yes->click();
        },
        pressOk(told)});
    printmessages::savePlanAsPdf(somePlan(), nullptr);
    QVERIFY2(!readerCame, "the save waited for a reader");
    QCOMPARE(answers.seen.last(), QString(printmessages::kSaveFailedBoxName));
    QVERIFY2(told.contains(QStringLiteral("ingenting tar emot")), qPrintable(told));
}

void tst_PdfSaveDialog::aNameTooLongIsToldWhy()
{
    QTemporaryDir dir;
    QString shown;
    Steps answers({[&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* why = dialog->findChild<QLabel*>(pdfsave::kNameTooLongName);
        QVERIFY(name && why);
        QVERIFY(why->isHidden());
        name->setText(dir.filePath(QString(250, QChar(0x00e5)) + ".pdf")); // "å" is two bytes
        QVERIFY(!why->isHidden());
        shown = why->text();
        name->setText(dir.filePath(QStringLiteral("plan.pdf")));
        QVERIFY(why->isHidden());
        // At the edge: 255 bytes is a name the file system takes, 256 is not.
        name->setText(dir.filePath(QString(251, QLatin1Char('a')) + ".pdf"));
        QVERIFY(why->isHidden());
        name->setText(dir.filePath(QString(252, QLatin1Char('a')) + ".pdf"));
        QVERIFY(!why->isHidden());
        cancel()(dialog);
    }});
    QCOMPARE(askPdfSavePath(nullptr, QStringLiteral("dykplan.pdf")), QString());
    QVERIFY2(shown.contains(QStringLiteral("för långt")), qPrintable(shown));
}

int main(int argc, char** argv)
{
    writeAsHelper();
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_PdfSaveDialog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pdf_save_dialog.moc"
