// Drawing the plan sheet for paper: its image as one page, text kept as
// text, the sheet centred on the page and scaled to fit with its proportions
// kept; as a PDF document made in memory, and written to a file.
#pragma once

#include "sheet/print_failures.h"

#include <QPageSize>
#include <QPicture>
#include <QSize>

#include <optional>

class PlanSheet;
class QPrinter;

// The sheet's image as drawing commands, taken when the plan was printed.
struct PlanImage {
    QPicture picture;
    QSize size; // the sheet's client area, in pixels at `dpi`
    int dpi = 96;
};

PlanImage recordPlanSheet(PlanSheet& sheet);

// Prints the sheet as one landscape page on `printer`.
std::optional<PrintFailure> printPlanSheet(PlanSheet& sheet, QPrinter& printer);
// The same page of a plan recorded earlier; the preview draws it this way.
std::optional<PrintFailure> printPlanImage(const PlanImage& plan, QPrinter& printer);

// The plan as a one-page landscape PDF document on `paper`, made in memory,
// the whole sheet inside the printable area. Empty if it could not be made.
QByteArray planPdf(const PlanImage& plan, const QPageSize& paper = QPageSize(QPageSize::A4));

// Writes `pdf` to `path` whole or not at all: a file that could not be
// written completely is not left under that name.
std::optional<PrintFailure> writePdf(const QByteArray& pdf, const QString& path);
