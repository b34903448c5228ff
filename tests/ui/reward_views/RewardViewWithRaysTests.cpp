/*
 * Drives one RewardViewWithRays through its stages on a stepped frame loop and checks, after each
 * stretch of time, which parts of the view are showing. The JSON template supplies the nodes,
 * RaysWorld spawns it and reads their state, and the tests call Setup first, then a star birth or
 * ShowStar, then a reveal. The star counts as shown by its component's enabled flag, while the
 * icon, particles, amount and tier icon go by their node's own active flag. Time moves only when a
 * test steps the loop, so a check made before a step sees what the call did at once.
 */
#include "RewardViewsWorld.h"

#include "ui/reward_views/RewardViewWithRays.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace rewardviewstest;
using Rewards::ERewardType;

// A star birth of half a second.
const char* kRaysReward = R"({"name": "RaysReward", "components": [
    {"type": "RectTransform", "sizeDelta": [200, 200]},
    {"type": "RewardViewWithRays", "rewardSprite": "Icon", "amountText": "Amount", "maxTierIcon": "MaxTier",
     "starRenderer": "Star", "auraVfx": "Aura", "starBorn": "StarBorn", "auraOfStarAlpha": 0.3}],
  "children": [
    {"name": "Aura", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "enabled": false}]},
    {"name": "Star", "components": [{"type": "RectTransform", "sizeDelta": [160, 160]}, {"type": "Image"}]},
    {"name": "StarBorn", "components": [{"type": "RectTransform"},
      {"type": "ParticleSystem", "duration": 0.5, "looping": false, "playOnAwake": false, "startLifetime": 0.4,
       "rateOverTime": 30, "startColor": "#FFE080"},
      {"type": "ParticleSystemGraphic"}]},
    {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]}, {"type": "Image"}]},
    {"name": "MaxTier", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]}]})";

// Ten of these make up the half-second birth, so checks at 0.4 s and 0.55 s fall on either side of
// its end.
constexpr double kFrame = 0.05;  // coarse, exact steps of the tween and wait clocks

struct RaysWorld : World {
    Core::RewardViewWithRays* view = nullptr;

    RaysWorld() {
        game.sprites.AddBlank("items/BreadItem12");
        platform::scene::Node* node = Spawn("RaysReward", kRaysReward);
        // Null when the template did not load; the accessors below dereference it, so they need a
        // spawned view.
        view = node ? node->GetComponent<Core::RewardViewWithRays>() : nullptr;
        loop.Step(1, kFrame);
    }
    // Rounds to whole frames. In doubles 0.15 / 0.05 comes out just under 3, and the added 0.5
    // keeps the cast from cutting it to 2.
    void Seconds(double seconds) { loop.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    bool SpriteShown() const { return view->rewardSprite()->node().activeSelf(); }
    bool StarShown() const { return view->starRenderer()->enabled(); }
    bool ParticlesShown() const { return view->starBorn()->node().activeSelf(); }
    bool AmountShown() const { return view->amountText()->node().activeSelf(); }
    bool MaxTierShown() const { return view->maxTierIcon()->node().activeSelf(); }
    float AuraAlpha() const { return view->auraVfx()->color().a; }
};

TEST(RewardViewWithRays, StaysHiddenAfterSetUpThenBearsAStarThenRevealsTheReward) {
    RaysWorld w;
    ASSERT_NE(w.view, nullptr);
    w.view->Setup({"BreadItem12", 2, ERewardType::General});
    EXPECT_FALSE(w.SpriteShown());
    EXPECT_FALSE(w.StarShown());
    EXPECT_FALSE(w.ParticlesShown());
    EXPECT_FALSE(w.AmountShown());
    EXPECT_FALSE(w.MaxTierShown());

    w.view->PlayStarBorn();
    EXPECT_TRUE(w.ParticlesShown());
    EXPECT_TRUE(w.view->starBorn()->isPlaying());
    EXPECT_FLOAT_EQ(w.view->starBorn()->main.startColor.min.a, 1);
    EXPECT_TRUE(w.view->auraVfx()->enabled());
    EXPECT_FLOAT_EQ(w.AuraAlpha(), 0.3f);
    // Eight frames, short of the 0.5 s cycle; the next 0.15 s brings the total to 0.55 s, one
    // frame past it.
    w.Seconds(0.4);
    EXPECT_FALSE(w.StarShown()) << "the star waits for the birth's cycle";
    w.Seconds(0.15);
    EXPECT_TRUE(w.StarShown());
    EXPECT_FALSE(w.ParticlesShown());
    EXPECT_FALSE(w.SpriteShown());

    // The checks below pin down the two times: nothing has changed at 0.1 s and the swap is done
    // by 0.25 s, so 0.2 is the delay and 0.3 the scaling. The reveal lasts 0.5 s in all, and the
    // last checks come at 0.65 s.
    platform::tween::Tween reveal = w.view->RevealItem(0.3f, 0.2f, platform::tween::Ease::OutBack, 1.7f);
    EXPECT_TRUE(w.SpriteShown());
    // The icon's node is active from the start but scaled to zero, so it stays invisible through
    // the delay.
    EXPECT_EQ(w.view->rewardSprite()->node().localScale(), (platform::Vector3{0, 0, 0}));
    w.Seconds(0.1);
    EXPECT_TRUE(w.StarShown()) << "nothing changes during the delay";
    EXPECT_FALSE(w.AmountShown());
    w.Seconds(0.15);
    EXPECT_FALSE(w.StarShown());
    EXPECT_TRUE(w.ParticlesShown());
    // The particle node is on again, but with a start colour of alpha 0, while the aura rises from
    // 0.3 to full.
    EXPECT_FLOAT_EQ(w.view->starBorn()->main.startColor.min.a, 0);
    EXPECT_FLOAT_EQ(w.AuraAlpha(), 1);
    EXPECT_TRUE(w.AmountShown());
    EXPECT_TRUE(w.MaxTierShown()) << "the top of its chain";
    w.Seconds(0.4);
    EXPECT_FALSE(reveal.IsActive());
    EXPECT_EQ(w.view->rewardSprite()->node().localScale(), (platform::Vector3{1, 1, 1}));
}

TEST(RewardViewWithRays, ACancelledBirthShowsTheStarAtOnceButANewSetUpKeepsTheViewHidden) {
    RaysWorld w;
    w.view->Setup(Rewards::PendingRewardData::Coin(5));
    task::CancellationTokenSource skip;
    w.view->PlayStarBorn(skip.Token());
    w.Seconds(0.1);
    skip.Cancel();
    // The cancel comes 0.1 s into a 0.5 s birth, so a star seen one frame later cannot come from
    // the cycle running out.
    w.Seconds(kFrame);
    EXPECT_TRUE(w.StarShown());
    EXPECT_FALSE(w.ParticlesShown());

    w.view->Setup(Rewards::PendingRewardData::Coin(6));
    w.view->PlayStarBorn();
    w.Seconds(0.1);
    // Interrupts a birth that is still running. The full second that follows outlasts that birth,
    // so a star it showed late would be caught.
    w.view->Setup(Rewards::PendingRewardData::Coin(7));
    w.Seconds(1);
    EXPECT_FALSE(w.StarShown());
    EXPECT_FALSE(w.ParticlesShown());
    EXPECT_FALSE(w.SpriteShown());
}

TEST(RewardViewWithRays, AnImmediateRevealShowsTheRewardOnTheNextFrame) {
    RaysWorld w;
    w.view->Setup(Rewards::PendingRewardData::Gem(3));
    w.view->ShowStar();
    w.view->RevealItemImmediately();
    w.Seconds(kFrame);
    EXPECT_EQ(w.view->rewardSprite()->node().localScale(), (platform::Vector3{1, 1, 1}));
    EXPECT_FALSE(w.StarShown());
    EXPECT_TRUE(w.AmountShown());
    EXPECT_FALSE(w.MaxTierShown()) << "gems have no tier";
}

} // namespace
