/*
 * Ties a window's life to an event's: the activator opens a window through a scripted window
 * service, and the event stays pending until that window closes. The service reports a finished
 * open whether or not a window appeared, so the tests can check that the activator tells the two
 * apart. When no window was shown, the event has to fail and leave the queue free to go on.
 */
#include "QueueWorld.h"

#include "flow/events/WindowEventActivator.h"

#include "support/LogLines.h"

#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Flow::Events;

namespace {

// An empty type is enough, because the service tells windows apart by the type index of their
// data.
struct RewardWindowData : Core::WindowData {};

// Opens as told: at once, never (the open ends without a window), or not at
// all because the type is already open. Closes on request.
class ScriptedWindows final : public Core::IWindowService {
public:
    enum class Open { Shows, EndsWithoutWindow };
    Open open = Open::Shows;

    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened_.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed_.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states_; }

    // The returned task is completed in every branch, so it says nothing about whether a window
    // appeared. Only the entry in states_ does.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string) override {
        ++opens;
        // An open for a type already showing changes nothing, so the caller gets no window of its
        // own.
        if (states_.Contains(type)) return task::CompletedTask();
        if (open == Open::Shows) states_.Add(type, Core::EWindowState::Opened);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        // Closing a type that isn't open resolves no waiter and sends no close notice.
        if (!states_.Remove(type)) return false;
        // The state is removed before the waiters are resolved, so code that resumes here already
        // sees the window as closed.
        for (auto& waiter : waiters_) waiter.TrySetResult();
        waiters_.clear();
        closed_.OnNext(type);
        return true;
    }
    // Both the type and the token are ignored: a waiter ends with the next successful close of any
    // type. That is enough while a test uses a single window type.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        waiters_.emplace_back();
        return waiters_.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    // Sets the state without an open, as if another caller had shown the window earlier.
    void MarkOpen(std::type_index type) { states_.Add(type, Core::EWindowState::Opened); }

    int opens = 0;

private:
    rx::Subject<std::type_index> opened_;
    rx::Subject<std::type_index> closed_;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states_;
    std::vector<task::CompletionSource<void>> waiters_;
};

} // namespace

TEST(WindowEventActivator, TheEventLastsUntilTheWindowCloses) {
    QueueWorld world;
    world.queue->HandlePreInitEvents();
    auto windows = std::make_shared<ScriptedWindows>();
    auto event = world.queue->EnqueueEvent(EGameEventType::Window,
                                           WindowEventActivator::For(windows, RewardWindowData{}, "auto"));
    // Thirty frames pass with the window open, and time alone must not end the event.
    world.Frame(30);
    EXPECT_FALSE(event->task().IsCompleted()) << "a window waits on the player, never timed out";
    // The close completes the event within this call, so no frame is needed before the check.
    windows->CloseFor(Core::WindowKey<RewardWindowData>(), "test");
    EXPECT_TRUE(event->task().IsCompletedSuccessfully());
}

// In both cases the open itself succeeds, yet the event must fault. A window that was already
// there belongs to someone else, so waiting for it to close would tie the event to the wrong
// window.
TEST(WindowEventActivator, AnOpenThatYieldsNoWindowFailsItsEventAndTheQueueMovesOn) {
    struct Case {
        const char* name;
        bool alreadyOpen;
        ScriptedWindows::Open open;
    };
    const Case cases[] = {
        {"already open", true, ScriptedWindows::Open::Shows},
        {"open ends without a window", false, ScriptedWindows::Open::EndsWithoutWindow},
    };
    for (const Case& c : cases) {
        QueueWorld world;
        world.queue->HandlePreInitEvents();
        auto windows = std::make_shared<ScriptedWindows>();
        windows->open = c.open;
        if (c.alreadyOpen) windows->MarkOpen(Core::WindowKey<RewardWindowData>());
        // Lines from the previous case may still be in the log, so the check looks for growth and
        // not for a fixed count.
        const int reportsBefore = testsupport::LogLinesWith("was not shown");
        auto event = world.queue->EnqueueEvent(EGameEventType::Window,
                                               WindowEventActivator::For(windows, RewardWindowData{}, "auto"));
        world.queue->EnqueueEvent(EGameEventType::Window, world.Instant("next"));
        // The fault ends the first frame's pass, and the second frame starts the request behind
        // it.
        world.Frame(2);
        EXPECT_TRUE(event->task().IsFaulted()) << c.name;
        EXPECT_GT(testsupport::LogLinesWith("was not shown"), reportsBefore) << c.name;
        EXPECT_EQ(world.started, (std::vector<std::string>{"next"})) << c.name;
    }
}
