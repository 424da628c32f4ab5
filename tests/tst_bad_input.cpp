// Any text typed into any editable control: nothing crashes, a text that is
// no entry finds nothing, the typed text reaches the sheet unchanged, and the
// printed page still comes out. Prints through the private CUPS server.
#include "planner_test_support.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

using namespace support;
using Field = PlanSheet::Field;

namespace {

bool hasControlCharacters(const QString& text)
{
    for (QChar ch : text)
        if (ch.category() == QChar::Other_Control)
            return true;
    return false;
}

QStringList spooledJobs()
{
    return QDir(qEnvironmentVariable("PRIVATE_CUPS") + QStringLiteral("/spool"))
        .entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
}

int pagesOf(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class tst_BadInput : public QObject
{
    Q_OBJECT

private slots:
    void anyTextAnywhere_data();
    void anyTextAnywhere();
};

// The page's mark after the diver's own words in a field; none after blanks.
static QString byHand(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : QStringLiteral(" (för hand)");
}

void tst_BadInput::anyTextAnywhere_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    const QList<QPair<const char*, QString>> texts = {
        {"empty", QString()},
        {"blanks", QStringLiteral("   ")},
        {"lower-case", QStringLiteral("c")},
        {"leading-zero", QStringLiteral("012")},
        {"swedish", QStringLiteral("Gåsö ÅÄÖ")},
        {"right-to-left", QStringLiteral("גלישה מרחוק عربى")},
        {"emoji", QStringLiteral("🤿🐠🌊")},
        {"combining", QStringLiteral("e\u0301a\u0308o\u0308")},
        {"control-characters", QStringLiteral("a\tb\x01\x1b[31mc\x7f")},
        {"line-breaks", QStringLiteral("rad 1\r\nrad 2\rrad 3")},
        {"100000-characters", QString(100000, QLatin1Char('x'))},
    };
    // Every kind of editable control of both screens; the road below goes
    // through 12 m and group C.
    const QList<QPair<const char*, QString>> controls = {
        {"depth list", QStringLiteral("Form1.") + firstdive::kDepthListName},
        {"bottom-time list 12 m", QStringLiteral("Form1.") + bottomTimeList("12")},
        {"depth limit note 12 m", QStringLiteral("Form1.") + depthLimitNote("12")},
        {"dive site 1", QStringLiteral("Form1.") + firstdive::kDiveSite1FieldName},
        {"dive site 2", QStringLiteral("Form1.") + firstdive::kDiveSite2FieldName},
        {"interval list C", QStringLiteral("Form1.") + intervalList("C")},
        {"second-depth list C", QStringLiteral("Form2.") + secondDepthList("C")},
        {"AMDT", QStringLiteral("Form2.") + seconddive::kAmdtFieldName},
        {"RNT", QStringLiteral("Form2.") + seconddive::kRntFieldName},
    };
    for (const auto& [what, control] : controls)
        for (const auto& [tag, text] : texts)
            QTest::addRow("%s %s", what, tag) << control << text;
}

void tst_BadInput::anyTextAnywhere()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    const bool exact = !hasControlCharacters(text);
    const QString name = control.section('.', 1);

    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(playAll(windows, {"depth:12", "time:25", "reveal", "interval:0:10 - 1:39"}));

    if (control.startsWith("Form1.")) {
        commit(find(form1, name), text);
        if (exact && qobject_cast<PickList*>(find(form1, name)))
            QCOMPARE(textOf(form1, name), text);
        if (name == firstdive::kDepthListName || name == depthLimitNote("12")) {
            // The next bottom time looks the typed depth up; a typed note is copied.
            QVERIFY(play(windows, "time:150"));
            if (name == firstdive::kDepthListName) {
                // No text here is the depth picked: nothing of the dive is
                // shown or goes on paper, and the window says why.
                QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QString());
                QVERIFY(!shown(form1, depthLimitNote("12")));
                QVERIFY(shown(form1, firstdive::kTypedSignName));
                QCOMPARE(sheet(windows, Field::FirstDepth), QString());
                QCOMPARE(sheet(windows, Field::FirstBottomTime), QString());
            } else if (exact && !text.contains('\r')) {
                // The diver's words, marked as theirs where there are any.
                QCOMPARE(sheet(windows, Field::DepthLimitNote), text + byHand(text));
            }
            QVERIFY(playAll(windows, {"depth:12", "time:25"}));
        }
    }
    QVERIFY(play(windows, "go"));
    QWidget& form2 = windows.window(Window::SecondDive);
    // A typed interval that is no entry, or a bottom time typed over the
    // picked one, gives no group to go on with.
    const bool noGroup = name == intervalList("C") || name == bottomTimeList("12");
    QCOMPARE(textOf(form2, seconddive::kNewGroupFieldName), noGroup ? QString() : QStringLiteral("C"));
    QCOMPARE(shownOf(form2, secondDepthLists()), noGroup ? QStringList() : QStringList{secondDepthList("C")});
    // An interval that gives no group stays off the page.
    if (noGroup)
        QCOMPARE(sheet(windows, Field::SurfaceInterval), QString());
    if (exact && name == firstdive::kDiveSite1FieldName)
        QCOMPARE(sheet(windows, Field::DiveSite1), text);
    if (exact && name == firstdive::kDiveSite2FieldName)
        QCOMPARE(sheet(windows, Field::DiveSite2), text);

    if (!noGroup)
        QVERIFY(play(windows, "second:18"));
    if (control.startsWith("Form2.")) {
        commit(find(form2, name), text);
        if (name == secondDepthList("C")) {
            // Typing is no pick, and no text here is the depth picked: the
            // pick's results are not shown beside it, nor put on paper.
            QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QString());
            QCOMPARE(sheet(windows, Field::SecondDepth), QString());
            QVERIFY(shown(form2, seconddive::kTypedSignName));
        }
    }

    const QStringList before = spooledJobs();
    QStringList dialogs;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogs << qobject_cast<QMessageBox*>(dialog)->text();
            dialog->close();
        }
    });
    watch.start(100);
    QVERIFY(click(form2, seconddive::kPrintButtonName));
    watch.stop();
    QVERIFY2(dialogs.isEmpty(), qPrintable(dialogs.join('\n')));
    TRY_COMPARE(spooledJobs().size(), before.size() + 1);
    QCOMPARE(pagesOf(qEnvironmentVariable("PRIVATE_CUPS") + "/spool/" + spooledJobs().last()), 1);
    if (exact && control.startsWith("Form2.")
        && (name == seconddive::kAmdtFieldName || name == seconddive::kRntFieldName))
        QCOMPARE(sheet(windows, name == seconddive::kAmdtFieldName ? Field::Amdt : Field::Rnt),
            text + (name == seconddive::kAmdtFieldName ? byHand(text) : QString()));
}

QTEST_MAIN(tst_BadInput)
#include "tst_bad_input.moc"
