/*
 * Runs the splitter, the cloner and the brew skipper of FieldBoosters on the small field of
 * RulesTest. Each use is checked from three sides: the items left in the cells, the event on the
 * service's streams and the analytic message collected by the fixture. A booster that worked is
 * gone from its cell, and one that was refused stays there.
 */
#include "../production/RulesFixture.h"

#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/boosters/IBrewingPot.h"
#include "merge_field/model/BoosterFieldItem.h"

#include <gtest/gtest.h>

using namespace rulestest;

namespace {

// A brew counts as running when busy is true and completed is false, which is how the fake starts.
// SkipTime only records the seconds and does not end the brew.
class FakePot final : public IBrewingPot {
public:
    int32_t posIndex() const override { return 3; }
    bool isBusy() const override { return busy; }
    bool isCompleted() const override { return completed; }
    void SkipTime(int32_t seconds) override { skipped.push_back(seconds); }
    bool busy = true;
    bool completed = false;
    std::vector<int32_t> skipped;
};

class BoostersTest : public RulesTest {
protected:
    // Gives null when the id does not produce a booster, so a mistyped id shows up as an empty
    // pointer and not as a wrong type.
    std::shared_ptr<BoosterFieldItem> Booster(int c, int r, const std::string& id) {
        return std::dynamic_pointer_cast<BoosterFieldItem>(Put(c, r, id));
    }
    void SetUp() override {
        RulesTest::SetUp();
        // Held in a member so that the subscription lasts for the whole test body.
        usedSub = world.broker.Receive<BoosterUsedAnalyticMessage>().Subscribe(
            [this](const BoosterUsedAnalyticMessage& m) { used.push_back(m); });
    }
    std::vector<BoosterUsedAnalyticMessage> used;
    rx::Disposable usedSub;
};

TEST_F(BoostersTest, TargetsAreUnbubbledItemsOfTheBoostersTypesAndSplittersNeedLevelTwo) {
    FieldBoosters boosters(*service, nullptr);
    auto splitter = Booster(0, 0, "Splitter");
    auto cloner = Booster(1, 0, "Cloner");
    Put(2, 0, "Leaf1");
    Put(3, 0, "Leaf2");
    Put(0, 1, "Leaf3")->CreateBubble(60);
    PutGenerator(1, 1, "Basket");
    ASSERT_TRUE(splitter && cloner);

    // Only Leaf2 remains: Leaf1 is below level two, Leaf3 sits in a bubble and the basket is a
    // generator.
    EXPECT_EQ(boosters.ResolveBoosterTargets(*splitter), std::vector<HexCell*>{&Cell(3, 0)});
    // Cell index order runs down each column first.
    ASSERT_LT(Cell(1, 1).index(), Cell(2, 0).index());
    // The cloner also takes Leaf1 and the generator, but neither the bubbled Leaf3 nor the
    // boosters themselves.
    EXPECT_EQ(boosters.ResolveBoosterTargets(*cloner), (std::vector<HexCell*>{&Cell(1, 1), &Cell(2, 0), &Cell(3, 0)}));
}

TEST_F(BoostersTest, ASplitLeavesTwoLowerItemsAroundTheTargetAndUsesUpTheSplitter) {
    FieldBoosters boosters(*service, nullptr);
    auto splitter = Booster(0, 0, "Splitter");
    auto target = Put(2, 1, "Leaf3");
    std::vector<SplitDoneData> done;
    auto sub = service->streams().itemSplitDoneRx.Subscribe([&](const SplitDoneData& d) { done.push_back(d); });

    boosters.Split(target, splitter);
    EXPECT_EQ(Count("Splitter"), 0);
    EXPECT_EQ(Count("Leaf3"), 0);
    // One Leaf3 becomes two items one level lower.
    EXPECT_EQ(Count("Leaf2"), 2);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].splitterCell, &Cell(0, 0));
    // The target's own cell is the nearest empty one, then its neighbour in spiral order.
    EXPECT_EQ(done[0].firstNewCell, &Cell(2, 1));
    ASSERT_NE(done[0].secondNewCell, nullptr);
    EXPECT_NE(done[0].secondNewCell, done[0].firstNewCell);
    // The last field is the id of the item that was split, noted although that item no longer
    // exists.
    EXPECT_EQ(used, (std::vector<BoosterUsedAnalyticMessage>{{"Splitter", "SplitterBooster", 1, "Leaf3"}}));
}

TEST_F(BoostersTest, ACloneCopiesTheTargetNextToIt) {
    FieldBoosters boosters(*service, nullptr);
    auto cloner = Booster(0, 0, "Cloner");
    auto target = Put(3, 1, "Leaf2");
    std::vector<ClonedData> done;
    auto sub = service->streams().itemClonedRx.Subscribe([&](const ClonedData& d) { done.push_back(d); });

    boosters.Clone(target, cloner);
    EXPECT_EQ(Count("Cloner"), 0);
    EXPECT_EQ(Count("Leaf2"), 2);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].targetCell, &Cell(3, 1));
    ASSERT_NE(done[0].newCell, nullptr);
    EXPECT_EQ(done[0].newCell->itemReactive()->descriptor().id, "Leaf2");
    EXPECT_EQ(used.size(), 1u);
}

TEST_F(BoostersTest, TheBrewSkipperWorksOnlyOnARunningBrewAndCutsToWholeSeconds) {
    FieldBoosters boosters(*service, nullptr);
    auto skipper = Booster(0, 0, "Skipper");
    FakePot pot;
    // Two refusals, first an idle pot and then a finished brew. Neither may use up the skipper or
    // cut any time.
    pot.busy = false;
    boosters.SkipBrew(pot, skipper);
    pot.busy = true;
    pot.completed = true;
    boosters.SkipBrew(pot, skipper);
    EXPECT_EQ(IdAt(0, 0), "Skipper");
    EXPECT_TRUE(pot.skipped.empty());

    pot.completed = false;
    std::vector<HexCell*> skipped;
    auto sub = service->streams().brewSkippedRx.Subscribe([&](HexCell* c) { skipped.push_back(c); });
    boosters.SkipBrew(pot, skipper);
    EXPECT_EQ(pot.skipped, std::vector<int32_t>{90});
    EXPECT_EQ(IdAt(0, 0), "");
    // The event names the cell the skipper stood in, which is already empty, and not the pot.
    EXPECT_EQ(skipped, std::vector<HexCell*>{&Cell(0, 0)});
    // A pot has no item id to report, so its posIndex, 3 in the fake, is sent as text.
    EXPECT_EQ(used, (std::vector<BoosterUsedAnalyticMessage>{{"Skipper", "BrewSkipperBooster", 1, "3"}}));
}

TEST_F(BoostersTest, ATappedBoosterSaysWhetherItWorks) {
    // The tap goes through the rules, which this test has to build first; the tests above call
    // FieldBoosters directly.
    MakeRules();
    EXPECT_EQ(rules->TriggerItem(Put(0, 0, "Cloner")), EActionStatus::Success);
}

} // namespace
