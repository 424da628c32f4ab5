/*
 * Builds the first-dive window from the constant control table kControls, finds its controls by
 * objectName, and sends every diver action down one path: a handler wraps the action as a value in
 * a lambda, act() applies it to the choices held by Windows, and showRoad() sets every control
 * from plan::firstDiveOf those choices. The constructor binds the controls and sets their starting
 * texts; load() must follow it once to fill the lists, connect the signals and show the first
 * state. m_showing marks showRoad's own writes so that a note's textChanged from them is not taken
 * as the diver writing. The exported names come from the same table, so they follow its rows.
 */
#include "screens/first_dive_screen.h"

#include "plan/answer.h"
#include "plan/table_texts.h"
#include "screens/screen_frame.h"
#include "screens/windows.h"
#include "widgets/control_text.h"
#include "widgets/form_builder.h"
#include "widgets/pick_list.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>

#include <algorithm>

using namespace form;
using divetables::kDepths;
using divetables::kGroups;

namespace {

using enum Style;

// The controls in keyboard order. The bottom-time lists (one per depth of
// the first-dive table, "12" first) and the notes get their texts from that
// table; the interval lists are one per letter group, "A" first.
// clang-format off
constexpr ControlDesign kControls[] = {
    // kind         name        left   top  width height text                             pt     style   accessible name and description
    {Kind::Picture, "Image1",  4440, 1440, 2640, 1845, ":/diver.svg",                     0,    Plain, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dykare"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Bild av en dykare med flaska och fenor som simmar under vattnet")},
    {Kind::Label,   "Label9",  3600,  240, 2055,  495, QT_TRANSLATE_NOOP("FirstDiveScreen", "1:a dyket"),                       18,   Bold | Centred},
    {Kind::Label,   "Label1",   960,  840, 2895,  495, QT_TRANSLATE_NOOP("FirstDiveScreen", "Antal meter som är planerat att dyka (avrunda uppåt)"), 9.75, Plain},
    {Kind::Label,   "Label2",  5160,  840, 3255,  495, QT_TRANSLATE_NOOP("FirstDiveScreen", "Antal minuter som är planerat att dyka (avrunda uppåt)"), 9.75, Plain},
    {Kind::Label,   "Label3",   960, 1440,  615,  375, QT_TRANSLATE_NOOP("FirstDiveScreen", "Meter"),                           9.75, Bold},
    {Kind::Label,   "Label4",  5160, 1440,  735,  375, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid"),                          9.75, Bold},
    {Kind::Label,   "Label6",   720, 2520, 1455,  255, QT_TRANSLATE_NOOP("FirstDiveScreen", "Gruppbeteckning"),                 9.75, Bold},
    {Kind::Label,   "Label5",  6480, 2640, 1455,  495, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning"),                         18,   Bold | Red},
    {Kind::Label,   "Label10",  600, 3720, 2295,  255, QT_TRANSLATE_NOOP("FirstDiveScreen", "Skriv in din dykplats dyk 1"),     9.75, Bold},
    line("Line1", {0, 4800}, {9240, 4800}, QT_TRANSLATE_NOOP("FirstDiveScreen", "Skiljelinje mellan första och andra dyket")),
    {Kind::Label,   "Label12",  600, 4920, 2295,  255, QT_TRANSLATE_NOOP("FirstDiveScreen", "Skriv in din dykplats dyk 2"),     9.75, Bold},
    {Kind::Label,   "Label7",  3480, 5040, 2295,  615, QT_TRANSLATE_NOOP("FirstDiveScreen", "2:a dyket"),                       18,   Bold | Centred},
    {Kind::Label,   "Label8",  6480, 5760, 2415,  735, QT_TRANSLATE_NOOP("FirstDiveScreen", "Välj här hur länge du tänker vila mellan första och andra dyket   (SIT)."), 9.75, Plain},
    {Kind::List,    "Combo1",  1680, 1440, 1755,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Djup i meter"),                    0,    Plain, QT_TRANSLATE_NOOP("FirstDiveScreen", "Djup för första dyket i meter")},
    {Kind::List,    "Combo2",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 12 meter i minuter")},
    {Kind::List,    "Combo3",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 15 meter i minuter")},
    {Kind::List,    "Combo4",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 18 meter i minuter")},
    {Kind::List,    "Combo5",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 21 meter i minuter")},
    {Kind::List,    "Combo6",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 24 meter i minuter")},
    {Kind::List,    "Combo7",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 27 meter i minuter")},
    {Kind::List,    "Combo8",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 30 meter i minuter")},
    {Kind::List,    "Combo9",  6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 33 meter i minuter")},
    {Kind::List,    "Combo10", 6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 36 meter i minuter")},
    {Kind::List,    "Combo11", 6000, 1440, 2895,  315, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dyktid på 39 meter i minuter")},
    {Kind::Field,   "Text1",   2400, 2520,  255,  285, "",                                0,    Centred | ReadOnly, QT_TRANSLATE_NOOP("FirstDiveScreen", "Gruppbeteckning"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Bokstavsgruppen efter första dyket")},
    {Kind::Note,    "Text2",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 12 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text3",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 15 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text4",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 18 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text5",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 21 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text6",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 24 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text7",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 27 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text8",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 30 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text9",   4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 33 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text10",  4440, 3120, 4665, 1665, "",                                0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 36 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Note,    "Text11",  4440, 3120, 4665, 1665, "",                                0,    Hidden | ReadOnly, QT_TRANSLATE_NOOP("FirstDiveScreen", "Varning för 39 meter"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Maxtid och säkerhetsstopp")},
    {Kind::Field,   "Text12",   480, 4080, 2535,  330, "",                                9.75, Plain, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dykplats dyk 1")},
    {Kind::Field,   "Text14",   480, 5280, 2535,  315, "",                                0,    Plain, QT_TRANSLATE_NOOP("FirstDiveScreen", "Dykplats dyk 2")},
    {Kind::Button,  "Command3", 3960, 5760, 1335,  855, QT_TRANSLATE_NOOP("FirstDiveScreen", "Klicka här när du har bestämt djup och tid för ditt första dyk"), 0,    Plain},
    {Kind::List,    "Combo12", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp A"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo13", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp B"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo14", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp C"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo15", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp D"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo16", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp E"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo17", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp F"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo18", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp G"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo19", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp H"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo20", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp I"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo21", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp J"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo22", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp K"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::List,    "Combo23", 6480, 6480, 2535,  315, QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:Minuter"),                  0,    Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Ytintervall för grupp L"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Timmar:minuter - timmar:minuter")},
    {Kind::Button,  "Command2", 7800, 6960, 1215,  375, QT_TRANSLATE_NOOP("FirstDiveScreen", "Fortsätt ->"),                     0,    Plain},
    {Kind::Button,  "Command5",  120, 6720, 1215,  495, QT_TRANSLATE_NOOP("FirstDiveScreen", "Avsluta"),                         0,    Plain},
    // A text typed into the depth list, or into the shown bottom-time list, that is not the entry picked there.
    {Kind::Label,   "Label11",  720, 1860, 3600,  615, QT_TRANSLATE_NOOP("FirstDiveScreen", "Skrivet, inte valt ur tabellen: välj i listan."), 9.75, Bold | Red | Hidden},
    {Kind::Label,   "Label14", 7080, 1800, 2145,  840, QT_TRANSLATE_NOOP("FirstDiveScreen", "Skrivet, inte valt ur tabellen: välj i listan."), 9.75, Bold | Red | Hidden},
    // That the dive cards went to a printer's queue, for a while after.
    {Kind::Label,   "Label16", 5760,  300, 3345,  480, "",                                9.75, Bold | Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Utskrift skickad"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Vilken skrivare korten senast skickades till")},
    // The shown note holds the diver's words, not the table's. Over "Varning" and the note, in the place of the
    // sign above, which is never shown with it: a note shows only beside a picked bottom time.
    {Kind::Label,   "Label15", 7080, 1800, 2145,  840, QT_TRANSLATE_NOOP("FirstDiveScreen", "Skrivet för hand, inte ur tabellen."), 9.75, Bold | Red | Hidden},
    // The safety stop for the picked time, past the depth's limit: under the letter group, left of the note.
    {Kind::Label,   "Label13",  480, 2880, 3900,  810, "",                                9.75, Bold | Red | Hidden, QT_TRANSLATE_NOOP("FirstDiveScreen", "Säkerhetsstopp för detta dyk"), QT_TRANSLATE_NOOP("FirstDiveScreen", "Hur mycket dyktiden är över maxtiden, och hur länge säkerhetsstoppet ska vara")},
};
// clang-format on

} // namespace

// Taken from the table starting at the row Combo2; Combo2 to Combo11 stand there one per depth, 12
// meters first, so index i names the bottom-time list of row i.
constexpr std::array<const char*, kDepths.size()> firstdive::kBottomTimeListNames
    = stack<kDepths.size()>(kControls, "Combo2");
// The depth limit notes Text2 to Text11, in the same depth order as the bottom-time lists, so one
// index serves both.
constexpr std::array<const char*, kDepths.size()> firstdive::kDepthLimitNoteNames
    = stack<kDepths.size()>(kControls, "Text2");
// The interval lists Combo12 to Combo23, one per letter group from A, so index g matches
// kGroups[g].
constexpr std::array<const char*, kGroups.size()> firstdive::kIntervalListNames
    = stack<kGroups.size()>(kControls, "Combo12");
// The single controls, each taken from kControls by the kind and name it has there.
constexpr const char* firstdive::kDepthListName = named(kControls, Kind::List, "Combo1");
constexpr const char* firstdive::kGroupFieldName = named(kControls, Kind::Field, "Text1");
constexpr const char* firstdive::kDiveSite1FieldName = named(kControls, Kind::Field, "Text12");
constexpr const char* firstdive::kDiveSite2FieldName = named(kControls, Kind::Field, "Text14");
constexpr const char* firstdive::kRevealButtonName = named(kControls, Kind::Button, "Command3");
constexpr const char* firstdive::kContinueButtonName = named(kControls, Kind::Button, "Command2");
constexpr const char* firstdive::kExitButtonName = named(kControls, Kind::Button, "Command5");
constexpr const char* firstdive::kDiverPictureName = named(kControls, Kind::Picture, "Image1");
// Label11 and Label14 share the text "not picked from the table"; the first belongs to the depth
// list, the second to the bottom-time list that is shown.
constexpr const char* firstdive::kTypedSignName = named(kControls, Kind::Label, "Label11");
constexpr const char* firstdive::kTypedTimeSignName = named(kControls, Kind::Label, "Label14");
constexpr const char* firstdive::kNoteByHandSignName = named(kControls, Kind::Label, "Label15");
constexpr const char* firstdive::kHandedOverSignName = named(kControls, Kind::Label, "Label16");
constexpr const char* firstdive::kStopSignName = named(kControls, Kind::Label, "Label13");

using namespace firstdive;

namespace {

// load() fills the lists in the screen's designed sequence: the interval
// lists, the bottom-time lists of these rows of the first-dive table (the
// first seven, then the depth list, then the rest). Each list gets only its
// own row's entries, so what the lists hold does not depend on the order; a
// new depth fails to compile until it has its place here.
constexpr std::array<std::string_view, kDepths.size()> kBottomTimeFillOrder
    = {"33", "36", "39", "30", "27", "24", "21", "12", "15", "18"};
// The depth list is filled after the first seven bottom-time lists: the entries for 33, 36, 39,
// 30, 27, 24 and 21 come before it, those for 12, 15 and 18 after.
constexpr std::size_t kFilledBeforeDepthList = 7;

// Checked at compile time; together with the array's fixed size of kDepths.size(), one count of
// exactly one per depth makes the fill order a reordering of all the depths.
constexpr bool fillsEveryRowOnce()
{
    // A depth absent from the fill order, or listed twice, gives a count other than one.
    for (std::string_view depth : kDepths)
        if (std::count(kBottomTimeFillOrder.begin(), kBottomTimeFillOrder.end(), depth) != 1)
            return false;
    // The split point may not lie past the end of the fill order.
    return kFilledBeforeDepthList <= kBottomTimeFillOrder.size();
}
// Adding a depth to kDepths without a place in kBottomTimeFillOrder stops the build here rather
// than leaving a list unfilled.
static_assert(fillsEveryRowOnce());

// Row of a depth text in kDepths; with the depths in the order 12, 15, 18, 21 and on,
// depthRow("21") gives 3.
std::size_t depthRow(std::string_view depth)
{
    // A text not in kDepths gives kDepths.size(), one past the last row; the static_assert above
    // keeps every fill-order entry inside the table.
    return std::size_t(std::find(kDepths.begin(), kDepths.end(), depth) - kDepths.begin());
}

} // namespace

// m_windows is kept as a reference, so the Windows must outlive this screen.
FirstDiveScreen::FirstDiveScreen(Windows& windows) : m_windows(windows)
{
    // The frame is built from kControls, with the window title and a command labelled About, both
    // marked for translation.
    const ScreenFrame frame
        = setUpScreen(this, "Form1", QT_TR_NOOP("Dyktabell VELKOR (första dyket)"), QT_TR_NOOP("About"), kControls);
    QWidget* client = frame.client;
    connect(frame.command, &QAction::triggered, this, [this] { m_windows.showAbout(this); });
    // The plan so far as dive cards for the slate, printed or saved as from
    // the second-dive screen.
    addCardCommands(this, m_windows);
    // The sign of a print hand-over is tied to the Windows' printed plans and stays for
    // kHandedOverSignShownFor, four seconds.
    signHandOvers(control<QWidget>(frame.client, kHandedOverSignName), m_windows.printedPlans(), kHandedOverSignShownFor);

    m_depthList = control<PickList>(client, kDepthListName);
    // The depth list's own text from the table, restored by showRoad whenever the choices give no
    // depth text.
    m_depthInitial = text(m_depthList);
    m_groupField = control<QLineEdit>(client, kGroupFieldName);
    m_diveSite1 = control<QLineEdit>(client, kDiveSite1FieldName);
    m_diveSite2 = control<QLineEdit>(client, kDiveSite2FieldName);
    m_typedSign = control<QWidget>(client, kTypedSignName);
    m_typedTimeSign = control<QWidget>(client, kTypedTimeSignName);
    m_noteByHandSign = control<QWidget>(client, kNoteByHandSignName);
    m_stopSign = control<QWidget>(client, kStopSignName);
    // The table rows are indexed with the same i as the fixed-size arrays, so they must hold one
    // row per depth in kDepths' order.
    const auto rows = divetables::firstDiveRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m_bottomTimeLists[i] = control<PickList>(client, kBottomTimeListNames[i]);
        // The bottom-time lists have an empty text in kControls; their starting text is the
        // placeholder of their own table row.
        m_bottomTimeInitial[i] = tableText(rows[i].placeholder);
        m_bottomTimeLists[i]->setText(m_bottomTimeInitial[i]);
        m_notes[i] = control<QTextEdit>(client, kDepthLimitNoteNames[i]);
        // Each note starts with the text noteText gives for its row and an empty optional, the
        // same function showRoad uses later.
        setText(m_notes[i], plan::noteText(plan::Note{i, std::nullopt}));
    }
    // The interval lists keep their designed text from kControls as the starting one.
    for (std::size_t g = 0; g < m_intervalLists.size(); ++g) {
        m_intervalLists[g] = control<PickList>(client, kIntervalListNames[g]);
        m_intervalInitial[g] = text(m_intervalLists[g]);
    }

    // The depth list is first in keyboard order and the first thing the diver chooses.
    m_depthList->setFocus();
}

// Running it twice would append every entry again and connect each handler a second time, so each
// action would reach the choices twice.
void FirstDiveScreen::load()
{
    // Each group's interval list gets only the texts of that group's intervals.
    for (std::size_t g = 0; g < m_intervalLists.size(); ++g)
        m_intervalLists[g]->appendEntries(
            fromTable(divetables::intervalEntries(kGroups[g]), [](const auto& entry) { return entry.text; }));

    const auto rows = divetables::firstDiveRows();
    for (std::size_t i = 0; i < kBottomTimeFillOrder.size(); ++i) {
        // The depth list's entries are the depth texts in kDepths' order, so the index of a picked
        // depth follows that order.
        if (i == kFilledBeforeDepthList)
            m_depthList->appendEntries(fromTable(kDepths, [](std::string_view depth) { return depth; }));
        // Each list gets only the entries of its own row, so the fill order changes when lists are
        // filled, not what they hold.
        const std::size_t row = depthRow(kBottomTimeFillOrder[i]);
        m_bottomTimeLists[row]->appendEntries(
            fromTable(rows[row].entries, [](const auto& entry) { return entry.bottomTime; }));
    }

    // Every pick and every change the diver types goes to the choices; what
    // they give is shown.
    connect(m_depthList, &PickList::picked, this,
        [this] { act([entry = std::size_t(m_depthList->currentIndex())](plan::Choices& choices) { choices.pickDepth(entry); }); });
    // The init-captures read the list at the moment of the signal, so the choices receive a plain
    // value and never see the widget.
    connect(m_depthList, &PickList::typed, this,
        [this] { act([text = text(m_depthList)](plan::Choices& choices) { choices.typeDepth(text); }); });
    // row and list are captured by value, so each handler keeps its own row after the loop ends.
    for (std::size_t row = 0; row < m_bottomTimeLists.size(); ++row) {
        PickList* list = m_bottomTimeLists[row];
        connect(list, &PickList::picked, this, [this, row, list] {
            act([row, entry = std::size_t(list->currentIndex())](plan::Choices& choices) { choices.pickBottomTime(row, entry); });
        });
        connect(list, &PickList::typed, this,
            [this, row, list] { act([row, text = text(list)](plan::Choices& choices) { choices.typeBottomTime(row, text); }); });
        // showRoad sets every note's text, which also emits textChanged; without the m_showing
        // check that text would be written back as the diver's own note, and act would call
        // showRoad again from inside it.
        QTextEdit* note = m_notes[row];
        connect(note, &QTextEdit::textChanged, this, [this, row, note] {
            if (!m_showing)
                act([row, text = text(note)](plan::Choices& choices) { choices.writeNote(row, text); });
        });
    }
    // textEdited comes only from the diver's editing, not from setting the text in code, so the
    // dive site fields need no m_showing check.
    connect(m_diveSite1, &QLineEdit::textEdited, this,
        [this](const QString& text) { act([text](plan::Choices& choices) { choices.typeDiveSite1(text); }); });
    connect(m_diveSite2, &QLineEdit::textEdited, this,
        [this](const QString& text) { act([text](plan::Choices& choices) { choices.typeDiveSite2(text); }); });
    // Each interval list tells the choices its group index g together with the entry picked or the
    // text typed.
    for (std::size_t g = 0; g < m_intervalLists.size(); ++g) {
        PickList* list = m_intervalLists[g];
        connect(list, &PickList::picked, this, [this, g, list] {
            act([g, entry = std::size_t(list->currentIndex())](plan::Choices& choices) { choices.pickInterval(g, entry); });
        });
        connect(list, &PickList::typed, this,
            [this, g, list] { act([g, text = text(list)](plan::Choices& choices) { choices.typeInterval(g, text); }); });
    }
    // The reveal button only tells the choices; which interval list appears is decided by what
    // they give in showRoad.
    connect(control<QPushButton>(this, kRevealButtonName), &QPushButton::clicked, this,
        [this] { act([](plan::Choices& choices) { choices.revealIntervals(); }); });
    // Continuing is left to Windows, which hands over to the second-dive screen.
    connect(control<QPushButton>(this, kContinueButtonName), &QPushButton::clicked, this,
        [this] { m_windows.handOver(); });
    connect(
        control<QPushButton>(this, kExitButtonName), &QPushButton::clicked, this, [this] { m_windows.exitProgram(); });
    // The first show, so the controls match choices that already exist before any signal arrives.
    showRoad();
}

// Every diver handler passes through here, so the screen is shown anew after each change, never
// before it.
template <class Action> void FirstDiveScreen::act(Action action)
{
    // The choices are owned by Windows and changed in place.
    action(m_windows.choices());
    showRoad();
}

void FirstDiveScreen::showRoad()
{
    // Everything shown is taken from this one value; no control is read here.
    const plan::FirstDive shown = plan::firstDiveOf(m_windows.choices());
    // m_showing is true until the end of this call and then goes back to its earlier value, also
    // when showRoad is reached from inside act.
    const QScopedValueRollback showing(m_showing, true);
    // With no depth text in the choices, the list goes back to its starting text.
    showText(m_depthList, shown.depth.text.value_or(m_depthInitial));
    for (std::size_t row = 0; row < m_bottomTimeLists.size(); ++row) {
        showText(m_bottomTimeLists[row], shown.bottomTimes[row].text.value_or(m_bottomTimeInitial[row]));
        // At most one bottom-time list is visible, the one whose row equals shownBottomTimes; a
        // value matching no row hides them all.
        m_bottomTimeLists[row]->setVisible(shown.shownBottomTimes == row);
    }
    showText(m_groupField, shown.group);
    for (std::size_t row = 0; row < m_notes.size(); ++row) {
        // Every note gets its text, shown or not, and noteShown decides for each row on its own.
        showText(m_notes[row], plan::noteText(shown.notes[row]));
        m_notes[row]->setVisible(shown.noteShown[row]);
    }
    showText(m_diveSite1, shown.diveSite1);
    showText(m_diveSite2, shown.diveSite2);
    for (std::size_t g = 0; g < m_intervalLists.size(); ++g) {
        showText(m_intervalLists[g], shown.intervals[g].text.value_or(m_intervalInitial[g]));
        // As with the bottom-time lists, only the interval list of the group in shownInterval is
        // visible.
        m_intervalLists[g]->setVisible(shown.shownInterval == g);
    }
    // The signs carry fixed texts from kControls and only change whether they are visible.
    m_typedSign->setVisible(shown.depthTyped);
    m_typedTimeSign->setVisible(shown.bottomTimeTyped);
    m_noteByHandSign->setVisible(shown.noteByHand);
    // With no safety stop, the sign is emptied as well as hidden, so no earlier stop's text stays
    // in it.
    showText(m_stopSign, shown.stop ? plan::stopText(*shown.stop) : QString());
    m_stopSign->setVisible(shown.stop.has_value());
}

// The close event is ignored so that Qt does not close this window itself; exitProgram decides how
// the program ends.
void FirstDiveScreen::closeEvent(QCloseEvent* event)
{
    // The frame's close button ends the program, like "Avsluta".
    event->ignore();
    m_windows.exitProgram();
}
