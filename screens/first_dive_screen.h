// The first-dive screen, Form1: depth and bottom time of the first dive give
// the letter group (and, past the depth's limit, the depth limit note); the
// interval list of that group gives the surface interval, and "Fortsätt ->"
// hands over to the second-dive screen.
#pragma once

#include <QMainWindow>

#include <array>

class PickList;
class QLineEdit;
class QPushButton;
class QTextEdit;
class WindowSet;

class FirstDiveScreen : public QMainWindow
{
    Q_OBJECT

public:
    explicit FirstDiveScreen(WindowSet& windows);

    // Fills the lists; run once, right after the window is built.
    void load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void depthPicked();
    void bottomTimePicked(std::size_t row);
    void revealIntervalList();
    void handOver();
    void showAbout();

    WindowSet& m_windows;
    PickList* m_depthList; // Combo1
    std::array<PickList*, 10> m_bottomTimeLists{}; // Combo2 .. Combo11, one per depth
    QLineEdit* m_groupField; // Text1
    std::array<QTextEdit*, 10> m_notes{}; // Text2 .. Text11, one per depth
    QLineEdit* m_diveSite1; // Text12
    QLineEdit* m_diveSite2; // Text14
    std::array<PickList*, 12> m_intervalLists{}; // Combo12 .. Combo23, one per letter group
};
