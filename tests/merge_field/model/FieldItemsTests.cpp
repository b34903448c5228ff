/*
 * Checks how field items, bubbles and generators behave as time passes, with time moved by hand
 * instead of waited for. The timed tests share a fixture that installs one manual clock and one
 * frame loop globally, so a timer sees new time after the clock has advanced and the loop has
 * stepped. Generators are driven by spending charges or by restoring a saved state, then read back
 * through their charges, timers and skip price. Some tests also convert an item back to its saved
 * form, to check that time left, dates and counters survive.
 */
#include "FieldFixture.h"

#include "core/time/ServerTime.h"
#include "core/time/TimerV2.h"
#include "merge_field/model/BubbleState.h"
#include "merge_field/model/FieldItemExtension.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/ItemDescriptorExtension.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fieldtest;
using namespace std::chrono_literals;

namespace {

// The type and the key are fixed, so descriptors made here differ just in id, chain, level and the
// top-level flag.
ItemDescriptor Desc(std::string id, std::string category, int lvl, bool isLvlMax = false) {
    return {std::move(id), std::move(category), lvl, EItemType::Item, "key", isLvlMax};
}

// Ids "a" and "b" match because both are Leaf level 2, while one id at levels 2 and 3 does not
// match. The top item fails to merge even with itself, since isLvlMax rules it out.
TEST(ItemDescriptorTest, MergeRulesCompareChainAndLevelNotIds) {
    EXPECT_TRUE(ItemDescriptorExtension::SameAs(Desc("a", "Leaf", 2), Desc("b", "Leaf", 2)));
    EXPECT_FALSE(ItemDescriptorExtension::SameAs(Desc("a", "Leaf", 2), Desc("a", "Leaf", 3)));
    const ItemDescriptor top = Desc("top", "Leaf", 9, true);
    EXPECT_FALSE(ItemDescriptorExtension::CanMergeWith(top, top));
    EXPECT_EQ(ItemDescriptorExtension::ToString(top),
              "ItemDescriptor { id = top, categoryId = Leaf, lvl = 9, type = Item, localizationKey = key, isLvlMax = True }");
}

class TimedItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
    }
    // The globals hold pointers to fixture members, so they must be cleared here, before those
    // members are destroyed. Objects local to a test body are already gone by then.
    void TearDown() override {
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }
    // Time passes on the game clock and the loop ticks the timers once.
    void Pass(std::chrono::seconds s) {
        // The clock must move before the loop steps, or the tick would still read the old time.
        // The 61 frames of 1/60 s add up to just over one second, however large s is.
        clock.Advance(s);
        loop.Step(61, 1.0 / 60.0);
    }
    static GeneratorConfig Config(int charges, int cooldownSec, int skipCost) {
        GeneratorConfig c;
        c.id = "Basket";
        c.charges = charges;
        c.cooldownSec = cooldownSec;
        c.skipCost = skipCost;
        return c;
    }
    std::unique_ptr<GeneratorFieldItem> Generator(GeneratorConfig config) {
        return std::make_unique<GeneratorFieldItem>(nullptr, Desc("Basket", "Baskets", 1), HexCoordinates{}, config);
    }

    platform::FrameLoop loop;
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
};

TEST_F(TimedItemsTest, BubbledItemsNeitherMergeNorCraftAndSaveTheirTimeLeft) {
    FieldItem a(Desc("a", "Leaf", 1), {});
    FieldItem b(Desc("b", "Leaf", 1), {});
    EXPECT_TRUE(a.CanMergeWith(&b));
    EXPECT_FALSE(a.CanMergeWith(nullptr));
    b.CreateBubble(30);
    EXPECT_FALSE(a.CanMergeWith(&b));
    EXPECT_FALSE(b.CanMergeWith(&a));
    EXPECT_FALSE(b.IsCraftable());
    Pass(10s);
    const auto state = FieldItemExtension::ToState(&b);
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->isBubbled);
    // 30 s minus the 10 s passed is 20; the tolerance allows for a countdown that is one whole
    // tick off.
    EXPECT_NEAR(state->bubbleDurationLeft, 20, 1.01);
    b.RemoveBubble();
    EXPECT_TRUE(a.CanMergeWith(&b));
    EXPECT_FALSE(FieldItemExtension::ToState(nullptr).has_value());
}

TEST_F(TimedItemsTest, EmptiedGeneratorCoolsDownWithAFallingSkipPrice) {
    auto g = Generator(Config(10, 3600, 20));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(g->TrySpendCharge(1));
    EXPECT_EQ(g->charges(), 0);
    EXPECT_FALSE(g->TrySpendCharge(1));
    EXPECT_TRUE(g->cooldown().isRunningRx().Value());
    EXPECT_EQ(g->skipCostLeft().Value(), 20);
    int lowest = 20;
    for (int i = 0; i < 60; ++i) {
        // Sixty passes of 60 s cover the full 3600 s cooldown. A finished cooldown shows the full
        // price of 20 again, so the test keeps the lowest price seen rather than the last one.
        Pass(60s);
        lowest = std::min(lowest, g->skipCostLeft().Value());
    }
    EXPECT_GE(lowest, 1);
    EXPECT_LT(lowest, 20);
    Pass(120s); // the cooldown ends and refills the generator
    EXPECT_EQ(g->charges(), 10);
    EXPECT_FALSE(g->idleCooldown().isRunningRx().Value());
    EXPECT_EQ(g->skipCostLeft().Value(), 20);
}

TEST_F(TimedItemsTest, SpendsCountOnceAndRestartTheIdleRefillAtMostOncePerMinute) {
    auto g = Generator(Config(10, 3600, 20));
    ASSERT_TRUE(g->TrySpendCharge(2));
    // One call is one use whatever it costs: 2 charges spent, counter at 1.
    EXPECT_EQ(g->totalUsedCharges(), 1);
    const auto firstStart = g->idleCooldown().startTime();
    Pass(30s);
    g->TrySpendCharge(1);
    EXPECT_EQ(g->idleCooldown().startTime(), firstStart);
    // This spend comes 61 s after the first start, past the one-minute limit, so the idle timer
    // restarts; the spend at 30 s left it alone.
    Pass(31s);
    g->TrySpendCharge(1);
    EXPECT_NE(g->idleCooldown().startTime(), firstStart);
    // Six idle hours later it is full again.
    clock.Advance(6h);
    loop.Step(61, 1.0 / 60.0);
    EXPECT_EQ(g->charges(), 10);
}

TEST_F(TimedItemsTest, RestoringASavedGeneratorFollowsItsDates) {
    const auto now = Core::ServerTime::UtcNow();
    {   // a cooldown that ended while away: full, both timers stopped
        auto g = Generator(Config(10, 3600, 20));
        // The end date comes before the start date in this initializer; swapping them would turn
        // the case into a different one.
        FieldItemState s{"Basket", 0, now - 1h, now - 2h};
        g->SetupFromItemState(s);
        EXPECT_EQ(g->charges(), 10);
        EXPECT_FALSE(g->cooldown().isRunningRx().Value());
    }
    {   // a future end without a start: the saved charges, no cooldown
        auto g = Generator(Config(10, 3600, 20));
        FieldItemState s{"Basket", 4, now + 1h, {}};
        g->SetupFromItemState(s);
        EXPECT_EQ(g->charges(), 4);
        EXPECT_FALSE(g->cooldown().isRunningRx().Value());
    }
    {   // a running cooldown resumes from its saved dates and round-trips
        auto g = Generator(Config(10, 3600, 20));
        FieldItemState s{"Basket", 3, now + 1h, now - 1h};
        s.totalUsedCharges = 7;
        g->SetupFromItemState(s);
        // The 3 saved charges are dropped, because a generator that is cooling down counts as
        // empty.
        EXPECT_EQ(g->charges(), 0);
        EXPECT_TRUE(g->cooldown().isRunningRx().Value());
        const auto saved = FieldItemExtension::ToState(g.get());
        // The saved dates span two hours while the config says 3600 s, so an end recomputed from
        // the config would fail here.
        EXPECT_EQ(saved->cooldownEnd, s.cooldownEnd);
        EXPECT_EQ(saved->totalUsedCharges, 7);
    }
    {   // the layout's "full" marker holds until the first spend clamps it
        auto g = Generator(Config(10, 3600, 20));
        FieldItemState s{"Basket", std::numeric_limits<int32_t>::max()};
        g->SetupFromItemState(s);
        EXPECT_EQ(g->charges(), std::numeric_limits<int32_t>::max());
        g->TrySpendCharge(1);
        // The result is 10 and not 9: the spend is not taken off the clamped amount.
        EXPECT_EQ(g->charges(), 10);
    }
}

TEST_F(TimedItemsTest, GeneratorFollowsTheFieldEnergyModeOnlyWhenAllowed) {
    // Declared before the generators that point to it, so it outlives them. The change from X2 to
    // X4 after construction shows that the mode is followed live and not read once.
    rx::ReactiveProperty<EEnergySpendMode> fieldMode{EEnergySpendMode::X2};
    GeneratorConfig allowed = Config(5, 0, 0);
    allowed.isAllowEnergyCostModifier = true;
    GeneratorFieldItem follows(&fieldMode, Desc("Basket", "Baskets", 1), {}, allowed);
    GeneratorFieldItem fixed(&fieldMode, Desc("Basket", "Baskets", 1), {}, Config(5, 0, 0));
    fieldMode.SetValue(EEnergySpendMode::X4);
    EXPECT_EQ(follows.energySpendMode().Value(), EEnergySpendMode::X4);
    EXPECT_EQ(fixed.energySpendMode().Value(), EEnergySpendMode::Default);
}

} // namespace
