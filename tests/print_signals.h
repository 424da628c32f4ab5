// What the print service's signals told, read from their spies: for the
// tests that drive the service itself.
#pragma once

#include "printing/print_outcomes.h"

#include <QList>
#include <QVariant>

namespace printsupport {

// The kinds of the failures a spy on PrintedPlans::failed has seen.
inline QList<printing::PrintFailure::Kind> failureKinds(const QList<QList<QVariant>>& failed)
{
    QList<printing::PrintFailure::Kind> kinds;
    for (const QList<QVariant>& signal : failed)
        kinds << signal.at(2).value<printing::PrintFailure>().kind;
    return kinds;
}

// The reasons of the delays a spy on PrintedPlans::delayed has seen.
inline QList<printing::PrintDelay::Reason> delayReasons(const QList<QList<QVariant>>& delayed)
{
    QList<printing::PrintDelay::Reason> reasons;
    for (const QList<QVariant>& signal : delayed)
        reasons << signal.at(2).value<printing::PrintDelay>().reason;
    return reasons;
}

} // namespace printsupport
