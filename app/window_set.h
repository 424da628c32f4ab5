// The three windows of the planner and the rules of their lives.
//
// Each window exists at most once. Referring to a window that is not loaded
// loads it: the window is built hidden with its designed controls, then its
// load() handler runs. Hiding keeps a window with everything in it; unloading
// discards it, so the next reference builds it afresh. The screens own no
// state outside their controls and reach each other only through this set,
// never through pointers that could outlive an unload. When no window is
// loaded any more, nothingLoaded() tells the program to end.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>

class FirstDiveScreen;
class SecondDiveScreen;
class PlanSheet;

// The program's icon, made once and shared by the program and its windows:
// each icon made anew from the picture parses it again, and a window whose
// icon is a new one renders it again, at four sizes, when it is shown.
QIcon programIcon();

class WindowSet : public QObject
{
    Q_OBJECT

public:
    enum Window { Form1, Form2, Form3 };

    explicit WindowSet(QObject* parent = nullptr);
    ~WindowSet() override;

    // References: each loads its window first if it is not loaded.
    FirstDiveScreen& firstDive();
    SecondDiveScreen& secondDive();
    PlanSheet& planSheet();
    QWidget& window(Window which);

    bool isLoaded(Window which) const;

    // Shows the window, loading it first; centred the first time after loading.
    void show(Window which);
    void hide(Window which);
    // Discards the window; a window that is not loaded is left alone.
    void unload(Window which);

    // Start-up: the first-dive screen, loaded and shown.
    void start();
    // "Tillbaka till dyk1": the second-dive screen goes, the first comes back as it was.
    void backToFirstDive();
    // "Avsluta": unloads all three windows, in order, and so ends the program.
    void exitProgram();

signals:
    void nothingLoaded();

private:
    std::array<QPointer<QWidget>, 3> m_windows;
    std::array<bool, 3> m_centreOnShow{};
};
