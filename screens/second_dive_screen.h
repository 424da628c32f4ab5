// The second-dive screen, Form2: opened by the hand-over with the new group,
// whose depth list is the only one shown. Picking a depth shows the adjusted
// maximum dive time (AMDT) and the residual nitrogen time (RNT).
#pragma once

#include "sheet/plan_text.h"
#include "tables/dive_tables.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <chrono>
#include <string_view>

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
extern const char* const kFlagPictureName;
extern const char* const kMirroredFlagPictureName;
// The boxes that say the print server did not answer in time.
extern const char* const kPreviewNotShownBoxName;
extern const char* const kPrintDialogNotShownBoxName;
} // namespace seconddive

class PickList;
class QAction;
class QKeySequence;
class PlanSheet;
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

    // Shows the new group in "NY GRUPP" and reveals that group's depth list.
    // `firstDiveGroup` is the letter group of the first dive on the plan
    // sheet, which the plan as text names; empty when the page has none.
    void openWithGroup(std::string_view group, const QString& firstDiveGroup);
    // The hand-over found no new group: the screen says why, and how to
    // choose the interval.
    void openWithoutGroup();

    // How long the sign that the plan was copied stays.
    static constexpr std::chrono::milliseconds kCopiedSignShownFor{4000};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void depthPicked(std::size_t group);
    // The plan sheet with this screen's AMDT and RNT written into it, as
    // both ways of handing out the plan want it.
    PlanSheet& completedSheet();
    void print();
    void preview();
    // The preview's print command: the printer, copies and paper the diver
    // chooses in the print dialog.
    void printOnChosenPrinter(const PlanImage& plan);
    void saveAsPdf();
    void copyPlan();
    PlanGroups groups() const;
    // A menu bar command, named and with its shortcut; the caption is
    // marked with QT_TR_NOOP.
    QAction* addCommand(const char* name, const char* caption, const QKeySequence& shortcut);

    Windows& m_windows;
    QAction* m_previewCommand;
    QTextEdit* m_newGroupField; // Text1
    QTextEdit* m_amdtField; // Text2
    QLineEdit* m_rntField; // Text3
    std::array<PickList*, divetables::kGroups.size()> m_depthLists{}; // Combo1 .., one per letter group
    QWidget* m_noGroupReason; // Label4
    QWidget* m_copiedSign; // Label5
    QTimer m_copiedSignTimer;
    QString m_firstDiveGroup;
};
