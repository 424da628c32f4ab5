// Every text the diver can see lies whole inside its control: on both
// screens, in the states that show the most text, and on the plan sheet as
// it prints. Runs in the desktop's language (Swedish or English) at the
// scale the environment sets.
#include "planner_test_support.h"

#include "app/translations.h"
#include "tables/dive_tables.h"
#include "widgets/caption_button.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

using namespace support;

namespace {

// The smallest text size that still reads on the screen and the page.
constexpr qreal kSmallestReadable = 8;

bool wrapsWholeInside(const QString& text, const QFont& font, const QRect& room, int flags)
{
    const QRectF laidOut = QFontMetricsF(font).boundingRect(
        QRectF(room.topLeft(), QSizeF(room.width(), 1e6)), flags | Qt::TextWordWrap, text);
    return laidOut.width() <= room.width() && laidOut.height() <= room.height();
}

// Why the text of `w` does not fit, or nothing.
QString misfit(QWidget* w)
{
    const QFont font = w->font();
    const auto why = [&](const QString& text, const QString& reason) {
        return QStringLiteral("%1 \"%2\" at %3 pt in %4 x %5 px: %6")
            .arg(w->objectName(), text.left(60))
            .arg(font.pointSizeF())
            .arg(w->width())
            .arg(w->height())
            .arg(reason);
    };
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<QTextEdit*>(w))
        text = box->toPlainText();
    else if (auto* list = qobject_cast<PickList*>(w))
        text = list->text();
    else if (auto* field = qobject_cast<QLineEdit*>(w))
        text = field->text();
    if (text.trimmed().isEmpty())
        return {};
    if (font.letterSpacing() < 0 || (font.stretch() != 0 && font.stretch() < 100))
        return why(text, QStringLiteral("squeezed"));
    if (font.pointSizeF() < kSmallestReadable)
        return why(text, QStringLiteral("too small to read"));

    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (!label->wordWrap() && QFontMetricsF(font).horizontalAdvance(text) > label->contentsRect().width())
            return why(text, QStringLiteral("cut at the label's end"));
        if (!wrapsWholeInside(text, font, label->contentsRect(), int(label->alignment())))
            return why(text, QStringLiteral("does not fit"));
    } else if (auto* button = dynamic_cast<CaptionButton*>(w)) {
        const int m = CaptionButton::kMargin;
        if (!wrapsWholeInside(text, font, button->rect().adjusted(m, m, -m, -m), Qt::AlignCenter))
            return why(text, QStringLiteral("does not fit"));
    } else if (auto* box = qobject_cast<QTextEdit*>(w)) {
        const QSizeF laidOut = box->document()->size();
        if (laidOut.height() > box->viewport()->height() || laidOut.width() > box->viewport()->width()
            || box->verticalScrollBar()->maximum() > 0)
            return why(text,
                QStringLiteral("laid out %1 x %2 in a view of %3 x %4")
                    .arg(laidOut.width())
                    .arg(laidOut.height())
                    .arg(box->viewport()->width())
                    .arg(box->viewport()->height()));
    } else if (auto* list = qobject_cast<PickList*>(w)) {
        // The list's own texts, its initial text and its entries, show whole.
        QLineEdit* edit = list->lineEdit();
        if (edit && QFontMetricsF(edit->font()).horizontalAdvance(text) > edit->width() - 6)
            return why(text, QStringLiteral("cut"));
    } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
        if (QFontMetricsF(font).horizontalAdvance(text) > field->width() - 6)
            return why(text, QStringLiteral("cut"));
    }
    return {};
}

// The first text among the window's visible controls that does not fit.
QString firstMisfit(QWidget& window)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->objectName().isEmpty())
            continue;
        if (const QString why = misfit(w); !why.isEmpty())
            return window.objectName() + QStringLiteral(" ") + why;
    }
    return {};
}

// Shows the window, lets it lay out, and measures.
QString measured(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, int(support::kFailureLimit.count())))
        return QStringLiteral("%1 did not show").arg(window.objectName());
    QCoreApplication::processEvents();
    return firstMisfit(window);
}

} // namespace

class tst_TextsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installTranslations(*QCoreApplication::instance()); }
    void screens_data();
    void screens();
    void everyDepthLimitNote();
    void aSignIsFittedToEachTextAnew();
    void planSheet();
};

void tst_TextsFit::screens_data()
{
    QTest::addColumn<QStringList>("steps");
    // clang-format off
    QTest::newRow("start")                 << QStringList{};
    QTest::newRow("39 m past the limit")   << QStringList{"depth:39", "time:25", "reveal"};
    QTest::newRow("second dive")           << QStringList{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go", "second:21"};
    QTest::newRow("second dive, no group") << QStringList{"depth:12", "time:40", "go"};
    // The lists' initial texts.
    QTest::newRow("a bottom-time list")    << QStringList{"depth:21"};
    QTest::newRow("an interval list")      << QStringList{"depth:12", "time:40", "reveal"};
    QTest::newRow("a second-depth list")   << QStringList{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go"};
    QTest::newRow("long dive sites")       << QStringList{"site1:Gåsöns norra udde, Norrtälje skärgård", "site2:Väddö kanal vid bron", "go"};
    // The signs that a typed text is no pick.
    QTest::newRow("typed first depth")     << QStringList{"depth:39", "time:25", "type depth:40"};
    QTest::newRow("typed second depth")    << QStringList{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go", "second:21", "type second:20"};
    // clang-format on
}

void tst_TextsFit::screens()
{
    QFETCH(QStringList, steps);
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, steps));
    QWidget& form1 = windows.window(Window::FirstDive);
    if (form1.isVisible()) {
        const QString why = measured(form1);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    if (windows.isLoaded(Window::SecondDive)) {
        QWidget& form2 = windows.window(Window::SecondDive);
        form2.findChild<QAction*>(QStringLiteral("CopyPlan"))->trigger(); // the sign shows too
        const QString why = measured(form2);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
}

void tst_TextsFit::everyDepthLimitNote()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    for (const divetables::FirstDiveRow& row : divetables::firstDiveRows()) {
        const QString depth = form::fromTable(row.depth);
        // The longest bottom time of the depth is past its limit.
        QVERIFY(playAll(windows, {"depth:" + depth, "time:" + form::fromTable(row.entries.back().bottomTime)}));
        QVERIFY2(shown(form1, depthLimitNote(row.depth)), qPrintable(depth));
        const QString why = measured(form1);
        QVERIFY2(why.isEmpty(), qPrintable(depth + " m: " + why));
    }
}

// The sign of a plan handed over names the printer, whose name may be of any
// length: each text gets the size it needs, whatever came before it.
void tst_TextsFit::aSignIsFittedToEachTextAnew()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, {"depth:12", "time:40", "go"}));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2, int(support::kFailureLimit.count())));
    auto* sign = form2.findChild<QLabel*>(seconddive::kHandedOverSignName);
    QVERIFY(sign);
    sign->show();
    const QString shortText = QStringLiteral("Planen skickades till skrivaren A.");
    const QString longText = QStringLiteral(
        "Planen skickades till skrivaren Dykcentret-vid-norra-udden-LaserJet-Pro-MFP-M428fdw i receptionen.");
    form::setText(sign, shortText);
    const qreal designed = sign->font().pointSizeF();
    for (const QString& text : {longText, shortText, longText}) {
        form::setText(sign, text);
        if (text == shortText)
            QCOMPARE(sign->font().pointSizeF(), designed);
        else
            QVERIFY2(sign->font().pointSizeF() < designed, qPrintable(QString::number(sign->font().pointSizeF())));
        QVERIFY2(wrapsWholeInside(text, sign->font(), sign->contentsRect(), int(sign->alignment())),
            qPrintable(QStringLiteral("%1 pt: %2").arg(sign->font().pointSizeF()).arg(text)));
    }
}

void tst_TextsFit::planSheet()
{
    WindowSet windows;
    windows.start();
    // The longest advice in the AMDT box, the longest note, long dive sites.
    QVERIFY(playAll(windows,
        {"site1:Gåsöns norra udde", "site2:Väddö kanal", "depth:39", "time:25", "reveal", "interval:0:10 - 0:31", "go",
            "second:27"}));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(!form2.isHidden());
    PlanSheet sheet;
    sheet.fill(plan::paperOf(windows.choices()));
    QVERIFY(!sheet.field(PlanSheet::Field::Amdt).isEmpty());
    const QString why = measured(sheet);
    sheet.hide();
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

QTEST_MAIN(tst_TextsFit)
#include "tst_texts_fit.moc"
