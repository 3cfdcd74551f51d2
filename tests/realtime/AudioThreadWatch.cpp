/*
 * Counts, for the calling thread only, the allocator calls and lock acquisitions made between
 * begin() and end(). It does this by defining the C allocation functions and the pthread lock
 * functions itself. Each hook bumps thread-local counters while the flag `watching` is set.
 * Allocation calls then go on to glibc's __libc_ entry points, and lock calls go on to the next
 * definition found through dlsym(RTLD_NEXT). begin() zeroes the counters before setting the flag,
 * and end() clears the flag before reading them.
 */
#include "AudioThreadWatch.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

// Plain thread-local integers: initialised statically, so reading them from inside the
// allocator hooks never allocates.
namespace
{
thread_local bool watching = false;
thread_local int allocatorCalls = 0;
thread_local int locks = 0;
thread_local const volatile void* lastLock = nullptr;

inline void noteAllocatorCall() noexcept
{
    if (watching)
        ++allocatorCalls;
}

inline void noteLock (const volatile void* lock) noexcept
{
    if (watching)
    {
        ++locks;
        lastLock = lock;
    }
}

// The C library's own lock functions, looked up once (racing first calls look up the same
// address, so the race is harmless).
template <typename Function>
Function next (std::atomic<void*>& slot, const char* name) noexcept
{
    // Relaxed order is enough because every racing writer stores the same address and the slot
    // only caches it.
    auto* address = slot.load (std::memory_order_relaxed);

    if (address == nullptr)
    {
        // RTLD_NEXT skips this object's own definition, so the lookup finds the C library's
        // function rather than the hook itself; with nothing to forward to, the process aborts.
        address = dlsym (RTLD_NEXT, name);
        if (address == nullptr)
            std::abort();
        slot.store (address, std::memory_order_relaxed);
    }

    return reinterpret_cast<Function> (address);
}
} // namespace

namespace AudioThreadWatch
{
void begin()
{
    allocatorCalls = 0;
    locks = 0;
    lastLock = nullptr;
    watching = true;
}

Report end()
{
    watching = false;
    return { allocatorCalls, locks, const_cast<const void*> (lastLock) };
}
} // namespace AudioThreadWatch

//==============================================================================
// The allocator: glibc's own entry points under their internal names, so that memory from
// any of these functions may be released by any other, as usual.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void* __libc_valloc (std::size_t);
void* __libc_pvalloc (std::size_t);
void __libc_free (void*);

// free is counted as well, so a new and delete pair reports two allocator calls.
void* malloc (std::size_t size) noexcept
{
    noteAllocatorCall();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteAllocatorCall();
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size) noexcept
{
    noteAllocatorCall();
    return __libc_realloc (block, size);
}

void free (void* block) noexcept
{
    noteAllocatorCall();
    __libc_free (block);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocatorCall();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocatorCall();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    noteAllocatorCall();

    // Alignment must be a nonzero power of two and a multiple of the pointer size. With 8-byte
    // pointers, 4 fails the multiple test and 24 fails the power-of-two test (24 & 23 is 16). On
    // either error *result is left untouched.
    if (alignment == 0 || alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    auto* block = __libc_memalign (alignment, size);

    if (block == nullptr)
        return ENOMEM;

    *result = block;
    return 0;
}

void* valloc (std::size_t size) noexcept
{
    noteAllocatorCall();
    return __libc_valloc (size);
}

void* pvalloc (std::size_t size) noexcept
{
    noteAllocatorCall();
    return __libc_pvalloc (size);
}

//==============================================================================
// Locks. A condition-variable wait needs its mutex first, so the mutex calls catch those.
#define MIRL_WATCH_LOCK(name, Type)                                                        \
    int name (Type* lock) noexcept                                                         \
    {                                                                                      \
        static std::atomic<void*> slot { nullptr };                                        \
        noteLock (lock);                                                                   \
        return next<int (*) (Type*)> (slot, #name) (lock);                                 \
    }

// Each expansion gets a static slot of its own, so each name is looked up once. noteLock runs
// before forwarding, so a lock that then blocks is still counted.
MIRL_WATCH_LOCK (pthread_mutex_lock, pthread_mutex_t)
MIRL_WATCH_LOCK (pthread_mutex_trylock, pthread_mutex_t)
MIRL_WATCH_LOCK (pthread_rwlock_rdlock, pthread_rwlock_t)
MIRL_WATCH_LOCK (pthread_rwlock_wrlock, pthread_rwlock_t)
MIRL_WATCH_LOCK (pthread_rwlock_tryrdlock, pthread_rwlock_t)
MIRL_WATCH_LOCK (pthread_rwlock_trywrlock, pthread_rwlock_t)
MIRL_WATCH_LOCK (pthread_spin_lock, pthread_spinlock_t)
MIRL_WATCH_LOCK (pthread_spin_trylock, pthread_spinlock_t)

#undef MIRL_WATCH_LOCK

int pthread_mutex_timedlock (pthread_mutex_t* lock, const timespec* until) noexcept
{
    // This call takes a timeout as a second argument, so the one-argument macro cannot produce it.
    static std::atomic<void*> slot { nullptr };
    noteLock (lock);
    return next<int (*) (pthread_mutex_t*, const timespec*)> (slot, "pthread_mutex_timedlock") (lock, until);
}
}
