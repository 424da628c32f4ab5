// Clock and memory readings shared by the start-up probes and the benchmark.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace bench {

// Nanoseconds on the system-wide monotonic clock: a launcher and the process
// it starts read the same clock.
inline std::int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Peak resident memory of this process so far (VmHWM), in kB; -1 if unknown.
inline long peakResidentKb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// Set by a probe that has more to do once the first frame is reported
// (the planner's road); null: the process ends right after the report.
extern void (*afterFirstFrame)();

} // namespace bench
