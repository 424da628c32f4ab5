#include "plan/plan_text.h"

#include "plan/answer.h"
#include "plan/table_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <span>

namespace plan {

namespace {

// The values of the plan on paper that the text's lines carry.
enum class Value {
    None,
    Date,
    DiveSite1,
    FirstDepth,
    FirstBottomTime,
    SurfaceInterval,
    Note,
    Stop,
    DiveSite2,
    SecondDepth,
    Amdt,
    Rnt,
};

// One part of a line: a sentence of the page's, or a value.
struct Part {
    const char* sentence = nullptr;
    Value value = Value::None;
};

constexpr Part say(const char* sentence)
{
    return {sentence, Value::None};
}

constexpr Part show(Value value)
{
    return {nullptr, value};
}

// What follows a line of the text on a line of its own.
enum class Then { Nothing, FirstDiveGroup, NewGroup };

// One line of the text: its parts, joined by a blank. The line is there
// when each value among them is there, and the value it goes with, if any.
struct Line {
    std::array<Part, 5> parts;
    Value goesWith = Value::None;
    Then then = Then::Nothing;
};

// The sections of the page from top to bottom, each a list of lines.
// clang-format off
constexpr Line kTitle[] = {
    {{say(QT_TRANSLATE_NOOP("PlanText", "Dykplanering VELKOR v1.0"))}},
    {{show(Value::Date)}},
};
constexpr Line kFirstDive[] = {
    {{say(QT_TRANSLATE_NOOP("PlanText", "Här ska du göra ditt 1:a dyk"))}},
    {{show(Value::DiveSite1)}},
    {{say(QT_TRANSLATE_NOOP("PlanText", "Du dyker på max")), show(Value::FirstDepth),
      say(QT_TRANSLATE_NOOP("PlanText", "meters djup i")), show(Value::FirstBottomTime),
      say(QT_TRANSLATE_NOOP("PlanText", "minuter  första dyket"))}, Value::None, Then::FirstDiveGroup},
    {{say(QT_TRANSLATE_NOOP("PlanText", "Där efter ska du ha en paus på mellan")), show(Value::SurfaceInterval),
      say(QT_TRANSLATE_NOOP("PlanText", "innan du fortsätter dyk 2"))}, Value::None, Then::NewGroup},
};
constexpr Line kDepthLimitNote[] = {
    {{say(QT_TRANSLATE_NOOP("PlanText", "Varning!"))}, Value::Note},
    {{show(Value::Note)}},
    {{show(Value::Stop)}},
};
constexpr Line kSecondDive[] = {
    {{say(QT_TRANSLATE_NOOP("PlanText", "Här ska du göra ditt 2:a dyk"))}},
    {{show(Value::DiveSite2)}},
    {{say(QT_TRANSLATE_NOOP("PlanText", "Dyk 2 har du valt att dyka på")), show(Value::SecondDepth),
      say(QT_TRANSLATE_NOOP("PlanText", "meters djup"))}},
    {{say(QT_TRANSLATE_NOOP("PlanText", "Den justerade maximala dyktiden (AMDT) blir")), show(Value::Amdt)}},
    {{say(QT_TRANSLATE_NOOP("PlanText", "och ditt kvarvarande kväveöverskott (RNT) är då")), show(Value::Rnt)}},
};
constexpr Line kClosingWish[] = {
    {{say(QT_TRANSLATE_NOOP("PlanText", "LYCKA TILL MED DYKNINGEN!"))}},
    {{say(QT_TRANSLATE_NOOP("PlanText", "Kontrollera varje värde mot din egen dyktabell innan du dyker."))}},
};
// clang-format on
constexpr std::array<std::span<const Line>, 5> kSections
    = {kTitle, kFirstDive, kDepthLimitNote, kSecondDive, kClosingWish};

QString translated(const char* text)
{
    return QCoreApplication::translate("PlanText", text);
}

// A number of minutes gets its unit; words of the diver's stay as they are.
QString withUnit(const QString& text)
{
    static const QRegularExpression bareNumber(QStringLiteral("^\\d+$"));
    return bareNumber.match(text).hasMatch() ? translated(QT_TRANSLATE_NOOP("PlanText", "%1 min")).arg(text) : text;
}

// A result as the text reads it, marked when it is the diver's own.
QString result(const Result& value, QString (*shown)(const Result&))
{
    const QString text = withUnit(shown(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    if (!byHand(value, shown) || text.isEmpty())
        return text;
    return text + QLatin1Char(' ') + QCoreApplication::translate("PlanTexts", "(för hand)");
}

// A value as it reads in a message; empty when the page's field is empty.
QString valueText(const Paper& paper, Value value)
{
    const auto plain = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(); };
    switch (value) {
    case Value::None:
        break;
    case Value::Date:
        return translated(QT_TRANSLATE_NOOP("PlanText", "Planerad %1"))
            .arg((paper.date.isValid() ? paper.date : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd")));
    case Value::DiveSite1:
        return plain(paper.diveSite1);
    case Value::FirstDepth:
        return plain(paper.firstDepth);
    case Value::FirstBottomTime:
        return plain(paper.firstBottomTime);
    case Value::SurfaceInterval: {
        const QString interval = plain(paper.surfaceInterval);
        return interval.isEmpty() ? interval
                                  : translated(QT_TRANSLATE_NOOP("PlanText", "%1 (timmar:minuter)")).arg(interval);
    }
    case Value::Note:
        // The note's column breaks become blanks.
        return paper.note ? noteOnPaper(*paper.note).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed()
                          : QString();
    case Value::Stop:
        return paper.stop ? stopText(*paper.stop) : QString();
    case Value::DiveSite2:
        return plain(paper.diveSite2);
    case Value::SecondDepth:
        return plain(paper.secondDepth);
    case Value::Amdt:
        return result(paper.amdt, amdtText);
    case Value::Rnt:
        return result(paper.rnt, rntText);
    }
    return {};
}

bool isThere(const Paper& paper, const Line& line)
{
    if (line.goesWith != Value::None && valueText(paper, line.goesWith).isEmpty())
        return false;
    for (const Part& part : line.parts)
        if (part.value != Value::None && valueText(paper, part.value).isEmpty())
            return false;
    return true;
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

QString groupLine(Then then, const Paper& paper)
{
    switch (then) {
    case Then::FirstDiveGroup:
        return paper.firstDiveGroup.isEmpty()
            ? QString()
            : translated(QT_TRANSLATE_NOOP("PlanText", "Bokstavsgrupp efter första dyket: %1")).arg(paper.firstDiveGroup);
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

QString planText(const Paper& paper)
{
    QStringList sections;
    for (const std::span<const Line> section : kSections) {
        QStringList lines;
        for (const Line& line : section) {
            if (!isThere(paper, line))
                continue;
            QStringList parts;
            for (const Part& part : line.parts)
                if (part.sentence)
                    parts << translated(part.sentence);
                else if (part.value != Value::None)
                    parts << valueText(paper, part.value);
            lines << singleBlanks(parts.join(QLatin1Char(' ')));
            if (const QString group = groupLine(line.then, paper); !group.isEmpty())
                lines << singleBlanks(group);
        }
        if (!lines.isEmpty())
            sections << lines.join(QLatin1Char('\n'));
    }
    return sections.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

} // namespace plan
