// The dialog that asks where to save the plan as a PDF file, driven as a
// diver drives it: names typed into it, its answers read back.
#include "app/translations.h"
#include "screens/pdf_save_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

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
        << QStringList{"plan \"dyk 2\".pdf", "plan dyk 2"} << QStringList{"QuotedNameBox"} << "plan dyk 2.pdf";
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
    const QString path = askPdfSavePath(nullptr);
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
    QCOMPARE(askPdfSavePath(nullptr), QString());
    QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    QVERIFY2(texts.contains("Filer") && texts.contains("Gå tillbaka"), qPrintable(texts.join(" | ")));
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
    QCOMPARE(askPdfSavePath(nullptr), dir.filePath("plan.pdf"));
    QCOMPARE(QDir(m_config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

QTEST_MAIN(tst_PdfSaveDialog)
#include "tst_pdf_save_dialog.moc"
