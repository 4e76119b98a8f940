#include "formats/platform/huge_page_block.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace shipmark::platform {

char* allocate_huge_page_block(std::size_t size) {
    void* bytes = ::operator new(size, std::align_val_t{size});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(bytes, size, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(bytes);
}

void free_huge_page_block(char* bytes, std::size_t size) { ::operator delete(bytes, std::align_val_t{size}); }

}  // namespace shipmark::platform
