/*
 * Drives the boot failure popup in a headless scene: a test shows a failure through Setup, clicks
 * or dismisses it, steps the frame loop and reads the state of nodes, buttons and the canvas
 * group. The base fixture works on the shipped template. The derived one adds a small inline popup
 * whose disappear animation ends only when the test says so, which makes the time spent hiding
 * observable. Work that spans frames moves on only when the test steps the world, so checks after
 * a step differ from those made right after a call.
 */
#include "BootWorld.h"

#include "ui/animations/AnimationBase.h"

#include "platform/task/CompletionSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"

#include <stdexcept>

namespace {

using namespace boottest;
using Orchardy::Scripts::Core::AnimationBase;
using Orchardy::Scripts::Core::BootFailureData;
using Orchardy::Scripts::Core::BootFailureView;
using Orchardy::Scripts::Core::EBootFailureReason;

class BootFailureViewTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests may use root and view
    // without null checks.
    void SetUp() override {
        root = world.SpawnPopup();
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<BootFailureView>();
        ASSERT_NE(view, nullptr);
        quitHandle = world.loop.OnQuit([this] { ++quits; });
    }
    // Each call passes a new callback, but all of them raise the same counter. A view that kept an
    // earlier handler would therefore show up as two retries for one click.
    void Present(bool canRetry, EBootFailureReason reason) {
        view->Setup(BootFailureData(canRetry, reason, [this] { ++retries; }));
    }
    // Reads the button node's own flag, so the answer doesn't depend on whether the popup around
    // it is active.
    bool retryShown() const { return view->retryButton()->node().activeSelf(); }

    // Declared first and so destroyed last: root and view are plain pointers into its scene, and
    // the quit handle comes from its loop.
    BootWorld world;
    platform::scene::Node* root = nullptr;
    BootFailureView* view = nullptr;
    platform::FrameLoop::Handle quitHandle;
    int retries = 0;
    int quits = 0;
};

// All rows run on one popup that is never reset, so each Setup must also undo the row before. For
// example, Identity with retry follows Stalled without it, and the hidden button has to come back.
TEST_F(BootFailureViewTest, TextsAndRetryFollowTheReason) {
    struct Case {
        EBootFailureReason reason;
        bool canRetry;
        const char* header;
        const char* descriptionStart;
    };
    // The reason picks the header. For Stalled the description also depends on canRetry, while
    // Content starts with the same sentence either way, and None reads like Offline.
    const Case cases[] = {
        {EBootFailureReason::None, true, "No Connection", "Failed to connect."},
        {EBootFailureReason::Offline, true, "No Connection", "Failed to connect."},
        {EBootFailureReason::Stalled, true, "Something Went Wrong", "Loading is taking longer"},
        {EBootFailureReason::Stalled, false, "Something Went Wrong", "The game couldn't finish loading."},
        {EBootFailureReason::Identity, true, "Something Went Wrong", "Loading is taking longer"},
        {EBootFailureReason::Content, true, "Download Failed", "The game couldn't download its content."},
        {EBootFailureReason::Content, false, "Download Failed", "The game couldn't download its content."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.reason) << " retry " << c.canRetry);
        Present(c.canRetry, c.reason);
        EXPECT_TRUE(root->activeSelf());
        EXPECT_EQ(view->header()->text(), c.header);
        // rfind with start position 0 can match only at index 0, so this is a "starts with" test;
        // the full text is printed if it fails.
        EXPECT_EQ(view->description()->text().rfind(c.descriptionStart, 0), 0u) << view->description()->text();
        EXPECT_EQ(view->retryLabel()->text(), "Retry");
        EXPECT_EQ(view->exitLabel()->text(), "Exit Game");
        EXPECT_EQ(retryShown(), c.canRetry);
        EXPECT_TRUE(view->exitButton()->node().activeSelf()) << "exit is always offered";
        EXPECT_TRUE(root->GetComponent<platform::ui::CanvasGroup>()->blocksRaycasts);
    }
}

TEST_F(BootFailureViewTest, HeaderShrinksToFitFromItsAuthoredSizeConfiguredOnce) {
    Present(true, EBootFailureReason::Offline);
    const float authored = view->header()->fontSize();
    EXPECT_TRUE(view->header()->autoSize());
    // The 10 is a marker: if the second Setup applied the authored size again, the marker would be
    // overwritten.
    view->header()->setFontSize(10);
    Present(true, EBootFailureReason::Stalled);
    EXPECT_EQ(view->header()->fontSize(), 10.0f) << "a second set-up leaves the sizing alone";
    EXPECT_GT(authored, 1.0f);
}

TEST_F(BootFailureViewTest, RetryCallsBackOnceAndHidesAndTheSameFailureShowsAgain) {
    Present(true, EBootFailureReason::Offline);
    Present(true, EBootFailureReason::Offline); // one handler, however often it is set up
    widgettest::Click(*view->retryButton());
    EXPECT_EQ(retries, 1);
    world.Step(1);
    EXPECT_FALSE(root->activeSelf()) << "without a disappear animation it hides at once";

    widgettest::Click(*view->retryButton());
    EXPECT_EQ(retries, 1) << "a hidden popup takes no taps";

    // Same reason and same flag as before, so the view must not treat a repeated failure as
    // already shown.
    Present(true, EBootFailureReason::Offline);
    EXPECT_TRUE(root->activeSelf());
    // Hiding makes the retry button non-interactable, so a new Setup has to switch it on again or
    // the popup would come back with a dead button.
    EXPECT_TRUE(view->retryButton()->interactable()) << "shown anew, usable";
    widgettest::Click(*view->retryButton());
    EXPECT_EQ(retries, 2);
}

TEST_F(BootFailureViewTest, ExitStopsInputAndQuitsTheApp) {
    Present(false, EBootFailureReason::Stalled);
    widgettest::Click(*view->exitButton());
    world.Step(1);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(root->GetComponent<platform::ui::CanvasGroup>()->blocksRaycasts);
    EXPECT_EQ(retries, 0);
}

TEST_F(BootFailureViewTest, RetryBusyOnlyTouchesAShownRetryButton) {
    Present(true, EBootFailureReason::Offline);
    view->SetRetryBusy(true);
    EXPECT_FALSE(view->retryButton()->interactable());
    view->SetRetryBusy(false);
    EXPECT_TRUE(view->retryButton()->interactable());

    Present(false, EBootFailureReason::Stalled);
    // Switched off by hand first. With the button still on, SetRetryBusy(false) would leave the
    // same state whether or not it touched the button.
    view->retryButton()->setInteractable(false);
    view->SetRetryBusy(false);
    EXPECT_FALSE(view->retryButton()->interactable()) << "a hidden retry button is left as it is";
}

// A disappear animation the test finishes by hand.
struct HeldAnimation : AnimationBase {
    task::CompletionSource<> done;
    int plays = 0;
    bool fail = false;
    task::Task<void> Animate() override {
        ++plays;
        // Throws straight out of the call, with no task returned, so the view must guard the call
        // to Animate as well as the wait for it.
        if (fail) throw std::runtime_error("broken curve");
        // A fresh source for each play. Without it a second dismissal would receive the task that
        // the first one had already completed. It also means that a test must complete done after
        // DismissAsync, not before.
        done = {};
        return done.task();
    }
};

class AnimatedPopupTest : public BootFailureViewTest {
protected:
    void SetUp() override {
        BootFailureViewTest::SetUp();
        // The shipped template has no animations: a small popup with one the test holds.
        auto loaded = world.templates.Load("popup", [] {
            auto doc = nlohmann::json::parse(R"({"name": "Popup", "active": false, "components": [
              {"type": "CanvasGroup"},
              {"type": "BootFailureView", "disappearAnimation": "Disappear", "retryButton": "Retry"}],
              "children": [{"name": "Retry", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
            return doc;
        }());
        ASSERT_TRUE(loaded.ok()) << loaded.Describe();
        popup = world.templates.Instantiate(*loaded.value, world.scene);
        // The template names a Disappear node that it doesn't contain. The child is added here,
        // before the first Setup, and the tests rely on the view finding it by then.
        animation = popup->CreateChild("Disappear")->AddComponent<HeldAnimation>();
        animated = popup->GetComponent<BootFailureView>();
    }
    platform::scene::Node* popup = nullptr;
    BootFailureView* animated = nullptr;
    HeldAnimation* animation = nullptr;
};

TEST_F(AnimatedPopupTest, HidingWaitsForTheAnimationAndASetupMeanwhileKeepsThePopup) {
    animated->Setup(BootFailureData(true, EBootFailureReason::Offline, [] {}));
    // The hiding state is set before DismissAsync returns: the checks below run without a frame
    // step.
    auto first = animated->DismissAsync();
    EXPECT_TRUE(animated->isHiding());
    EXPECT_FALSE(animated->retryButton()->interactable()) << "busy while hiding";
    EXPECT_FALSE(popup->GetComponent<platform::ui::CanvasGroup>()->blocksRaycasts);
    EXPECT_TRUE(animated->DismissAsync().IsCompletedSuccessfully()) << "a second dismiss does nothing";
    EXPECT_EQ(animation->plays, 1);

    // Completing the source isn't enough by itself; the test then steps one frame to let the view
    // finish hiding.
    animation->done.TrySetResult();
    world.Step(1);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(popup->activeSelf());

    animated->Setup(BootFailureData(true, EBootFailureReason::Offline, [] {}));
    auto second = animated->DismissAsync();
    // Arrives while the second dismissal still waits for its animation. That dismissal must end
    // normally yet leave the popup active, or the new Content failure would vanish unseen.
    animated->Setup(BootFailureData(true, EBootFailureReason::Content, [] {}));
    animation->done.TrySetResult();
    world.Step(1);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(popup->activeSelf()) << "the new failure stays on screen";
    EXPECT_FALSE(animated->isHiding());
}

TEST_F(AnimatedPopupTest, ABrokenAnimationIsLoggedAndThePopupStillHides) {
    animated->Setup(BootFailureData(true, EBootFailureReason::Offline, [] {}));
    animation->fail = true;
    // Compared as a difference, so matching lines logged earlier don't matter.
    const int before = testsupport::LogLinesWith("[BootGate] popup anim failed: broken curve");
    auto hiding = animated->DismissAsync();
    world.Step(1);
    // The exception ends in the log and not in the task, so whoever awaits the dismissal sees
    // success.
    EXPECT_TRUE(hiding.IsCompletedSuccessfully());
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(testsupport::LogLinesWith("[BootGate] popup anim failed: broken curve"), before + 1);
}

TEST_F(BootFailureViewTest, PrewarmShowsNothingAndEndsInactiveUnlessSetUpMeanwhile) {
    auto* group = root->GetComponent<platform::ui::CanvasGroup>();
    // An unusual value on purpose: a warm-up that simply set alpha to 1 at its end would fail the
    // check for 0.9.
    group->alpha = 0.9f;
    auto warm = view->PrewarmAsync();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(group->alpha, 0.0f) << "warmed up invisibly";
    world.Step(1);
    EXPECT_TRUE(root->activeSelf()) << "two frames";
    world.Step(1);
    EXPECT_TRUE(warm.IsCompletedSuccessfully());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.9f);

    auto again = view->PrewarmAsync();
    // Setup lands inside the two warm-up frames. The warm-up must then skip its deactivation but
    // still restore alpha, otherwise the failure would be active and invisible.
    Present(true, EBootFailureReason::Offline);
    world.Step(2);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(root->activeSelf()) << "a failure shown during the warm-up stays";
    EXPECT_FLOAT_EQ(group->alpha, 0.9f) << "and is visible";

    EXPECT_TRUE(view->PrewarmAsync().IsCompletedSuccessfully()) << "an active popup is not warmed";
}

} // namespace
