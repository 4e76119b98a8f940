// Large blocks of memory that cost a page fault each rather than one every
// 4 KiB: aligned to their size and, on Linux, asked to be one huge page.
#pragma once

#include <cstddef>

namespace shipmark::platform {

// A block of size bytes (a power of two), not zeroed; raises std::bad_alloc
// where there is no memory for it. The huge page is a hint: where it is
// refused, the block works as it is.
char* allocate_huge_page_block(std::size_t size);
// Frees a block allocate_huge_page_block gave, of that size.
void free_huge_page_block(char* bytes, std::size_t size);

}  // namespace shipmark::platform
