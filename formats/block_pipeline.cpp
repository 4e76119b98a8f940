#include "formats/block_pipeline.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "formats/byte_reader.h"
#include "formats/csv_reader.h"
#include "formats/input_error.h"
#include "formats/platform/thread_room.h"

namespace shipmark::formats {

void Block::clear() {
    first_row = 0;
    fields.clear();
    records.clear();
    bytes = 0;
    clear_results();
}

void Block::clear_results() {
    output.clear();
    messages.clear();
}

BlockReader::BlockReader(CsvReader<ByteReader>& rows, GoOn go_on, BlockLimits limits)
    : rows_(rows), go_on_(std::move(go_on)), limits_(limits) {}

bool BlockReader::read_block(Block& block) {
    if (read_failure_) std::rethrow_exception(read_failure_);
    if (stopped_ || too_many_) return false;
    block.first_row = next_row_;
    try {
        while (block.records.size() < limits_.records && block.bytes < limits_.bytes) {
            if (!go_on_(next_row_)) {
                stopped_ = true;
                break;
            }
            const std::size_t first = block.fields.size();
            if (!rows_.append_next(block.fields, error_)) break;
            if (static_cast<std::size_t>(next_row_) > limits_.max_rows) {
                too_many_ = true;
                break;
            }
            block.records.push_back({rows_.record_line(), first, block.fields.size() - first, error_, rows_.too_long()});
            for (std::size_t i = first; i < block.fields.size(); ++i) block.bytes += block.fields[i].size() + 1;
            ++next_row_;
        }
    } catch (const InputError&) {
        if (block.records.empty()) throw;
        read_failure_ = std::current_exception();
    }
    return !block.records.empty();
}

int available_cores() { return platform::available_cores(); }

namespace {

// What each rating thread maps besides its stack and its heap: its blocks
// in flight, two of at most a block's bytes of fields (1 MiB) and about as
// much again in records and output.
constexpr std::size_t kBlocksOfARater = 4 * BlockLimits{}.bytes;

// A block in flight, with whether it is rated and what went wrong rating it.
struct Slot {
    std::unique_ptr<Block> block;
    bool done = false;
    std::exception_ptr failure;
};

// The steps in order, read -> rate -> write, on one thread.
int run_in_turn(BlockSteps& steps) {
    const std::unique_ptr<Block> block = steps.new_block();
    for (;;) {
        block->clear();
        if (!steps.read(*block)) return 1;
        steps.rate(*block, 0);
        steps.write(*block);
    }
}

// Blocks in input order; a rater takes the oldest one not yet taken. The
// calling thread reads and writes, and rates whenever the oldest block is
// not done yet (its rater number is the last).
class Pipeline {
public:
    explicit Pipeline(BlockSteps& steps) : steps_(steps) {}

    int run(int jobs) {
        start_raters(platform::threads_within_address_space(jobs - 1, kBlocksOfARater));
        caller_ = static_cast<int>(raters_.size());
        // Two blocks for each thread that rates: one rated, one waiting.
        max_in_flight_ = 2 * static_cast<std::size_t>(caller_ + 1);
        try {
            while (read_next()) {
                while (oldest_done()) write_oldest();  // output flows as it is ready
                if (in_flight_.size() >= max_in_flight_) write_oldest();
            }
            while (!in_flight_.empty()) write_oldest();
        } catch (...) {
            stop_raters();
            throw;
        }
        stop_raters();
        return caller_ + 1;
    }

private:
    // Starts up to count rating threads. Where the system refuses one (no
    // address space for its stack, say), those started are stopped again
    // and half as many started, which leaves room for the blocks they rate.
    void start_raters(int count) {
        while (count > 0) {
            int started = 0;
            try {
                for (; started < count; ++started) raters_.emplace_back([this, id = started] { rater_loop(id); });
                return;
            } catch (const std::system_error&) {
            } catch (const std::bad_alloc&) {
            }
            stop_raters();
            closing_ = false;
            count = started / 2;
        }
    }

    void stop_raters() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        work_ready_.notify_all();
        for (auto& rater : raters_) rater.join();
        raters_.clear();
    }

    void rater_loop(int id) {
        for (;;) {
            Slot* slot;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_ready_.wait(lock, [&] { return closing_ || !waiting_.empty(); });
                if (closing_) return;  // done, or stopped by a failure
                slot = waiting_.front();
                waiting_.pop_front();
            }
            rate(slot, id);
        }
    }

    void rate(Slot* slot, int id) {
        try {
            steps_.rate(*slot->block, id);
        } catch (...) {
            slot->failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            slot->done = true;
        }
        block_done_.notify_all();
    }

    // Reads the next block into a free slot and queues it for rating; false
    // at the end. A read failure is raised once the blocks read before are written.
    bool read_next() {
        std::unique_ptr<Slot> slot = free_slot();
        bool more;
        try {
            more = steps_.read(*slot->block);
        } catch (...) {
            while (!in_flight_.empty()) write_oldest();
            throw;
        }
        if (!more) {
            spare_.push_back(std::move(slot));
            return false;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(slot.get());
            in_flight_.push_back(std::move(slot));
        }
        work_ready_.notify_one();
        return true;
    }

    std::unique_ptr<Slot> free_slot() {
        std::unique_ptr<Slot> slot;
        if (spare_.empty()) {
            slot = std::make_unique<Slot>();
            slot->block = steps_.new_block();
        } else {
            slot = std::move(spare_.back());
            spare_.pop_back();
        }
        slot->block->clear();
        slot->done = false;
        slot->failure = nullptr;
        return slot;
    }

    Slot* take_waiting() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (waiting_.empty()) return nullptr;
        Slot* slot = waiting_.front();
        waiting_.pop_front();
        return slot;
    }

    bool oldest_done() {
        std::lock_guard<std::mutex> lock(mutex_);
        return !in_flight_.empty() && in_flight_.front()->done;
    }

    // Writes the oldest block once it is rated, rating waiting blocks on
    // this thread in the meantime, and keeps its slot for reuse.
    void write_oldest() {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (in_flight_.front()->done) break;
                if (waiting_.empty()) {
                    block_done_.wait(lock, [&] { return in_flight_.front()->done; });
                    break;
                }
            }
            if (Slot* slot = take_waiting()) rate(slot, caller_);
        }
        std::unique_ptr<Slot> slot = std::move(in_flight_.front());
        in_flight_.pop_front();
        if (slot->failure && !raters_.empty() && is_out_of_memory(slot->failure)) rate_alone(*slot);
        if (slot->failure) std::rethrow_exception(slot->failure);
        steps_.write(*slot->block);
        spare_.push_back(std::move(slot));
    }

    static bool is_out_of_memory(const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // Many threads need more memory than one (each its stack, its heap and
    // the blocks in flight): where a rater runs out, every rater is stopped
    // (their memory freed), and this thread rates the block again and every
    // later one itself.
    void rate_alone(Slot& slot) {
        stop_raters();
        max_in_flight_ = 2;
        slot.block->clear_results();
        slot.failure = nullptr;
        rate(&slot, caller_);
    }

    BlockSteps& steps_;
    std::size_t max_in_flight_ = 2;
    int caller_ = 0;
    std::mutex mutex_;
    std::condition_variable work_ready_, block_done_;
    std::deque<std::unique_ptr<Slot>> in_flight_;  // read, not yet written, oldest first
    std::deque<Slot*> waiting_;                    // read, not yet taken by a rater
    std::vector<std::unique_ptr<Slot>> spare_;
    bool closing_ = false;
    std::vector<std::thread> raters_;
};

}  // namespace

int run_blocks(BlockSteps& steps, int jobs) {
    if (jobs <= 1) return run_in_turn(steps);
    Pipeline pipeline(steps);
    return pipeline.run(jobs);
}

}  // namespace shipmark::formats
