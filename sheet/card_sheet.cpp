#include "sheet/card_sheet.h"

#include "plan/answer.h"
#include "plan/table_texts.h"
#include "sheet/plan_sheet.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <initializer_list>

namespace {

// The sheet in millimetres: the four cards edge to edge, two by two, and
// around them a margin that the cut lines run on into.
constexpr qreal kCutMarginMm = 4;
constexpr qreal kCardWidthMm = 91;
constexpr qreal kCardHeightMm = kCardWidthMm * 148 / 105;
constexpr qreal kSheetWidthMm = 2 * kCardWidthMm + 2 * kCutMarginMm;
constexpr qreal kSheetHeightMm = 2 * kCardHeightMm + 2 * kCutMarginMm;
static_assert(kSheetWidthMm == 210 - 2 * kPageMarginMm, "as wide as A4's printable area");
// Where a cut line stops short of the cards' corners and of the sheet's edge.
constexpr qreal kCutGapMm = 1;
constexpr qreal kCutLineMm = 0.2;

// Type sizes and spaces on a card, in points as recorded. US Letter prints
// the sheet at 259.4 / 264.5 of its size: the least a value is printed at
// is 14.7 pt there, a label 8.8 pt. Qt sets type in whole pixels of the
// recording (0.75 pt at 96 dpi), so each size is a whole number of them at
// the usual 96, 120, 144 and 192 dpi.
constexpr qreal kFigurePt = 18; // a number in a field of its own
constexpr qreal kValuePt = 15; // any other value, and the least a value is drawn at
constexpr qreal kHeadingPt = 12;
constexpr qreal kLabelPt = 9;
constexpr qreal kPaddingPt = 8; // inside the cut lines
constexpr qreal kLabelGapPt = 5; // between a label and its value on one line
constexpr qreal kRowGapPt = 3;
constexpr qreal kSectionGapPt = 3; // on either side of a rule
constexpr qreal kRulePt = 0.6;
// The columns of a card's rows, as parts of its width: the first dive's
// depth, bottom time and group; below them the interval and the new group,
// and the second dive's depth and RNT. A group stands under a group.
constexpr qreal kSecondColumn = 0.3;
constexpr qreal kThirdColumn = 0.7;

QString text(const char* source)
{
    return QCoreApplication::translate("CardSheet", source);
}

// Lengths on the recording, in its pixels.
struct Scale {
    qreal dpi;
    qreal pt(qreal points) const { return points * dpi / 72; }
    qreal mm(qreal millimetres) const { return millimetres * dpi / 25.4; }
};

// Black on white in one plain face: no colour, and no word that needs it.
QFont cardFont(qreal points, bool bold, bool italic = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A value as the page shows it: its text, and the mark of one the diver
// typed, which is never cut off with the text.
struct Value {
    QString text;
    QString mark;
};

// A line break typed in a value stays a line break; blanks alone are no value.
QString withBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QChar::LineSeparator)
        .trimmed();
}

Value plainValue(const QString& text)
{
    return {withBreaks(text), {}};
}

// An AMDT or RNT: its text as shown, and the mark that the page adds to it.
Value resultValue(
    const plan::Result& result, QString (*shown)(const plan::Result&), QString (*onPaper)(const plan::Result&))
{
    const QString text = shown(result);
    const QString marked = onPaper(result);
    return {withBreaks(text), marked.startsWith(text) ? marked.mid(text.size()).trimmed() : QString()};
}

// A value drawn in a place of its own: the font and the lines it takes.
struct Fitted {
    QFont font;
    QStringList lines;
    qreal height = 0; // in pixels, at least one line of the size it was meant for
};

class Card
{
public:
    // A card whose contents stand in `content`; with no painter it is only
    // measured.
    Card(QPaintDevice* device, const Scale& scale, const QRectF& content, QPainter* painter)
        : m_device(device), m_scale(scale), m_content(content), m_painter(painter), m_y(content.top())
    { }

    qreal y() const { return m_y; }
    void skip(qreal points) { m_y += m_scale.pt(points); }

    // A heading on the left, and on its line at the right `aside`.
    void heading(const QString& heading, const Value& aside = {})
    {
        const Fitted left = fitted(plainValue(heading), kHeadingPt, 1, m_content.width() / 3, true);
        const qreal room
            = m_content.width() - metrics(left.font).horizontalAdvance(left.lines.value(0)) - m_scale.pt(kLabelGapPt);
        const Fitted right = fitted(aside, kValuePt, 1, room, false);
        // One baseline for both.
        const qreal ascent = right.lines.isEmpty() ? metrics(left.font).ascent()
                                                   : qMax(metrics(left.font).ascent(), metrics(right.font).ascent());
        draw(left, m_content.left(), m_y + ascent - metrics(left.font).ascent());
        if (!right.lines.isEmpty())
            draw(right, m_content.right() - metrics(right.font).horizontalAdvance(right.lines.first()),
                m_y + ascent - metrics(right.font).ascent());
        m_y += right.lines.isEmpty() ? left.height : qMax(left.height, right.height);
    }

    // A label and its value on one line; the value's further lines under
    // its first.
    void labelled(const QString& label, const Value& value, int mostLines)
    {
        const Fitted name = fitted(plainValue(label), kLabelPt, 1, m_content.width() / 3, false);
        const qreal indent = metrics(name.font).horizontalAdvance(name.lines.value(0)) + m_scale.pt(kLabelGapPt);
        const Fitted shown = fitted(value, kValuePt, mostLines, m_content.width() - indent, true);
        const qreal ascent = metrics(shown.font).ascent();
        draw(name, m_content.left(), m_y + ascent - metrics(name.font).ascent());
        draw(shown, m_content.left() + indent, m_y);
        m_y += shown.height;
    }

    // A field of a row: from and to as parts of the card's width.
    struct Column {
        qreal from, to;
        QString label;
        Value value;
        qreal points; // the value's size, where it fits
        int mostLines; // of kValuePt
    };

    // Fields side by side: each label on a line and its value under it.
    void row(std::initializer_list<Column> columns)
    {
        qreal height = 0;
        for (const Column& column : columns) {
            const qreal left = m_content.left() + column.from * m_content.width();
            const qreal width = (column.to - column.from) * m_content.width() - m_scale.pt(kLabelGapPt);
            const Fitted name = fitted(plainValue(column.label), kLabelPt, 1, width, false);
            const Fitted shown = fitted(column.value, column.points, column.mostLines, width, true);
            draw(name, left, m_y);
            draw(shown, left, m_y + name.height);
            height = qMax(height, name.height + shown.height);
        }
        m_y += height;
    }

    // A thin line across the card, with a space on either side.
    void rule()
    {
        skip(kSectionGapPt);
        if (m_painter) {
            m_painter->setPen(QPen(Qt::black, m_scale.pt(kRulePt), Qt::SolidLine, Qt::FlatCap));
            m_painter->drawLine(QPointF(m_content.left(), m_y), QPointF(m_content.right(), m_y));
        }
        skip(kSectionGapPt);
    }

    // `words` at the foot of the card, under a rule: where they begin.
    qreal foot(const QString& words)
    {
        Fitted shown;
        shown.font = cardFont(kLabelPt, false, true);
        shown.lines = wrapped(words, shown.font, m_content.width());
        const qreal top = m_content.bottom() - shown.lines.size() * metrics(shown.font).lineSpacing();
        const qreal ruleAt = top - m_scale.pt(kSectionGapPt);
        if (m_painter) {
            m_painter->setPen(QPen(Qt::black, m_scale.pt(kRulePt), Qt::SolidLine, Qt::FlatCap));
            m_painter->drawLine(QPointF(m_content.left(), ruleAt), QPointF(m_content.right(), ruleAt));
        }
        draw(shown, m_content.left(), top);
        return ruleAt - m_scale.pt(kSectionGapPt);
    }

private:
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, m_device); }

    // The lines `words` take in `font`, none wider than `width`.
    QStringList wrapped(const QString& words, const QFont& font, qreal width) const
    {
        QStringList lines;
        if (words.isEmpty())
            return lines;
        QTextLayout layout(words, font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << words.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return lines;
    }

    // The value at `points` where it fits in the lines it may take there: as
    // high as `mostLines` lines at kValuePt, or one line at `points`. Else
    // at kValuePt, and if it does not fit even there, its last line is cut
    // short and the diver's mark kept.
    Fitted fitted(const Value& value, qreal points, int mostLines, qreal width, bool bold) const
    {
        const QString whole = value.mark.isEmpty() ? value.text : value.text + QLatin1Char(' ') + value.mark;
        const qreal room = qMax(mostLines * metrics(cardFont(qMin(points, kValuePt), bold)).lineSpacing(),
            metrics(cardFont(points, bold)).lineSpacing());
        const qreal least = metrics(cardFont(points, bold)).lineSpacing();
        Fitted shown;
        for (const qreal size : {points, qMin(points, kValuePt)}) {
            shown.font = cardFont(size, bold);
            shown.lines = wrapped(whole, shown.font, width);
            const qreal lineSpacing = metrics(shown.font).lineSpacing();
            if (shown.lines.size() * lineSpacing <= room + 0.01) {
                shown.height = qMax(least, shown.lines.size() * lineSpacing);
                return shown;
            }
        }
        const QFontMetricsF font = metrics(shown.font);
        const int kept = qMax(1, int((room + 0.01) / font.lineSpacing()));
        QStringList lines = wrapped(value.text, shown.font, width);
        const QString rest = lines.mid(kept - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, kept - 1);
        const QString mark = value.mark.isEmpty() ? QString() : QLatin1Char(' ') + value.mark;
        lines << font.elidedText(rest, Qt::ElideRight, width - font.horizontalAdvance(mark)) + mark;
        shown.lines = lines;
        shown.height = qMax(least, lines.size() * font.lineSpacing());
        return shown;
    }

    void draw(const Fitted& shown, qreal left, qreal top)
    {
        if (!m_painter)
            return;
        m_painter->setPen(Qt::black);
        m_painter->setFont(shown.font);
        const QFontMetricsF font = metrics(shown.font);
        qreal baseline = top + font.ascent();
        for (const QString& line : shown.lines) {
            m_painter->drawText(QPointF(left, baseline), line);
            baseline += font.lineSpacing();
        }
    }

    QPaintDevice* m_device;
    Scale m_scale;
    QRectF m_content;
    QPainter* m_painter;
    qreal m_y;
};

// One card in `content`, each dive's site in as many lines as `siteLines`
// at the most: how far the contents keep off the foot (negative: they run
// into it).
qreal drawCard(const plan::Paper& paper, QPaintDevice* device, const Scale& scale, const QRectF& content,
    QPainter* painter, int siteLines)
{
    const Value date = plainValue(PlanSheet::fieldText(paper, PlanSheet::Field::Date));
    const Value amdt = resultValue(paper.amdt, plan::amdtText, plan::amdtOnPaper);
    const Value rnt = resultValue(paper.rnt, plan::rntText, plan::rntOnPaper);
    Card card(device, scale, content, painter);
    const qreal foot = card.foot(
        text(QT_TRANSLATE_NOOP("CardSheet", "Kontrollera varje värde mot din egen dyktabell innan du dyker.")));

    card.heading(text(QT_TRANSLATE_NOOP("CardSheet", "Dyk 1")), date);
    card.skip(kRowGapPt);
    card.labelled(text(QT_TRANSLATE_NOOP("CardSheet", "Plats")), plainValue(paper.diveSite1), siteLines);
    card.skip(kRowGapPt);
    card.row({
        {0, kSecondColumn, text(QT_TRANSLATE_NOOP("CardSheet", "Djup (m)")), plainValue(paper.firstDepth), kFigurePt,
            1},
        {kSecondColumn, kThirdColumn, text(QT_TRANSLATE_NOOP("CardSheet", "Dyktid (min)")),
            plainValue(paper.firstBottomTime), kFigurePt, 1},
        {kThirdColumn, 1, text(QT_TRANSLATE_NOOP("CardSheet", "Grupp")), plainValue(paper.firstDiveGroup), kFigurePt,
            1},
    });
    if (paper.stop) {
        card.skip(kRowGapPt);
        card.row({{0, 1, text(QT_TRANSLATE_NOOP("CardSheet", "Säkerhetsstopp")),
            plainValue(plan::stopText(*paper.stop)), kValuePt, 5}});
    }
    card.rule();
    card.row({
        {0, kThirdColumn, text(QT_TRANSLATE_NOOP("CardSheet", "Ytintervall (tim:min)")),
            plainValue(paper.surfaceInterval), kFigurePt, 1},
        {kThirdColumn, 1, text(QT_TRANSLATE_NOOP("CardSheet", "Ny grupp")), plainValue(paper.newGroup), kFigurePt, 1},
    });
    card.rule();
    card.heading(text(QT_TRANSLATE_NOOP("CardSheet", "Dyk 2")));
    card.skip(kRowGapPt);
    card.labelled(text(QT_TRANSLATE_NOOP("CardSheet", "Plats")), plainValue(paper.diveSite2), siteLines);
    card.skip(kRowGapPt);
    card.row({
        {0, kSecondColumn, text(QT_TRANSLATE_NOOP("CardSheet", "Djup (m)")), plainValue(paper.secondDepth), kFigurePt,
            1},
        {kSecondColumn, 1, text(QT_TRANSLATE_NOOP("CardSheet", "RNT (min)")), rnt, kFigurePt, 1},
    });
    card.skip(kRowGapPt);
    card.row({{0, 1, text(QT_TRANSLATE_NOOP("CardSheet", "AMDT")), amdt, kFigurePt, 2}});
    return foot - card.y();
}

// The cut lines: the edges of the cards, each carried on past the cards
// into the margin, where it marks the cut once the sheet's middle is gone.
void drawCutLines(QPainter& painter, const Scale& scale)
{
    painter.setPen(QPen(Qt::black, scale.mm(kCutLineMm), Qt::SolidLine, Qt::FlatCap));
    const qreal margin = scale.mm(kCutMarginMm);
    const qreal gap = scale.mm(kCutGapMm);
    const qreal width = scale.mm(kSheetWidthMm);
    const qreal height = scale.mm(kSheetHeightMm);
    for (int i = 0; i <= 2; ++i) {
        const qreal x = margin + i * scale.mm(kCardWidthMm);
        const qreal y = margin + i * scale.mm(kCardHeightMm);
        // Along the cards, then on either side of them in the margin.
        painter.drawLine(QPointF(x, margin), QPointF(x, height - margin));
        painter.drawLine(QPointF(margin, y), QPointF(width - margin, y));
        painter.drawLine(QPointF(x, gap), QPointF(x, margin - gap));
        painter.drawLine(QPointF(x, height - margin + gap), QPointF(x, height - gap));
        painter.drawLine(QPointF(gap, y), QPointF(margin - gap, y));
        painter.drawLine(QPointF(width - margin + gap, y), QPointF(width - gap, y));
    }
}

} // namespace

QString cardDocumentName()
{
    return QCoreApplication::translate("CardSheet", "Dykkort");
}

PlanImage recordCards(const plan::Paper& paper)
{
    PlanImage image;
    const Scale scale{qreal(image.picture.logicalDpiX())};
    const qreal padding = scale.pt(kPaddingPt);
    const QRectF firstCard(
        scale.mm(kCutMarginMm), scale.mm(kCutMarginMm), scale.mm(kCardWidthMm), scale.mm(kCardHeightMm));
    const QRectF content = firstCard.adjusted(padding, padding, -padding, -padding);
    // A long dive site takes a second line where the card has room for it.
    const int siteLines = drawCard(paper, &image.picture, scale, content, nullptr, 2) >= 0 ? 2 : 1;

    QPainter painter(&image.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawCutLines(painter, scale);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            drawCard(paper, &image.picture, scale,
                content.translated(column * firstCard.width(), row * firstCard.height()), &painter, siteLines);
    painter.end();

    image.size = QSize(qCeil(scale.mm(kSheetWidthMm)), qCeil(scale.mm(kSheetHeightMm)));
    image.dpi = qRound(scale.dpi);
    image.site = paper.diveSite1;
    image.orientation = QPageLayout::Portrait;
    image.title = cardDocumentName();
    image.sheet = PlanImage::Sheet::Cards;
    return image;
}
