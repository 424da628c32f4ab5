// The screens and what they need of the program around them.
//
// Layers, each a library that includes only those below it:
//   tables/   the dive tables, plain C++
//   plan/     the diver's choices as a value, what they give on screen and paper, the plan as text
//   widgets/  the control tables, their builder and the controls they build
//   sheet/    the plan sheet, its page and PDF
//   printing/ the print service and its questions to the print server
//   screens/  the first- and second-dive screens, and what they say about printing
//   app/      the window set, the About box and main()
// The screens reach the window set through the Windows interface below,
// which app/ implements. They give the diver's actions to the one set of
// choices the window set holds and show what the choices give; the page and
// the text are drawn from the plan on paper that the choices give.
#pragma once

namespace plan {
struct Choices;
}
namespace printing {
class PrintedPlans;
class PrinterQuestions;
} // namespace printing
class QWidget;

enum class Window { FirstDive, SecondDive };

// The program's windows as the screens see them. Each window exists at most
// once; referring to one that is not loaded loads it. The screens reach each
// other only through this and the choices, never through each other's classes
// or pointers that could outlive an unload.
class Windows
{
public:
    // The diver's choices, from start to exit.
    virtual plan::Choices& choices() = 0;
    // The print service, which follows printed plans for as long as the program runs.
    virtual printing::PrintedPlans& printedPlans() = 0;
    // The screens' questions to the print server: printers and papers.
    virtual printing::PrinterQuestions& printerQuestions() = 0;

    // Shows the window, loading it first.
    virtual void show(Window which) = 0;
    virtual void hide(Window which) = 0;
    // "Fortsätt ->": the second-dive screen opens with what the choices
    // give it, and the first-dive screen hides.
    virtual void handOver() = 0;
    // "Tillbaka till dyk1": the second-dive screen goes, with its choices,
    // and the first comes back as it was.
    virtual void backToFirstDive() = 0;
    // "Avsluta": unloads both windows and so ends the program.
    virtual void exitProgram() = 0;
    // The modal About box over `parent`.
    virtual void showAbout(QWidget* parent) = 0;

protected:
    ~Windows() = default;
};
