/*
 * Reads which destination a job's printer address names, and decides whether a queued job is the
 * one handed over by comparing its number, destination, title, user and creation time.
 */
#include "printing/print_server.h"

#include <QUrl>

namespace printing {

QString destinationOf(const QString& printerUri)
{
    const QString path = QUrl(printerUri).path(QUrl::FullyDecoded);
    // A path that is only the folder, such as "/printers/", names nothing and falls through to the
    // empty result.
    for (const QLatin1String folder : {QLatin1String("/printers/"), QLatin1String("/classes/")})
        if (path.startsWith(folder) && path.size() > folder.size())
            return path.mid(folder.size());
    return {};
}

bool isTheJob(const Job& job, qint64 createdAt, const QueuedJob& queued)
{
    // CUPS takes names of printers and classes without regard to case.
    return queued.id == job.id && destinationOf(queued.printerUri).compare(job.printer, Qt::CaseInsensitive) == 0
        && queued.title == job.title && queued.user == job.user && queued.createdAt >= job.notBefore
        && (createdAt == 0 || queued.createdAt == createdAt);
}

} // namespace printing
