#pragma once

class QApplication;

// Sets up the application as the program runs it: the texts in the
// desktop's language (Swedish, or English), no Qt settings file, the style,
// the program icon, the desktop file, and the window set deciding when the
// program ends. Called before any window is built.
void setUpProgram(QApplication& app);
