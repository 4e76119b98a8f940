#include "formats/row_store.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "formats/platform/huge_page_block.h"

namespace shipmark::formats {

namespace {

std::size_t varint_size(std::size_t n) {
    std::size_t size = 1;
    for (; n >= 0x80; n >>= 7) ++size;
    return size;
}

char* put_varint(char* out, std::size_t n) {
    for (; n >= 0x80; n >>= 7) *out++ = static_cast<char>(0x80 | (n & 0x7F));
    *out++ = static_cast<char>(n);
    return out;
}

const char* get_varint(const char* in, std::size_t& n) {
    n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return in;
    }
}

// A block's bytes, not zeroed (every byte is written before it is read). A
// full block is backed by a huge page: a large fleet's store then costs a
// page fault a block rather than one every 4 KiB, which is most of the cost
// of filling it.
char* allocate_block(std::size_t size, bool full) {
    return full ? platform::allocate_huge_page_block(size) : static_cast<char*>(::operator new(size));
}

}  // namespace

void RowStore::Free::operator()(char* bytes) const {
    if (aligned)
        platform::free_huge_page_block(bytes, kBlockBytes);
    else
        ::operator delete(bytes);
}

void RowStore::encode(const std::vector<std::string_view>& fields, std::string& out) {
    std::size_t size = varint_size(fields.size());
    for (std::string_view field : fields) size += varint_size(field.size()) + field.size();
    const std::size_t at = out.size();
    out.resize(at + size);
    char* to = put_varint(out.data() + at, fields.size());
    for (std::string_view field : fields) {
        to = put_varint(to, field.size());
        if (!field.empty()) std::memcpy(to, field.data(), field.size());
        to += field.size();
    }
}

RowStore::Ref RowStore::add(const std::vector<std::string_view>& fields) {
    std::string row;
    encode(fields, row);
    return add_encoded(row);
}

RowStore::Ref RowStore::add_encoded(std::string_view row) {
    const std::size_t size = row.size();
    // A row goes into the last block where it fits; else a new block, twice
    // the last up to kBlockBytes (a small fleet takes little), and as large
    // as the row where the row is larger.
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size) {
        if (blocks_.size() > std::numeric_limits<std::uint32_t>::max() || size > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many rows");
        Block block;
        const std::size_t next = blocks_.empty() ? kFirstBlockBytes : std::min(2 * blocks_.back().capacity, kBlockBytes);
        block.capacity = std::max(size, next);
        const bool full = block.capacity == kBlockBytes;
        block.bytes = std::unique_ptr<char, Free>(allocate_block(block.capacity, full), Free{full});
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    const Ref ref = (static_cast<Ref>(blocks_.size() - 1) << 32) | block.size;
    std::memcpy(block.bytes.get() + block.size, row.data(), size);
    block.size += size;
    return ref;
}

void RowStore::fields(Ref row, std::vector<std::string_view>& fields) const {
    std::size_t count, size;
    const char* in = get_varint(at(row), count);
    for (std::size_t i = 0; i < count; ++i) {
        in = get_varint(in, size);
        fields.emplace_back(in, size);
        in += size;
    }
}

std::size_t RowStore::field_count(Ref row) const {
    std::size_t count;
    get_varint(at(row), count);
    return count;
}

std::string_view RowStore::field(Ref row, std::size_t index) const {
    std::size_t count, size;
    const char* in = get_varint(at(row), count);
    if (index >= count) return {};
    for (std::size_t i = 0;; ++i) {
        in = get_varint(in, size);
        if (i == index) return {in, size};
        in += size;
    }
}

std::size_t RowStore::capacity() const {
    std::size_t bytes = 0;
    for (const Block& block : blocks_) bytes += block.capacity;
    return bytes;
}

}  // namespace shipmark::formats
