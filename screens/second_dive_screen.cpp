/*
 * Runs the second-dive window: it builds its controls from kControls, finds each by name, and
 * routes every diver action through act, which changes the shared plan::Choices held by Windows
 * and then redraws everything with showRoad. showRoad reads a plan::SecondDive computed from the
 * choices and sets each control from it, with m_showing raised so the screen's own writes are not
 * taken for typing. The constructor must run before load, which fills the depth lists and only
 * then connects the handlers; opened is for after the hand-over. Printing, preview, PDF and
 * copying each take a fresh plan::paperOf snapshot of the choices at the moment they are asked
 * for.
 */
#include "screens/second_dive_screen.h"

#include "plan/table_texts.h"
#include "printing/printed_plans.h"
#include "printing/printer_questions.h"
#include "screens/plan_preview.h"
#include "screens/print_messages.h"
#include "screens/print_texts.h"
#include "screens/printer_dialog.h"
#include "screens/screen_frame.h"
#include "screens/windows.h"
#include "plan/plan_text.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_printer.h"
#include "tables/dive_tables.h"
#include "widgets/control_text.h"
#include "widgets/form_builder.h"
#include "widgets/pick_list.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>

using namespace form;

namespace {

using enum Style;

// The controls in keyboard order. The depth lists are one per letter group,
// "A" first.
// clang-format off
constexpr ControlDesign kControls[] = {
    // kind         name        left   top  width height text                              pt     style   accessible name and description
    {Kind::Picture, "Image1",  1080, 4560, 2460, 2070, ":/flag_a.svg",                    0,     Plain, QT_TRANSLATE_NOOP("SecondDiveScreen", "Signalflagga A"), QT_TRANSLATE_NOOP("SecondDiveScreen", "Kodflaggan A: vit vid stången och blå med svalstjärt")},
    {Kind::Picture, "Image3",  5760, 4560, 2460, 2070, ":/flag_a_mirrored.svg",           0,     Plain, QT_TRANSLATE_NOOP("SecondDiveScreen", "Signalflagga A, spegelvänd"), QT_TRANSLATE_NOOP("SecondDiveScreen", "Kodflaggan A spegelvänd: blå svalstjärt till vänster, vit till höger")},
    {Kind::Box,     "Text1",   4200,  240,  375,  405, "",                                14.25, Bold | Centred | ReadOnly, QT_TRANSLATE_NOOP("SecondDiveScreen", "Ny grupp"), QT_TRANSLATE_NOOP("SecondDiveScreen", "Bokstavsgruppen efter ytintervallet")},
    {Kind::Label,   "Label1",  3240,  360,  975,  255, QT_TRANSLATE_NOOP("SecondDiveScreen", "NY GRUPP"),                        9.75,  Bold},
    {Kind::List,    "Combo1",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp A")},
    {Kind::List,    "Combo2",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp B")},
    {Kind::List,    "Combo3",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp C")},
    {Kind::List,    "Combo4",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp D")},
    {Kind::List,    "Combo5",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp E")},
    {Kind::List,    "Combo6",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp F")},
    {Kind::List,    "Combo7",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp G")},
    {Kind::List,    "Combo8",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp H")},
    {Kind::List,    "Combo9",   360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp I")},
    {Kind::List,    "Combo10",  360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp J")},
    {Kind::List,    "Combo11",  360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp K")},
    {Kind::List,    "Combo12",  360, 1560, 3135,  315, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj djupet på ditt andra dyk"),   0,     Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Djup för andra dyket, grupp L")},
    {Kind::Button,  "Command1", 3960, 4800, 1335,  495, QT_TRANSLATE_NOOP("SecondDiveScreen", "Tillbaka till dyk1"),              0,     Plain},
    {Kind::Button,  "Command2", 4680, 5520, 1215,  495, QT_TRANSLATE_NOOP("SecondDiveScreen", "Avsluta"),                         0,     Plain},
    {Kind::Box,     "Text2",   3600, 1560, 1935,  735, "",                                0,     Plain, QT_TRANSLATE_NOOP("SecondDiveScreen", "Justerad maximal dyktid (AMDT)")},
    {Kind::Field,   "Text3",   6120, 1560, 1935,  375, "",                                0,     Plain, QT_TRANSLATE_NOOP("SecondDiveScreen", "Kvarvarande kväveöverskott (RNT)")},
    {Kind::Label,   "Label2",  3600, 1080, 1935,  495, QT_TRANSLATE_NOOP("SecondDiveScreen", "Justerad maximal dyktid (AMDT)"),  0,     Centred},
    {Kind::Label,   "Label3",  6000, 1080, 2175,  495, QT_TRANSLATE_NOOP("SecondDiveScreen", "Kvarvarande kväveöverskott (RNT)"), 0,     Centred},
    {Kind::Button,  "Command4", 3360, 5520, 1215,  495, QT_TRANSLATE_NOOP("SecondDiveScreen", "Skriv ut"),                        0,     Plain},
    {Kind::Box,     "Text4",    360,  480, 2415,  975, QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj här hur djupt det andra dyket kommer att bli. Så ser du din nya maximala dyktid i AMDT rutan"), 0,     ReadOnly | Flat, QT_TRANSLATE_NOOP("SecondDiveScreen", "Instruktion"), QT_TRANSLATE_NOOP("SecondDiveScreen", "Välj här hur djupt det andra dyket kommer att bli. Så ser du din nya maximala dyktid i AMDT rutan")},
    // Why the screen has no group, when the hand-over gave none; and the sign that the plan was copied.
    {Kind::Label,   "Label4",   360, 2580, 8505, 1335, "",                                9.75, Bold | Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Ingen ny grupp"), QT_TRANSLATE_NOOP("SecondDiveScreen", "Varför det inte finns någon ny grupp, och hur man får en")},
    {Kind::Label,   "Label5",   360, 6780, 8505,  375, QT_TRANSLATE_NOOP("SecondDiveScreen", "Planen är kopierad."), 9.75, Bold | Centred | Hidden},
    // A depth typed into the shown list that is not the entry picked there.
    {Kind::Label,   "Label6",   360, 1920, 2415,  555, QT_TRANSLATE_NOOP("SecondDiveScreen", "Skrivet, inte valt ur tabellen: välj i listan."), 9.75, Bold | Red | Hidden},
    // The AMDT or RNT shows a text the diver typed, not the table's.
    {Kind::Label,   "Label8",  3600, 2310, 5265,  255, QT_TRANSLATE_NOOP("SecondDiveScreen", "Skrivet för hand, inte ur tabellen."), 9.75, Bold | Red | Hidden},
    // That a plan went to a printer's queue, for a while after.
    {Kind::Label,   "Label7",  4800,  300, 4305,  375, "",                                9.75, Bold | Hidden, QT_TRANSLATE_NOOP("SecondDiveScreen", "Utskrift skickad"), QT_TRANSLATE_NOOP("SecondDiveScreen", "Vilken skrivare planen senast skickades till")},
};
// clang-format on

} // namespace

// One name per letter group, taken from the table starting at its Combo1 entry, so the Combo
// entries must stay one per group in kGroups order, "A" first.
constexpr std::array<const char*, divetables::kGroups.size()> seconddive::kDepthListNames
    = stack<divetables::kGroups.size()>(kControls, "Combo1");
// Each name is looked up in kControls together with the kind it must have, in a constant
// expression.
constexpr const char* seconddive::kNewGroupFieldName = named(kControls, Kind::Box, "Text1");
constexpr const char* seconddive::kAmdtFieldName = named(kControls, Kind::Box, "Text2");
constexpr const char* seconddive::kRntFieldName = named(kControls, Kind::Field, "Text3");
constexpr const char* seconddive::kBackButtonName = named(kControls, Kind::Button, "Command1");
constexpr const char* seconddive::kExitButtonName = named(kControls, Kind::Button, "Command2");
constexpr const char* seconddive::kPrintButtonName = named(kControls, Kind::Button, "Command4");
constexpr const char* seconddive::kInstructionBoxName = named(kControls, Kind::Box, "Text4");
constexpr const char* seconddive::kNoGroupReasonName = named(kControls, Kind::Label, "Label4");
constexpr const char* seconddive::kCopiedSignName = named(kControls, Kind::Label, "Label5");
constexpr const char* seconddive::kTypedSignName = named(kControls, Kind::Label, "Label6");
constexpr const char* seconddive::kResultByHandSignName = named(kControls, Kind::Label, "Label8");
constexpr const char* seconddive::kFlagPictureName = named(kControls, Kind::Picture, "Image1");
constexpr const char* seconddive::kMirroredFlagPictureName = named(kControls, Kind::Picture, "Image3");
// These three are not in the control table: they become the objectName of the message boxes that
// preview and printOnChosenPrinter build, so outside code can find those boxes.
const char* const seconddive::kPreviewNotShownBoxName = "PreviewNotShownBox";
const char* const seconddive::kPrintDialogNotShownBoxName = "PrintDialogNotShownBox";
const char* const seconddive::kNoPrintersBoxName = "NoPrintersBox";
constexpr const char* seconddive::kHandedOverSignName = named(kControls, Kind::Label, "Label7");

using namespace seconddive;

// Only FirstDive has a text of its own; Interval breaks out of the switch to the final return, so
// every path returns a text.
QString SecondDiveScreen::noGroupText(plan::NoGroup why)
{
    switch (why) {
    case plan::NoGroup::FirstDive:
        return tr("Ingen ny grupp: djupet och dyktiden för första dyket är inte valda ur listorna, så det ger ingen bokstavsgrupp. Gå tillbaka med ”Tillbaka till dyk1”, välj djup och dyktid i listorna, klicka på ”Klicka här när du har bestämt djup och tid för ditt första dyk” och välj ytintervallet i listan som då visas. Tryck sedan på ”Fortsätt ->”.");
    case plan::NoGroup::Interval:
        break;
    }
    return tr("Ingen ny grupp: ytintervallet är inte valt för den bokstavsgrupp som första dyket ger. Gå tillbaka med ”Tillbaka till dyk1”, välj djup och dyktid, klicka på ”Klicka här när du har bestämt djup och tid för ditt första dyk” och välj ytintervallet i listan som då visas. Tryck sedan på ”Fortsätt ->”.");
}

SecondDiveScreen::SecondDiveScreen(Windows& windows) : m_windows(windows)
{
    const ScreenFrame frame
        = setUpScreen(this, "Form2", QT_TR_NOOP("Dyktabell VELKOR (andra dyket)"), QT_TR_NOOP("Print"), kControls);
    QWidget* client = frame.client;
    // The frame's Print command gets the platform's print shortcut and runs the same print() as
    // the "Skriv ut" button.
    frame.command->setShortcut(QKeySequence::Print);
    connect(frame.command, &QAction::triggered, this, &SecondDiveScreen::print);
    // The page before it goes out; Shift turns printing into looking first.
    m_previewCommand
        = addMenuCommand(this, "PrintPreview", QT_TR_NOOP("Förhandsgranska…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(m_previewCommand, &QAction::triggered, this, &SecondDiveScreen::preview);
    // Many divers have no printer: the same plan, saved as a PDF file.
    connect(addMenuCommand(this, "SaveAsPdf", QT_TR_NOOP("Spara som PDF…"), QKeySequence::Save), &QAction::triggered, this,
        &SecondDiveScreen::saveAsPdf);
    // The plan for a message. Ctrl+C stays with the text fields, where it
    // copies what is marked; with Shift it copies the whole plan.
    connect(addMenuCommand(this, "CopyPlan", QT_TR_NOOP("Kopiera plan"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
        &QAction::triggered, this, &SecondDiveScreen::copyPlan);
    // The plan as dive cards for the slate, printed or saved like the page.
    addCardCommands(this, m_windows);

    m_newGroupField = control<QTextEdit>(client, kNewGroupFieldName);
    m_amdtField = control<QTextEdit>(client, kAmdtFieldName);
    m_rntField = control<QLineEdit>(client, kRntFieldName);
    // The lists are stored in kGroups order, so index g is both the group and the position in the
    // plan::SecondDive depths.
    for (std::size_t g = 0; g < m_depthLists.size(); ++g)
        m_depthLists[g] = control<PickList>(client, kDepthListNames[g]);
    // Read before load appends any entries; showRoad puts this text back into every list for which
    // the choices give no text, and all lists share the same table text, so the first stands for
    // all.
    m_depthInitial = text(m_depthLists[0]);
    m_noGroupReason = control<QWidget>(client, kNoGroupReasonName);
    m_copiedSign = control<QWidget>(client, kCopiedSignName);
    m_typedSign = control<QWidget>(client, kTypedSignName);
    m_resultByHandSign = control<QWidget>(client, kResultByHandSignName);
    // The hand-over sign is passed to the print service together with the same span the copied
    // sign stays for.
    signHandOvers(control<QWidget>(client, kHandedOverSignName), m_windows.printedPlans(), kCopiedSignShownFor);
    // Single-shot, so the sign hides once; starting it again in copyPlan restarts the span. On
    // timeout the copied paper is also forgotten, so showRoad stops comparing against it.
    m_copiedSignTimer.setSingleShot(true);
    m_copiedSignTimer.setInterval(kCopiedSignShownFor);
    connect(&m_copiedSignTimer, &QTimer::timeout, this, [this] {
        m_copiedSign->hide();
        m_copied.reset();
    });
    // Fixes the window at the size setUpScreen left it, so it cannot be resized.
    setFixedSize(size()); // a fixed frame
}

// The handlers are connected only after the entries are appended, so filling the lists never
// reaches the choices; running load twice would append every entry again and connect every handler
// twice.
void SecondDiveScreen::load()
{
    for (std::size_t g = 0; g < m_depthLists.size(); ++g)
        m_depthLists[g]->appendEntries(
            fromTable(divetables::repetitiveRowsOf(divetables::kGroups[g]), [](const auto& row) { return row.depth; }));

    // Every pick and every change the diver types goes to the choices; what
    // they give is shown.
    for (std::size_t g = 0; g < m_depthLists.size(); ++g) {
        PickList* list = m_depthLists[g];
        // The picked entry's index is read when the signal fires and passed with the group; for
        // example, picking the third row of Combo2 gives pickSecondDepth(1, 2).
        connect(list, &PickList::picked, this, [this, g, list] {
            act([g, entry = std::size_t(list->currentIndex())](plan::Choices& choices) { choices.pickSecondDepth(g, entry); });
        });
        connect(list, &PickList::typed, this,
            [this, g, list] { act([g, text = text(list)](plan::Choices& choices) { choices.typeSecondDepth(g, text); }); });
    }
    // textChanged also fires when showRoad writes the AMDT; without the m_showing check that write
    // would come back as a typed AMDT and call act, and so showRoad, again.
    connect(m_amdtField, &QTextEdit::textChanged, this, [this] {
        if (!m_showing)
            act([text = text(m_amdtField)](plan::Choices& choices) { choices.typeAmdt(text); });
    });
    // QLineEdit::textEdited fires only for the diver's edits, not for setText, so the RNT needs no
    // m_showing check.
    connect(m_rntField, &QLineEdit::textEdited, this,
        [this](const QString& text) { act([text](plan::Choices& choices) { choices.typeRnt(text); }); });
    connect(control<QPushButton>(this, kBackButtonName), &QPushButton::clicked, this,
        [this] { m_windows.backToFirstDive(); });
    connect(
        control<QPushButton>(this, kExitButtonName), &QPushButton::clicked, this, [this] { m_windows.exitProgram(); });
    connect(control<QPushButton>(this, kPrintButtonName), &QPushButton::clicked, this, &SecondDiveScreen::print);
    // Shows the choices as they stand before any action of the diver's.
    showRoad();
}

// The one path from an action to the choices; the redraw after it is what keeps every control in
// step with them.
template <class Action> void SecondDiveScreen::act(Action action)
{
    action(m_windows.choices());
    showRoad();
}

void SecondDiveScreen::showRoad()
{
    // Everything shown is computed again from the choices; no control keeps a state of its own.
    const plan::SecondDive shown = plan::secondDiveOf(m_windows.choices());
    // m_showing stays true until showRoad returns, and the rollback restores it on every way out.
    const QScopedValueRollback showing(m_showing, true);
    showText(m_newGroupField, shown.newGroup);
    showText(m_noGroupReason, shown.whyNoGroup ? noGroupText(*shown.whyNoGroup) : QString());
    // The reason is visible only while the choices give a cause for having no group; otherwise it
    // is empty and hidden.
    m_noGroupReason->setVisible(shown.whyNoGroup.has_value());
    for (std::size_t g = 0; g < m_depthLists.size(); ++g) {
        showText(m_depthLists[g], shown.depths[g].text.value_or(m_depthInitial));
        // shownDepths is an optional group index: for a value of 2 only Combo3 (group C) is
        // visible, and when it is empty no depth list shows.
        m_depthLists[g]->setVisible(shown.shownDepths == g);
    }
    showText(m_amdtField, plan::amdtText(shown.amdt));
    showText(m_rntField, plan::rntText(shown.rnt));
    m_typedSign->setVisible(shown.depthTyped);
    m_resultByHandSign->setVisible(shown.resultByHand);
    // The copied plan is the plan no longer once it has changed.
    if (m_copied && *m_copied != plan::paperOf(m_windows.choices())) {
        m_copied.reset();
        m_copiedSign->hide();
        m_copiedSignTimer.stop();
    }
}

// Redraws first, so the list that gets the focus is the one just made visible.
void SecondDiveScreen::opened()
{
    showRoad();
    // With no shown depth list, the focus is left where it is.
    if (const auto shown = plan::secondDiveOf(m_windows.choices()).shownDepths)
        m_depthLists[*shown]->setFocus();
}

void SecondDiveScreen::print()
{
    // The plan as it stands now; handing it over and following the job
    // happen off this thread, and the diver is told what comes of it.
    m_windows.printedPlans().print(recordPlan(plan::paperOf(m_windows.choices())));
}

// The plan image, the cards and the text are all taken now and captured by value, so the preview
// shows the plan as it was when asked, even if the choices change while the server is being asked.
void SecondDiveScreen::preview()
{
    const plan::Paper paper = plan::paperOf(m_windows.choices());
    const PlanImage plan = recordPlan(paper);
    const PlanImage cards = recordCards(paper);
    const QString text = plan::planText(paper);
    // One preview at a time; the command waits with it for the print
    // server, which says what paper the page prints on.
    m_previewCommand->setEnabled(false);
    m_windows.printerQuestions().askDefaultPrinter(
        this, [this, plan, cards, text](const std::variant<printing::PrintFailure, printing::Printer>& found) {
            m_previewCommand->setEnabled(true);
            // With a default printer, the preview uses that printer's paper.
            if (const auto* printer = std::get_if<printing::Printer>(&found)) {
                showPlanPreview(this, printer->paper, plan, cards, text,
                    [this](const PlanImage& shown) { printOnChosenPrinter(shown); });
                return;
            }
            // Any failure but a silent server still gets a preview, on A4; only ServerSilent ends
            // in the warning box and no preview.
            if (std::get<printing::PrintFailure>(found).kind != printing::PrintFailure::Kind::ServerSilent) {
                // No printer to print on: the page as it would print on A4.
                showPlanPreview(this, QPageSize(QPageSize::A4), plan, cards, text,
                    [this](const PlanImage& shown) { printOnChosenPrinter(shown); });
                return;
            }
            QMessageBox box(QMessageBox::Warning, PrintTexts::serverSilentTitle(), PrintTexts::previewNotShownPrompt(),
                QMessageBox::Ok, this);
            box.setObjectName(QString::fromLatin1(seconddive::kPreviewNotShownBoxName));
            // Plain text, so the prompt is never read as rich text.
            box.setTextFormat(Qt::PlainText);
            box.exec();
        });
}

// The image arrives ready drawn from the preview; every outcome here either prints it, saves it as
// a PDF, or does nothing on Cancel.
void SecondDiveScreen::printOnChosenPrinter(const PlanImage& plan)
{
    // The printers and their papers are asked for off this thread; the
    // dialog opens with them once the server has answered.
    m_windows.printerQuestions().askDestinations(
        this, [this, plan](const std::variant<printing::PrintFailure, QList<printing::Destination>>& found) {
            if (const auto* destinations = std::get_if<QList<printing::Destination>>(&found)) {
                // An empty list of destinations is an answer, not a failure: the server has no
                // printers, so only the PDF is offered.
                if (destinations->isEmpty()) {
                    // No printer to choose: said so, with the PDF instead.
                    QMessageBox box(QMessageBox::Information, PrintTexts::noPrintersTitle(),
                        PrintTexts::noPrintersPrompt(), QMessageBox::Save | QMessageBox::Cancel, this);
                    box.setObjectName(QString::fromLatin1(seconddive::kNoPrintersBoxName));
                    box.setTextFormat(Qt::PlainText);
                    box.setDefaultButton(QMessageBox::Save);
                    if (box.exec() == QMessageBox::Save)
                        printmessages::savePlanAsPdf(plan, this);
                    return;
                }
                // An empty result from choosePrinter means the dialog was dismissed, and nothing
                // is printed.
                if (const auto request = choosePrinter(this, *destinations))
                    m_windows.printedPlans().print(plan, *request);
                return;
            }
            // Every failure reaches this box, whatever its kind, unlike in preview; Save is the
            // default, so Enter saves the PDF.
            QMessageBox box(QMessageBox::Warning, PrintTexts::serverSilentTitle(),
                PrintTexts::printDialogNotShownPrompt(), QMessageBox::Save | QMessageBox::Cancel, this);
            box.setObjectName(QString::fromLatin1(seconddive::kPrintDialogNotShownBoxName));
            box.setTextFormat(Qt::PlainText);
            box.setDefaultButton(QMessageBox::Save);
            if (box.exec() == QMessageBox::Save)
                printmessages::savePlanAsPdf(plan, this);
        });
}

void SecondDiveScreen::saveAsPdf()
{
    // Records the current plan afresh, as print() does, and saves that page.
    printmessages::savePlanAsPdf(recordPlan(plan::paperOf(m_windows.choices())), this);
}

void SecondDiveScreen::copyPlan()
{
    // The copy is kept so that showRoad can tell when the plan has moved on from what is on the
    // clipboard; the clipboard text is made from the same snapshot.
    m_copied = plan::paperOf(m_windows.choices());
    QGuiApplication::clipboard()->setText(plan::planText(*m_copied));
    // A sign in the window, gone after a while or as soon as the plan
    // changes; no box to dismiss.
    m_copiedSign->show();
    // Restarts the span if a sign is already showing, so it stays for the full time after the last
    // copy.
    m_copiedSignTimer.start();
}

// Ignoring the event keeps the window from closing itself; backToFirstDive then hides it and
// brings the first screen back.
void SecondDiveScreen::closeEvent(QCloseEvent* event)
{
    // Closing this screen by its frame goes back to the first dive, so the
    // program never runs on with only hidden windows.
    event->ignore();
    m_windows.backToFirstDive();
}
