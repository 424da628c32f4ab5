// The program as main() runs it: the window set started on the application,
// ending when no window is loaded any more.
#pragma once

#include <functional>

class QApplication;
class WindowSet;

// Runs the planner's event loop until the program ends; `started`, if
// given, runs once the first window is shown.
int runPlanner(QApplication& app, const std::function<void(WindowSet&)>& started = {});
