// The second-dive screen, Form2: opened by the hand-over with the new group,
// whose depth list is the only one shown. Picking a depth shows the adjusted
// maximum dive time (AMDT) and the residual nitrogen time (RNT).
#pragma once

#include "tables/dive_tables.h"

#include <QMainWindow>

#include <array>
#include <string_view>

class PickList;
class PlanSheet;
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
    void openWithGroup(std::string_view group);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void depthPicked(std::size_t group);
    // The plan sheet with this screen's AMDT and RNT written into it, as
    // both ways of handing out the plan want it.
    PlanSheet& completedSheet();
    void print();
    void saveAsPdf();

    Windows& m_windows;
    QTextEdit* m_newGroupField; // Text1
    QTextEdit* m_amdtField; // Text2
    QLineEdit* m_rntField; // Text3
    std::array<PickList*, divetables::kGroups.size()> m_depthLists{}; // Combo1 .., one per letter group
};
