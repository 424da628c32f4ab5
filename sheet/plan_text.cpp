#include "sheet/plan_text.h"

#include "plan/road.h"
#include "sheet/plan_sheet.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

namespace {

using Field = PlanSheet::Field;

// What follows a line of the text on a line of its own.
enum class Then { Nothing, FirstDiveGroup, NewGroup };

// One line of the text: the sheet's controls whose texts make it, joined by
// a blank. The line is there when each field among them holds text, and the
// field it goes with, if any, too.
struct Line {
    std::array<const char*, 5> controls;
    std::optional<Field> goesWith = std::nullopt;
    Then then = Then::Nothing;
};

// The sections of the sheet from top to bottom, each a list of lines.
// clang-format off
constexpr Line kTitle[] = {
    {{"Label9"}},
    {{"Label23"}},
};
constexpr Line kFirstDive[] = {
    {{"Label18"}},
    {{"Label15"}},
    {{"Label1", "Text1", "Label2", "Text2", "Label3"}, std::nullopt, Then::FirstDiveGroup},
    {{"Label4", "Text3", "Label5"},                    std::nullopt, Then::NewGroup},
};
constexpr Line kDepthLimitNote[] = {
    {{"Label14"},                                      Field::DepthLimitNote},
    {{"Text7"}},
    {{"Label19"}},
};
constexpr Line kSecondDive[] = {
    {{"Label17"}},
    {{"Label16"}},
    {{"Label6", "Text4", "Label7"}},
    {{"Label8", "Text5"}},
    {{"Label10", "Text6"}},
};
constexpr Line kClosingWish[] = {
    {{"Label11"}},
    {{"Label24"}},
};
// clang-format on
constexpr std::array<std::span<const Line>, 5> kSections
    = {kTitle, kFirstDive, kDepthLimitNote, kSecondDive, kClosingWish};

std::optional<Field> fieldShownBy(const char* name)
{
    for (int f = 0; f <= int(Field::Date); ++f)
        if (PlanSheet::controlName(Field(f)) == QLatin1String(name))
            return Field(f);
    return std::nullopt;
}

bool written(const plan::Paper& paper, std::optional<Field> field)
{
    return !field || !PlanSheet::fieldText(paper, *field).trimmed().isEmpty();
}

bool isThere(const plan::Paper& paper, const Line& line)
{
    if (!written(paper, line.goesWith))
        return false;
    for (const char* name : line.controls)
        if (name && !written(paper, fieldShownBy(name)))
            return false;
    return true;
}

QString translated(const char* text)
{
    return QCoreApplication::translate("PlanText", text);
}

// Blanks in a row read as one, and no line starts or ends with one.
QString singleBlanks(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QStringList lines = line.split(QLatin1Char('\n'));
    for (QString& part : lines)
        part = part.replace(blanks, QStringLiteral(" ")).trimmed();
    return lines.join(QLatin1Char('\n'));
}

// A control's text as it reads in a message: the note's column breaks
// become blanks, other line breaks stay line breaks; a bare number of
// minutes gets its unit, and the interval its unit.
QString readable(const plan::Paper& paper, const char* name)
{
    const std::optional<Field> field = fieldShownBy(name);
    QString text = field ? PlanSheet::fieldText(paper, *field) : PlanSheet::caption(name);
    if (field == Field::DepthLimitNote)
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    text = text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    static const QRegularExpression bareNumber(QStringLiteral("^\\d+$"));
    if ((field == Field::Amdt || field == Field::Rnt) && bareNumber.match(text).hasMatch())
        return translated(QT_TRANSLATE_NOOP("PlanText", "%1 min")).arg(text);
    if (field == Field::SurfaceInterval)
        return translated(QT_TRANSLATE_NOOP("PlanText", "%1 (timmar:minuter)")).arg(text);
    return text;
}

QString groupLine(Then then, const plan::Paper& paper)
{
    switch (then) {
    case Then::FirstDiveGroup:
        // The page's own words for it.
        return PlanSheet::fieldText(paper, Field::FirstDiveGroup);
    case Then::NewGroup:
        return paper.newGroup.isEmpty()
            ? QString()
            : translated(QT_TRANSLATE_NOOP("PlanText", "Ny grupp efter ytintervallet: %1")).arg(paper.newGroup);
    case Then::Nothing:
        break;
    }
    return {};
}

} // namespace

QString planText(const plan::Paper& paper)
{
    QStringList sections;
    for (const std::span<const Line> section : kSections) {
        QStringList lines;
        for (const Line& line : section) {
            if (!isThere(paper, line))
                continue;
            QStringList parts;
            for (const char* name : line.controls)
                if (name)
                    parts << readable(paper, name);
            lines << singleBlanks(parts.join(QLatin1Char(' ')));
            if (const QString group = groupLine(line.then, paper); !group.isEmpty())
                lines << singleBlanks(group);
        }
        if (!lines.isEmpty())
            sections << lines.join(QLatin1Char('\n'));
    }
    return sections.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}
