// Printing the plan sheet: its image as one page, text kept as text, the
// sheet centred on the page and scaled to fit with its proportions kept.
// A print goes to the default printer and the screens carry on at once;
// each job is followed to its end, and a failure, early or late, is told
// with an offer to save the plan that was sent as a PDF file.
#pragma once

#include "sheet/print_failures.h"

#include <QHash>
#include <QObject>
#include <QPicture>
#include <QSize>

#include <chrono>
#include <optional>

class PlanSheet;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace cups {
class JobWatch;
}

// The sheet's image as drawing commands, taken when the plan was printed.
struct PlanImage {
    QPicture picture;
    QSize size; // the sheet's client area, in pixels at `dpi`
    int dpi = 96;
};

PlanImage recordPlanSheet(PlanSheet& sheet);

// Draws the sheet's image onto `painter`, centred in `target` and scaled to
// fit it. Printing, saving and their tests share this one drawing.
void drawPlanSheet(PlanSheet& sheet, QPainter& painter, const QRectF& target);

// Prints the sheet as one landscape page on `printer`.
std::optional<PrintFailure> printPlanSheet(PlanSheet& sheet, QPrinter& printer);
// The same page of a plan recorded earlier; the preview draws it this way.
std::optional<PrintFailure> printPlanImage(const PlanImage& plan, QPrinter& printer);

// Prints the sheet on the default printer and returns as soon as the job is
// handed over. A failure is told in a message box over `parent`, which
// offers to save the plan as a PDF file instead.
void printOnDefaultPrinter(PlanSheet& sheet, QWidget* parent);

// Asks for a file name and saves the sheet there as a PDF file.
void savePlanSheetAsPdf(PlanSheet& sheet, QWidget* parent);

// The plan as a one-page PDF document, made in memory.
QByteArray planPdf(const PlanImage& plan);

// Writes `pdf` to `path` whole or not at all: a file that could not be
// written completely is not left under that name.
std::optional<PrintFailure> writePdf(const QByteArray& pdf, const QString& path);

// The plans printed whose jobs are still followed, each with the image that
// was sent, so that a late failure can offer exactly that plan as a PDF.
class PrintedPlans : public QObject
{
    Q_OBJECT

public:
    static PrintedPlans& instance();

    void follow(const QString& printer, int job, const PlanImage& plan);
    int followed() const { return int(m_plans.size()); }
    // Stops following every job; they stay in the queue.
    void forgetAll();

    void setPatience(std::chrono::milliseconds patience);
    void setPollInterval(std::chrono::milliseconds interval);

private:
    explicit PrintedPlans(QObject* parent);

    void failed(int job, const PrintFailure& failure);
    void notAnswering(int job, const QString& printer, const QString& message);

    struct Printed {
        QString printer;
        PlanImage plan;
    };

    cups::JobWatch* m_watch;
    QHash<int, Printed> m_plans;
};
