// The plan on the screen before it goes out: Qt's print preview of the page
// exactly as it prints, in Swedish, with the plan as text for a screen reader.
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;
struct PlanImage;

// Shows the preview of `plan` on `printer`, a printer for the screen, over
// `parent` until the diver closes it. Its print command closes the preview
// and calls `print`. `description` is the plan as text.
void showPlanPreview(QWidget* parent, QPrinter& printer, const PlanImage& plan, const QString& description,
    const std::function<void()>& print);
