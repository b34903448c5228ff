/*
 * Runs the mortar view from its real template, skeleton and art on a stepped loop, and checks what
 * it shows, plays and asks for in each lock state. MortarWorld loads the assets, instantiates the
 * template and hands the view fakes for taps, messages and sounds. A test sets a state, taps
 * through the fake or calls the view directly, steps time, and then reads the animation on track 0
 * and the lists the fakes have filled. SetState comes before the taps, because it decides whether
 * the fake lets them through.
 */
#include "merge_screen/mortar/MortarAnimationController.h"
#include "merge_screen/mortar/MortarView.h"

#include "core/audio/ISoundService.h"
#include "core/input/IInteraction.h"
#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include "platform/input/BoxCollider2D.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/CancellationToken.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
namespace Tools = MergeScreen::Tools;
using Tools::EToolLockState;
using Tools::MortarView;

// The tests step at a fixed 60 frames a second, so the durations they check do not depend on the
// machine.
constexpr float kFrame = 1.0f / 60.0f;

// Taps reach the view only while the view has the interaction switched on, as the scene's input does.
class FakeMortarInteraction final : public MergeScreen::IMortarInteraction, public Core::Input::IInteraction {
public:
    rx::Observable<rx::Unit> onTap() const override { return _onTap.AsObservable(); }
    // Keeps each caller's name in order, so a test can tell which part of the view made the last
    // switch.
    void SetActive(bool isActive, std::string_view source) override {
        active = isActive;
        sources.emplace_back(source);
    }
    void Tap() {
        if (active) _onTap.OnNext(rx::Unit{});
    }
    bool active = true;
    std::vector<std::string> sources;

private:
    rx::Subject<rx::Unit> _onTap;
};

class RecordingMessages final : public Orders::IHintMessageService {
public:
    void ShowMessage(const Orders::HintMessageData& data) override { shown.push_back(data); }
    std::vector<Orders::HintMessageData> shown;
};

class RecordingSounds final : public Core::Audio::ISoundService {
public:
    void SetVolume(float) override {}
    // The overloads feed one list, so a test need not know which one the view calls. A call
    // without a token is stored with the none token.
    void Play(const std::string& path) override { played.push_back({path, task::CancellationToken::None()}); }
    void Play(const std::string& path, const task::CancellationToken& token) override { played.push_back({path, token}); }
    void Play(const std::string& path, bool, const task::CancellationToken& token) override { played.push_back({path, token}); }
    void Preload(const std::string&) override {}
    std::vector<std::pair<std::string, task::CancellationToken>> played;
};

// The shipped mortar, its skeleton and art, on a stepped frame loop.
struct MortarWorld : testsupport::UiRig {
    // Failures here are reported with EXPECT, since the ASSERT macros return from the function and
    // cannot be used in a constructor. The mortar pointer stays null if the template gives no
    // node.
    MortarWorld() : UiRig("MergeScreenScene", {1080, 1920}) {
        platform::FrameLoop::SetCurrent(&loop);
        const std::filesystem::path folder = testsupport::SourceDir() / "assets" / "merge_screen" / "mortar";
        // The atlas is loaded before the skeleton and the view components, as both are given a
        // pointer to it.
        EXPECT_TRUE(atlas.Load(folder / "MortarSpriteAtlas.json", textures));
        EXPECT_TRUE(skeletons.LoadFile("merge_screen/mortar/mortar", folder / "mortar.json", &atlas).data);
        platform::ui::RegisterUiComponents(components);
        platform::view::RegisterViewComponents(components, &atlas);
        platform::input::RegisterPhysicsComponents(components);
        platform::skeleton::RegisterSkeletonComponents(components, skeletons);
        components.Register<MergeScreen::LvlBlockerView>("LvlBlockerView");
        components.Register<MortarView>("MortarView");
        components.Register<Tools::MortarAnimationController>("MortarAnimationController");
        // The template's own interaction stays uninitialised here; the fake above stands in for it.
        MergeScreen::RegisterInteractionComponents(components);
        const auto loaded = templates.LoadFile("merge_screen/mortar/MortarView", folder / "MortarView.json");
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        // The injector must be set before Instantiate, so that the view gets its sound service
        // while the template is being built. Components of other types pass through untouched.
        templates.SetInjector([this](platform::scene::Component& component) {
            if (auto* view = dynamic_cast<MortarView*>(&component)) view->SetServices(nullptr, sounds, nullptr);
        });
        platform::scene::Node* node = templates.Instantiate(*templates.Get("merge_screen/mortar/MortarView"), scene);
        mortar = node ? node->GetComponent<MortarView>() : nullptr;
        EXPECT_NE(mortar, nullptr);
        // One fake fills both interaction slots, so the taps the view listens to and the switch it
        // turns belong to the same object.
        if (mortar) mortar->Construct({interaction.get(), interaction.get(), messages.get()});
    }

    void Step(int frames) { loop.Step(frames, kFrame); }
    // Adding a half rounds to the nearest frame, as the cast alone would cut downwards: 0.3 s
    // gives 18.5, so 18 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    // Names what track 0 plays now, or gives an empty string when the track has no entry.
    std::string Animation() const {
        platform::skeleton::TrackEntry* entry = mortar->renderer()->state()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    // Counts the plays of the mortar's own clip and leaves out other sounds.
    int Clips() const {
        int count = 0;
        for (const auto& [clip, token] : sounds->played) count += clip == MortarView::kClip;
        return count;
    }
    // Looks the collider up on each call, so a test sees its present enabled state.
    const platform::input::Collider2D* Collider() const { return mortar->node().GetComponent<platform::input::BoxCollider2D>(); }

    platform::render::TextureCache textures;
    platform::render::SpriteAtlas atlas;
    platform::skeleton::SkeletonLibrary skeletons;
    std::shared_ptr<FakeMortarInteraction> interaction = std::make_shared<FakeMortarInteraction>();
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    // Points at a component of the instantiated node and does not own it.
    MortarView* mortar = nullptr;
};

TEST(MortarView, EachLockStateSetsTintBadgeInputAndCollider) {
    struct Case {
        EToolLockState state;
        platform::Color tint;
        bool badge;
        bool input;
    };
    const Case cases[] = {
        {EToolLockState::Locked, MortarView::kLockedTint, true, false},
        {EToolLockState::ReadyToUnlock, {1, 1, 1, 1}, false, true},
        {EToolLockState::Unlocked, {1, 1, 1, 1}, false, true},
    };
    for (const Case& c : cases) {
        // Each case needs a new world, because a badge that has gone does not come back within one
        // view.
        MortarWorld w;
        ASSERT_NE(w.mortar, nullptr);
        w.mortar->SetState(c.state);
        w.Step(1);
        EXPECT_EQ(w.mortar->tint(), c.tint) << static_cast<int>(c.state);
        EXPECT_EQ(w.mortar->renderer()->player().color, c.tint) << "the skeleton takes the tint";
        auto* herb = w.mortar->node().FindChildRecursive("Herb")->GetComponent<platform::view::SpriteRenderer>();
        EXPECT_EQ(herb->color(), c.tint) << "and so does its decor";
        EXPECT_EQ(w.mortar->lvlBlockerView() != nullptr, c.badge);
        if (c.badge) {
            EXPECT_EQ(w.mortar->lvlBlockerView()->text()->text(), "LV.4");
        }
        EXPECT_EQ(w.interaction->active, c.input);
        // The last switch must come from SetState itself, not from an earlier call made while the
        // view was being set up.
        EXPECT_EQ(w.interaction->sources.back(), "MortarView.SetState");
        EXPECT_EQ(w.Collider()->enabled(), c.input) << "drops reach the mortar only while it takes input";
    }
}

TEST(MortarView, ALockedMortarIgnoresTapsAndAGoneBadgeIsNotMadeAgain) {
    MortarWorld w;
    w.mortar->SetState(EToolLockState::Locked);
    // The fake drops the tap because SetState has switched it off. The empty lists below therefore
    // show that locking reaches the interaction.
    w.interaction->Tap();
    w.Step(2);
    EXPECT_TRUE(w.messages->shown.empty());
    EXPECT_EQ(w.Clips(), 0);

    w.mortar->SetState(EToolLockState::ReadyToUnlock);
    // The step lets the change of state play out before the badge is checked; the same is done
    // after locking again, so a badge made late would be noticed.
    w.Step(1);
    ASSERT_EQ(w.mortar->lvlBlockerView(), nullptr);
    w.mortar->SetState(EToolLockState::Locked);
    w.Step(1);
    EXPECT_EQ(w.mortar->lvlBlockerView(), nullptr) << "the badge stays gone";
    EXPECT_EQ(w.mortar->tint(), MortarView::kLockedTint);
}

TEST(MortarView, AppearPlaysItsOneShotThenLoopsTheIdle) {
    MortarWorld w;
    w.mortar->SetState(EToolLockState::ReadyToUnlock);
    // The task is held and not awaited. The animation and clip are checked before any step, so
    // Appear must start them during the call itself.
    task::Task<void> appear = w.mortar->Appear();
    EXPECT_EQ(w.Animation(), "appear");
    EXPECT_EQ(w.Clips(), 1) << "a one-shot brings its clip";
    w.StepSeconds(0.3f);
    EXPECT_FALSE(appear.IsCompleted()) << "the appearance lasts 0.8 s";
    // This makes 0.9 s in all, just past the 0.8 s of the appearance, so the task must be done and
    // the looping idle must have taken over.
    w.StepSeconds(0.6f);
    EXPECT_TRUE(appear.IsCompleted());
    EXPECT_EQ(w.Animation(), "empty_idle");
    EXPECT_TRUE(w.mortar->renderer()->state()->GetCurrent(0)->loop);
}

TEST(MortarView, ATapPlaysTheClipGrindsBouncesAndAsksForADrop) {
    MortarWorld w;
    w.mortar->SetState(EToolLockState::Unlocked);
    w.mortar->Idle();
    w.interaction->Tap();
    EXPECT_EQ(w.Clips(), 2) << "the tap's own clip, then the grind's";
    EXPECT_EQ(w.Animation(), "add");
    EXPECT_TRUE(w.mortar->isBouncing());
    ASSERT_EQ(w.messages->shown.size(), 1u);
    const Orders::HintMessageData& hint = w.messages->shown[0];
    EXPECT_EQ(hint.message, "Drag Item Here");
    EXPECT_EQ(hint.type, Orders::EHintMessageType::Error);
    // A negative lifetime means that the hint sets none of its own.
    EXPECT_LT(hint.overrideLifetimeSec, 0) << "the panel's own lifetime";
    const platform::Vector3 at = w.mortar->node().position();
    EXPECT_FLOAT_EQ(hint.position.y, at.y + 0.75f) << "above the mortar by its offset";
    EXPECT_FLOAT_EQ(hint.position.x, at.x);
    // One second outlasts both the grind and the bounce, so the view must be back at rest in
    // animation and scale.
    w.StepSeconds(1);
    EXPECT_EQ(w.Animation(), "empty_idle");
    EXPECT_FALSE(w.mortar->isBouncing());
    EXPECT_EQ(w.mortar->node().localScale(), platform::Vector3::One()) << "the punch ends where it started";
}

TEST(MortarView, ASecondTapRestartsTheBounceAndItsGrindTakesTheTrackFromTheFirst) {
    MortarWorld w;
    w.mortar->SetState(EToolLockState::Unlocked);
    w.interaction->Tap();
    w.StepSeconds(0.1f);
    EXPECT_NE(w.mortar->node().localScale(), platform::Vector3::One()) << "mid-bounce";
    // Taken by value, because the next tap adds to the played list and may move its storage. The
    // last entry is the grind's clip, since the tap's own clip is played before it.
    const task::CancellationToken first = w.sounds->played.back().second;
    w.interaction->Tap();
    EXPECT_EQ(w.mortar->node().localScale(), platform::Vector3::One()) << "the new bounce starts from scale one";
    EXPECT_FALSE(first.IsCancellationRequested()) << "the earlier grind's clip plays on";
    EXPECT_TRUE(w.mortar->isBouncing());

    // The first grind would have ended here; the second still owns the track.
    w.StepSeconds(0.65f);
    EXPECT_EQ(w.Animation(), "add");
    // The second grind is now 0.95 s old and has ended, so its own finish brings the idle.
    w.StepSeconds(0.3f);
    EXPECT_EQ(w.Animation(), "empty_idle");
}

TEST(MortarView, MillItemGrindsWithoutWaitingAndSetStateLockedStopsTheTrack) {
    MortarWorld w;
    w.mortar->SetState(EToolLockState::Unlocked);
    w.mortar->MillItem();
    EXPECT_EQ(w.Animation(), "add");
    // One clip and not two: the extra one belongs to the tap, not to the grind.
    EXPECT_EQ(w.Clips(), 1);
    EXPECT_TRUE(w.messages->shown.empty()) << "only a tap asks for a drop";
    w.mortar->SetState(EToolLockState::Locked);
    // Half a second is shorter than a grind, which the test above still finds running after 0.65
    // s. The animation can be gone by now only because locking stopped it.
    w.StepSeconds(0.5f);
    EXPECT_NE(w.Animation(), "add") << "locking mixes the track out";
}

} // namespace

namespace {

TEST(MortarView, ATutorialRaisesTheMortarOverItsDimAndPutsItBackAndFramesItsCollider) {
    // The names are defined before the world is built, and they must exist for SetSortingLayer and
    // ValueOf to find them.
    platform::view::SortingLayers::Define({"Default", "Items", "ActiveItems"});
    MortarWorld w;
    // The renderer is reached through its skeleton interface, which does not offer the sorting
    // calls, so the cast asks the same object for its drawable side.
    auto* skeleton = dynamic_cast<platform::view::Drawable*>(w.mortar->renderer());
    auto* herb = w.mortar->node().FindChildRecursive("Herb")->GetComponent<platform::view::SpriteRenderer>();
    ASSERT_TRUE(skeleton && herb);
    const int32_t layer = skeleton->sortingLayer(), order = skeleton->sortingOrder(), herbOrder = herb->sortingOrder();

    // The call returns the values it replaces, and the test keeps them for the way back. A sorting
    // layer decides the drawing order; the node layer set further down by SetLayer decides what a
    // camera culls.
    const auto previous = w.mortar->SetSortingLayer("ActiveItems", 101);
    EXPECT_EQ(skeleton->sortingLayer(), *platform::view::SortingLayers::ValueOf("ActiveItems"));
    EXPECT_EQ(skeleton->sortingOrder(), 101);
    EXPECT_EQ(herb->sortingOrder(), 101) << "the decor rises with it";
    const int nodeLayer = skeleton->node().layer(), herbLayer = herb->node().layer();
    const auto layers = w.mortar->SetLayer(20);
    EXPECT_EQ(skeleton->node().layer(), 20);
    EXPECT_EQ(herb->node().layer(), 20) << "the decor is culled with the mortar";
    // A second raise, whose return values are dropped. The restore below must still reach the
    // original values, so the first snapshot holds complete settings and not a single step back.
    w.mortar->SetSortingLayer("Items", 5);
    w.mortar->SetLayer(21);
    w.mortar->SetSortingLayer(previous);
    w.mortar->SetLayer(layers);
    EXPECT_EQ(skeleton->sortingLayer(), layer);
    EXPECT_EQ(skeleton->sortingOrder(), order);
    // The decor gets back its own order, which was noted separately from the skeleton's, although
    // both shared 101 while raised.
    EXPECT_EQ(herb->sortingOrder(), herbOrder);
    EXPECT_EQ(skeleton->node().layer(), nodeLayer);
    EXPECT_EQ(herb->node().layer(), herbLayer);

    // The bounds are in world space: the centre is the node's position plus the collider's offset,
    // here 0.04 upwards, with a size of 1.2 by 1.1. The small tolerance allows for float rounding.
    const platform::Bounds bounds = w.mortar->GetBounds();
    const platform::Vector3 at = w.mortar->node().position();
    EXPECT_NEAR(bounds.center.x, at.x, 1e-4f);
    EXPECT_NEAR(bounds.center.y, at.y + 0.04f, 1e-4f) << "the collider's offset";
    EXPECT_NEAR(bounds.size().x, 1.2f, 1e-4f);
    EXPECT_NEAR(bounds.size().y, 1.1f, 1e-4f);
}

} // namespace
