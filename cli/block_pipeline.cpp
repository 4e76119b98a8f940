/*
 * Takes blocks through reading, rating and writing, either in turn on one thread or with extra
 * threads that only rate. The calling thread puts each block it has read in two queues: waiting,
 * from which raters take it, and in_flight, which owns the slot and keeps the input order. Once
 * the front of in_flight is done it is written, and its slot goes to spare for a later read. The
 * mutex guards waiting, closing and the done flags.
 */
#include "block_pipeline.h"

#include <sched.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace shipmark {

void Block::clear() {
    first_row = 0;
    // Clearing a vector keeps its capacity, so a reused block need not grow it again.
    fields.clear();
    records.clear();
    bytes = 0;
    output.clear();
    messages.clear();
    left_out = false;
}

int available_cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// Handed from thread to thread: the reader fills it, one rater works on it, and the writer takes
// it once done is set under the mutex, which also makes the block and failure visible to it.
struct Slot {
    Block block;
    bool done = false;
    std::exception_ptr failure;
};

}  // namespace

void run_blocks(const Pipeline& pipeline, int jobs) {
    if (jobs <= 1) {
        Block block;
        while (true) {
            block.clear();
            if (!pipeline.read(block)) return;
            pipeline.rate(block, 0);
            pipeline.write(block);
        }
    }

    // Blocks in input order; a rater takes the first one not yet taken. The
    // calling thread reads and writes, and rates too whenever enough blocks
    // are in flight: jobs - 1 threads of its own beside it.
    std::mutex mutex;
    std::condition_variable work_ready, block_done;
    std::deque<std::unique_ptr<Slot>> in_flight;
    std::deque<Slot*> waiting;
    std::vector<std::unique_ptr<Slot>> spare;
    bool closing = false;
    // With jobs = 4, three threads are started, numbered 0 to 2, the caller rates as number 3, and
    // at most 8 blocks are in flight.
    const std::size_t max_in_flight = 2 * static_cast<std::size_t>(jobs);
    const int caller = jobs - 1;  // the calling thread's rater

    auto rate = [&](Slot* slot, int id) {
        try {
            pipeline.rate(slot->block, id);
        } catch (...) {
            // Kept in the slot, since an exception leaving a thread's function would end the
            // process; write_oldest raises it when the block's turn comes.
            slot->failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            slot->done = true;
        }
        block_done.notify_all();
    };
    auto take_waiting = [&]() -> Slot* {
        std::lock_guard<std::mutex> lock(mutex);
        if (waiting.empty()) return nullptr;
        Slot* slot = waiting.front();
        waiting.pop_front();
        return slot;
    };

    std::vector<std::thread> workers;
    auto stop = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            closing = true;
        }
        work_ready.notify_all();
        for (auto& worker : workers) worker.join();
        workers.clear();
    };
    for (int id = 0; id < caller; ++id) {
        workers.emplace_back([&, id] {
            for (;;) {
                Slot* slot;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    work_ready.wait(lock, [&] { return closing || !waiting.empty(); });
                    // Checked before the queue, so after a failure the blocks still waiting are
                    // dropped unrated.
                    if (closing) return;  // done, or stopped by a failure
                    slot = waiting.front();
                    waiting.pop_front();
                }
                rate(slot, id);
            }
        });
    }

    // Writes the oldest block, once it is rated (rating waiting blocks in
    // the meantime), and keeps its slot for reuse.
    auto write_oldest = [&] {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (in_flight.front()->done) break;
                // Not done and nothing waiting means that another thread is rating the front
                // block, so the wait will end.
                if (waiting.empty()) {
                    block_done.wait(lock, [&] { return in_flight.front()->done; });
                    break;
                }
            }
            // Null when a rater emptied the queue after the lock above was released; the loop then
            // looks again.
            if (Slot* slot = take_waiting()) rate(slot, caller);
        }
        std::unique_ptr<Slot> slot = std::move(in_flight.front());
        in_flight.pop_front();
        if (slot->failure) std::rethrow_exception(slot->failure);
        pipeline.write(slot->block);
        spare.push_back(std::move(slot));
    };
    auto oldest_done = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return !in_flight.empty() && in_flight.front()->done;
    };

    try {
        for (;;) {
            while (oldest_done()) write_oldest();  // output flows as it is ready
            if (in_flight.size() >= max_in_flight) write_oldest();
            std::unique_ptr<Slot> slot;
            if (spare.empty()) {
                slot = std::make_unique<Slot>();
            } else {
                slot = std::move(spare.back());
                spare.pop_back();
            }
            slot->block.clear();
            slot->done = false;
            slot->failure = nullptr;
            bool more;
            try {
                more = pipeline.read(slot->block);
            } catch (...) {
                // The blocks read before are written first.
                while (!in_flight.empty()) write_oldest();
                throw;
            }
            if (!more) break;
            {
                std::lock_guard<std::mutex> lock(mutex);
                waiting.push_back(slot.get());
                in_flight.push_back(std::move(slot));
            }
            work_ready.notify_one();
        }
        while (!in_flight.empty()) write_oldest();
    } catch (...) {
        // The threads must be joined before the exception leaves, as they use this function's
        // locals by reference.
        stop();
        throw;
    }
    stop();
}

}  // namespace shipmark
