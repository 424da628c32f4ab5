// The second-dive screen, Form2: opened by the hand-over with the new group,
// whose depth list is the only one shown. Picking a depth shows the adjusted
// maximum dive time (AMDT) and the residual nitrogen time (RNT). Each handler
// gives the diver's action to the diver's choices (plan/choices.h) and
// shows what they give (plan/answer.h); printing, saving and copying hand
// out the plan on paper that they give.
#pragma once

#include "plan/answer.h"
#include "tables/dive_tables.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <chrono>
#include <optional>

// The objectNames of the screen's controls, taken from its control table,
// for what drives the screen from outside: the tests and the benchmarks.
namespace seconddive {
// One per letter group, in the order of kGroups.
extern const std::array<const char*, divetables::kGroups.size()> kDepthListNames;
extern const char* const kNewGroupFieldName; // "NY GRUPP"
extern const char* const kAmdtFieldName;
extern const char* const kRntFieldName;
extern const char* const kBackButtonName; // "Tillbaka till dyk1"
extern const char* const kExitButtonName; // "Avsluta"
extern const char* const kPrintButtonName; // "Skriv ut"
extern const char* const kInstructionBoxName;
extern const char* const kNoGroupReasonName; // why there is no new group
extern const char* const kCopiedSignName; // "Planen är kopierad."
extern const char* const kTypedSignName; // a typed depth is not a pick from the table
extern const char* const kResultByHandSignName; // the AMDT or RNT is the diver's, not the table's
extern const char* const kFlagPictureName;
extern const char* const kMirroredFlagPictureName;
// The boxes that say the print server did not answer in time.
extern const char* const kPreviewNotShownBoxName;
extern const char* const kPrintDialogNotShownBoxName;
// The box that says the print server has no printers.
extern const char* const kNoPrintersBoxName;
extern const char* const kHandedOverSignName; // "Planen skickades till …"
} // namespace seconddive

class PickList;
class QAction;
class QKeySequence;
struct PlanImage;
class QLineEdit;
class QTextEdit;
class Windows;

class SecondDiveScreen : public QMainWindow
{
    Q_OBJECT

public:
    explicit SecondDiveScreen(Windows& windows);

    // Fills the depth lists; run once, right after the window is built.
    void load();
    // Shows the second dive as the choices give it.
    void showRoad();
    // The hand-over has shown the screen: the keyboard goes to the new
    // group's depth list.
    void opened();

    // How long the sign that the plan was copied stays.
    static constexpr std::chrono::milliseconds kCopiedSignShownFor{4000};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Gives an action to the road, then shows what it answers.
    template <class Action> void act(Action action);
    // Why there is no new group, and how to get one.
    static QString noGroupText(plan::NoGroup why);
    void print();
    void preview();
    // The preview's print command: the printer, copies and paper the diver
    // chooses in the print dialog.
    void printOnChosenPrinter(const PlanImage& plan);
    void saveAsPdf();
    void copyPlan();
    // A menu bar command, named and with its shortcut; the caption is
    // marked with QT_TR_NOOP.

    Windows& m_windows;
    bool m_showing = false; // the screen is setting its controls: no action of the diver's
    QAction* m_previewCommand;
    QTextEdit* m_newGroupField; // Text1
    QTextEdit* m_amdtField; // Text2
    QLineEdit* m_rntField; // Text3
    std::array<PickList*, divetables::kGroups.size()> m_depthLists{}; // Combo1 .., one per letter group
    QString m_depthInitial; // the lists' text until the diver picks or types
    QWidget* m_noGroupReason; // Label4
    QWidget* m_copiedSign; // Label5
    QWidget* m_typedSign; // Label6
    QWidget* m_resultByHandSign; // Label8
    QTimer m_copiedSignTimer;
    std::optional<plan::Paper> m_copied; // the plan on paper as it was copied
};
