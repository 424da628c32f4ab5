// Drawing the plan sheet for paper: its image as one page, text kept as
// text, the sheet centred on the page and scaled to fit with its proportions
// kept; as a PDF document made in memory, and written to a file.
#pragma once

#include <QFileDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPicture>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

class PlanSheet;
class QPainter;
namespace plan {
struct Paper;
}

// The plan's name as a document: the PDF's title and the print job's.
QString planDocumentName();

// The sheet's image as drawing commands, taken when the plan was printed:
// the page of the plan, or another sheet of it (the dive cards).
struct PlanImage {
    // The name of the sheet as a document.
    QString documentName() const { return title.isEmpty() ? planDocumentName() : title; }

    QPicture picture;
    QSize size; // the sheet's client area, in pixels at `dpi`
    int dpi = 96;
    QString site; // where the first dive is, as the diver wrote it: for the file's name
    // How the sheet stands on the paper, its name as a document (none: the
    // page's, or the name a print service gives its jobs), and which sheet it
    // is (for the name of its file).
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QString title;
    enum class Sheet { Page, Cards } sheet = Sheet::Page;
};

PlanImage recordPlanSheet(PlanSheet& sheet);
// The page of the plan on paper: a sheet made for it, filled, and recorded.
PlanImage recordPlan(const plan::Paper& paper);

// The page's margins on every side, in millimetres.
inline constexpr qreal kPageMarginMm = 10;

// Draws the plan centred in `area` of `painter`, scaled to fit.
void drawPlanImage(const PlanImage& plan, QPainter& painter, const QRectF& area);

// The plan as a one-page PDF document called `title` on `paper`, turned as
// the image's orientation says, made in memory, the whole sheet inside the
// printable area. Empty if it could not be made.
QByteArray planPdf(const PlanImage& plan, const QString& title, const QPageSize& paper = QPageSize(QPageSize::A4));

// Why a file was not written: Qt's error, and the system's (errno) where
// that says more.
struct PdfNotWritten {
    QString path;
    QFileDevice::FileError error = QFileDevice::UnspecifiedError;
    int systemError = 0;
};

// Whether writing to a pipe or a device may wait for whoever reads it.
enum class PdfWait {
    // Never: a pipe that nobody reads is turned away at once (ENXIO), and one
    // that stops taking bytes fails (EAGAIN). The screens save so, on the GUI
    // thread, which must not hang on a reader.
    Never,
    // As long as the reader takes: a pipe is opened once a reader has it open,
    // and every byte is written however slowly it is read, in as many writes
    // as it takes. Only a real error fails: a reader that has gone (EPIPE), a
    // full disk (ENOSPC) and the like. The command line writes so.
    ForReader,
};

// Writes `pdf` to `path` whole or not at all: a file that could not be
// written completely is not left under that name. A target that is not a
// regular file (a pipe, a device) is written where it stands, waiting for
// its reader as `wait` says.
std::optional<PdfNotWritten> writePdf(const QByteArray& pdf, const QString& path, PdfWait wait = PdfWait::Never);

// Writes `pdf` whole to the open descriptor `fd` (standard output), waiting
// for its reader however slowly it reads, also on a descriptor that another
// program made non-blocking; `fd` stays open. A reader that has gone is
// EPIPE, never the end of the program.
std::optional<PdfNotWritten> writePdfTo(int fd, const QByteArray& pdf);
