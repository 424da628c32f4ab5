// What the two dive screens share: the window's name and title, the
// program's icon and default font, a menu bar with one command, and a teal
// client area of 9225 x 7425 twips holding the screen's controls.
#pragma once

#include "widgets/form_builder.h"

#include <QMainWindow>

struct ScreenFrame {
    QWidget* client;
    QAction* command; // the menu bar's only command
};

// The title, the command (also the action's objectName) and the controls'
// texts are translated in the context of the window's class: mark them with
// QT_TR_NOOP in the class, QT_TRANSLATE_NOOP("ClassName", ...) outside it.
ScreenFrame setUpScreen(QMainWindow* window, const char* name, const char* title, const char* command,
    std::span<const form::ControlDesign> controls);
