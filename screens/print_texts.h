// Every word the diver is told about printing and saving the plan, in
// Swedish. A failure or delay kind without its words here does not compile
// (a switch over every kind, with -Werror=switch).
#pragma once

#include "printing/print_outcomes.h"
#include "sheet/sheet_printer.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

struct PdfNotWritten;

class PrintTexts
{
    Q_DECLARE_TR_FUNCTIONS(PrintTexts)

public:
    // Why printing failed, or why it is not known whether it printed: one sentence.
    static QString reason(const printing::PrintFailure& failure);
    // The server's own words, for the box's details; empty where it said none.
    static QString serverWords(const printing::PrintFailure& failure);

    static QString failedTitle(const printing::PrintFailure& failure); // "Utskriften misslyckades", or not known
    // The reason and the offer to save as PDF; `plans` gathered into one box.
    static QString failedPrompt(const printing::PrintFailure& failure, int plans = 1);
    static QString delayedTitle();
    // Why the plan has not printed yet, and the choice between waiting and saving.
    static QString delayedPrompt(const printing::PrintDelay& delay, int plans = 1);
    // The printer's own words on the delay, for the box's details; empty where it said none.
    static QString delayDetails(const printing::PrintDelay& delay);
    // A plan whose delay was told has printed after all.
    static QString printedAfterAllTitle();
    static QString printedAfterAllPrompt(const QString& printer, int plans = 1);
    // Where the printer keeps no record of its jobs: what the word "printed" rests on.
    static QString noRecordDetails(const QString& printer);
    static QString keepWaiting();
    static QString cancelAndSave();

    static QString saveFailedTitle();
    static QString saveFailedPrompt(const PdfNotWritten& failure);
    static QString saveDialogTitle();
    static QString pdfFilter();
    // "dykplan-2026-12-14-Gåsön.pdf": the day's date, and the first dive's
    // site where there is one, as a file can be named.
    static QString defaultPdfName(const QDate& date, const QString& site, PlanImage::Sheet sheet = PlanImage::Sheet::Page);
    static QString nameTooLong();

    static QString serverSilentTitle(); // "Utskriftssystemet svarar inte"
    static QString previewNotShownPrompt();
    static QString printDialogNotShownPrompt();
    // The print command of the preview, when the print server has no printer.
    static QString noPrintersTitle();
    static QString noPrintersPrompt();
    // The sign in the window that a plan went to a printer's queue.
    static QString handedOverSign(const QString& printer);

    // A plan told as not taken out of the queue, and so maybe still
    // printing, has been taken out after all: it will not print.
    static QString takenOutTitle();
    static QString takenOutPrompt(const QString& printer, int plans = 1);
};
