#pragma once

class QWidget;

// The author's contact address, shown in the About box.
inline constexpr const char* kContactAddress = "kvimsel@example.org";

// The modal About box: who made the planner, with one OK button.
void showAboutBox(QWidget* parent);
