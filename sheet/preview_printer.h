// A printer that draws the plan for the screen, never for paper.
//
// Qt asks the print server for its default printer whenever a QPrinter is
// made, whatever it is for, so the preview's printer is made on a thread of
// its own: a print server that does not answer never holds up the screens.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QPrinter;

// How long the preview waits for its printer before it gives up.
inline constexpr std::chrono::milliseconds kPreviewPatience{5000};

// Makes a landscape PDF printer on the default printer's paper (A4 when
// there is none, or it cannot be asked) off the GUI thread. Calls `ready` with
// it on `context`'s thread, or `notAnswering` once `patience` has passed
// without it; neither once `context` is gone. A thread held up by the print
// server is left behind: nothing, not even the program's end, waits for it.
void makePreviewPrinter(QObject* context, std::chrono::milliseconds patience,
    std::function<void(std::shared_ptr<QPrinter>)> ready, std::function<void()> notAnswering);
