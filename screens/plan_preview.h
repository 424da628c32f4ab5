// The plan on the screen before it goes out: the page exactly as it prints,
// landscape on the paper it prints on, with the plan as text for a screen
// reader. It draws the recorded plan itself and asks the print server
// nothing.
#pragma once

#include <QPageSize>
#include <QString>

#include <functional>

class QWidget;
struct PlanImage;

// The objectNames of the preview and its controls, for the tests.
namespace planpreview {
extern const char* const kDialogName;
extern const char* const kPageName;
extern const char* const kPrintButtonName;
extern const char* const kCloseButtonName;
} // namespace planpreview

// Shows the preview of `plan` on `paper` over `parent` until the diver
// closes it. Its print command closes the preview and calls `print`.
// `description` is the plan as text.
void showPlanPreview(QWidget* parent, const QPageSize& paper, const PlanImage& plan, const QString& description,
    const std::function<void()>& print);
