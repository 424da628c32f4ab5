// The dive cards as they print, measured in the PDF that planPdf makes, as
// poppler reads it and draws it: one portrait page of A4 or US Letter with
// four cards of A6's proportions, found by their cut lines on the drawn
// page; everything inked inside the printable area, every word inside its
// card, the four cards alike, no word over another, every value at 14 pt and
// every label at 8 pt at the least. And what a card says, in the program's
// language (run once in Swedish and once in English), for roads played on
// the choices. No print server.
#include "printing_test_support.h"

#include "app/translations.h"
#include "choice_steps.h"
#include "plan/answer.h"
#include "sheet/card_sheet.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

using namespace printsupport;

namespace {

// A road's plan on paper, dated so that the cards' text is the same every day.
std::optional<plan::Paper> paperOf(const QStringList& steps, QString* why)
{
    const std::optional<plan::Choices> choices = steps::played(steps, why);
    if (!choices)
        return std::nullopt;
    plan::Paper paper = plan::paperOf(*choices);
    paper.date = QDate(2026, 6, 1);
    return paper;
}

const QStringList kStopAndWait{"site1:Gåsön, Norrtälje", "site2:Väddö kanal", "depth:21", "time:60", "reveal",
    "interval:0:29 - 0:49", "go", "second:15"};
const QStringList kNoStop{"depth:12", "time:40", "reveal", "interval:0:55 - 1:57", "go", "second:15"};
// Sites and typed results longer than a card has room for.
const QStringList kLongTexts = kNoStop
    + QStringList{"site1:Vraket av ångaren Per Brahe utanför Hästholmen i Vättern, norra sidan",
        "site2:Hävringe fyrplats, udden söder om hamnen vid Oxelösund",
        "amdt:vänta tills instruktören säger till, "
        "och dyk sedan grundare än femton meter hela dyket",
        "rnt:fråga instruktören"};

struct Drawn {
    QString pageSize; // as pdfinfo says it
    QString pages;
    QList<qreal> across; // the cut lines' places, in points from the page's top left corner
    QList<qreal> down;
    QRectF inked; // what is drawn at all
};

// The page as poppler draws it, its cut lines found as the lines of ink that
// run more than half across or down the page: nothing else on it does.
Drawn drawnPage(const QString& pdf)
{
    constexpr int kDpi = 144;
    Drawn drawn;
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    drawn.pageSize = QRegularExpression(QStringLiteral("Page size:\\s+(.*)")).match(info).captured(1);
    drawn.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1);
    QProcess render;
    render.start(
        QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kDpi), pdf});
    if (!render.waitForFinished(60000)) {
        render.kill();
        render.waitForFinished();
        return drawn;
    }
    const QImage page
        = QImage::fromData(render.readAllStandardOutput(), "PGM").convertToFormat(QImage::Format_Grayscale8);
    if (page.isNull())
        return drawn;
    const auto ink = [&page](int x, int y) { return page.constScanLine(y)[x] < 200; };
    // The longest run of ink along each column and each row.
    QList<int> columnRun(page.width()), rowRun(page.height()), rowNow(page.height());
    QRect inked;
    for (int y = 0; y < page.height(); ++y) {
        int along = 0;
        for (int x = 0; x < page.width(); ++x) {
            if (page.constScanLine(y)[x] < 250)
                inked |= QRect(x, y, 1, 1);
            along = ink(x, y) ? along + 1 : 0;
            rowRun[y] = qMax(rowRun[y], along);
        }
    }
    for (int x = 0; x < page.width(); ++x) {
        int along = 0;
        for (int y = 0; y < page.height(); ++y) {
            along = ink(x, y) ? along + 1 : 0;
            columnRun[x] = qMax(columnRun[x], along);
        }
    }
    // Neighbouring pixels of one line make one place, at their middle.
    const auto lines = [](const QList<int>& runs, int length) {
        QList<qreal> places;
        for (int i = 0; i < runs.size(); ++i) {
            if (runs[i] <= length / 2)
                continue;
            int end = i;
            while (end + 1 < runs.size() && runs[end + 1] > length / 2)
                ++end;
            places << (i + end + 1) / 2.0 * 72 / kDpi;
            i = end;
        }
        return places;
    };
    drawn.across = lines(rowRun, page.width());
    drawn.down = lines(columnRun, page.height());
    drawn.inked = QRectF(inked.topLeft() * 72.0 / kDpi, inked.size() * 72.0 / kDpi);
    return drawn;
}

// The cards between the cut lines, row by row.
QList<QRectF> cardsOf(const Drawn& drawn)
{
    QList<QRectF> cards;
    for (qsizetype row = 0; row + 1 < drawn.across.size(); ++row)
        for (qsizetype column = 0; column + 1 < drawn.down.size(); ++column)
            cards << QRectF(
                QPointF(drawn.down[column], drawn.across[row]), QPointF(drawn.down[column + 1], drawn.across[row + 1]));
    return cards;
}

// A card's words in reading order: the lines from the top, each from the
// left; a word whose middle lies within a line's height is on that line.
QString textOf(QList<Word> words)
{
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.box.top() < b.box.top(); });
    QList<QList<Word>> lines;
    qreal lineBottom = -1;
    for (const Word& word : words) {
        if (lines.isEmpty() || word.box.center().y() > lineBottom) {
            lines.append(QList<Word>());
            lineBottom = word.box.bottom();
        }
        lines.last() << word;
        lineBottom = qMax(lineBottom, word.box.bottom());
    }
    QStringList text;
    for (QList<Word>& line : lines) {
        std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
        for (const Word& word : line)
            text << word.text;
    }
    return text.join(QLatin1Char(' '));
}

QList<Word> inside(const QList<Word>& words, const QRectF& card)
{
    QList<Word> in;
    for (const Word& word : words)
        if (card.contains(word.box.center()))
            in << word;
    return in;
}

// A run of text, and the least size in points its font may have.
struct Run {
    QString text;
    qreal points;
};

// The PDF's text in runs as pdftohtml reads them, each with its font's
// size. pdftohtml gives the size rounded to a whole number at three times
// the size: a run is taken to be as small as any size that rounds to it.
QList<Run> runsOf(const QString& pdf)
{
    const QString xml = run(QStringLiteral("pdftohtml"),
        {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-stdout"),
            QStringLiteral("-zoom"), QStringLiteral("3"), pdf});
    QHash<QString, qreal> sizes;
    static const QRegularExpression fontspec(QStringLiteral("<fontspec id=\"(\\d+)\" size=\"(\\d+)\""));
    for (const QRegularExpressionMatch& m : fontspec.globalMatch(xml))
        sizes.insert(m.captured(1), (m.captured(2).toDouble() - 0.5) / 3);
    static const QRegularExpression text(QStringLiteral("<text [^>]*font=\"(\\d+)\">(.*)</text>"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QList<Run> runs;
    for (const QRegularExpressionMatch& m : text.globalMatch(xml))
        runs.append({m.captured(2).remove(tags).replace(QStringLiteral("&amp;"), QStringLiteral("&")).simplified(),
            sizes.value(m.captured(1), -1)});
    return runs;
}

QString where(const Word& word)
{
    QString said;
    QDebug(&said) << word.text << word.box;
    return said;
}

} // namespace

class tst_CardSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_language = installTranslations(*QCoreApplication::instance()); }
    void cardsOnThePaper_data();
    void cardsOnThePaper();
    void whatACardSays_data();
    void whatACardSays();

private:
    Language m_language = Language::Swedish;
};

void tst_CardSheet::cardsOnThePaper_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("pageSize");
    QTest::addRow("A4, a stop and a wait") << QPageSize(QPageSize::A4) << kStopAndWait << "595 x 842 pts (A4)";
    QTest::addRow("Letter, a stop and a wait")
        << QPageSize(QPageSize::Letter) << kStopAndWait << "612 x 792 pts (letter)";
    QTest::addRow("Letter, texts too long for a card")
        << QPageSize(QPageSize::Letter) << kLongTexts << "612 x 792 pts (letter)";
}

void tst_CardSheet::cardsOnThePaper()
{
    QFETCH(QPageSize, paper);
    QFETCH(QStringList, steps);
    QFETCH(QString, pageSize);
    QString why;
    const std::optional<plan::Paper> plan = paperOf(steps, &why);
    QVERIFY2(plan, qPrintable(why));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    const PlanImage cards = recordCards(*plan);
    QVERIFY(!writePdf(planPdf(cards, cards.documentName(), paper), pdf));

    const Drawn drawn = drawnPage(pdf);
    QCOMPARE(drawn.pages, QStringLiteral("1"));
    QCOMPARE(drawn.pageSize, pageSize);
    const QRectF printable = QPageLayout(paper, QPageLayout::Portrait,
        QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter)
                                 .paintRect(QPageLayout::Point);
    // A pixel of the drawing for how poppler rounds.
    QVERIFY2(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn.inked),
        qPrintable(QStringLiteral("inked %1 %2 %3 %4")
                       .arg(drawn.inked.left())
                       .arg(drawn.inked.top())
                       .arg(drawn.inked.right())
                       .arg(drawn.inked.bottom())));

    // Four cards of one size, two by two, standing, of A6's proportions.
    QCOMPARE(drawn.across.size(), 3);
    QCOMPARE(drawn.down.size(), 3);
    const QList<QRectF> cardRects = cardsOf(drawn);
    const QSizeF size = cardRects.first().size();
    for (const QRectF& card : cardRects) {
        QVERIFY2(qAbs(card.width() - size.width()) < 1 && qAbs(card.height() - size.height()) < 1,
            qPrintable(QStringLiteral("%1 x %2 beside %3 x %4")
                           .arg(card.width())
                           .arg(card.height())
                           .arg(size.width())
                           .arg(size.height())));
        QVERIFY2(qAbs(card.width() / card.height() - 105.0 / 148) < 0.002,
            qPrintable(QStringLiteral("%1 x %2 mm").arg(card.width() * 25.4 / 72).arg(card.height() * 25.4 / 72)));
    }

    // Every word keeps 2 mm off the cut lines, on one card; the four cards
    // carry the same words at the same places, and no word lies over another.
    const QList<Word> words = printedWords(pdf);
    const qreal keepOff = 2 / 25.4 * 72;
    QList<QList<Word>> onCards(cardRects.size());
    for (const Word& word : words) {
        const auto card = std::find_if(cardRects.cbegin(), cardRects.cend(),
            [&](const QRectF& rect) { return rect.adjusted(keepOff, keepOff, -keepOff, -keepOff).contains(word.box); });
        QVERIFY2(card != cardRects.cend(), qPrintable(where(word) + QStringLiteral(" is on no card")));
        onCards[card - cardRects.cbegin()] << Word{word.text, word.box.translated(-card->topLeft())};
    }
    QVERIFY(onCards.first().size() > 20);
    for (QList<Word>& card : onCards) {
        std::sort(card.begin(), card.end(), [](const Word& a, const Word& b) {
            return std::pair(qRound(a.box.top()), a.box.left()) < std::pair(qRound(b.box.top()), b.box.left());
        });
        QCOMPARE(card.size(), onCards.first().size());
        for (qsizetype i = 0; i < card.size(); ++i) {
            const Word& first = onCards.first()[i];
            QVERIFY2(card[i].text == first.text && qAbs(card[i].box.left() - first.box.left()) < 0.5
                    && qAbs(card[i].box.top() - first.box.top()) < 0.5,
                qPrintable(where(card[i]) + QStringLiteral(" where the first card has ") + where(first)));
        }
    }
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const QRectF over = words[i].box.intersected(words[j].box);
            QVERIFY2(over.width() < 0.5 || over.height() < 0.5,
                qPrintable(where(words[i]) + QStringLiteral(" over ") + where(words[j])));
        }

    // The labels are the card's words in the program's language that no
    // value brings: they at 8 pt, and everything else, the values, at 14.
    QSet<QString> labelWords;
    for (const char* label :
        {"Dyk 1", "Dyk 2", "Plats", "Djup (m)", "Dyktid (min)", "Grupp", "Säkerhetsstopp", "Ytintervall (tim:min)",
            "Ny grupp", "RNT (min)", "AMDT", "Kontrollera varje värde mot din egen dyktabell innan du dyker."})
        for (const QString& word : QCoreApplication::translate("CardSheet", label).split(QLatin1Char(' ')))
            labelWords.insert(word);
    const QList<Run> runs = runsOf(pdf);
    QVERIFY(runs.size() > 4 * 20);
    for (const Run& run : runs) {
        const QStringList runWords = run.text.split(QLatin1Char(' '));
        const bool label
            = std::all_of(runWords.cbegin(), runWords.cend(), [&](const QString& w) { return labelWords.contains(w); });
        QVERIFY2(run.points >= (label ? 8 : 14),
            qPrintable(QStringLiteral("\"%1\" at %2 pt").arg(run.text).arg(run.points)));
    }
}

void tst_CardSheet::whatACardSays_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("swedish");
    QTest::addColumn<QString>("english");

    QTest::addRow("21 m 60 min: a stop, and AMDT 0 with a wait")
        << kStopAndWait
        << "Dyk 1 Planerad 2026-06-01 Plats Gåsön, Norrtälje Djup (m) Dyktid (min) Grupp 21 60 K Säkerhetsstopp "
           "Detta dyk: 60 min är 15 min över maxtiden 45 min. Gör ett säkerhetsstopp på 5 meters djup i minst 14 min. "
           "Ytintervall (tim:min) Ny grupp 0:29 - 0:49 J Dyk 2 Plats Väddö kanal Djup (m) RNT (min) 15 87 AMDT "
           "0 min (Vänta minst 32 min innan du dyker igen) "
           "Kontrollera varje värde mot din egen dyktabell innan du dyker."
        << "Dive 1 Planned 2026-06-01 Site Gåsön, Norrtälje Depth (m) Bottom time (min) Group 21 60 K Safety stop "
           "This dive: 60 min is 15 min over the maximum of 45 min. Make a safety stop at 5 metres for at least 14 "
           "min. "
           "Surface interval (h:min) New group 0:29 - 0:49 J Dive 2 Site Väddö kanal Depth (m) RNT (min) 15 87 AMDT "
           "0 min (Wait at least 32 min before you dive again) "
           "Check every value against your own dive table before you dive.";
    QTest::addRow("12 m 40 min: no stop, no sites")
        << kNoStop
        << "Dyk 1 Planerad 2026-06-01 Plats Djup (m) Dyktid (min) Grupp 12 40 E Ytintervall (tim:min) Ny grupp "
           "0:55 - 1:57 D Dyk 2 Plats Djup (m) RNT (min) 15 29 AMDT 51 min "
           "Kontrollera varje värde mot din egen dyktabell innan du dyker."
        << "Dive 1 Planned 2026-06-01 Site Depth (m) Bottom time (min) Group 12 40 E Surface interval (h:min) New "
           "group "
           "0:55 - 1:57 D Dive 2 Site Depth (m) RNT (min) 15 29 AMDT 51 min "
           "Check every value against your own dive table before you dive.";
    // Printed right after the hand-over: the second dive's fields empty,
    // their labels in place.
    QTest::addRow("no second depth")
        << QStringList{"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go"}
        << "Dyk 1 Planerad 2026-06-01 Plats Djup (m) Dyktid (min) Grupp 21 60 K Säkerhetsstopp "
           "Detta dyk: 60 min är 15 min över maxtiden 45 min. Gör ett säkerhetsstopp på 5 meters djup i minst 14 min. "
           "Ytintervall (tim:min) Ny grupp 0:29 - 0:49 J Dyk 2 Plats Djup (m) RNT (min) AMDT "
           "Kontrollera varje värde mot din egen dyktabell innan du dyker."
        << "Dive 1 Planned 2026-06-01 Site Depth (m) Bottom time (min) Group 21 60 K Safety stop "
           "This dive: 60 min is 15 min over the maximum of 45 min. Make a safety stop at 5 metres for at least 14 "
           "min. "
           "Surface interval (h:min) New group 0:29 - 0:49 J Dive 2 Site Depth (m) RNT (min) AMDT "
           "Check every value against your own dive table before you dive.";
    // The diver's own AMDT and RNT, marked as on the page.
    QTest::addRow("typed by hand")
        << kNoStop + QStringList{"amdt:45 min", "rnt:35"}
        << "Dyk 1 Planerad 2026-06-01 Plats Djup (m) Dyktid (min) Grupp 12 40 E "
           "Ytintervall (tim:min) Ny grupp 0:55 - 1:57 D Dyk 2 Plats Djup (m) RNT (min) "
           "15 35 (för hand) AMDT 45 min (för hand) "
           "Kontrollera varje värde mot din egen dyktabell innan du dyker."
        << "Dive 1 Planned 2026-06-01 Site Depth (m) Bottom time (min) Group 12 40 E "
           "Surface interval (h:min) New group 0:55 - 1:57 D Dive 2 Site Depth (m) RNT (min) "
           "15 35 (by hand) AMDT 45 min (by hand) "
           "Check every value against your own dive table before you dive.";
    // Cut short where the card ends, the diver's mark kept.
    QTest::addRow("typed, too long for the card")
        << kLongTexts
        << "Dyk 1 Planerad 2026-06-01 Plats Vraket av ångaren Per Brahe utanför Hästholmen i Vätter… "
           "Djup (m) Dyktid (min) Grupp 12 40 E Ytintervall (tim:min) Ny grupp 0:55 - 1:57 D Dyk 2 "
           "Plats Hävringe fyrplats, udden söder om hamnen vid Oxelö… Djup (m) RNT (min) 15 fråga instr… (för hand) "
           "AMDT vänta tills instruktören säger till, och dyk sedan grun… (för hand) "
           "Kontrollera varje värde mot din egen dyktabell innan du dyker."
        << "Dive 1 Planned 2026-06-01 Site Vraket av ångaren Per Brahe utanför Hästholmen i Vättern… "
           "Depth (m) Bottom time (min) Group 12 40 E Surface interval (h:min) New group 0:55 - 1:57 D Dive 2 "
           "Site Hävringe fyrplats, udden söder om hamnen vid Oxelösund Depth (m) RNT (min) 15 fråga instr… (by hand) "
           "AMDT vänta tills instruktören säger till, och dyk sedan grun… (by hand) "
           "Check every value against your own dive table before you dive.";
}

void tst_CardSheet::whatACardSays()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, swedish);
    QFETCH(QString, english);
    QString why;
    const std::optional<plan::Paper> plan = paperOf(steps, &why);
    QVERIFY2(plan, qPrintable(why));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    const PlanImage cards = recordCards(*plan);
    QVERIFY(!writePdf(planPdf(cards, cards.title), pdf));
    QCOMPARE(cards.title, m_language == Language::English ? QStringLiteral("Dive cards") : QStringLiteral("Dykkort"));
    QVERIFY2(run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Title:           ") + cards.title),
        qPrintable(run(QStringLiteral("pdfinfo"), {pdf})));

    const QList<QRectF> cardRects = cardsOf(drawnPage(pdf));
    QCOMPARE(cardRects.size(), 4);
    const QList<Word> words = printedWords(pdf);
    const QString expected = m_language == Language::English ? english : swedish;
    for (const QRectF& card : cardRects)
        QVERIFY2(textOf(inside(words, card)) == expected, qPrintable(textOf(inside(words, card))));
}

QTEST_MAIN(tst_CardSheet)
#include "tst_card_sheet.moc"
