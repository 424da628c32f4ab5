// The screens and what they need of the program around them.
//
// Layers, each a library that includes only those below it:
//   tables/   the dive tables, plain C++
//   plan/     the road of one plan as a value: actions in, what is shown and printed out
//   widgets/  the control tables, their builder and the controls they build
//   sheet/    the plan sheet, its page and PDF, the plan as text
//   printing/ the print service and its questions to the print server
//   screens/  the first- and second-dive screens, and what they say about printing
//   app/      the window set, the About box and main()
// The screens reach the window set through the Windows interface below,
// which app/ implements. They give the diver's actions to the one road the
// window set holds and show what it answers; the page and the text are
// drawn from the road's plan on paper.
#pragma once

namespace plan {
class Road;
}
namespace printing {
class PrintedPlans;
class PrinterQuestions;
} // namespace printing
class QWidget;

enum class Window { FirstDive, SecondDive };

// The program's windows as the screens see them. Each window exists at most
// once; referring to one that is not loaded loads it. The screens reach each
// other only through this and the road, never through each other's classes
// or pointers that could outlive an unload.
class Windows
{
public:
    // The road of the plan, from start to exit.
    virtual plan::Road& road() = 0;
    // The print service, which follows printed plans for as long as the program runs.
    virtual printing::PrintedPlans& printedPlans() = 0;
    // The screens' questions to the print server: printers and papers.
    virtual printing::PrinterQuestions& printerQuestions() = 0;

    // Shows the window, loading it first.
    virtual void show(Window which) = 0;
    virtual void hide(Window which) = 0;
    // "Fortsätt ->": the road hands over, the first-dive screen hides and
    // the second-dive screen shows what the road gives it.
    virtual void handOver() = 0;
    // "Tillbaka till dyk1": the road goes back, the second-dive screen goes,
    // and the first comes back as it was.
    virtual void backToFirstDive() = 0;
    // "Avsluta": unloads both windows and so ends the program.
    virtual void exitProgram() = 0;
    // The modal About box over `parent`.
    virtual void showAbout(QWidget* parent) = 0;

protected:
    ~Windows() = default;
};
