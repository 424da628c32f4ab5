/*
 * Builds a fixed-size widget from a table of control designs measured in twips, and maps each
 * PlanSheet::Field to the control that shows it. The constructor hands kControls to build(), which
 * creates the controls under their names. write() and field() then reach a control through the
 * name that controlName() gives. fill() walks kFieldControls and writes fieldText() for each
 * field, so fieldText() is the one place where a plan::Paper becomes the texts on the page.
 * fieldText() and caption() are static and work without a sheet.
 */
#include "sheet/plan_sheet.h"

#include "plan/table_texts.h"
#include "widgets/control_text.h"
#include "widgets/form_builder.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <array>
#include <string_view>

using namespace form;

namespace {

using enum Style;

// The client width in twips; clientSize() turns it into pixels. At 96 dpi, with a twip being
// 1/1440 inch, 11880 twips span 8.25 inches, or 792 pixels. Line2 and Line3 run across this full
// width.
constexpr int kClientWidth = 11880;
// The client height in twips, just below Line3 at 8520.
constexpr int kClientHeight = 8595;

// clang-format off
constexpr ControlDesign kControls[] = {
    // kind         name       left  top   width height text                                              pt     style
    {Kind::Field, "Text1",    3960, 2040,  615, 435, "",                                                 14.25, Centred | ReadOnly},
    {Kind::Field, "Text2",    6000, 2040,  615, 435, "",                                                 14.25, Centred | ReadOnly},
    {Kind::Field, "Text3",    4920, 3120, 1455, 435, "",                                                 14.25, Centred | ReadOnly},
    {Kind::Field, "Text4",    4320, 5040,  615, 435, "",                                                 14.25, Centred | ReadOnly},
    {Kind::Box,   "Text5",    4560, 5760, 3975, 795, "",                                                 14.25, ReadOnly},
    {Kind::Field, "Text6",    4560, 6840,  615, 435, "",                                                 14.25, Centred | ReadOnly},
    // The note's line breaks were made for the screen's wider box.
    {Kind::Box,   "Text7",    8760, 3720, 2655, 3615, "",                                                8.25,  Centred | ReadOnly | Flows},
    {Kind::Label, "Label9",   2280,  120, 7215, 735, QT_TRANSLATE_NOOP("PlanSheet", "Dykplanering VELKOR v1.0"),                         21.75, Comic | Centred},
    {Kind::Label, "Label18",  3000,  840, 6015, 375, QT_TRANSLATE_NOOP("PlanSheet", "Här ska du göra ditt 1:a dyk"),                     15.75, Centred},
    {Kind::Label, "Label15",  2400, 1200, 6975, 615, "",                                                 21.75, Comic | Centred},
    {Kind::Label, "Label1",   2280, 2160, 1575, 255, QT_TRANSLATE_NOOP("PlanSheet", "Du dyker på max"),                                  9.75,  Bold | Centred},
    {Kind::Label, "Label2",   4680, 2160, 1215, 375, QT_TRANSLATE_NOOP("PlanSheet", "meters djup i"),                                    9.75,  Bold | Centred},
    {Kind::Label, "Label3",   6720, 2160, 1815, 255, QT_TRANSLATE_NOOP("PlanSheet", "minuter  första dyket"),                            9.75,  Bold | Centred},
    {Kind::Label, "Label12",  4080, 2880, 3255, 255, QT_TRANSLATE_NOOP("PlanSheet", "(Timmar:minuter - Timmar:minuter)"),                9,     Bold | Centred},
    {Kind::Label, "Label4",   1560, 3240, 3255, 255, QT_TRANSLATE_NOOP("PlanSheet", "Där efter ska du ha en paus på mellan"),            9.75,  Bold | Centred},
    {Kind::Label, "Label5",   6480, 3240, 2175, 255, QT_TRANSLATE_NOOP("PlanSheet", "innan du fortsätter dyk 2"),                        9.75,  Bold | Centred},
    {Kind::Label, "Label14",  9480, 3240, 1215, 375, QT_TRANSLATE_NOOP("PlanSheet", "Varning!"),                                         15.75, Bold | Red},
    {Kind::Label, "Label17",  2040, 3840, 4695, 375, QT_TRANSLATE_NOOP("PlanSheet", "Här ska du göra ditt 2:a dyk"),                     15.75, Centred},
    {Kind::Label, "Label16",  1080, 4200, 6615, 735, "",                                                 21.75, Comic | Centred},
    {Kind::Label, "Label6",   1680, 5160, 2535, 255, QT_TRANSLATE_NOOP("PlanSheet", "Dyk 2 har du valt att dyka på"),                    9.75,  Bold | Centred},
    {Kind::Label, "Label7",   5040, 5160, 1575, 255, QT_TRANSLATE_NOOP("PlanSheet", "meters djup"),                                      9.75,  Bold},
    {Kind::Label, "Label8",    240, 5880, 4215, 255, QT_TRANSLATE_NOOP("PlanSheet", "Den justerade maximala dyktiden (AMDT) blir   "),   9.75,  Bold | Centred},
    {Kind::Label, "Label10",  1680, 6840, 2775, 615, QT_TRANSLATE_NOOP("PlanSheet", "och ditt kvarvarande kväveöverskott (RNT) är då"),  9.75,  Bold},
    {Kind::Label, "Label11",  1800, 7560, 7935, 615, QT_TRANSLATE_NOOP("PlanSheet", "LYCKA TILL MED DYKNINGEN!"),                        21.75, Bold | Italic | Centred},
    {Kind::Label, "Label13",  4080, 8160, 3495, 375, QT_TRANSLATE_NOOP("PlanSheet", "Kvimsel"),                                          0,     Centred},
    // The safety stop for the first dive, above the note's warning.
    {Kind::Label, "Label19",  8760, 1920, 2955, 1260, "",                                                 9.75,  Bold | Red},
    // What a diver checks the page against the table card with: the letter
    // groups, the unit of the RNT, the day of the plan, and a word of caution.
    {Kind::Label, "Label20",  2280, 2520, 6255,  315, "",                                                 9,     Bold | Centred},
    {Kind::Label, "Label21",  6840, 3840, 1695,  375, "",                                                 9.75,  Bold},
    {Kind::Label, "Label22",  5280, 6960, 2295,  255, "",                                                 9.75,  Bold},
    {Kind::Label, "Label23",   120,  120, 2055,  375, "",                                                 9,     Plain},
    {Kind::Label, "Label24",  9840, 7560, 1935,  900, QT_TRANSLATE_NOOP("PlanSheet", "Kontrollera varje värde mot din egen dyktabell innan du dyker."), 8.25, Italic},
    //    name     from          to
    line("Line1", {0, 3720},    {8640, 3720}),
    line("Line4", {8640, 3720}, {8640, 7440}),
    line("Line2", {0, 7440},    {11880, 7440}),
    line("Line3", {0, 8520},    {11880, 8520}),
};
// clang-format on

// The control that shows each field, in the order of PlanSheet::Field.
struct FieldControl {
    PlanSheet::Field field;
    // The object name from kControls that controlName() returns for the field.
    const char* name;
};
// Indexed by the value of PlanSheet::Field, so entry i must be the one for enumerator i.
// fieldsInOrder() checks this.
constexpr std::array<FieldControl, 14> kFieldControls = {{
    {PlanSheet::Field::FirstDepth, "Text1"},
    {PlanSheet::Field::FirstBottomTime, "Text2"},
    {PlanSheet::Field::SurfaceInterval, "Text3"},
    {PlanSheet::Field::SecondDepth, "Text4"},
    {PlanSheet::Field::Amdt, "Text5"},
    {PlanSheet::Field::Rnt, "Text6"},
    {PlanSheet::Field::DepthLimitNote, "Text7"},
    {PlanSheet::Field::DiveSite1, "Label15"},
    {PlanSheet::Field::DiveSite2, "Label16"},
    {PlanSheet::Field::SafetyStop, "Label19"},
    {PlanSheet::Field::FirstDiveGroup, "Label20"},
    {PlanSheet::Field::NewGroup, "Label21"},
    {PlanSheet::Field::RntUnit, "Label22"},
    {PlanSheet::Field::Date, "Label23"},
}};

// Checked at compile time. Each entry must sit at the index equal to its field's value, and the
// array must end at Date, the last enumerator. This way controlName() can index by the enum
// directly, and no field is left without a control.
constexpr bool fieldsInOrder()
{
    for (std::size_t i = 0; i < kFieldControls.size(); ++i)
        if (std::size_t(kFieldControls[i].field) != i)
            return false;
    return kFieldControls.size() == std::size_t(PlanSheet::Field::Date) + 1;
}
// A reordered or missing entry stops the build, instead of one field's text turning up in another
// field's control.
static_assert(fieldsInOrder());

} // namespace

PlanSheet::PlanSheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    // Set before build(), so any control that does not choose its own font inherits this one.
    setFont(defaultFont());
    // The inside-of-windows colour, as on a blank page.
    QPalette palette = this->palette();
    // The Window role takes the Base colour. Without autoFillBackground the widget would not paint
    // that colour itself when it sits inside another widget.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    setPalette(palette);
    setAutoFillBackground(true);
    // The class name, "PlanSheet", is the same context that the QT_TRANSLATE_NOOP markings in
    // kControls use, so build() and caption() find the same translations.
    build(this, kControls, staticMetaObject.className());
    // Sized after build(), from the logical DPI, so the sheet keeps the layout's proportions and
    // cannot be resized.
    setFixedSize(clientSize());
}

QSize PlanSheet::clientSize() const
{
    // The X DPI serves for both axes.
    const int dpi = logicalDpiX();
    return {twipsToPixels(kClientWidth, dpi), twipsToPixels(kClientHeight, dpi)};
}

// Only labels are searched, since fields take their text from the paper. A label whose design text
// is empty, one filled from the plan, gives an empty QString without a translation lookup.
QString PlanSheet::caption(const char* name)
{
    for (const ControlDesign& design : kControls)
        if (design.kind == Kind::Label && std::string_view(design.name) == name)
            return *design.text ? QCoreApplication::translate(staticMetaObject.className(), design.text) : QString();
    // A name that is unknown, or that belongs to a field rather than a label, trips the assertion
    // in debug builds. Otherwise it yields an empty string.
    Q_ASSERT_X(false, "PlanSheet::caption", name);
    return {};
}

QString PlanSheet::controlName(Field field)
{
    // Indexes the array by the enum's value, which relies on the order that fieldsInOrder()
    // checks.
    return QString::fromLatin1(kFieldControls[std::size_t(field)].name);
}

void PlanSheet::write(Field which, const QString& text)
{
    setText(control<QWidget>(this, controlName(which)), text);
}

QString PlanSheet::field(Field which) const
{
    return text(control<QWidget>(this, controlName(which)));
}

void PlanSheet::fill(const plan::Paper& paper)
{
    // All 14 fields are written, the empty ones too, so no text put on the sheet earlier remains.
    for (const FieldControl& field : kFieldControls)
        write(field.field, fieldText(paper, field.field));
}

QString PlanSheet::fieldText(const plan::Paper& paper, Field field)
{
    switch (field) {
    case Field::FirstDepth:
        return paper.firstDepth;
    case Field::FirstBottomTime:
        return paper.firstBottomTime;
    case Field::SurfaceInterval:
        return paper.surfaceInterval;
    case Field::SecondDepth:
        return paper.secondDepth;
    case Field::Amdt:
        return plan::amdtOnPaper(paper.amdt);
    case Field::Rnt:
        return plan::rntText(paper.rnt);
    case Field::DepthLimitNote:
        // A plan without a depth limit note leaves the box empty.
        return paper.note ? plan::noteOnPaper(*paper.note) : QString();
    case Field::DiveSite1:
        return paper.diveSite1;
    case Field::DiveSite2:
        return paper.diveSite2;
    case Field::SafetyStop:
        // With no stop on the paper, the red label stays blank.
        return paper.stop ? plan::stopText(*paper.stop) : QString();
    case Field::FirstDiveGroup:
        // An empty group gives an empty text rather than the caption with no letter after it.
        return paper.firstDiveGroup.isEmpty()
            ? QString()
            : tr("Bokstavsgrupp efter första dyket: %1").arg(paper.firstDiveGroup);
    case Field::NewGroup:
        return paper.newGroup.isEmpty() ? QString() : tr("Ny grupp: %1").arg(paper.newGroup);
    // Example: an RNT of "12" that was not entered by hand gives "min". The same number entered by
    // hand, as plan::byHand reports, gives "min (för hand)". Typed words entered by hand give no
    // unit, and trimmed() strips the leading blank, leaving "(för hand)". An empty RNT gives an
    // empty text.
    case Field::RntUnit: {
        // Only after a number of minutes, not after words the diver typed;
        // the RNT's field holds a number, and the mark of a typed one stands here.
        static const QRegularExpression bareNumber(QStringLiteral("^\\s*\\d+\\s*$"));
        const QString rnt = plan::rntText(paper.rnt);
        const QString unit = bareNumber.match(rnt).hasMatch() ? tr("min") : QString();
        if (!plan::byHand(paper.rnt, plan::rntText) || rnt.trimmed().isEmpty())
            return unit;
        return (unit + QLatin1Char(' ') + QCoreApplication::translate("PlanTexts", "(för hand)")).trimmed();
    }
    case Field::Date:
        // A paper without a valid date shows today's date, always in the yyyy-MM-dd form whatever
        // the locale.
        return tr("Planerad %1")
            .arg((paper.date.isValid() ? paper.date : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Reached only for a value outside the enumerators.
    return {};
}
