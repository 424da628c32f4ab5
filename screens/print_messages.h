// What the diver is told about printing and saving the plan: the message
// boxes, and the save dialog that every offer of a PDF file leads to.
#pragma once

#include "sheet/print_failures.h"

#include <functional>

struct PlanImage;
class PrintedPlans;
class QWidget;

namespace printmessages {

// The window the diver has in front of them now: a job's fate may be known
// long after the screen that printed it was closed.
QWidget* showingWindow();

// Asks for a file name, then saves the plan there as a PDF file; a file
// that could not be written is told.
void savePlanAsPdf(const PlanImage& plan, QWidget* parent);

// The plan could not be printed: says why and offers to save it as a PDF file.
void tellFailure(const PlanImage& plan, const PrintFailure& failure, QWidget* parent);

// The plan has not printed after the patience: says why, and lets the diver
// wait on, or take the job out of the queue and save the plan as a PDF file.
void tellDelay(PrintedPlans& plans, int job, const PlanImage& plan, const PrintDelay& delay, QWidget* parent);

// Tells the diver of every failure and delay of `plans`, over the window
// showing at the time.
void tellAbout(PrintedPlans& plans);

} // namespace printmessages
