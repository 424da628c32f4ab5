#include "sheet/plan_text.h"

#include "sheet/plan_sheet.h"
#include "widgets/form_builder.h"

#include <QStringList>

#include <array>
#include <optional>
#include <span>

namespace {

using Field = PlanSheet::Field;

// One line of the text: the sheet's controls whose texts make it, joined by
// a blank. The line is there when each field among them holds text, and the
// field it goes with, if any, too.
struct Line {
    std::array<const char*, 5> controls;
    std::optional<Field> goesWith = std::nullopt;
};

// The sections of the sheet from top to bottom, each a list of lines.
// clang-format off
constexpr Line kTitle[] = {
    {{"Label9"}},
};
constexpr Line kFirstDive[] = {
    {{"Label18"}},
    {{"Label15"}},
    {{"Label1", "Text1", "Label2", "Text2", "Label3"}},
    {{"Label12"},                   Field::SurfaceInterval},
    {{"Label4", "Text3", "Label5"}},
};
constexpr Line kDepthLimitNote[] = {
    {{"Label14"},                   Field::DepthLimitNote},
    {{"Text7"}},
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
};
// clang-format on
constexpr std::array<std::span<const Line>, 5> kSections
    = {kTitle, kFirstDive, kDepthLimitNote, kSecondDive, kClosingWish};

std::optional<Field> fieldShownBy(const char* name)
{
    for (int f = 0; f <= int(Field::DiveSite2); ++f)
        if (PlanSheet::controlName(Field(f)) == QLatin1String(name))
            return Field(f);
    return std::nullopt;
}

bool written(const PlanSheet& sheet, std::optional<Field> field)
{
    return !field || !sheet.field(*field).trimmed().isEmpty();
}

bool isThere(const PlanSheet& sheet, const Line& line)
{
    if (!written(sheet, line.goesWith))
        return false;
    for (const char* name : line.controls)
        if (name && !written(sheet, fieldShownBy(name)))
            return false;
    return true;
}

// A control's text as it reads in a message: the note's column breaks
// become blanks, other line breaks stay line breaks.
QString readable(const PlanSheet& sheet, const char* name)
{
    QString text = form::text(form::control<QWidget>(&sheet, name));
    if (fieldShownBy(name) == Field::DepthLimitNote) {
        QStringList words = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& part : words)
            part = part.trimmed();
        return words.join(QLatin1Char(' '));
    }
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

} // namespace

QString planText(const PlanSheet& sheet)
{
    QStringList sections;
    for (const std::span<const Line> section : kSections) {
        QStringList lines;
        for (const Line& line : section) {
            if (!isThere(sheet, line))
                continue;
            QStringList parts;
            for (const char* name : line.controls)
                if (name)
                    parts << readable(sheet, name);
            lines << parts.join(QLatin1Char(' '));
        }
        if (!lines.isEmpty())
            sections << lines.join(QLatin1Char('\n'));
    }
    return sections.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}
