/*
 * Drives window opens that go wrong and checks what the service keeps afterwards. An open can fail
 * before its window exists, in the appear animation or in the window's setup, or it can be cut
 * short by a close. A failed open has to leave neither state nor listed instance, because a
 * leftover state would make the next open of that type be ignored. Closes during loading or
 * animation end the open successfully instead, and nothing is announced as opened. The tests share
 * one WindowWorld fixture, arrange the fault, open, then step frames until the outcome is visible.
 */
#include "WindowWorld.h"

using namespace windowtest;

namespace {

const std::type_index kTest = WindowKey<TestWindowData>();
const std::type_index kAnimated = WindowKey<AnimatedWindowData>();

// Start is left to the tests, so that a test can first write the animated template and decide
// whether its animation faults.
struct OpenFailures : ::testing::Test {
    WindowWorld w;

    // The open's task fails, the key is forgotten entirely and the failure
    // is reported; a second open is tried rather than ignored.
    template <class TData>
    void ExpectRolledBack(const task::Task<void>& open, const std::string& error) {
        // Callers clear the log and the recorded opens beforehand if an earlier step filled them:
        // the log is searched as a whole, and both open lists must be empty here.
        const std::type_index key = WindowKey<TData>();
        ASSERT_TRUE(open.IsFaulted()) << error;
        try {
            open.Result();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
        EXPECT_FALSE(w.State(key).has_value()) << error;
        EXPECT_FALSE(w.service->windowInstances().ContainsKey(key)) << error;
        EXPECT_TRUE(WindowWorld::Logged(error)) << "reported: " << error;
        EXPECT_TRUE(w.openMessages.empty());
        EXPECT_TRUE(w.opened.empty());
    }
};

} // namespace

TEST_F(OpenFailures, AnOpenThatFailsBeforeItsWindowExistsIsRolledBack) {
    w.Start();
    // The open is kept as a function and not as a task, so that the loop below can make a fresh
    // OpenFor call for each attempt.
    struct Case {
        std::function<task::Task<void>()> open;
        std::type_index key;
        std::string error;
    };
    std::vector<Case> cases;
    // The orphan's template loads but carries no window component, while the missing one's address
    // has no file. Both end in the same message, told apart by the type name in it.
    cases.push_back({[&] { return w.service->OpenFor(OrphanWindowData{}); }, WindowKey<OrphanWindowData>(),
                     "Not found Window on view => Orchardy::Scripts::Core::Window<windowtest::OrphanWindowData>"});
    cases.push_back({[&] { return w.service->OpenFor(MissingWindowData{}); }, WindowKey<MissingWindowData>(),
                     "Not found Window on view => Orchardy::Scripts::Core::Window<windowtest::MissingWindowData>"});
    cases.push_back({[&] { return w.service->OpenFor(UnregisteredWindowData{}); }, WindowKey<UnregisteredWindowData>(),
                     "no content address is registered"});
    for (const Case& c : cases) {
        platform::Log::ClearRecent();
        // The second attempt shows that the first left nothing behind: an open of a type that
        // still has a state is ignored and completes successfully, which would fail the IsFaulted
        // check.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto open = c.open();
            w.Run(open);
            EXPECT_TRUE(open.IsFaulted()) << c.error << " attempt " << attempt;
            try {
                open.Result();
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            EXPECT_FALSE(w.State(c.key).has_value()) << c.error;
            EXPECT_FALSE(w.service->windowInstances().ContainsKey(c.key)) << c.error;
        }
        EXPECT_TRUE(WindowWorld::Logged(c.error)) << "reported: " << c.error;
    }
    EXPECT_TRUE(w.openMessages.empty());
}

TEST_F(OpenFailures, AFailingAppearAnimationRemovesTheWindowAndItsState) {
    w.AddAnimatedWindow(true);
    w.Start();
    platform::Log::ClearRecent();
    auto open = w.service->OpenFor(AnimatedWindowData{});
    w.Run(open);
    ExpectRolledBack<AnimatedWindowData>(open, "the pop animation broke");
    // A removed window can live on until the next frame, so one is stepped before counting.
    w.loop.Step(1);
    EXPECT_EQ(w.CountInScenes<AnimatedWindow>(), 0u) << "the half-opened window is taken away";
    // 5.1 seconds are 306 frames, just past the 300 for which an unused template is kept.
    w.Seconds(5.1);
    EXPECT_EQ(w.Refs("windows/Animated"), 0) << "and its template released";

    // The template still says that the animation fails, so a real second open faults again. An
    // ignored one would have completed successfully.
    auto again = w.service->OpenFor(AnimatedWindowData{});
    w.Run(again);
    EXPECT_TRUE(again.IsFaulted()) << "the type opens again instead of being ignored";
}

TEST_F(OpenFailures, ASetupErrorOnTheFirstOpenIsLoggedAndTheWindowOpens) {
    w.Start();
    platform::Log::ClearRecent();
    TestWindowData data;
    data.failSetup = true;
    auto open = w.service->OpenFor(data);
    w.Run(open);
    // On a first open the setup error is caught and logged, and the open carries on to Opened. On
    // the reuse path the same error fails the open.
    EXPECT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_TRUE(WindowWorld::Logged("Exception caught while awaiting window.Setup() for windowData: "
                                    "Orchardy::Scripts::Core::Window<windowtest::TestWindowData> + Exception: "
                                    "the shop data is broken"));
    EXPECT_EQ(w.State(kTest), EWindowState::Opened);
    EXPECT_EQ(w.openMessages.size(), 1u);
}

TEST_F(OpenFailures, ASetupErrorOnTheReusePathIsRolledBack) {
    w.Start();
    TestWindowData good;
    auto first = w.service->OpenFor(good);
    w.Run(first);
    auto* window = w.service->FindView<TestWindowData>();
    ASSERT_NE(window, nullptr);
    // ClearCanvases drops the state at once but leaves the window alive until the loop steps.
    // Listing it again, with no frame in between, gives the next OpenFor a live instance without a
    // state, which is what leads it onto the reuse path.
    w.service->ClearCanvases();
    w.service->windowInstances().Add<TestWindowData>(window);
    // The first, good open has filled both lists, and the rollback check expects them empty.
    w.openMessages.clear();
    w.opened.clear();

    platform::Log::ClearRecent();
    TestWindowData bad;
    bad.failSetup = true;
    auto open = w.service->OpenFor(bad);
    // No Run is needed, as the reuse path sets up the live window within the call and has already
    // faulted when OpenFor returns.
    ExpectRolledBack<TestWindowData>(open, "the shop data is broken");
    w.loop.Step(2);
    EXPECT_EQ(w.CountInScenes<TestWindow>(), 0u);

    auto again = w.service->OpenFor(good);
    w.Run(again);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(w.State(kTest), EWindowState::Opened);
}

TEST_F(OpenFailures, ACloseWhileTheTemplateLoadsEndsTheOpen) {
    w.Start();
    // 200 ms is far more than the one frame of a sixtieth of a second stepped below, so the close
    // arrives while the template is still loading.
    w.system->faults().slowMs = 200;
    auto open = w.service->OpenFor(TestWindowData{});
    w.loop.Step(1);
    EXPECT_EQ(w.State(kTest), EWindowState::Opening);

    EXPECT_FALSE(w.service->CloseFor<TestWindowData>()) << "there was no window to close yet";
    EXPECT_FALSE(w.State(kTest).has_value()) << "no state is left Closing to block input";
    // The close only forgets the state; the load itself goes on. Running the open to its end lets
    // the late template arrive and be discarded, and this counts as success, not as a fault.
    w.Run(open);
    EXPECT_TRUE(open.IsCompletedSuccessfully());
    w.loop.Step(1);
    EXPECT_EQ(w.CountInScenes<TestWindow>(), 0u) << "the window that arrived late is thrown away";
    EXPECT_FALSE(w.State(kTest).has_value());
    EXPECT_TRUE(w.opened.empty());
    EXPECT_TRUE(w.openMessages.empty());
    w.Seconds(5.1);
    EXPECT_EQ(w.Refs("windows/Test"), 0);
}

TEST_F(OpenFailures, AReopenAfterACloseDuringLoadingIsNotDisturbedByTheOldOpen) {
    w.Start();
    w.system->faults().slowMs = 200;
    TestWindowData old;
    old.text = "old";
    auto first = w.service->OpenFor(old);
    w.loop.Step(1);
    // Without this close the type would still be Opening and the second OpenFor would be ignored.
    w.service->CloseFor<TestWindowData>();
    TestWindowData fresh;
    fresh.text = "fresh";
    auto second = w.service->OpenFor(fresh);
    // Both opens are run out, so the old one gets its chance to interfere. It must neither add a
    // second window nor clear the state that now belongs to the new open.
    w.Run(first);
    w.Run(second);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    w.loop.Step(1);
    auto* window = static_cast<TestWindow*>(w.service->FindView<TestWindowData>());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->data()->text, "fresh");
    EXPECT_EQ(w.CountInScenes<TestWindow>(), 1u);
    EXPECT_EQ(w.State(kTest), EWindowState::Opened);
    EXPECT_EQ(w.openMessages.size(), 1u);
}

TEST_F(OpenFailures, ACloseDuringTheAppearAnimationsEndsTheOpenWithoutAnnouncingIt) {
    w.AddAnimatedWindow();
    w.Start();
    auto open = w.service->OpenFor(AnimatedWindowData{});
    // One frame is enough to create the window and start "Pop", which ends only when a test calls
    // Finish. The open therefore stays in Opening for as long as the test needs.
    w.loop.Step(1);
    ASSERT_EQ(w.State(kAnimated), EWindowState::Opening);

    // Here the window already exists, so the close returns true and publishes its message, though
    // no open message was ever sent.
    EXPECT_TRUE(w.service->CloseFor<AnimatedWindowData>("settings"));
    EXPECT_TRUE(open.IsCompletedSuccessfully()) << "the open ends with the close";
    EXPECT_FALSE(w.State(kAnimated).has_value());
    EXPECT_TRUE(w.opened.empty());
    EXPECT_TRUE(w.openMessages.empty());
    EXPECT_EQ(w.closeMessages.size(), 1u);
    w.Seconds(1);
    EXPECT_FALSE(w.State(kAnimated).has_value()) << "nothing revives the closed window";
}
