// How many threads this process has room for: the processors it may run
// on, and the threads its address-space limit leaves room for.
#pragma once

#include <cstddef>

namespace shipmark::platform {

// The processors this process may run on (what taskset and cgroups allow);
// 1 in a page's module, which has one thread.
int available_cores();

// How many threads, up to wanted, may start within the address-space limit
// (ulimit -v) without taking the memory the calling thread needs: each maps
// its stack, a heap of its own and each_besides more bytes, and they get
// half of the room left. wanted where there is no limit.
int threads_within_address_space(int wanted, std::size_t each_besides);

}  // namespace shipmark::platform
