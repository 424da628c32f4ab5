// The first-dive screen, Form1: depth and bottom time of the first dive give
// the letter group (and, past the depth's limit, the depth limit note); the
// interval list of that group gives the surface interval, and "Fortsätt ->"
// hands over to the second-dive screen. Each handler gives the diver's
// action to the diver's choices (plan/choices.h) and shows what they give
// (plan/answer.h).
#pragma once

#include "tables/dive_tables.h"

#include <QMainWindow>

#include <array>
#include <chrono>

// The objectNames of the screen's controls, taken from its control table,
// for what drives the screen from outside: the tests and the benchmarks. A
// table row added or renamed changes these with it.
namespace firstdive {
// One per row of the first-dive table, in the order of kDepths.
extern const std::array<const char*, divetables::kDepths.size()> kBottomTimeListNames;
extern const std::array<const char*, divetables::kDepths.size()> kDepthLimitNoteNames;
// One per letter group, in the order of kGroups.
extern const std::array<const char*, divetables::kGroups.size()> kIntervalListNames;
extern const char* const kDepthListName;
extern const char* const kGroupFieldName; // "Gruppbeteckning"
extern const char* const kDiveSite1FieldName;
extern const char* const kDiveSite2FieldName;
extern const char* const kRevealButtonName; // "Klicka här när du har bestämt …"
extern const char* const kContinueButtonName; // "Fortsätt ->"
extern const char* const kExitButtonName; // "Avsluta"
extern const char* const kDiverPictureName;
extern const char* const kTypedSignName; // a text typed into the depth list is not a pick from the table
extern const char* const kTypedTimeSignName; // the same, at the shown bottom-time list
extern const char* const kNoteByHandSignName; // the shown note is the diver's, not the table's
extern const char* const kHandedOverSignName; // the printer the cards last went to
extern const char* const kStopSignName; // the safety stop for this dive
} // namespace firstdive

class PickList;
class QLineEdit;
class QTextEdit;
class Windows;

class FirstDiveScreen : public QMainWindow
{
    Q_OBJECT

public:
    explicit FirstDiveScreen(Windows& windows);

    // Fills the lists; run once, right after the window is built.
    void load();
    // Shows the first dive as the choices give it.
    void showRoad();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Gives an action to the choices, then shows what they give.
    template <class Action> void act(Action action);

    // How long the sign of cards handed over to a printer stays.
    static constexpr std::chrono::milliseconds kHandedOverSignShownFor{4000};

    Windows& m_windows;
    bool m_showing = false; // the screen is setting its controls: no action of the diver's
    PickList* m_depthList; // Combo1
    std::array<PickList*, divetables::kDepths.size()> m_bottomTimeLists{}; // Combo2 .., one per depth
    QLineEdit* m_groupField; // Text1
    std::array<QTextEdit*, divetables::kDepths.size()> m_notes{}; // Text2 .., one per depth
    QLineEdit* m_diveSite1; // Text12
    QLineEdit* m_diveSite2; // Text14
    std::array<PickList*, divetables::kGroups.size()> m_intervalLists{}; // Combo12 .., one per letter group
    QWidget* m_typedSign; // Label11
    QWidget* m_typedTimeSign; // Label14
    QWidget* m_noteByHandSign; // Label15
    QWidget* m_stopSign; // Label13
    // The lists' texts until the diver picks or types.
    QString m_depthInitial;
    std::array<QString, divetables::kDepths.size()> m_bottomTimeInitial;
    std::array<QString, divetables::kGroups.size()> m_intervalInitial;
};
