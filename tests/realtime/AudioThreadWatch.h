#pragma once

#include <cstddef>

// Watches what the code between begin() and end() does on the calling thread: every call
// into the C allocator (which also serves operator new and delete) and every lock taken
// through the pthread mutex, read-write lock, spin lock and semaphore calls. Other threads
// are not counted. The hooks are defined in AudioThreadWatch.cpp and replace the C
// library's for the whole test program.
namespace AudioThreadWatch
{
struct Report
{
    int allocatorCalls = 0;
    int locks = 0;
    const void* lastLock = nullptr; // the mutex (or other lock) taken last
};

void begin();
Report end();
} // namespace AudioThreadWatch
