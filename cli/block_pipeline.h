// Rating a batch's records in blocks, on several threads, written in input
// order. The calling thread reads the records (their parsing is sequential)
// and writes the finished blocks, and rates blocks too while enough are in
// flight; the other threads rate them. A fixed number of blocks is in
// flight, so memory stays bounded whatever the input's size.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace shipmark {

// A run of records: their fields end to end, and where each record's start.
struct Block {
    struct Record {
        long long line;
        std::size_t first_field;
        std::size_t field_count;
        std::string error;
    };
    long long first_row = 0;
    std::vector<std::string> fields;
    std::vector<Record> records;
    std::size_t bytes = 0;  // of the fields, to bound the block's size
    // What rating it gave.
    std::string output;
    std::string messages;
    bool left_out = false;

    void clear();
};

struct Pipeline {
    // Fills a block with the next records; false when there were none.
    std::function<bool(Block&)> read;
    // Rates a block (on any of the rating threads, each with its own state,
    // numbered 0 to jobs - 1): fills output, messages and left_out.
    std::function<void(Block&, int worker)> rate;
    // Writes a finished block; called in input order on the calling thread.
    std::function<void(Block&)> write;
};

// Runs the pipeline with jobs threads rating, the calling one among them (1:
// everything on the calling thread, in the same order of calls). An exception from any stage stops the
// run and is raised here, on the calling thread; one from reading, after the
// blocks read before it are written.
void run_blocks(const Pipeline& pipeline, int jobs);

// The processors this process may run on (what taskset and cgroups allow).
int available_cores();

}  // namespace shipmark
