// The program's two screens, the rules of their lives, and the diver's one
// set of choices that they show.
//
// Each window exists at most once. Referring to a window that is not loaded
// loads it: the window is built hidden with its designed controls, then its
// load() handler runs. Hiding keeps a window with everything in it; unloading
// discards it, so the next reference builds it afresh. When no window is
// loaded any more, nothingLoaded() tells the program to end. The plan sheet
// is no window of the set: each page is drawn from the plan on paper that
// the choices give when it is wanted.
#pragma once

#include "plan/choices.h"
#include "printing/printed_plans.h"
#include "printing/printer_questions.h"
#include "screens/windows.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>

class FirstDiveScreen;
class SecondDiveScreen;

class WindowSet : public QObject, public Windows
{
    Q_OBJECT

public:
    explicit WindowSet(QObject* parent = nullptr);
    ~WindowSet() override;

    // References: each loads its window first if it is not loaded.
    FirstDiveScreen& firstDive();
    SecondDiveScreen& secondDive();
    plan::Choices& choices() override { return m_choices; }
    printing::PrintedPlans& printedPlans() override { return m_printedPlans; }
    printing::PrinterQuestions& printerQuestions() override { return m_printerQuestions; }
    QWidget& window(Window which);

    bool isLoaded(Window which) const;

    // Shows the window, loading it first; centred the first time after loading.
    void show(Window which) override;
    void hide(Window which) override;
    // Discards the window; a window that is not loaded is left alone.
    void unload(Window which);

    // Start-up: the first-dive screen, loaded and shown.
    void start();
    void handOver() override;
    void backToFirstDive() override;
    // Unloads both windows, in order.
    void exitProgram() override;
    void showAbout(QWidget* parent) override;

signals:
    void nothingLoaded();

private:
    struct Slot {
        QPointer<QWidget> window;
        bool centreOnShow = false; // loaded and not shown yet
    };
    Slot& slot(Window which) { return m_slots[std::size_t(which)]; }
    const Slot& slot(Window which) const { return m_slots[std::size_t(which)]; }

    std::array<Slot, std::size_t(Window::SecondDive) + 1> m_slots;
    plan::Choices m_choices;
    printing::PrintedPlans m_printedPlans;
    printing::PrinterQuestions m_printerQuestions;
};
