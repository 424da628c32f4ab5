#include "sheet/preview_printer.h"

#include "sheet/cups_jobs.h"

#include <QFutureWatcher>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPromise>
#include <QTimer>

#include <thread>

using PrinterFuture = QFutureWatcher<std::shared_ptr<QPrinter>>;

void makePreviewPrinter(QObject* context, std::chrono::milliseconds patience,
    std::function<void(std::shared_ptr<QPrinter>)> ready, std::function<void()> notAnswering)
{
    QPromise<std::shared_ptr<QPrinter>> promise;
    auto* watcher = new PrinterFuture(context);
    watcher->setFuture(promise.future());
    // The callbacks may open dialogs of their own; they are copied out of
    // the watcher, which goes as soon as it has had its say.
    QObject::connect(watcher, &PrinterFuture::finished, watcher, [watcher, ready = std::move(ready)] {
        const auto call = ready;
        const std::shared_ptr<QPrinter> printer = watcher->result();
        watcher->deleteLater();
        call(printer);
    });
    QTimer::singleShot(patience, watcher, [watcher, notAnswering = std::move(notAnswering)] {
        if (watcher->isFinished())
            return;
        const auto call = notAnswering;
        watcher->disconnect();
        watcher->deleteLater();
        call();
    });

    // The promise is all the thread shares with the screens; whoever lets go
    // of it last ends it.
    std::thread([promise = std::move(promise), patience]() mutable {
        promise.start();
        // The page on the paper it will print on: the default printer's own.
        QPageSize paper(QPageSize::A4);
        if (const auto found = cups::findPrinter(QString(), patience); std::holds_alternative<cups::Printer>(found))
            paper = std::get<cups::Printer>(found).paper;
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageLayout(QPageLayout(paper, QPageLayout::Landscape, printer->pageLayout().margins()));
        promise.addResult(std::move(printer));
        promise.finish();
    }).detach();
}
