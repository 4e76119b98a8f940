#include "formats/block_pipeline.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <limits>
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

// How many threads may rate within an address-space limit (ulimit -v), so
// that the threads started do not take the memory the reading one needs.
// Each maps its stack (glibc gives a thread the stack limit, ulimit -s, or
// 32 MiB where that is unlimited: the larger guess, to be safe), a heap of
// its own (glibc reserves 64 MiB for a thread's arena on 64-bit machines,
// 1 MiB on 32-bit ones) and its blocks in flight (two of at most 1 MiB of
// fields, about as much again in records and output: 4 MiB); they get half
// of the room left, the other half staying for the reading thread. A limit
// at or above the whole address space is no limit.
int raters_the_address_space_allows(int wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= std::numeric_limits<std::uintptr_t>::max())
        return wanted;
    rlimit stack_limit{};
    const std::size_t stack = getrlimit(RLIMIT_STACK, &stack_limit) == 0 && stack_limit.rlim_cur != RLIM_INFINITY
                                  ? static_cast<std::size_t>(stack_limit.rlim_cur)
                                  : std::size_t{32} << 20;
    const std::size_t arena = sizeof(void*) == 8 ? std::size_t{64} << 20 : std::size_t{1} << 20;
    const std::size_t each = stack + arena + (std::size_t{4} << 20);
    const std::size_t used = mapped_bytes();
    const auto cap = static_cast<std::size_t>(limit.rlim_cur);
    const std::size_t room = cap > used ? (cap - used) / 2 : 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(wanted), room / each));
}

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
        start_raters(raters_the_address_space_allows(jobs - 1));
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
