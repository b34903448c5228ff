/*
 * Drives the inventory service through its setters, its reactive values and its save record, and
 * compares the lock states of the mortar, the flask and five pots, and the skin of each pot. The
 * save tests go through JSON text, so they cover the conversion of the record as well as the
 * service. Damage is handled at two points: converting JSON to a record can throw, while loading
 * an incomplete record keeps the values the service already has.
 */
#include "merge_screen/tools/PlayerInventoryService.h"
#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace {

using namespace Orchardy::Scripts::MergeScreen::Tools;
using L = EToolLockState;

// Copies the current value of each pot in index order, so a test can compare the whole row at
// once.
std::vector<L> PotStates(const PlayerInventoryService& inventory) {
    std::vector<L> states;
    for (const auto* pot : inventory.potsLockStatesRx()) states.push_back(pot->Value());
    return states;
}
std::vector<std::string> Skins(const PlayerInventoryService& inventory) {
    std::vector<std::string> skins;
    for (const auto* skin : inventory.potsActiveSkinsRx()) skins.push_back(skin->Value());
    return skins;
}

TEST(PlayerInventoryServiceTest, ANewPlayerHasEveryToolLockedAndFrogPots) {
    PlayerInventoryService inventory;
    inventory.LoadDefaults();
    EXPECT_EQ(inventory.mortarLockStateRx().Value(), L::Locked);
    EXPECT_EQ(inventory.flaskLockStateRx().Value(), L::Locked);
    EXPECT_EQ(PotStates(inventory), std::vector<L>(5, L::Locked));
    EXPECT_EQ(Skins(inventory), std::vector<std::string>(5, "frog"));
    EXPECT_EQ(inventory.GetPotIndexToUnlock(), 0);
}

// The search looks for Locked alone, so a pot that is ReadyToUnlock is passed over: in the first
// case pots 0 to 2 are skipped and the answer is 3. The second case has a gap, and the lowest
// locked index wins. When no pot is Locked the answer is -1.
TEST(PlayerInventoryServiceTest, ThePotToUnlockIsTheFirstStillLocked) {
    struct Case {
        std::vector<L> pots;
        int toUnlock;
    };
    for (const Case& c : std::vector<Case>{{{L::Unlocked, L::Unlocked, L::ReadyToUnlock, L::Locked, L::Locked}, 3},
                                          {{L::Unlocked, L::Locked, L::Unlocked, L::Locked, L::Locked}, 1},
                                          {{L::Unlocked, L::Unlocked, L::Unlocked, L::Unlocked, L::ReadyToUnlock}, -1}}) {
        PlayerInventoryService inventory;
        // Reads five entries, so a new case must list a state for each of the five pots.
        for (int i = 0; i < 5; ++i) inventory.SetPotLockState(i, c.pots[static_cast<size_t>(i)]);
        EXPECT_EQ(inventory.GetPotIndexToUnlock(), c.toUnlock);
    }
}

TEST(PlayerInventoryServiceTest, SubscribersSeeTheCurrentStateAndEachChange) {
    PlayerInventoryService inventory;
    std::vector<L> seen;
    // Subscribing delivers the current value at once, which is why Locked comes first in the list
    // before a setter has run.
    auto watch = inventory.potsLockStatesRx()[2]->AsObservable().Subscribe([&](L state) { seen.push_back(state); });
    inventory.SetPotLockState(2, L::ReadyToUnlock);
    inventory.SetPotLockState(2, L::Unlocked);
    EXPECT_THAT(seen, testing::ElementsAre(L::Locked, L::ReadyToUnlock, L::Unlocked));

    // Clears earlier log lines so that the count below covers just the two bad calls.
    platform::Log::ClearRecent();
    // Index 5 is one past the last pot and -1 lies before the first. Each call logs one line and
    // changes nothing, which the last pot's state confirms.
    inventory.SetPotLockState(5, L::Unlocked);
    inventory.SetPotActiveSkin(-1, "owl");
    EXPECT_EQ(testsupport::LogLinesWith("[PlayerInventoryService] there is no pot"), 2);
    EXPECT_EQ(PotStates(inventory)[4], L::Locked);
}

TEST(PlayerInventoryServiceTest, ARecordRoundTripsEveryValueIncludingAnUnlockNotYetShown) {
    PlayerInventoryService first;
    first.LoadDefaults();
    first.SetMortarLockState(L::Unlocked);
    first.SetFlaskLockState(L::ReadyToUnlock);
    first.SetPotLockState(0, L::Unlocked);
    first.SetPotLockState(1, L::ReadyToUnlock);
    first.SetPotActiveSkin(1, "owl");
    // Going through text rather than handing over the struct also tests the names and number forms
    // used in the JSON.
    const auto text = nlohmann::json(*first.GetSave()).dump();
    // Despite its name the member holds a lock state, not a yes or no: 1 stands for ReadyToUnlock
    // and 2 for Unlocked. Writing it as a boolean would lose the difference between them.
    EXPECT_EQ(nlohmann::json::parse(text)["isFlaskUnlocked"], 1);

    PlayerInventoryService second;
    // The second service has not loaded defaults, so the "frog" skins expected below must come
    // from the record.
    second.LoadSave(nlohmann::json::parse(text).get<PlayerInventoryService::SaveData>(), 1);
    EXPECT_EQ(second.mortarLockStateRx().Value(), L::Unlocked);
    EXPECT_EQ(second.flaskLockStateRx().Value(), L::ReadyToUnlock);
    EXPECT_EQ(PotStates(second), (std::vector<L>{L::Unlocked, L::ReadyToUnlock, L::Locked, L::Locked, L::Locked}));
    EXPECT_EQ(Skins(second), (std::vector<std::string>{"frog", "owl", "frog", "frog", "frog"}));
    EXPECT_EQ(*second.GetSave(), *first.GetSave());
}

// Values of the wrong JSON type are passed over: the string "7" leaves the mortar Locked and "x"
// leaves pot 1 Locked. Both lists are shorter than five, and the pots beyond their end keep the
// defaults loaded before. That order matters, since the record fills in over the defaults.
TEST(PlayerInventoryServiceTest, AShortOrBrokenRecordLoadsWhatItHoldsAndKeepsTheRest) {
    platform::Log::ClearRecent();
    PlayerInventoryService inventory;
    inventory.LoadDefaults();
    const auto record = nlohmann::json::parse(
        R"({"isMortarUnlocked":"7","isFlaskUnlocked":2,"potsLockStates":[2,"x"],"potsActiveSkins":["owl"]})").get<PlayerInventoryService::SaveData>();
    inventory.LoadSave(record, 1);
    EXPECT_EQ(inventory.mortarLockStateRx().Value(), L::Locked) << "a state of another kind never unlocks a tool";
    EXPECT_EQ(inventory.flaskLockStateRx().Value(), L::Unlocked);
    EXPECT_EQ(PotStates(inventory), (std::vector<L>{L::Unlocked, L::Locked, L::Locked, L::Locked, L::Locked}));
    EXPECT_EQ(Skins(inventory), (std::vector<std::string>{"owl", "frog", "frog", "frog", "frog"}));
    // One line is expected for the whole load, not one for each value that was passed over.
    EXPECT_EQ(testsupport::LogLinesWith("[PlayerInventoryService] the record holds"), 1);
}

// A number that is none of the lock states is damage the save service
// reports with the member's name, never a tool's state.
TEST(PlayerInventoryServiceTest, ANumberThatNamesNoLockStateFailsTheRecordWithItsMember) {
    // A number outside the known states throws, whereas the string "7" in the test above is
    // tolerated. For a list the message also gives the index from 0, so the third entry is
    // reported as potsLockStates[2].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"isMortarUnlocked":7})", "isMortarUnlocked: 7 is no tool lock state"},
        {R"({"isFlaskUnlocked":-1})", "isFlaskUnlocked: -1 is no tool lock state"},
        {R"({"potsLockStates":[2,0,3]})", "potsLockStates[2]: 3 is no tool lock state"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        try {
            (void)nlohmann::json::parse(text).get<PlayerInventoryService::SaveData>();
            // Reached when the conversion did not throw. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "read as a lock state";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), damage);
        }
    }
}

} // namespace
