/*
 * Checks the ownership rules of subscription handles using actions that count their runs. A single
 * handle runs its action once, on disposal, destruction or being assigned over. The composite
 * holds many handles and the serial one holds the latest, and both dispose anything handed to them
 * after their own disposal.
 */
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/SerialDisposable.h"

#include <gtest/gtest.h>

namespace {

// The action keeps a reference to the counter, so the counter must be declared before the handle
// and outlive it.
rx::Disposable Counting(int& counter) {
    return rx::Disposable::Create([&counter] { ++counter; });
}

TEST(Disposable, RunsItsActionOnceWhetherDisposedOrDropped) {
    int disposed = 0;
    {
        rx::Disposable d = Counting(disposed);
        EXPECT_FALSE(d.IsDisposed());
        d.Dispose();
        d.Dispose();
        EXPECT_TRUE(d.IsDisposed());
    }
    EXPECT_EQ(disposed, 1);

    { rx::Disposable dropped = Counting(disposed); }
    EXPECT_EQ(disposed, 2);
}

TEST(Disposable, MovingTransfersOwnershipAndAssignmentEndsTheOldOne) {
    int first = 0;
    int second = 0;
    rx::Disposable a = Counting(first);
    rx::Disposable b = std::move(a);
    // A moved-from handle counts as disposed, yet its action has not run: the duty to run it went
    // to b.
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_EQ(first, 0);

    // Overwriting b disposes what it held, so first rises to 1 while the new action stays pending.
    b = Counting(second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    b.Dispose();
    EXPECT_EQ(second, 1);
}

TEST(Disposable, ReentrantDisposeFromItsOwnActionIsANoOp) {
    int calls = 0;
    rx::Disposable d;
    // d is declared before the assignment so that the action can capture it. The inner Dispose
    // must find d already marked as disposed, or the action would recurse.
    d = rx::Disposable::Create([&] {
        ++calls;
        d.Dispose();
    });
    d.Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(Disposable, EmptyIsAlreadyDisposed) {
    rx::Disposable empty = rx::Disposable::Empty();
    EXPECT_TRUE(empty.IsDisposed());
    empty.Dispose();
}

TEST(CompositeDisposable, DisposesAllInOrderAndRefusesLaterItems) {
    std::vector<int> order;
    rx::CompositeDisposable composite;
    for (int i = 0; i < 3; ++i) composite.Add(rx::Disposable::Create([&order, i] { order.push_back(i); }));
    EXPECT_EQ(composite.Count(), 3u);

    composite.Dispose();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(composite.Count(), 0u);

    int late = 0;
    // The composite is already disposed, so the item is disposed on arrival instead of being
    // stored.
    Counting(late).AddTo(composite);
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(composite.IsDisposed());
}

TEST(CompositeDisposable, ClearDisposesButStaysUsable) {
    int disposed = 0;
    rx::CompositeDisposable composite;
    composite.Add(Counting(disposed));
    // Unlike Dispose, this leaves the composite open: the item added next is held, and disposed
    // stays at 1.
    composite.Clear();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(composite.IsDisposed());

    composite.Add(Counting(disposed));
    EXPECT_EQ(composite.Count(), 1u);
    EXPECT_EQ(disposed, 1);
}

TEST(CompositeDisposable, AnItemThatAddsWhileBeingDisposedHasItsAdditionDisposedToo) {
    int inner = 0;
    rx::CompositeDisposable composite;
    // The nested Add happens while the composite is being disposed. Its item must be disposed as
    // well, since no later pass would pick it up.
    composite.Add(rx::Disposable::Create([&] { composite.Add(Counting(inner)); }));
    composite.Dispose();
    EXPECT_EQ(inner, 1);
}

TEST(CompositeDisposable, DestructionDisposesItems) {
    int disposed = 0;
    {
        rx::CompositeDisposable composite;
        composite.Add(Counting(disposed));
        composite.Add(Counting(disposed));
    }
    EXPECT_EQ(disposed, 2);
}

TEST(SerialDisposable, ReplacingDisposesThePreviousOnly) {
    int first = 0;
    int second = 0;
    rx::SerialDisposable serial;
    serial.Set(Counting(first));
    serial.Set(Counting(second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(serial.HasCurrent());

    serial.Dispose();
    EXPECT_EQ(second, 1);
    int late = 0;
    // After disposal the serial handle disposes a new item at once and keeps nothing, so
    // HasCurrent is false.
    serial.Set(Counting(late));
    EXPECT_EQ(late, 1);
    EXPECT_FALSE(serial.HasCurrent());
}

} // namespace
