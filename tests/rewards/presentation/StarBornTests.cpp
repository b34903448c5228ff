/*
 * Steps one reward cell through a star birth on a frame loop that the tests advance by hand, and
 * checks the burst, the star picture and the aura at chosen moments. StarWorld builds the cell
 * from an inline JSON template; a test then calls Setup, starts the birth with PlayStarBorn or
 * RevealItem, and lets simulated time pass with Step(frames, seconds per frame). The burst's 0.5 s
 * cycle is the yardstick for the frame counts.
 */
#include "platform/core/FrameLoop.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/RewardPresenterResolver.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/records/RewardData.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Rewards;

// One reward cell with a star, an aura and a star burst whose cycle lasts 0.5 s.
struct StarWorld {
    // Declared first because the scheduler, the tweens and the scenes are all built on it; members
    // are destroyed in reverse order, so it also outlives them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Test");
    platform::scene::ComponentRegistry components;
    std::shared_ptr<platform::scene::TemplateRegistry> templates;
    std::shared_ptr<RewardsPresentationConfig> config = std::make_shared<RewardsPresentationConfig>();
    std::shared_ptr<RewardPresenterResolver> resolver;
    // Belongs to the scene's node, not to this struct. It stays null when the template could not
    // be instantiated.
    OnGrantRewardViewHolder* cell = nullptr;

    StarWorld() {
        // Made current before any component exists, so code that asks for the current loop gets
        // the one the tests step.
        platform::FrameLoop::SetCurrent(&loop);
        config->SetFallbackConfig(std::make_shared<RewardPresenterConfig>());
        resolver = std::make_shared<RewardPresenterResolver>(config, std::vector<std::shared_ptr<ISpriteSource>>{});
        platform::ui::RegisterUiComponents(components);
        platform::particles::RegisterParticleComponents(components, nullptr);
        RegisterRewardViewComponents(components);
        templates = std::make_shared<platform::scene::TemplateRegistry>(components);
        // Must be set before Instantiate, since a cell needs its resolver by the time Setup runs.
        // The cast to the base holder type also matches OnGrantRewardViewHolder. The lambda
        // captures this, so a StarWorld must stay where it was built.
        templates->SetInjector([this](platform::scene::Component& c) {
            if (auto* holder = dynamic_cast<RewardViewHolder*>(&c)) holder->Construct(resolver, nullptr, templates);
        });
        // The holder names its parts by child name, so "Star", "Aura", "StarBorn" and "View" have
        // to match the children below. The tests depend on two numbers here: auraOfStarAlpha 0.3
        // is the aura alpha they expect, and duration 0.5 sets how many frames they step.
        EXPECT_TRUE(templates->Load("Cell", nlohmann::json::parse(R"({"name": "Cell",
            "components": [{"type": "OnGrantRewardViewHolder", "defaultRewardView": "View",
                            "starRnd": "Star", "auraVfx": "Aura", "starBorn": "StarBorn", "auraOfStarAlpha": 0.3}],
            "children": [
              {"name": "Aura", "components": [{"type": "Image"}]},
              {"name": "Star", "components": [{"type": "Image"}]},
              {"name": "StarBorn", "components": [{"type": "ParticleSystem", "duration": 0.5}]},
              {"name": "View", "components": [{"type": "RewardView"}]}]})")).ok());
        platform::scene::Node* root = templates->Instantiate("Cell", *scene.CreateNode("Host"));
        cell = root ? root->GetComponent<OnGrantRewardViewHolder>() : nullptr;
    }
    // The lookup starts from the cell's node on each call, so these three helpers may be used only
    // while that node is alive.
    platform::ui::Image* Image(const char* name) const { return cell->node().Find(name)->GetComponent<platform::ui::Image>(); }
    platform::scene::Node* Burst() const { return cell->node().Find("StarBorn"); }
    platform::particles::ParticleSystem* System() const { return Burst()->GetComponent<platform::particles::ParticleSystem>(); }
};

TEST(OnGrantRewardViewHolder, AStarBirthBurstsThenShowsTheStarAfterTheBurstsCycle) {
    StarWorld world;
    ASSERT_NE(world.cell, nullptr);
    // Setup leaves the burst inactive and the star hidden, the state from which a birth starts.
    world.cell->Setup(RewardData("Coins", 5, "CoinCurrency"));
    ASSERT_FALSE(world.Burst()->activeSelf());
    ASSERT_FALSE(world.Image("Star")->enabled());

    world.cell->PlayStarBorn(task::CancellationToken::None());
    EXPECT_TRUE(world.Burst()->activeSelf());
    EXPECT_TRUE(world.System()->isPlaying());
    // A birth started directly bursts at full opacity, unlike one started by a reveal, which is
    // checked at the end with alpha 0.
    EXPECT_FLOAT_EQ(world.System()->main.startColor.max.a, 1.f);
    EXPECT_FLOAT_EQ(world.Image("Aura")->color().a, 0.3f);
    EXPECT_TRUE(world.Image("Aura")->enabled());

    // 40 frames of 0.01 s make 0.4 s, still inside the 0.5 s cycle; the 20 frames further down
    // bring it to 0.6 s, past its end.
    world.loop.Step(40, 0.01f);
    EXPECT_TRUE(world.Burst()->activeSelf()) << "the burst runs its whole cycle";
    EXPECT_FALSE(world.Image("Star")->enabled());
    world.loop.Step(20, 0.01f);
    EXPECT_FALSE(world.Burst()->activeSelf());
    EXPECT_TRUE(world.Image("Star")->enabled());
    EXPECT_FLOAT_EQ(world.Image("Aura")->color().a, 0.3f);
}

TEST(OnGrantRewardViewHolder, ANewSetupDuringTheBirthEndsItAndStillShowsTheStar) {
    StarWorld world;
    world.cell->Setup(RewardData("Coins", 5, "CoinCurrency"));
    world.cell->PlayStarBorn(task::CancellationToken::None());
    // 0.1 s in, the burst is still running when the next Setup arrives.
    world.loop.Step(10, 0.01f);

    world.cell->Setup(RewardData("Gems", 2, "GemCurrency"));
    EXPECT_TRUE(world.System()->isStopped()) << "a set-up stops the burst and clears what it emitted";
    // The particle system is already stopped when Setup returns, while the hidden burst and the
    // shown star are checked two frames later. At 0.12 s in total the cycle could not have ended
    // by itself.
    world.loop.Step(2, 0.01f);
    EXPECT_FALSE(world.Burst()->activeSelf());
    EXPECT_TRUE(world.Image("Star")->enabled());
    EXPECT_TRUE(world.Image("Aura")->enabled());
    EXPECT_FLOAT_EQ(world.Image("Aura")->color().a, 0.3f);
}

TEST(OnGrantRewardViewHolder, TheCallersCancellationEndsTheBirthAndACellGoneMeanwhileIsLeftAlone) {
    StarWorld world;
    world.cell->Setup(RewardData("Coins", 5, "CoinCurrency"));
    task::CancellationTokenSource caller;
    world.cell->PlayStarBorn(caller.Token());
    caller.Cancel();
    // Two frames are 0.02 s, far short of the cycle, so it is the cancellation that ends the
    // birth. The star still appears: cancelling skips the wait, not the result.
    world.loop.Step(2, 0.01f);
    EXPECT_FALSE(world.Burst()->activeSelf());
    EXPECT_TRUE(world.Image("Star")->enabled());

    // A fresh Setup readies the same cell for a second birth, this time with a token that cannot
    // be cancelled.
    world.cell->Setup(RewardData("Coins", 5, "CoinCurrency"));
    world.cell->PlayStarBorn(task::CancellationToken::None());
    platform::scene::Object::Destroy(&world.cell->node());
    world.loop.Step(60, 0.01f);   // the birth's end must not touch the destroyed cell
    // Getting here without a crash is the whole check, as there is no cell left to inspect.
    SUCCEED();
}

TEST(OnGrantRewardViewHolder, ARevealStartsTheBurstFaded) {
    StarWorld world;
    world.cell->Setup(RewardData("Coins", 5, "CoinCurrency"));
    world.cell->RevealItem(0.4f, 0.1f, platform::tween::Ease::OutBack, 1.f);
    // 0.05 s falls within the reveal's 0.1 s delay; ten more frames reach 0.15 s, when the burst
    // has begun.
    world.loop.Step(5, 0.01f);
    EXPECT_FALSE(world.Burst()->activeSelf()) << "nothing bursts during the reveal's delay";
    world.loop.Step(10, 0.01f);
    EXPECT_TRUE(world.Burst()->activeSelf());
    EXPECT_TRUE(world.System()->isPlaying());
    // In a reveal the burst starts at alpha 0 and the aura stands at 1, where a direct birth gives
    // 1 and 0.3.
    EXPECT_FLOAT_EQ(world.System()->main.startColor.max.a, 0.f);
    EXPECT_FLOAT_EQ(world.Image("Aura")->color().a, 1.f);
}

} // namespace
