// What the two dive screens share: the window's name and title, the
// program's icon and default font, a menu bar with its commands, a teal
// client area of 9225 x 7425 twips holding the screen's controls, and the
// sign of a plan handed over to a printer.
#pragma once

#include "widgets/form_builder.h"

#include <QMainWindow>

#include <chrono>

namespace printing {
class PrintedPlans;
}
class Windows;

struct ScreenFrame {
    QWidget* client;
    QAction* command; // the menu bar's first command
};

// The title, the command (also the action's objectName) and the controls'
// texts are translated in the context of the window's class: mark them with
// QT_TR_NOOP in the class, QT_TRANSLATE_NOOP("ClassName", ...) outside it.
ScreenFrame setUpScreen(QMainWindow* window, const char* name, const char* title, const char* command,
    std::span<const form::ControlDesign> controls);

// A command on the window's menu bar, after those there: `name` is its
// objectName, `caption` is translated as the screen's texts are.
QAction* addMenuCommand(QMainWindow* window, const char* name, const char* caption, const QKeySequence& shortcut);

// Shows `sign` for a while each time the print service hands a plan over
// whole, with the printer it went to: a sign in the window, no box.
void signHandOvers(QWidget* sign, printing::PrintedPlans& plans, std::chrono::milliseconds shownFor);

// "Skriv ut kort" and "Spara kort som PDF…" on the window's menu bar: the
// plan on paper that the choices give now, as the sheet of dive cards,
// printed through the print service or saved, as the page is.
void addCardCommands(QMainWindow* window, Windows& windows);
