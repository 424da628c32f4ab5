// The screens and what they need of the program around them.
//
// Layers, each a library that includes only those below it:
//   tables/   the dive tables, plain C++
//   widgets/  the control tables, their builder and the controls they build
//   sheet/    the plan sheet, its page and PDF, the plan as text
//   printing/ the print service and its questions to the print server
//   screens/  the first- and second-dive screens, and what they say about printing
//   app/      the window set, the About box and main()
// The screens reach the window set through the Windows interface below,
// which app/ implements, and write the plan sheet directly: the sheet is a
// window the screens fill, and knows nothing of them.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

class PlanSheet;
namespace printing {
class PrintedPlans;
class PrinterQuestions;
} // namespace printing
class QWidget;

enum class Window { FirstDive, SecondDive, PlanSheet };

// The program's windows as the screens see them. Each window exists at most
// once; referring to one that is not loaded loads it. The screens own no
// state outside their controls and reach each other only through this, by
// values, never through each other's classes or pointers that could outlive
// an unload.
class Windows
{
public:
    virtual PlanSheet& planSheet() = 0;
    // The print service, which follows printed plans for as long as the program runs.
    virtual printing::PrintedPlans& printedPlans() = 0;
    // The screens' questions to the print server: printers and papers.
    virtual printing::PrinterQuestions& printerQuestions() = 0;

    // Shows the window, loading it first.
    virtual void show(Window which) = 0;
    virtual void hide(Window which) = 0;
    // "Fortsätt ->": the first-dive screen hides and the second-dive screen
    // shows with the new group, or says why it has none. `firstDiveGroup` is
    // the letter group of the first dive on the plan sheet (empty when the
    // page has none), which the plan as text names.
    virtual void handOver(std::optional<std::string_view> newGroup, const QString& firstDiveGroup) = 0;
    // The text of the first-dive screen's depth list; empty while that
    // screen is not loaded, which asking never changes.
    virtual QString firstDiveDepth() const = 0;
    // "Tillbaka till dyk1": the second-dive screen goes, the first comes back as it was.
    virtual void backToFirstDive() = 0;
    // "Avsluta": unloads all three windows and so ends the program.
    virtual void exitProgram() = 0;
    // The modal About box over `parent`.
    virtual void showAbout(QWidget* parent) = 0;

protected:
    ~Windows() = default;
};
