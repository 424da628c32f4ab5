// What this process holds in memory right now, read from the process itself.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLANNER_MEMORY_USE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLANNER_MEMORY_USE_ASAN 1
#endif

#ifdef PLANNER_MEMORY_USE_ASAN
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace memoryuse {

// Bytes handed out by the allocator and not yet freed. Unlike the resident
// size this does not move with how the allocator keeps or returns freed
// memory; under AddressSanitizer it is that allocator's own count, which
// leaves out the freed blocks it holds back in quarantine.
inline std::size_t heapInUse()
{
#ifdef PLANNER_MEMORY_USE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// A figure in kB from /proc/self/status, `field` with its colon
// ("VmRSS:"); -1 if unknown.
inline long statusKb(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kb = -1;
    const std::size_t length = std::strlen(field);
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0) {
            kb = std::strtol(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// Resident memory of this process now, in kB; -1 if unknown.
inline long residentKb()
{
    return statusKb("VmRSS:");
}

} // namespace memoryuse
