// The page as it prints and as it is saved, measured in the PDF that
// planPdf makes: the sheet fits the printable area of every paper, keeps
// its proportions, and loses no word at its edges. No print server.
#include "printing_test_support.h"

#include "app/translations.h"
#include "sheet/sheet_printer.h"

#include <QTemporaryDir>

using namespace support;
using namespace printsupport;

class tst_PageGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSwedishTranslations(*QCoreApplication::instance()); }
    void pageFitsAndKeepsProportions();
    void wordsStayInsideThePrintableArea_data();
    void wordsStayInsideThePrintableArea();
};

void tst_PageGeometry::pageFitsAndKeepsProportions()
{
    WindowSet windows;
    planRoad(windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    QVERIFY(!printToPdf(plan::paperOf(windows.choices()), QPageSize(QPageSize::A4), path).isNull());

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

void tst_PageGeometry::wordsStayInsideThePrintableArea_data()
{
    // A page wider than the sheet, one taller, and the saved PDF's own page.
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("saved");
    QTest::addRow("A4") << QPageSize(QPageSize::A4) << false;
    QTest::addRow("Letter") << QPageSize(QPageSize::Letter) << false;
    QTest::addRow("square") << QPageSize(QSizeF(200, 200), QPageSize::Millimeter, "square") << false;
    QTest::addRow("saved as PDF") << QPageSize(QPageSize::A4) << true;
}

void tst_PageGeometry::wordsStayInsideThePrintableArea()
{
    QFETCH(QPageSize, paper);
    QFETCH(bool, saved);
    WindowSet windows;
    planRoad(windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    QRectF printable;
    if (saved) {
        QVERIFY(!writePdf(planPdf(recordPlan(plan::paperOf(windows.choices())), planDocumentName()), path));
        const QPageLayout savedPage(paper, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printable = savedPage.paintRect(QPageLayout::Point);
    } else {
        printable = printToPdf(plan::paperOf(windows.choices()), paper, path);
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

QTEST_MAIN(tst_PageGeometry)
#include "tst_page_geometry.moc"
