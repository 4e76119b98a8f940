#include "formats/platform/thread_room.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <thread>

namespace shipmark::platform {

int available_cores() {
#if defined(__EMSCRIPTEN__)
    return 1;  // a page's module has one thread
#else
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

namespace {

// The address space this process maps now, from /proc (0 where unreadable).
std::size_t mapped_bytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

// A thread's stack is the stack limit (ulimit -s) in glibc, or 32 MiB where
// that is unlimited (the larger guess, to be safe); its heap is the arena
// glibc reserves for a thread, 64 MiB on 64-bit machines and 1 MiB on
// 32-bit ones. A limit at or above the whole address space is no limit.
int threads_within_address_space(int wanted, std::size_t each_besides) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= std::numeric_limits<std::uintptr_t>::max())
        return wanted;
    rlimit stack_limit{};
    const std::size_t stack = getrlimit(RLIMIT_STACK, &stack_limit) == 0 && stack_limit.rlim_cur != RLIM_INFINITY
                                  ? static_cast<std::size_t>(stack_limit.rlim_cur)
                                  : std::size_t{32} << 20;
    const std::size_t arena = sizeof(void*) == 8 ? std::size_t{64} << 20 : std::size_t{1} << 20;
    const std::size_t each = stack + arena + each_besides;
    const std::size_t used = mapped_bytes();
    const auto cap = static_cast<std::size_t>(limit.rlim_cur);
    const std::size_t room = cap > used ? (cap - used) / 2 : 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(wanted), room / each));
}

}  // namespace shipmark::platform
