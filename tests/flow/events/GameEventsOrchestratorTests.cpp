/*
 * Drives the event queue frame by frame through QueueWorld and checks the order in which
 * activators start, how the task of a request ends and what is left waiting. A typical test lifts
 * the pre-init hold with HandlePreInitEvents, enqueues activators by name, steps a frame so that a
 * pass begins, ends the pending ones with Finish and compares the started list. Finishing an event
 * resumes the pass inside that very call, so many checks follow Finish with no frame between. A
 * pass ended by a failure needs another frame before the next event starts.
 */
#include "QueueWorld.h"

#include "flow/events/GameEventRequest.h"

#include "platform/core/Log.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orchardy::Scripts::Flow::Events;

namespace {

// Reads the tags front to back, which is the order the requests will run in. The running request
// has already left this queue, and requests under the pre-init hold are not in it either.
std::vector<std::string> Tags(const GameEventsOrchestrator& queue) {
    std::vector<std::string> tags;
    for (const auto& request : queue.eventQueue()) tags.push_back(request->tag);
    return tags;
}

} // namespace

// The override is an index into the waiting requests. With a, b and c waiting, 0 puts the new one
// in front and 1 puts it behind a, while 3 equals the size and so appends. An index past the end
// (5) and a negative one (-1, as used where no override is wanted) append as well.
TEST(GameEventsOrchestrator, OrderOverridePlacesTheRequestAmongThoseWaiting) {
    struct Case {
        int orderOverride;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {"new", "a", "b", "c"}},
        {1, {"a", "new", "b", "c"}},
        {3, {"a", "b", "c", "new"}},
        {5, {"a", "b", "c", "new"}},
        {-1, {"a", "b", "c", "new"}},
    };
    for (const Case& c : cases) {
        QueueWorld world;
        // Lifting the hold first sends the requests to the main queue, the one Tags can see. No
        // frame is stepped in this test, so nothing is taken out before the comparison.
        world.queue->HandlePreInitEvents();
        for (const char* tag : {"a", "b", "c"}) world.queue->EnqueueEvent(EGameEventType::Window, world.Instant(tag), -1, tag);
        world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("new"), c.orderOverride, "new");
        EXPECT_EQ(Tags(*world.queue), c.expected) << "orderOverride " << c.orderOverride;
    }
}

// Each override of 0 goes in front of what already waits: [first], then [second, first], then
// [third, second, first]. The last one enqueued with 0 therefore runs first, and the plain request
// runs last.
TEST(GameEventsOrchestrator, RunsOneEventAtATimeInQueueOrderAndRunNextReversesEnqueueOrder) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    auto first = world.queue->EnqueueEvent(EGameEventType::Window, world.Waits("first"));
    world.queue->EnqueueEvent(EGameEventType::Window, world.Waits("second"), 0);
    world.queue->EnqueueEvent(EGameEventType::Window, world.Waits("third"), 0);

    // One frame starts the pass, which takes only the front request and then waits on its task.
    world.Frame();
    EXPECT_EQ(world.started, (std::vector<std::string>{"third"}));
    world.Finish("third");
    EXPECT_EQ(world.started, (std::vector<std::string>{"third", "second"})) << "the next starts in the same continuation";
    world.Finish("second");
    // The request's task stands for the event's end, not for its being queued or started, so it is
    // still open while its own step is pending.
    EXPECT_FALSE(first->task().IsCompleted());
    world.Finish("first");
    EXPECT_TRUE(first->task().IsCompletedSuccessfully());
    EXPECT_FALSE(world.queue->isAnyEventInQueue()) << "the pass found the queue empty";
}

// The last argument, true, lets a request past the pre-init hold. It does not let it past a
// running event: late_story still waits its turn behind story.
TEST(GameEventsOrchestrator, PreInitHoldAndBypassingRequests) {
    struct Case {
        const char* name;
        bool release;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"held until released", false, {"story"}},
        {"released after the bypassing ones", true, {"story", "late_story", "window"}},
    };
    for (const Case& c : cases) {
        QueueWorld world;
        // This is enqueued first but has no bypass, so it goes to the held list and story starts
        // before it.
        world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("window"));
        world.queue->EnqueueEvent(EGameEventType::Story, world.Waits("story"), -1, "story", std::nullopt, true);
        world.Frame();
        world.queue->EnqueueEvent(EGameEventType::Story, world.Instant("late_story"), -1, "late", std::nullopt, true);
        // By now story is running and late_story waits in the main queue. The released window
        // joins behind them, which gives story, late_story, window.
        if (c.release) world.queue->HandlePreInitEvents();
        world.Frame(2);
        // In the held case story is left pending on purpose, so late_story never starts either and
        // the expected list has story alone.
        if (c.release) world.Finish("story");
        world.Frame(2);
        EXPECT_EQ(world.started, c.expected) << c.name;
    }
}

// The held list takes the index by itself: a, then b at 0, gives [b, a]. The release must keep
// that order when it moves the requests to the main queue.
TEST(GameEventsOrchestrator, OrderOverrideAppliesWithinThePreInitList) {
    QueueWorld world;
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("a"));
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("b"), 0);
    world.queue->HandlePreInitEvents();
    world.Frame();
    EXPECT_EQ(world.started, (std::vector<std::string>{"b", "a"}));
}

// The answer of isAnyEventInQueue is a flag and not a count. Enqueuing sets it, even for a held
// request, and a pass that finds the main queue empty clears it. False therefore does not mean
// that nothing is held.
TEST(GameEventsOrchestrator, DirtyUntilAPassFindsTheMainQueueEmpty) {
    QueueWorld world;
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("held"));
    EXPECT_TRUE(world.queue->isAnyEventInQueue());
    world.Frame();
    EXPECT_FALSE(world.queue->isAnyEventInQueue()) << "only held requests remain";
    EXPECT_TRUE(world.started.empty());
}

// The fifth argument names a running event to join. On a match the activator starts inside the
// enqueue call, no new request is queued, and the caller gets the running event's own request
// back.
TEST(GameEventsOrchestrator, JoinRunsInsideTheRunningEventWithTheSameTag) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    auto tutorial = world.queue->EnqueueEvent(EGameEventType::Window, world.Waits("tutorial"), -1, "tutorial_sticker_collections");
    world.Frame();

    auto joined = world.queue->EnqueueEvent(EGameEventType::Window, world.Waits("main"), -1, std::nullopt,
                                            "tutorial_sticker_collections");
    EXPECT_EQ(joined, tutorial);
    EXPECT_EQ(world.started, (std::vector<std::string>{"tutorial", "main"}));
    EXPECT_TRUE(world.queue->eventQueue().empty());

    // The tag asked for is not the running one, so this becomes an ordinary waiting request. It
    // keeps its own tag, not the one it wanted to join.
    auto other = world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("other"), -1, "own", "another_tag");
    ASSERT_EQ(world.queue->eventQueue().size(), 1u);
    EXPECT_EQ(world.queue->eventQueue()[0]->tag, "own");
    EXPECT_NE(other, tutorial);

    // When joining, a null activator gives a null request and a log line, so the caller must check
    // the result. A plain enqueue with a null activator returns a request that faults when it
    // runs.
    EXPECT_EQ(world.queue->EnqueueEvent(EGameEventType::Window, nullptr, -1, std::nullopt, "tutorial_sticker_collections"),
              nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("Cannot join event with tag because activator is null"), 1);
}

// No frame has been stepped, so no event is running to join. The request is queued instead, and
// since no tag was given it gets the default one; the join tag is not taken over.
TEST(GameEventsOrchestrator, JoinWithoutARunningEventQueuesAPlainRequest) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("main"), -1, std::nullopt, "tutorial");
    ASSERT_EQ(world.queue->eventQueue().size(), 1u);
    EXPECT_EQ(world.queue->eventQueue()[0]->tag, "GameEventRequest<Window>");
}

// The last argument of EnqueueEvent is a second step, run after the present step and the children
// queued during it. The parent's task completes only when that step has ended too.
TEST(GameEventsOrchestrator, NestedChildRunsAfterThePresentStepAndBeforeTheSettleStep) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    auto parent = world.queue->EnqueueEvent(EGameEventType::Other, world.Waits("present"), -1, std::nullopt, std::nullopt,
                                            false, world.Waits("settle"));
    world.Frame();
    std::shared_ptr<IAwaitableRequest> child;
    // Two requests come back: the return value is the running parent, and the child's own request
    // goes into the out parameter. Use the latter to await the child alone.
    EXPECT_EQ(world.queue->EnqueueNestedEvent(EGameEventType::GrantRewards, world.Waits("child"), child), parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(world.started, (std::vector<std::string>{"present"}));

    world.Finish("present");
    EXPECT_EQ(world.started, (std::vector<std::string>{"present", "child"}));
    world.Finish("child");
    EXPECT_EQ(world.started, (std::vector<std::string>{"present", "child", "settle"}));
    EXPECT_TRUE(child->task().IsCompletedSuccessfully());
    EXPECT_FALSE(parent->task().IsCompleted());
    world.Finish("settle");
    EXPECT_TRUE(parent->task().IsCompletedSuccessfully());
}

// The present step ends at once, so one frame brings the parent to its settle step, which stays
// pending.
TEST(GameEventsOrchestrator, ChildArrivingDuringTheSettleStepPlaysWhileItIsPending) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    auto parent = world.queue->EnqueueEvent(EGameEventType::Other, world.Instant("present"), -1, std::nullopt,
                                            std::nullopt, false, world.Waits("settle"));
    world.Frame();
    std::shared_ptr<IAwaitableRequest> child;
    world.queue->EnqueueNestedEvent(EGameEventType::GrantRewards, world.Waits("child"), child);
    // No frame lies between the nested enqueue and this check: during the settle step a child
    // starts immediately and does not wait for the step to end.
    EXPECT_EQ(world.started, (std::vector<std::string>{"present", "settle", "child"}));

    // The parent ends when both the settle step and the child have ended. Here the settle step
    // ends first, so the child is what keeps it open.
    world.Finish("settle");
    EXPECT_FALSE(parent->task().IsCompleted()) << "the child is still playing";
    world.Finish("child");
    EXPECT_TRUE(parent->task().IsCompletedSuccessfully());
}

// Nesting without a named parent goes to the innermost running request. The grandchild is
// therefore queued on child, although the call returns the top-level request that child belongs
// to.
TEST(GameEventsOrchestrator, NestedEventJoinsTheDeepestRunningRequest) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    // This event ends at once, before the lambda's event runs. The host of child is the lambda's
    // request, whose handle is not kept here.
    auto parent = world.queue->EnqueueEvent(EGameEventType::Other, world.Instant("parent"));
    std::shared_ptr<IAwaitableRequest> child;
    std::shared_ptr<IAwaitableRequest> grandChild;
    // The child is nested from inside the parent's present step.
    world.queue->EnqueueEvent(EGameEventType::Other, [&]() -> task::Task<void> {
        world.queue->EnqueueNestedEvent(EGameEventType::Other, world.Waits("child"), child);
        return task::CompletedTask();
    });
    world.queue->EnqueueEvent(EGameEventType::Other, world.Instant("after"));
    // A single frame is enough: the first event ends at once, the pass goes on to the lambda's
    // event, and child starts when the lambda's step returns.
    world.Frame();
    ASSERT_NE(child, nullptr);
    auto host = world.queue->EnqueueNestedEvent(EGameEventType::Other, world.Waits("grandchild"), grandChild);
    EXPECT_NE(host, child) << "the top-level request is returned";
    EXPECT_EQ(world.started.back(), "child");

    world.Finish("child");
    EXPECT_EQ(world.started.back(), "grandchild") << "queued on the child, run before the child ends";
    EXPECT_FALSE(child->task().IsCompleted());
    world.Finish("grandchild");
    EXPECT_TRUE(child->task().IsCompletedSuccessfully());
    // Ending the grandchild unwinds the whole chain in one call: child completes, then its host,
    // and the pass takes the next waiting request.
    EXPECT_EQ(world.started.back(), "after");
    EXPECT_TRUE(parent->task().IsCompletedSuccessfully());
}

// With nothing running, the call falls back to a plain enqueue. The out parameter is null and the
// returned request is the new event itself, so a null child is how the caller learns that nothing
// was nested.
TEST(GameEventsOrchestrator, NestedEventWithoutARunningParentBecomesAPlainEvent) {
    QueueWorld world;
    std::shared_ptr<IAwaitableRequest> nested;
    auto request = world.queue->EnqueueNestedEvent(EGameEventType::GrantRewards, world.Instant("reward"), nested);
    EXPECT_EQ(nested, nullptr);
    ASSERT_NE(request, nullptr);
    world.Frame();
    EXPECT_TRUE(world.started.empty()) << "held like any plain event while the pre-init hold is on";

    world.queue->HandlePreInitEvents();
    world.Frame();
    ASSERT_TRUE(request->task().IsCompletedSuccessfully());
    // A finished parent no longer takes children either.
    auto late = world.queue->EnqueueNestedEvent(request, EGameEventType::GrantRewards, world.Instant("late"), nested);
    EXPECT_EQ(nested, nullptr);
    EXPECT_NE(late, request);

    // A null activator is refused before any request is made, so both the result and the out
    // parameter stay null.
    EXPECT_EQ(world.queue->EnqueueNestedEvent(EGameEventType::Other, nullptr, nested), nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("Cannot enqueue nested event because activator is null"), 1);
}

// The child is still waiting for the present step when that step fails, so it is cancelled without
// ever starting. The request behind it in the main queue is untouched and runs on the next frame.
TEST(GameEventsOrchestrator, AFailingEventCancelsItsChildrenAndTheQueueGoesOnNextFrame) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    // QueueWorld::Finish can only end a step with success, so the test holds its own source to
    // fail it.
    task::CompletionSource<void> present;
    auto failing = world.queue->EnqueueEvent(EGameEventType::Window, [&] { return present.task(); }, -1, "failing");
    auto next = world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("next"));
    world.Frame();
    std::shared_ptr<IAwaitableRequest> child;
    world.queue->EnqueueNestedEvent(EGameEventType::GrantRewards, world.Instant("child"), child);

    present.TrySetException(std::make_exception_ptr(std::runtime_error("window broke")));
    EXPECT_TRUE(failing->task().IsFaulted());
    EXPECT_TRUE(child->task().IsCanceled());
    // The log line joins the request's tag and the exception's text, so a tag set at the enqueue
    // is what identifies the event in the log.
    EXPECT_EQ(testsupport::LogLinesWith("[GameEvents] failing failed: window broke"), 1);
    EXPECT_TRUE(world.started.empty()) << "the pass ended with the failure";

    world.Frame();
    EXPECT_EQ(world.started, (std::vector<std::string>{"next"}));
    EXPECT_TRUE(next->task().IsCompletedSuccessfully());
}

// The quit cancels whatever event is playing: the queue ends it like a failure
// (its children cancelled, the pass stopped) but logs no error for it.
TEST(GameEventsOrchestrator, ACancelledEventEndsItsPassWithoutAnError) {
    // Empties the recent log so that error lines from earlier tests do not enter the zero counts
    // below.
    platform::Log::ClearRecent();
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    task::CompletionSource<void> present;
    auto cancelled = world.queue->EnqueueEvent(EGameEventType::Window, [&] { return present.task(); }, -1, "quitting");
    world.Frame();
    std::shared_ptr<IAwaitableRequest> child;
    // Queued while the present step is pending, so it has not started when the cancellation comes
    // and must end cancelled itself.
    world.queue->EnqueueNestedEvent(EGameEventType::GrantRewards, world.Instant("child"), child);

    present.TrySetCanceled();
    EXPECT_FALSE(cancelled->task().IsCompletedSuccessfully());
    EXPECT_TRUE(child->task().IsCanceled());
    EXPECT_EQ(testsupport::LogLinesWith("[GameEvents] quitting failed"), 0);
    EXPECT_EQ(testsupport::LogLinesWith("[E]"), 0) << "a cancellation is no error";
}

// A plain enqueue accepts a null activator and still returns a request. The fault appears on that
// request's task when the pass reaches it.
TEST(GameEventsOrchestrator, AMissingActivatorFailsOnlyItsOwnRequest) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    auto missing = world.queue->EnqueueEvent(EGameEventType::Window, nullptr);
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("next"));
    // Two frames, because the fault ends the first pass and the next event needs a new one.
    world.Frame(2);
    EXPECT_TRUE(missing->task().IsFaulted());
    EXPECT_EQ(world.started, (std::vector<std::string>{"next"}));
}

// Disabling stops new passes from starting but does not end the one under way. Since a is still
// running, b is picked up by the same pass although it was enqueued after Disable.
TEST(GameEventsOrchestrator, DisableLetsTheRunningPassEmptyTheQueue) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    world.queue->EnqueueEvent(EGameEventType::Window, world.Waits("a"));
    world.Frame();
    world.queue->Disable();
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("b"));
    world.Finish("a");
    EXPECT_EQ(world.started, (std::vector<std::string>{"a", "b"}));

    // The pass ended when it ran out of requests, so c has to wait for Enable and the frame after
    // it.
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("c"));
    world.Frame(3);
    EXPECT_EQ(world.started.size(), 2u) << "no new pass while disabled";
    world.queue->Enable();
    world.Frame();
    EXPECT_EQ(world.started.back(), "c");
}

// At quit the scenes go after the services: a window destroyed with them ends
// its event, and the next one must not open into the world being torn down.
TEST(GameEventsOrchestrator, AnEventEndingAfterDisposeStartsNoOther) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    world.queue->EnqueueEvent(EGameEventType::Window, world.Waits("shown"));
    world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("queued"));
    world.Frame();
    ASSERT_EQ(world.started, (std::vector<std::string>{"shown"}));
    // Disposed while the first event is still pending. QueueWorld's destructor calls Dispose
    // again, so a second call must do no harm.
    world.queue->Dispose();
    world.Finish("shown");
    world.Frame(2);
    EXPECT_EQ(world.started, (std::vector<std::string>{"shown"}));
}

// A waiting event's step often holds the service that queued it, and that
// service the orchestrator: disposing lets go of every step not yet run (both
// queues, and any queued later), each request ending cancelled, so the
// container's teardown frees the ring.
TEST(GameEventsOrchestrator, DisposeEndsTheWaitingEventsAndLetsGoOfTheirSteps) {
    QueueWorld world;
    world.queue->EnqueueEvent(EGameEventType::Story, world.Waits("shown"), -1, "shown", std::nullopt, true);
    world.Frame();
    ASSERT_EQ(world.started, (std::vector<std::string>{"shown"}));
    // Stands for the service that a step would hold. Once the test drops its own pointer, watched
    // expires only if no step still keeps a copy.
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watched = owner;
    // Every call makes a new activator with its own shared copy of owner, so each of the four
    // requests below would keep it alive by itself.
    const auto holding = [&owner]() -> GameEventActivator { return [kept = owner] { return task::CompletedTask(); }; };
    // Past the hold but behind the running event, so this one waits in the main queue. The next
    // one waits in the held list, and Dispose has to empty both.
    auto waiting = world.queue->EnqueueEvent(EGameEventType::Story, holding(), -1, "behind", std::nullopt, true);
    auto preInit = world.queue->EnqueueEvent(EGameEventType::Window, holding());
    ASSERT_EQ(Tags(*world.queue), (std::vector<std::string>{"behind"})) << "the window waits for the pre-init hold";

    world.queue->Dispose();
    // Enqueuing after Dispose still returns a request, already cancelled, and its activator is
    // dropped and not stored.
    auto late = world.queue->EnqueueEvent(EGameEventType::Window, holding());
    auto lateStart = world.queue->EnqueueStartWindow(EStartWindow::LoginRewards, holding());
    // The test still holds all four requests, so the pointer can expire only if the requests
    // themselves let go of their steps.
    owner.reset();
    EXPECT_TRUE(watched.expired()) << "no step of a waiting event is kept";
    for (const auto& request : {waiting, preInit, late, lateStart}) EXPECT_TRUE(request->task().IsCanceled());
    EXPECT_TRUE(world.queue->eventQueue().empty());
    // The running event was not cut off by Dispose. Its step ends here as usual, and no further
    // event may follow it.
    world.Finish("shown");
    world.Frame(2);
    EXPECT_EQ(world.started, (std::vector<std::string>{"shown"}));
}

// Without a tag the request builds one from the name of its type, the same text that an untagged
// enqueue shows in the queue.
TEST(GameEventsOrchestrator, DefaultTagNamesTheType) {
    GameEventRequest request(EGameEventType::Window, nullptr, nullptr, std::nullopt);
    EXPECT_EQ(request.tag, "GameEventRequest<Window>");
}
