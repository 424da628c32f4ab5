// The plan on the screen before it goes out: the page exactly as it prints,
// landscape on the paper it prints on, or the sheet of dive cards, portrait,
// with the plan as text for a screen reader. It draws the recorded sheets
// itself and asks the print server nothing.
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
extern const char* const kCardsButtonName; // shows the cards, or the page again
extern const char* const kPrintButtonName;
extern const char* const kCloseButtonName;
} // namespace planpreview

// Shows the preview of the plan's page on `paper` over `parent` until the
// diver closes it; a button turns it to the plan's `cards` and back. Its
// print command closes the preview and calls `print` with the sheet shown.
// `description` is the plan as text.
void showPlanPreview(QWidget* parent, const QPageSize& paper, const PlanImage& page, const PlanImage& cards,
    const QString& description, const std::function<void(const PlanImage&)>& print);
