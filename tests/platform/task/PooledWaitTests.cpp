/*
 * Checks that waiting frame after frame costs no heap allocation once the waits have warmed up. It
 * replaces the global operator new with a counting one, keeps 200 endless coroutines per kind of
 * wait running on the fixture's loop, and counts during the second batch of 30 frames.
 */
#include "TaskTestSupport.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Waits.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

// Counts every allocation the binary makes while `g_counting` is set. The
// replacements pair malloc with free, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
bool g_counting = false;
size_t g_allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    // malloc(0) may return null, which would be mistaken for running out of memory, so a zero size
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using task::CancellationToken;
using task::Lifetime;
using task::Task;
using tasktest::TaskTest;

namespace {

class PooledWaits : public TaskTest {};

struct WaitKind {
    const char* name;
    std::function<Task<void>(const CancellationToken&)> wait;
};

// Never returns by itself: cancellation has to end it. kind and rounds are references held across
// suspensions, so both must outlive the loop.
Task<void> WaitForever(Lifetime life, const WaitKind& kind, int& rounds) {
    for (;;) {
        co_await kind.wait(life.token());
        ++rounds;
    }
}

TEST_F(PooledWaits, WaitingEveryFrameAllocatesNothingOnceWarm) {
    const WaitKind kinds[] = {
        {"NextFrame", [](const CancellationToken& t) { return task::NextFrame(t); }},
        {"DelayFrame", [](const CancellationToken& t) { return task::DelayFrame(2, t); }},
        {"Delay", [](const CancellationToken& t) { return task::Delay(20, t); }},
        {"Delay without a token", [](const CancellationToken&) { return task::Delay(20); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        task::CancellationTokenSource owner;
        std::vector<Task<void>> loops;
        int rounds = 0;
        for (int i = 0; i < 200; ++i) loops.push_back(WaitForever(owner.Token(), kind, rounds));
        loop.Step(30);
        const int warmRounds = rounds;
        g_allocations = 0;
        g_counting = true;
        loop.Step(30);
        g_counting = false;
        // Without progress in the counted frames, zero allocations would prove nothing.
        EXPECT_GT(rounds, warmRounds);
        EXPECT_EQ(g_allocations, 0u);
        // The last kind ignores its token, yet its loops must end canceled here too, without
        // another frame.
        owner.Cancel();
        for (const auto& t : loops) EXPECT_TRUE(t.IsCanceled());
    }
}

} // namespace
