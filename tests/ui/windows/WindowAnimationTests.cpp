/*
 * Checks that opening and closing a window wait for its clips, and that hiding the UI asks a view
 * only when needed. The Animated tests open a window with a 0.25 s appear clip and a 0.2 s
 * disappear clip, then count frames, about 60 to the second, until the task ends; they cover a
 * normal run, a paused game, a quit and a window destroyed midway. The Blocker tests use the
 * visibility service alone and play the view themselves, by recording its requests and completing
 * them.
 */
#include "WindowWorld.h"

#include "ui/windows/UiVisibilityBlockerService.h"
#include "ui/windows/WindowStateAnimation.h"

#include "platform/task/CancellationTokenSource.h"

using namespace windowtest;

namespace {

struct PopWindowData : WindowData {};
class PopWindow : public Window<PopWindowData> {
public:
    using Window::Window;
};

// The key under which the service keeps this window's state and instance, shared by the tests that
// ask for either.
const std::type_index kPop = WindowKey<PopWindowData>();

// Both animation lists name the Content node, which carries the two clips and the CanvasGroup
// whose alpha the tests read. The frame limits in the tests rest on the durations: 0.25 s is 15
// frames and 0.2 s is 12.
std::string PopTemplate() {
    return R"({"name": "PopWindow", "components": [{"type": "RectTransform"},
        {"type": "PopWindow", "interactableContent": "Content", "appearAnimations": ["Content"], "disappearAnimations": ["Content"]}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
        {"type": "WindowAppearAnimation", "duration": 0.25}, {"type": "WindowDisappearAnimation", "duration": 0.2}]}]})";
}

struct Animated : ::testing::Test {
    WindowWorld w;
    Animated() {
        w.components->Register<PopWindow>("PopWindow");
        w.Write("windows/Pop.json", PopTemplate());
        w.registry->RegisterWindow<PopWindow>("windows/Pop");
        w.Start();
    }
    // Looked up at each call, because the window comes and goes during a test; null while there is
    // none.
    platform::scene::Node* Content() {
        auto found = w.scenes.FindObjectsOfType<PopWindow>(true);
        return found.empty() ? nullptr : found[0]->node().Find("Content");
    }
    // Frames until `task` ends, at most `limit`.
    template <class T>
    int FramesUntil(const task::Task<T>& task, int limit = 600) {
        // Gives 0 for a task that has already ended. Reaching the limit returns the limit and not
        // an error, so the callers check the task as well.
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            w.loop.Step(1);
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(Animated, TheAppearClipPlaysToItsEndBeforeTheOpenEnds) {
    auto open = w.service->OpenFor(PopWindowData{});
    const int frames = FramesUntil(open);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    // 0.25 s at 60 frames a second is 15 frames. Waiting for the margin too would take 0.75 s, or
    // 45 frames, well over the upper limit of 30.
    EXPECT_GE(frames, 15) << "the 0.25 s clip was waited for";
    EXPECT_LT(frames, 30) << "and not the margin as well";
    EXPECT_FLOAT_EQ(Content()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Content()->GetComponent<platform::ui::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(Animated, AClipThatCannotRunIsWaitedForAtMostItsLengthAndAMargin) {
    w.loop.setTimeScale(0);  // the game paused: scaled tweens stand still
    platform::Log::ClearRecent();
    auto open = w.service->OpenFor(PopWindowData{});
    const int frames = FramesUntil(open);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    // The clip's 0.25 s and the 0.5 s margin make 45 frames, with 6 more allowed for the rest of
    // the opening. The wait has to run on a clock that the time scale does not stop, or it would
    // never end here.
    EXPECT_LE(frames, static_cast<int>((0.25 + WindowStateAnimation::kMarginSeconds) * 60) + 6);
    EXPECT_TRUE(WindowWorld::Logged("WindowAppear did not end within 0.75 s"));
    EXPECT_FLOAT_EQ(Content()->localScale().x, 1.0f) << "the clip jumps to its end";
    EXPECT_EQ(w.State(kPop), EWindowState::Opened);
}

// Quitting pauses the game first: the clip it stops is the quit's, not one that hangs.
TEST_F(Animated, AClipStoppedByTheGamesQuitEndsWithoutAReport) {
    w.loop.setTimeScale(0);
    w.loop.RequestQuit();
    platform::Log::ClearRecent();
    auto open = w.service->OpenFor(PopWindowData{});
    // The quit's own frames, as the game runs them while it waits for its last upload.
    for (int frame = 0; frame < 600 && !open.IsCompleted(); ++frame) w.loop.RunFrame(1.0 / 60);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_FALSE(WindowWorld::Logged("did not end within"));
    EXPECT_FLOAT_EQ(Content()->localScale().x, 1.0f) << "the clip still jumps to its end";
}

TEST_F(Animated, AnAppearCutShortByItsWindowsEndRollsTheOpenBack) {
    auto open = w.service->OpenFor(PopWindowData{});
    // Five frames are about a third of the 15-frame clip, so the open is still waiting when the
    // window is destroyed.
    w.loop.Step(5);
    ASSERT_FALSE(open.IsCompleted());
    platform::scene::Node* window = &w.scenes.FindObjectsOfType<PopWindow>(true)[0]->node();
    platform::scene::Object::Destroy(window);
    // The limit of 10 frames keeps the loop short should the wait not notice that the window has
    // gone.
    const int frames = FramesUntil(open, 10);
    EXPECT_LT(frames, 3) << "the wait ends with the window, not at its limit";
    EXPECT_TRUE(open.IsCompleted());
    // The task ends without success, so a caller that awaits the open does not take the destroyed
    // window for an opened one.
    EXPECT_FALSE(open.IsCompletedSuccessfully());
    EXPECT_FALSE(w.State(kPop).has_value()) << "the open body's rollback ran";
    EXPECT_FALSE(w.service->windowInstances().ContainsKey(kPop));

    auto again = w.service->OpenFor(PopWindowData{});
    w.Run(again);
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "the type opens again";
}

TEST_F(Animated, CloseWindowPlaysTheDisappearClipThenCloses) {
    auto open = w.service->OpenFor(PopWindowData{});
    w.Run(open);
    PopWindow* window = w.scenes.FindObjectsOfType<PopWindow>(true)[0];
    auto close = window->CloseWindow();
    // Six frames are half of the 12-frame clip, so the alpha lies between its ends, and the state
    // stays Opened while the clip plays.
    w.loop.Step(6);
    EXPECT_LT(Content()->GetComponent<platform::ui::CanvasGroup>()->alpha, 1.0f) << "fading out";
    EXPECT_EQ(w.State(kPop), EWindowState::Opened);
    const int frames = FramesUntil(close);
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    // Six frames were already spent above, so the whole close has to take fewer than 18.
    EXPECT_LT(frames, 12);
    EXPECT_FALSE(w.State(kPop).has_value());
    ASSERT_EQ(w.closeMessages.size(), 1u);
    EXPECT_EQ(w.closeMessages[0].source(), "unknown");
}

namespace {

struct Blocker : ::testing::Test {
    platform::FrameLoop loop;
    // Built from the loop, so it has to be declared after it.
    task::Scheduler scheduler{loop};
    UiVisibilityBlockerService blocker;
    std::vector<UiVisibilityRequest> requests;
    rx::CompositeDisposable subscriptions;

    // Left to the tests to call, since one of them needs a service that nobody listens to. The
    // recorded copy of a request still completes the caller's task through its completionSource.
    void Listen() {
        blocker.onUiVisibilityRequest()
            .Subscribe([this](const UiVisibilityRequest& r) { requests.push_back(r); })
            .AddTo(subscriptions);
    }
    // The handler holds this fixture's address, so it is cut off before the members go.
    ~Blocker() override { subscriptions.Dispose(); }
};

} // namespace

// The names form a set: "a" asks for hiding, while "b" and the second "a" ask nothing. One removal
// of "a" is enough although it was added twice, and taking "b" away empties the set and asks for
// showing.
TEST_F(Blocker, OnlyTheFirstHiderAndTheLastRemovalAsk) {
    Listen();
    auto a = blocker.AddUiHider("a");
    auto b = blocker.AddUiHider("b");
    auto aTwice = blocker.AddUiHider("a");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].isVisible);
    EXPECT_TRUE(blocker.isControlled());
    EXPECT_FALSE(a.IsCompleted()) << "waits for the view's answer";
    EXPECT_TRUE(b.IsCompletedSuccessfully());
    EXPECT_TRUE(aTwice.IsCompletedSuccessfully());
    requests[0].completionSource.TrySetResult();
    EXPECT_TRUE(a.IsCompletedSuccessfully());

    EXPECT_TRUE(blocker.RemoveUiHider("a", true).IsCompletedSuccessfully());
    // Removing an unknown name completes at once and sends no request, as "b" is still there.
    EXPECT_TRUE(blocker.RemoveUiHider("never added").IsCompletedSuccessfully());
    auto last = blocker.RemoveUiHider("b", true);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].isVisible);
    EXPECT_TRUE(requests[1].isInstant);
    EXPECT_FALSE(blocker.isControlled());
    requests[1].completionSource.TrySetResult();
    EXPECT_TRUE(last.IsCompletedSuccessfully());
}

// Listen is not called, so there is no one to answer; waiting for an answer would leave the caller
// stuck.
TEST_F(Blocker, WithoutAListeningViewTheChangeCompletesAtOnceAndIsKept) {
    auto hide = blocker.AddUiHider("story");
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_TRUE(blocker.isControlled()) << "a view that arrives later reads it";
    EXPECT_TRUE(blocker.RemoveUiHider("story").IsCompletedSuccessfully());
    EXPECT_FALSE(blocker.isControlled());
}

TEST_F(Blocker, ACancelledWaitKeepsTheChange) {
    Listen();
    task::CancellationTokenSource cts;
    auto hide = blocker.AddUiHider("tower", false, cts.Token());
    // Cancelling ends only the caller's wait. The hider stays, and no second request is sent to
    // show the UI again.
    cts.Cancel();
    EXPECT_TRUE(hide.IsCanceled());
    EXPECT_TRUE(blocker.isControlled());
    EXPECT_EQ(requests.size(), 1u);
}
