// Clock and memory readings shared by the start-up probes and the benchmark.
#pragma once

#include "tests/memory_use.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// Nanoseconds on the system-wide monotonic clock: a launcher and the process
// it starts read the same clock.
inline std::int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Peak resident memory of this process so far, in kB; -1 if unknown.
inline long peakResidentKb()
{
    return memoryuse::statusKb("VmHWM:");
}

// With the environment variable `variable` naming a file: the memory map of
// this process (/proc/self/smaps) copied there, to find out what the resident
// memory is made of.
inline void dumpMemoryMap(const char* variable)
{
    const char* path = std::getenv(variable);
    if (!path)
        return;
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = std::fopen(path, "w");
    char buffer[4096];
    for (std::size_t n; in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, n, out);
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
}

// Set by a probe that has more to do once the first frame is reported
// (the planner's road); null: the process ends right after the report.
extern void (*afterFirstFrame)();

} // namespace bench
