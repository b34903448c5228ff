/*
 * Flies collected rewards from their start position to a collector on a frame loop that the tests
 * step by hand. FlightWorld builds the scene, the copy's template and the controller, while
 * Granting and Group prepare the promises and the data handed to Play. Play does its first work
 * before it returns, so copies, sounds and skips can be checked without a step, but growth, move
 * and landing need frames. Collectors therefore have to be registered before Play. The fakes for
 * anchors, sounds and presenters record what the controller asked of them.
 */
#include "core/audio/ISoundService.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiComponents.h"
#include "rewards/flights/CollectAnimationControllers.h"
#include "rewards/flights/CollectRewardAnimationController.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/RewardPromise.h"
#include "support/LogLines.h"

#include <nlohmann/json.hpp>

#include "FlightFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <typeindex>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;
using namespace flighttest;

constexpr float kFrame = 1.0f / 60.0f;

// A window layer the copies fly over and a HUD with collectors, on a stepped loop.
struct FlightWorld {
    // The loop comes first because the scheduler, the tweens and the scenes take it in their
    // constructors. Members are destroyed in reverse order, so it also outlives them and the
    // controller.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Hud");
    platform::scene::ComponentRegistry components;
    std::shared_ptr<platform::scene::TemplateRegistry> templates;
    platform::scene::Node* layer = scene.CreateNode("AnimationLayer");
    std::shared_ptr<Anchors> anchors = std::make_shared<Anchors>();
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();
    std::unique_ptr<CollectRewardAnimationController> controller;

    FlightWorld() {
        // The flights have to run on the loop that the tests step, so it is made the current one
        // before the controller is built.
        platform::FrameLoop::SetCurrent(&loop);
        platform::ui::RegisterUiComponents(components);
        RegisterRewardViewComponents(components);
        templates = std::make_shared<platform::scene::TemplateRegistry>(components);
        // ASSERT_TRUE does not compile in a constructor, so a template that fails to load is
        // recorded as a failure and the test still runs on.
        EXPECT_TRUE(templates->Load("rewards/FlyingReward", nlohmann::json::parse(R"({"name": "FlyingReward",
            "components": [{"type": "RectTransform", "sizeDelta": [120, 120]}, {"type": "Image"}, {"type": "RewardView"}]})")).ok());
        controller = std::make_unique<CollectRewardAnimationController>(anchors, "rewards/FlyingReward", templates, sounds);
    }

    // The type is set before registration so that the anchors see its final value. The node owns
    // the collector, and moving that node through collector->node() moves the target of a running
    // flight.
    Collector* AddCollector(const std::string& type, platform::Vector3 at) {
        platform::scene::Node* node = scene.CreateNode(type + "Collector");
        node->setPosition(at);
        auto* collector = node->AddComponent<Collector>();
        collector->type = type;
        anchors->RegisterAnchor(*collector);
        return collector;
    }
    // Finds the copy by the name built from the promise's uid. A node that is marked for
    // destruction but still attached to the layer counts as gone, so null means either never made
    // or already removed.
    platform::scene::Node* Copy(const IRewardPromise& promise) const {
        platform::scene::Node* copy = layer->Find("TempRewardView_" + promise.uid());
        return copy && !copy->destroyPending() ? copy : nullptr;
    }
    // Adding a half rounds to the nearest frame, so 1/3 second gives 20 frames and 0.1 gives 6
    // even when the float product falls just under the whole number.
    void StepSeconds(float seconds) { loop.Step(static_cast<int>(seconds * 60 + 0.5f), kFrame); }
};

// Leaves the promise in the Granting state, the one a flight starts from; the flight itself has to
// apply and complete it.
std::shared_ptr<RewardPromise> Granting(RewardData data) {
    auto promise = RewardPromise::Create(std::move(data));
    promise->Grant(false);
    return promise;
}

// Gives each reward a presenter of its own, so its sound can differ from the others. All of them
// start at (-200, -300), and an empty sound name is used where the test does not look at sounds.
CollectRewardsGroupAnimationData Group(platform::scene::Node* layer,
                                       std::vector<std::pair<std::shared_ptr<RewardPromise>, std::string>> rewards) {
    CollectRewardsGroupAnimationData group;
    group.animationLayer = layer;
    for (auto& [promise, sound] : rewards) {
        auto presenter = std::make_shared<Presenter>();
        presenter->settings.soundFx = sound;
        group.rewards.push_back({promise, presenter, {-200, -300}});
    }
    return group;
}

TEST(GeneralCollectFlight, GrowsAtTheStartThenChasesAMovingCollectorAndCompletesOnLanding) {
    FlightWorld w;
    Collector* collector = w.AddCollector("StickerPack", {400, 900, 0});
    auto promise = Granting(RewardData("pack_1", 1, "StickerPack"));
    auto group = Group(w.layer, {{promise, "StickerClip"}});
    // Group stores the fake behind the presenter interface, so it is cast back to read the calls
    // it recorded.
    auto presenter = std::static_pointer_cast<Presenter>(group.rewards[0].presenter);

    auto play = w.controller->Play(group);
    platform::scene::Node* copy = w.Copy(*promise);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(presenter->showOneAmount, std::vector<bool>{false}) << "the copy shows no amount of one";
    EXPECT_EQ(copy->position(), (platform::Vector3{-200, -300, 0}));

    // After 20 of about 60 frames the growth is over and the move has not begun, which is why the
    // scale is 1.5 while x is still -200.
    w.StepSeconds(1.0f / 3);
    EXPECT_NEAR(copy->localScale().x, 1.5f, 0.02f) << "grown to one and a half in the first third";
    EXPECT_NEAR(copy->position().x, -200.0f, 1.0f) << "no move while it grows";

    // Ten more frames bring the flight to half a second, a quarter of the way through the 40
    // frames left for the move. Only then does the collector jump, so a target read once at the
    // start would land at (400, 900) and fail below.
    w.StepSeconds(1.0f / 6);
    collector->node().setPosition({-300, 600, 0});
    platform::Vector3 lastSeen = copy->position();
    float lastScale = copy->localScale().x;
    // The copy is destroyed on landing, so its position and scale are sampled before each step and
    // not read after the loop. The last sample is thus one frame short of the landing, hence the
    // tolerances. The limit of 120 frames makes a flight that never lands fail instead of hanging.
    for (int frame = 0; frame < 120 && !play.IsCompleted(); ++frame) {
        EXPECT_EQ(promise->currentState(), EPromiseState::Granting) << "not applied while it flies";
        lastSeen = copy->position();
        lastScale = copy->localScale().x;
        w.loop.Step(1, kFrame);
    }
    EXPECT_NEAR(lastSeen.x, -300.0f, 2.0f) << "it followed the collector to where it moved";
    EXPECT_NEAR(lastSeen.y, 600.0f, 2.0f);
    EXPECT_NEAR(lastScale, 0.0f, 0.01f) << "it arrives shrunk to nothing";
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_NEAR(w.loop.time(), 1.0, 0.05) << "lands after the group's duration";
    EXPECT_EQ(promise->currentState(), EPromiseState::Completed);
    EXPECT_EQ(w.Copy(*promise), nullptr) << "the copy goes with the landing";
    EXPECT_EQ(w.sounds->played, std::vector<std::string>{"StickerClip"});
}

// Covers both fallbacks in turn: a Cosmetic reward has no collector of its own and goes to the
// general one, then the general one is removed as well and the reward fails.
TEST(GeneralCollectFlight, ATypeWithoutCollectorFliesToTheGeneralOneAndWithNeitherIsSkipped) {
    FlightWorld w;
    w.AddCollector(CollectRewardAnimationController::GENERAL_COLLECTOR, {0, 800, 0});
    auto toGeneral = Granting(RewardData("hat", 1, "Cosmetic"));
    auto play = w.controller->Play(Group(w.layer, {{toGeneral, ""}}));
    w.StepSeconds(1.1f);
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(toGeneral->currentState(), EPromiseState::Completed);

    // Only the lookup table is emptied; the collector's node stays in the scene, so the controller
    // must go by the anchors and not by the nodes.
    w.anchors->byType.clear();
    // The log is shared with the other tests, so the count is compared with the one taken before
    // Play.
    const int before = testsupport::LogLinesWith("No collector view found for reward promise");
    auto lost = Granting(RewardData("hat", 1, "Cosmetic"));
    auto skipped = w.controller->Play(Group(w.layer, {{lost, ""}}));
    // No frame was stepped since Play, so the skip has to finish inside the call.
    EXPECT_TRUE(skipped.IsCompletedSuccessfully()) << "a skip ends the flight at once";
    EXPECT_TRUE(lost->isFailed());
    EXPECT_EQ(testsupport::LogLinesWith("No collector view found for reward promise") - before, 1);
    EXPECT_EQ(w.layer->childCount(), 0u) << "no copy is made for a reward nobody collects";
}

TEST(GeneralCollectFlight, APromiseSettledElsewhereDuringTheGrowthEndsTheFlightAtTheNextFrame) {
    FlightWorld w;
    w.AddCollector("StickerPack", {400, 900, 0});
    auto promise = Granting(RewardData("pack_1", 1, "StickerPack"));
    auto play = w.controller->Play(Group(w.layer, {{promise, ""}}));
    w.StepSeconds(0.1f);
    ASSERT_NE(w.Copy(*promise), nullptr);
    // Both calls are needed to settle the promise, because it passes through Granted on its way to
    // Completed. This happens after 6 of the 20 growth frames.
    promise->ApplyGrant();
    promise->Complete();
    // A single frame is enough for the controller to notice the settled promise, remove the copy
    // and end, with no wait for the rest of the second.
    w.loop.Step(1, kFrame);
    EXPECT_EQ(w.Copy(*promise), nullptr);
    EXPECT_TRUE(play.IsCompletedSuccessfully()) << "no shrink is awaited";
}

TEST(GeneralCollectFlight, ACopyGoneDuringTheGrowthIsReportedAndTheRewardStillCompletes) {
    FlightWorld w;
    w.AddCollector("StickerPack", {400, 900, 0});
    auto promise = Granting(RewardData("pack_1", 1, "StickerPack"));
    auto play = w.controller->Play(Group(w.layer, {{promise, ""}}));
    w.StepSeconds(0.1f);
    platform::scene::Node* copy = w.Copy(*promise);
    ASSERT_NE(copy, nullptr);
    const char* report = "RewardView or its RectTransform is null. Cannot start move animation.";
    const int before = testsupport::LogLinesWith(report);

    // The copy vanishes 6 frames into the growth. Only 36 frames have run by the checks below,
    // fewer than the 60 of a whole flight, so completion there shows that the move was dropped
    // while the reward was still granted.
    platform::scene::Object::Destroy(copy);
    w.StepSeconds(0.5f);
    EXPECT_EQ(testsupport::LogLinesWith(report) - before, 1);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(promise->currentState(), EPromiseState::Completed);
    EXPECT_FALSE(promise->isFailed());
}

TEST(GeneralCollectFlight, EachDistinctSoundOfTheGroupPlaysOnceAndAllRewardsFlyTogether) {
    FlightWorld w;
    w.AddCollector("StickerPack", {400, 900, 0});
    std::vector<std::shared_ptr<RewardPromise>> promises;
    for (int i = 0; i < 3; ++i) promises.push_back(Granting(RewardData("pack_" + std::to_string(i), 1, "StickerPack")));
    auto play = w.controller->Play(
        Group(w.layer, {{promises[0], "PageClip"}, {promises[1], "PageClip"}, {promises[2], "ChimeClip"}}));
    // Checked before any step: the sounds start with Play, in the order of their first appearance,
    // and the second PageClip is left out.
    EXPECT_EQ(w.sounds->played, (std::vector<std::string>{"PageClip", "ChimeClip"}));
    EXPECT_EQ(w.layer->childCount(), 3u);
    w.StepSeconds(1.1f);
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    for (const auto& promise : promises) EXPECT_EQ(promise->currentState(), EPromiseState::Completed);
}

// Nothing is bound in the container, so the test asks only whether the keys are known and creates
// no controller.
TEST(GeneralCollectFlight, IsTheControllerOfTheGeneralAndFallbackKeys) {
    di::Container container;
    RewardGrantedAnimationControllerFactory factory(container);
    CollectAnimationControllers::Register(factory);
    EXPECT_TRUE(factory.IsRegistered(CollectAnimationType::GENERAL));
    EXPECT_TRUE(factory.IsRegistered(CollectAnimationType::FALLBACK));
}

} // namespace
