// Rating a fleet file's records in blocks (the tool's batch, a fleet read
// into memory), on several threads, in input order. The calling thread
// reads the records (their parsing is sequential) and writes the finished
// blocks, and rates blocks too while enough are in flight; the other threads
// only rate. A fixed number of blocks is in flight, so memory stays bounded
// whatever the input's size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/field_list.h"

namespace shipmark::formats {

// A run of records: their fields end to end, and where each record starts.
struct Block {
    struct Record {
        long long line;
        std::size_t first_field;
        std::size_t field_count;
        std::string error;  // what reading the record met
        bool too_long;      // longer than the record limit: its fields not all kept
    };
    long long first_row = 0;
    FieldList fields;
    std::vector<Record> records;
    std::size_t bytes = 0;  // of the fields, to bound the block's size
    // What rating it gave.
    std::string output;
    std::string messages;
    bool left_out = false;
    std::string notice;  // a warning written once in the whole run, for the first block that has one

    void clear();
    // Forgets what rating it gave, to rate it again.
    void clear_results();
};

// The three steps a block goes through.
class BlockSteps {
public:
    virtual ~BlockSteps() = default;
    // Fills an empty block with the next records; false when there were none.
    virtual bool read(Block& block) = 0;
    // Rates a block: fills its output, messages and left_out. Called on any
    // of the rating threads; each has state of its own, numbered 0 to jobs - 1.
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

// The processors this process may run on (what taskset and cgroups allow).
int available_cores();

}  // namespace shipmark::formats
