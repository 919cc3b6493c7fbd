#pragma once
// Turns counted between a test and the processes it forks, so that two writers (or a writer and
// a reader) of one folder take turns by what they did, never by a window of the clock: a test
// on a loaded machine gets its turns late, never too few.
//
//     test::Turns t;                          // before the fork
//     // the writer:
//     while (done < 3 || t.count(kReader) < 5) {
//         const long seen = t.count(kReader);
//         ... write once ...
//         t.took(kWriter);
//         t.wait_for(kReader, seen);           // the reader's turn before the next write
//     }
//     t.finish(kWriter);
//     // the reader:
//     while (!t.finished(kWriter)) { ... read; t.took(kReader) when it read ... }
//
// The counts live in a shared anonymous mapping, so they pass through fork(); a side that
// waits yields the processor until the other side took a turn or finished.

#include <sys/mman.h>
#include <sched.h>

#include <atomic>
#include <new>
#include <cstdlib>

namespace vexo::test {

class Turns {
public:
    static constexpr int kSides = 4;

    Turns() {
        void* p = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) std::abort();
        s_ = new (p) Shared();
    }
    ~Turns() { ::munmap(s_, sizeof(Shared)); }
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    // `side` took a turn (wrote, read, or was refused and will try again).
    void took(int side) { s_->count[side].fetch_add(1); }
    long count(int side) const { return s_->count[side].load(); }
    // `side` takes no more turns.
    void finish(int side) { s_->finished[side].store(true); }
    bool finished(int side) const { return s_->finished[side].load(); }
    // Until `side` has taken a turn since its count was `seen`, or has finished.
    void wait_for(int side, long seen) const {
        while (count(side) == seen && !finished(side)) ::sched_yield();
    }

private:
    struct Shared {
        std::atomic<long> count[kSides] = {};
        std::atomic<bool> finished[kSides] = {};
    };
    Shared* s_;
};

}  // namespace vexo::test
