#pragma once

// The process's memory as the system counts it (pages touched), read from /proc; Linux only, as
// the benchmarks are.
#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace process_memory {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline std::size_t statusField(const char* name)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return 0;
    }
    char line[256];
    std::size_t kilobytes = 0;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%zu", &kilobytes);
            break;
        }
    }
    std::fclose(status);
    return kilobytes * 1024;
}

inline std::size_t resident()
{
    return statusField("VmRSS");
}

// Starts a new peak from what the process holds now, once the C library has handed its freed
// memory back; gives that.
inline std::size_t markPeak()
{
    malloc_trim(0);
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    return resident();
}

inline std::size_t peakSinceMark()
{
    return statusField("VmHWM");
}

// What the C library's heap has handed out and not had back: the program's own memory, without
// the freed memory the heap keeps for reuse.
inline std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace process_memory
