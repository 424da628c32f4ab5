#include "screens/first_dive_screen.h"

#include "app/about_box.h"
#include "app/form_builder.h"
#include "app/pick_list.h"
#include "app/window_set.h"
#include "screens/screen_frame.h"
#include "screens/second_dive_screen.h"
#include "sheet/plan_sheet.h"
#include "tables/dive_tables.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <vector>

using namespace form;
using Field = PlanSheet::Field;

namespace {

// One per depth, in the depth order of the first-dive table.
constexpr std::array<const char*, 10> kBottomTimeListNames
    = {"Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8", "Combo9", "Combo10", "Combo11"};
constexpr std::array<const char*, 10> kNoteNames
    = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11"};
// One per letter group, "A" to "L".
constexpr std::array<const char*, 12> kIntervalListNames = {"Combo12", "Combo13", "Combo14", "Combo15", "Combo16",
    "Combo17", "Combo18", "Combo19", "Combo20", "Combo21", "Combo22", "Combo23"};

// The controls in keyboard order. The bottom-time lists and the notes get
// their texts from the first-dive table.
std::vector<ControlDesign> controls()
{
    // clang-format off
    std::vector<ControlDesign> designs = {
        // kind          name       left  top   width height text                                                        pt    style
        {Kind::Picture, "Image1",   4440, 1440, 2640, 1845, ":/diver.svg",                                             0,    Plain},
        {Kind::Label,   "Label9",   3600,  240, 2055,  495, "1:a dyket",                                               18,   Bold | Centred},
        {Kind::Label,   "Label1",    960,  840, 2895,  495, "Antal meter som är planerat att dyka (avrunda uppåt)",    9.75, Plain},
        {Kind::Label,   "Label2",   5160,  840, 3255,  495, "Antal minuter som är planerat att dyka (avrunda uppåt)",  9.75, Plain},
        {Kind::Label,   "Label3",    960, 1440,  615,  375, "Meter",                                                   9.75, Bold},
        {Kind::Label,   "Label4",   5160, 1440,  735,  375, "Dyktid",                                                  9.75, Bold},
        {Kind::Label,   "Label6",    720, 2520, 1455,  255, "Gruppbeteckning",                                         9.75, Bold},
        {Kind::Label,   "Label5",   6480, 2640, 1455,  495, "Varning",                                                 18,   Bold | Red},
        {Kind::Label,   "Label10",   600, 3720, 2295,  255, "Skriv in din dykplats dyk 1",                             9.75, Bold},
        {Kind::Line,    "Line1",       0, 4800, 9240, 4800, "",                                                        0,    Plain},
        {Kind::Label,   "Label12",   600, 4920, 2295,  255, "Skriv in din dykplats dyk 2",                             9.75, Bold},
        {Kind::Label,   "Label7",   3480, 5040, 2295,  615, "2:a dyket",                                               18,   Bold | Centred},
        {Kind::Label,   "Label8",   6480, 5760, 2415,  735, "Välj här hur länge du tänker vila mellan första och andra dyket   (SIT).", 9.75, Plain},
        {Kind::List,    "Combo1",   1680, 1440, 1335,  315, "Djup i meter",                                            0,    Plain},
    };
    for (const char* name : kBottomTimeListNames)
        designs.push_back({Kind::List, name, 6000, 1440, 2415, 315, "", 0, Hidden});
    designs.push_back({Kind::Field, "Text1", 2400, 2520, 255, 285, "", 0, Centred | ReadOnly});
    for (const char* name : kNoteNames)
        designs.push_back({Kind::Note, name, 5760, 3120, 2895, 1455, "", 0, Hidden});
    designs.push_back({Kind::Field,  "Text12",   480, 4080, 2535,  330, "",                  9.75, Plain});
    designs.push_back({Kind::Field,  "Text14",   480, 5280, 2535,  315, "",                  0,    Plain});
    designs.push_back({Kind::Button, "Command3", 3960, 5760, 1335, 855, "Klicka här när du har bestämt djup och tid för ditt första dyk", 0, Plain});
    for (const char* name : kIntervalListNames)
        designs.push_back({Kind::List, name, 6480, 6480, 2535, 315, "Timmar:Minuter", 0, Hidden});
    designs.push_back({Kind::Button, "Command2", 7800, 6960, 1215, 375, "Fortsätt ->",       0,    Plain});
    designs.push_back({Kind::Button, "Command5",  120, 6720, 1215, 495, "Avsluta",           0,    Plain});
    // clang-format on
    return designs;
}

// clang-format off
constexpr AccessibleDesign kAccessible[] = {
    {"Image1",  "Dykare", "Bild av en dykare med flaska och fenor som simmar under vattnet"},
    {"Combo1",  "Djup för första dyket i meter", nullptr},
    {"Combo2",  "Dyktid på 12 meter i minuter", nullptr},
    {"Combo3",  "Dyktid på 15 meter i minuter", nullptr},
    {"Combo4",  "Dyktid på 18 meter i minuter", nullptr},
    {"Combo5",  "Dyktid på 21 meter i minuter", nullptr},
    {"Combo6",  "Dyktid på 24 meter i minuter", nullptr},
    {"Combo7",  "Dyktid på 27 meter i minuter", nullptr},
    {"Combo8",  "Dyktid på 30 meter i minuter", nullptr},
    {"Combo9",  "Dyktid på 33 meter i minuter", nullptr},
    {"Combo10", "Dyktid på 36 meter i minuter", nullptr},
    {"Combo11", "Dyktid på 39 meter i minuter", nullptr},
    {"Text1",   "Gruppbeteckning", "Bokstavsgruppen efter första dyket"},
    {"Text2",   "Varning för 12 meter", "Maxtid och säkerhetsstopp"},
    {"Text3",   "Varning för 15 meter", "Maxtid och säkerhetsstopp"},
    {"Text4",   "Varning för 18 meter", "Maxtid och säkerhetsstopp"},
    {"Text5",   "Varning för 21 meter", "Maxtid och säkerhetsstopp"},
    {"Text6",   "Varning för 24 meter", "Maxtid och säkerhetsstopp"},
    {"Text7",   "Varning för 27 meter", "Maxtid och säkerhetsstopp"},
    {"Text8",   "Varning för 30 meter", "Maxtid och säkerhetsstopp"},
    {"Text9",   "Varning för 33 meter", "Maxtid och säkerhetsstopp"},
    {"Text10",  "Varning för 36 meter", "Maxtid och säkerhetsstopp"},
    {"Text11",  "Varning för 39 meter", "Maxtid och säkerhetsstopp"},
    {"Text12",  "Dykplats dyk 1", nullptr},
    {"Text14",  "Dykplats dyk 2", nullptr},
    {"Combo12", "Ytintervall för grupp A", "Timmar:minuter - timmar:minuter"},
    {"Combo13", "Ytintervall för grupp B", "Timmar:minuter - timmar:minuter"},
    {"Combo14", "Ytintervall för grupp C", "Timmar:minuter - timmar:minuter"},
    {"Combo15", "Ytintervall för grupp D", "Timmar:minuter - timmar:minuter"},
    {"Combo16", "Ytintervall för grupp E", "Timmar:minuter - timmar:minuter"},
    {"Combo17", "Ytintervall för grupp F", "Timmar:minuter - timmar:minuter"},
    {"Combo18", "Ytintervall för grupp G", "Timmar:minuter - timmar:minuter"},
    {"Combo19", "Ytintervall för grupp H", "Timmar:minuter - timmar:minuter"},
    {"Combo20", "Ytintervall för grupp I", "Timmar:minuter - timmar:minuter"},
    {"Combo21", "Ytintervall för grupp J", "Timmar:minuter - timmar:minuter"},
    {"Combo22", "Ytintervall för grupp K", "Timmar:minuter - timmar:minuter"},
    {"Combo23", "Ytintervall för grupp L", "Timmar:minuter - timmar:minuter"},
    {"Line1",   "Skiljelinje mellan första och andra dyket", nullptr},
};
// clang-format on

} // namespace

FirstDiveScreen::FirstDiveScreen(WindowSet& windows) : m_windows(windows)
{
    const ScreenFrame frame
        = setUpScreen(this, "Form1", "Dyktabell VELKOR (första dyket)", "About", controls(), kAccessible);
    QWidget* client = frame.client;
    connect(frame.command, &QAction::triggered, this, &FirstDiveScreen::showAbout);

    m_depthList = control<PickList>(client, QStringLiteral("Combo1"));
    m_groupField = control<QLineEdit>(client, QStringLiteral("Text1"));
    m_diveSite1 = control<QLineEdit>(client, QStringLiteral("Text12"));
    m_diveSite2 = control<QLineEdit>(client, QStringLiteral("Text14"));
    const auto rows = divetables::firstDiveRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m_bottomTimeLists[i] = control<PickList>(client, QString::fromLatin1(kBottomTimeListNames[i]));
        m_bottomTimeLists[i]->setEditText(fromTable(rows[i].placeholder));
        m_notes[i] = control<QTextEdit>(client, QString::fromLatin1(kNoteNames[i]));
        setText(m_notes[i], fromTable(rows[i].note));
    }
    // The note of the deepest depth is read-only, like the group field.
    m_notes.back()->setReadOnly(true);
    for (std::size_t i = 0; i < m_intervalLists.size(); ++i)
        m_intervalLists[i] = control<PickList>(client, QString::fromLatin1(kIntervalListNames[i]));

    m_depthList->setFocus();
}

void FirstDiveScreen::load()
{
    // Interval lists first, then the bottom-time lists of the deep rows, the
    // depth list and last the shallow rows: the order in which the screen
    // has always filled them.
    for (std::size_t g = 0; g < m_intervalLists.size(); ++g)
        for (const divetables::IntervalEntry& entry : divetables::intervalEntries(divetables::kGroups[g]))
            m_intervalLists[g]->appendEntry(fromTable(entry.text));

    const auto rows = divetables::firstDiveRows();
    const auto fillBottomTimes = [&](std::size_t row) {
        for (const divetables::FirstDiveEntry& entry : rows[row].entries)
            m_bottomTimeLists[row]->appendEntry(fromTable(entry.bottomTime));
    };
    for (std::size_t row : {7, 8, 9, 6, 5, 4, 3})
        fillBottomTimes(row);
    for (std::string_view depth : divetables::kDepths)
        m_depthList->appendEntry(fromTable(depth));
    for (std::size_t row : {0, 1, 2})
        fillBottomTimes(row);

    connect(m_depthList, &PickList::picked, this, &FirstDiveScreen::depthPicked);
    for (std::size_t row = 0; row < m_bottomTimeLists.size(); ++row)
        connect(m_bottomTimeLists[row], &PickList::picked, this, [this, row] { bottomTimePicked(row); });
    connect(control<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
        &FirstDiveScreen::revealIntervalList);
    connect(control<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
        &FirstDiveScreen::handOver);
    connect(control<QPushButton>(this, QStringLiteral("Command5")), &QPushButton::clicked, &m_windows,
        &WindowSet::exitProgram);
}

void FirstDiveScreen::depthPicked()
{
    const QString depth = text(m_depthList);
    m_windows.planSheet().write(Field::FirstDepth, depth);
    for (QTextEdit* note : m_notes)
        note->hide();
    const auto rows = divetables::firstDiveRows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        m_bottomTimeLists[row]->setVisible(depth == fromTable(rows[row].depth));
    // A letter group from another depth must not stay on screen.
    setText(m_groupField, QString());
}

void FirstDiveScreen::bottomTimePicked(std::size_t row)
{
    PlanSheet& sheet = m_windows.planSheet();
    sheet.write(Field::DepthLimitNote, text(m_notes[row]));
    sheet.write(Field::FirstDepth, text(m_depthList));
    sheet.write(Field::FirstBottomTime, text(m_bottomTimeLists[row]));

    const auto found = divetables::lookupFirstDive(
        divetables::firstDiveRows()[row], TableKey(text(m_depthList)), TableKey(text(m_bottomTimeLists[row])));
    if (found && found->revealsNote)
        m_notes[row]->show();
    // No entry means no letter group: an older letter would belong to another dive.
    setText(m_groupField, found ? fromTable(found->group) : QString());
}

void FirstDiveScreen::revealIntervalList()
{
    const QString group = text(m_groupField);
    for (std::size_t g = 0; g < m_intervalLists.size(); ++g)
        m_intervalLists[g]->setVisible(group == fromTable(divetables::kGroups[g]));
}

void FirstDiveScreen::handOver()
{
    PlanSheet& sheet = m_windows.planSheet();
    sheet.write(Field::DiveSite1, text(m_diveSite1));
    sheet.write(Field::DiveSite2, text(m_diveSite2));
    std::optional<std::size_t> visibleGroup;
    for (std::size_t g = 0; g < m_intervalLists.size(); ++g) {
        if (isShown(m_intervalLists[g])) {
            sheet.write(Field::SurfaceInterval, text(m_intervalLists[g]));
            visibleGroup = g;
        }
    }

    m_windows.hide(WindowSet::Form1);
    m_windows.show(WindowSet::Form2);

    // The interval list only counts for the letter group the first dive
    // gives now; a list revealed for an earlier first dive gives no group.
    if (!visibleGroup)
        return;
    const std::string_view group = divetables::kGroups[*visibleGroup];
    if (text(m_groupField) != fromTable(group))
        return;
    if (const auto newGroup = divetables::newGroupAfterInterval(group, TableKey(text(m_intervalLists[*visibleGroup]))))
        m_windows.secondDive().openWithGroup(*newGroup);
}

void FirstDiveScreen::showAbout()
{
    showAboutBox(this);
}

void FirstDiveScreen::closeEvent(QCloseEvent* event)
{
    // The frame's close button ends the program, like "Avsluta".
    event->ignore();
    m_windows.exitProgram();
}
