// Rating a fleet file's records in blocks (the tool's batch, a fleet read
// into memory), on several threads, in input order. The calling thread
// reads the records (their parsing is sequential) and writes the finished
// blocks, and rates blocks too while enough are in flight; the other threads
// only rate. A fixed number of blocks is in flight, so memory stays bounded
// whatever the input's size.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "formats/field_list.h"

namespace shipmark::formats {

class ByteReader;
template <typename Source>
class CsvReader;

// A run of records: their fields end to end, and where each record starts.
// Steps that keep more about a block derive their own block type from it.
struct Block {
    struct Record {
        long long line;
        std::size_t first_field;
        std::size_t field_count;
        std::string error;  // what reading the record met
        bool too_long;      // longer than the record limit: its fields not all kept
    };
    virtual ~Block() = default;

    long long first_row = 0;
    FieldList fields;
    std::vector<Record> records;
    std::size_t bytes = 0;  // of the fields, to bound the block's size
    // What rating it gave.
    std::string output;
    std::string messages;

    void clear();
    // Forgets what rating it gave, to rate it again (a derived block forgets
    // its own results too).
    virtual void clear_results();
};

// How much a block holds, and how many rows the whole reading takes.
struct BlockLimits {
    // A block holds this many records, or this many bytes of fields, at most
    // (one record may take it past the bytes, by at most the record limit).
    std::size_t records = 2048;
    std::size_t bytes = std::size_t{1} << 20;
    // A record past this row is not read: the input has too many.
    std::size_t max_rows = std::numeric_limits<std::size_t>::max();
};

// The read step of every reading in blocks: the records a CSV reader gives,
// in order, a block at a time within the limits.
class BlockReader {
public:
    // Asked before each record, with the row it would be (from 1): false
    // stops the reading there.
    using GoOn = std::function<bool(long long row)>;

    BlockReader(CsvReader<ByteReader>& rows, GoOn go_on, BlockLimits limits = {});

    // Fills an empty block with the next records; false when there were
    // none. A read failure once some of a block's records are read is raised
    // at the next call instead: those records are still rated and written,
    // so nothing read is lost.
    bool read_block(Block& block);

    // Whether go_on stopped the reading, and whether a record past
    // limits.max_rows did.
    bool stopped() const { return stopped_; }
    bool too_many() const { return too_many_; }

private:
    CsvReader<ByteReader>& rows_;
    GoOn go_on_;
    BlockLimits limits_;
    std::exception_ptr read_failure_;
    std::string error_;
    long long next_row_ = 1;
    bool stopped_ = false;
    bool too_many_ = false;
};

// The three steps a block goes through.
class BlockSteps {
public:
    virtual ~BlockSteps() = default;
    // A new empty block: of the steps' own type where they keep more about
    // a block; the pipeline hands the steps only blocks made here.
    virtual std::unique_ptr<Block> new_block() { return std::make_unique<Block>(); }
    // Fills an empty block with the next records; false when there were none.
    virtual bool read(Block& block) = 0;
    // Rates a block: fills its output and messages. Called on any of the
    // rating threads; each has state of its own, numbered 0 to jobs - 1.
    virtual void rate(Block& block, int rater) = 0;
    // Writes a finished block: in input order, on the calling thread.
    virtual void write(Block& block) = 0;
};

// Runs the steps with up to jobs threads rating, the calling one among them
// (1: everything on the calling thread, read, rate, write in turn). Where the
// system will not start as many threads, fewer rate; where the threads
// started run out of memory, the calling one rates alone; the output is the same.
// An exception from any step stops the run and is raised here, on the
// calling thread; one from reading only after the blocks read before it are
// written. Returns the number of threads that rated.
int run_blocks(BlockSteps& steps, int jobs);

// The processors this process may run on (what taskset and cgroups allow;
// 1 in a page's module): the jobs to give run_blocks.
int available_cores();

}  // namespace shipmark::formats
