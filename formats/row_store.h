// Rows of texts held compactly: each row's fields end to end in large
// blocks, each field after its length (a varint: one byte below 128). A row
// once stored never changes or moves: an edit stores a new row, so a row's
// reference stays valid, and its texts in place, as long as the store lives
// (an undone edit goes back to the row it replaced). Blocks are allocated
// whole and never grown, so no row is ever copied to make room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shipmark::formats {

class RowStore {
public:
    // A stored row: its block and its place in the block.
    using Ref = std::uint64_t;

    RowStore() = default;
    RowStore(RowStore&&) noexcept = default;
    RowStore& operator=(RowStore&&) noexcept = default;

    // Stores a row of fields; its reference.
    Ref add(const std::vector<std::string_view>& fields);
    // A row's bytes as the store keeps them, appended to out (to be stored
    // elsewhere, later: add_encoded), and storing such bytes.
    static void encode(const std::vector<std::string_view>& fields, std::string& out);
    Ref add_encoded(std::string_view row);
    // A row's fields, appended to fields (views into the store).
    void fields(Ref row, std::vector<std::string_view>& fields) const;
    std::size_t field_count(Ref row) const;
    // One field of a row; empty past its last field.
    std::string_view field(Ref row, std::size_t index) const;
    // The bytes the blocks hold, for measuring.
    std::size_t capacity() const;

private:
    static constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 12;
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
    struct Free {
        bool aligned;  // a full block, a huge-page one (aligned to its size)
        void operator()(char* bytes) const;
    };
    struct Block {
        std::unique_ptr<char, Free> bytes;
        std::size_t size = 0, capacity = 0;
    };
    const char* at(Ref row) const { return blocks_[row >> 32].bytes.get() + (row & 0xFFFFFFFFu); }
    std::vector<Block> blocks_;
};

}  // namespace shipmark::formats
