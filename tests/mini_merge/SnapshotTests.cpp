/*
 * Follows a board's snapshot from the live model to the stored record and back. Some tests take
 * the snapshot with GetSave and load it into a fresh board with LoadSave; others go through a
 * Session, where a save service writes to a preferences file and a second Session on the same
 * folder plays the restart. Time is moved by hand between saving and loading, so cooldowns can be
 * checked to the second. Snapshots that do not belong to the board are refused as a whole, whereas
 * single cells that do not fit are dropped one at a time.
 */
#include "BoardFixture.h"

#include "core/save/PersistentRegistry.h"
#include "core/save/Resolver.h"
#include "core/save/SaveService.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ITimer.h"
#include "mini_merge/save/MiniMergeSceneSaveGroup.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/LogLines.h"

#include <nlohmann/json.hpp>

using namespace boardtest;
using testsupport::LogLinesWith;
using Status = MiniMergeFieldService::EActionStatus;
using Snapshot = MiniMergeFieldStateSaveData;

namespace {

// The cells of a snapshot without the generators' countdown dates, which a
// restart may move by the time that passed.
std::vector<std::tuple<std::pair<int, int>, int, std::string, int, int>> Cells(const Snapshot& s) {
    std::vector<std::tuple<std::pair<int, int>, int, std::string, int, int>> cells;
    // An empty cell becomes "-", so it cannot be mistaken for one with an item. The blocker id is
    // left out of the comparison as well.
    for (const auto& c : *s.cells) cells.emplace_back(c.offset, static_cast<int>(c.state), c.itemId.value_or("-"), c.charges, c.totalUsedCharges);
    return cells;
}

struct SnapshotTest : Clocked {
    // The registration comes before any Session, because the save service is handed this registry
    // when it is built.
    SnapshotTest() { MiniMergePersistence::RegisterPersistence(registry); }

    // One run of the game: the store on disk, the save service, and the board scene's group while it lives.
    struct Session {
        // Opening the same file in the fixture's folder is what links two sessions: the second
        // reads what the first has written.
        Session(SnapshotTest& test, std::shared_ptr<MiniMergeEventConfig> skin, const std::string& context = "mini_merge_test")
            : store(std::shared_ptr<platform::prefs::SqlitePreferences>(
                  platform::prefs::SqlitePreferences::Open(test.folder / "prefs.sqlite").store.release())),
              saves(std::make_shared<Core::SaveService>(Core::Resolver("BootstrapInstaller", [] { return std::vector<std::shared_ptr<Core::IPersistent>>{}; }),
                                                         store, test.loop, test.registry)),
              board(std::move(skin), TestLayout(), context) {
            // The service is initialised before the group registers, since registering loads the
            // stored record into the board at once. The board must therefore be complete by then,
            // with its layout already in place.
            saves->Initialize();
            group = std::make_unique<MiniMergeSceneSaveGroup>(saves, board.persistence);
            group->Register();
        }
        // The scene goes: its group saves once more and leaves.
        void Close() {
            // The group saves through the service, so it has to go while the service still works;
            // disposing of the service first would lose that last save.
            group.reset();
            saves->Dispose();
        }

        std::shared_ptr<platform::prefs::SqlitePreferences> store;
        std::shared_ptr<Core::SaveService> saves;
        Board board;
        // Declared last and so destroyed first, even when a test ends without Close: the group was
        // built on the service and on the board's persistence.
        std::unique_ptr<MiniMergeSceneSaveGroup> group;
    };

    testsupport::TempDir folder;
    Core::PersistentRegistry registry;
};

TEST_F(SnapshotTest, APlayedBoardComesBackAfterARestart) {
    Snapshot before;
    {
        Session first(*this, TestSkin());
        Board& b = first.board;
        b.Frame();
        EXPECT_EQ(b.service->TriggerItem(b.ItemAt(3, 0)), Status::Success) << "the crate's first charge";
        EXPECT_EQ(b.service->TriggerItem(b.ItemAt(3, 0)), Status::Success);
        b.Drop(2, 2, 4, 2); // shell_1 + shell_1
        // The last shell level is put on the board directly, and triggering it collects it at once
        // for the 10 points checked below.
        b.Put(6, 0, "shell_7");
        EXPECT_EQ(b.service->TriggerItem(b.ItemAt(6, 0)), Status::Success) << "collected for 10 points";
        b.Drop(4, 7, 5, 3); // a berry out of a SemiBlocked cell merges onto the open one
        // One entry with a source and one without, so both forms of a queued item go through the
        // record. No frame runs before the snapshot, so both are still waiting in it.
        b.queue->Enqueue("berry_4", b.ItemAt(4, 2));
        b.queue->Enqueue("shell_5", nullptr);
        // Two of the ten charges were spent above.
        EXPECT_EQ(b.GeneratorAt(3, 0)->charges(), 8);
        EXPECT_EQ(b.progress->pointsRx().Value(), 10);
        // A copy taken before closing; the save made by Close has to store the same content.
        before = *b.persistence->GetSave();
        first.Close();
    }
    // Time passes while no board exists, which may move countdown dates but nothing that Cells
    // compares.
    clock.Advance(std::chrono::minutes(3));
    Session second(*this, TestSkin());
    Board& b = second.board;
    const Snapshot after = *b.persistence->GetSave();
    EXPECT_EQ(Cells(after), Cells(before));
    EXPECT_EQ(after.points, 10);
    EXPECT_EQ(after.level, 0);
    // 10 of 20 points are reached, which is why the level is still 0.
    EXPECT_EQ(b.progress->pointsTargetRx().Value(), 20);
    ASSERT_TRUE(after.sideProducts.has_value());
    EXPECT_EQ(*after.sideProducts, *before.sideProducts);
    EXPECT_TRUE(after.sideProducts->at(0).hasSource);
    EXPECT_FALSE(after.sideProducts->at(1).hasSource);
    // The restored queue is only drained by a frame; until then the entries can be inspected as
    // loaded.
    b.Frame();
    EXPECT_EQ(b.fallback->sent, (std::vector<std::string>{"shell_5"})) << "no source: the fallback at the first drain";
    EXPECT_TRUE(b.queue->isEmpty());
    EXPECT_EQ(HexCoordinates::FromOffsetCoordinates(4, 2).DistanceTo([&] {
        for (const auto& cell : b.state->cells())
            if (cell && cell->hasItem() && cell->itemReactive()->descriptor().id == "berry_4") return cell->coordinates();
        // Far outside the board, so a missing berry_4 fails the distance check instead of passing
        // by chance.
        return HexCoordinates(99, 99);
    }()),
              1)
        << "placed next to its source";
}

TEST_F(SnapshotTest, CooldownsRestoreAgainstServerTime) {
    struct Case {
        std::chrono::minutes closedFor;
        int charges;
        bool running;
    };
    // With a cooldown of 120 seconds, five minutes away is more than enough for the refill to 10.
    // After one minute the crate is still empty and has 60 seconds to go.
    for (const Case& c : {Case{std::chrono::minutes(5), 10, false}, Case{std::chrono::minutes(1), 0, true}}) {
        auto skin = TestSkin();
        skin->tuning.generators[0].cooldownSec = 120;
        // The tuning was changed on a loaded skin; dropping the caches makes later look-ups start
        // from the changed data.
        skin->InvalidateCaches();
        Snapshot saved;
        {
            Board b(skin, TestLayout());
            // Spending the last charge starts the countdown, so the snapshot is taken right at the
            // beginning of the 120 seconds.
            auto crate = b.GeneratorAt(3, 0);
            while (crate->charges() > 0) crate->TrySpendCharge();
            saved = *b.persistence->GetSave();
        }
        clock.Advance(c.closedFor);
        Board b(skin, TestLayout());
        // The fresh board starts with a full crate. Loading replaces that by the saved state,
        // measured against the clock as it stands now.
        b.persistence->LoadSave(saved, 1);
        auto crate = b.GeneratorAt(3, 0);
        EXPECT_EQ(crate->charges(), c.charges) << c.closedFor.count();
        // The refill does not reset the count of charges ever used; it stays at the ten spent
        // before saving.
        EXPECT_EQ(crate->totalUsedCharges(), 10);
        EXPECT_EQ(crate->cooldown().isRunningRx().Value(), c.running);
        if (c.running) {
            EXPECT_NEAR(Core::TotalSeconds(crate->cooldown().endTime() - Core::ServerTime::UtcNow()), 60, 1);
            // One second more than the remaining 60, so the restored countdown is seen to finish
            // and refill the crate.
            Pass(std::chrono::seconds(61));
            EXPECT_EQ(crate->charges(), 10);
        }
        clock.Advance(std::chrono::hours(1));
    }
}

TEST_F(SnapshotTest, PartChargesWithoutACountdownComeBackAsTheyWere) {
    Snapshot saved;
    {
        Board b(TestSkin(), TestLayout());
        // Seven of ten charges leave three. The crate is not empty, so no countdown runs, and
        // loading must neither start one nor fill the crate up.
        for (int i = 0; i < 7; ++i) b.GeneratorAt(3, 0)->TrySpendCharge();
        saved = *b.persistence->GetSave();
    }
    Board b(TestSkin(), TestLayout());
    b.persistence->LoadSave(saved, 1);
    EXPECT_EQ(b.GeneratorAt(3, 0)->charges(), 3);
    EXPECT_FALSE(b.GeneratorAt(3, 0)->cooldown().isRunningRx().Value());
}

TEST_F(SnapshotTest, AnotherContextOrSkinVersionIsDiscardedWithTheWarning) {
    Snapshot saved;
    {
        Board b(TestSkin(), TestLayout(), "event_a");
        // Removing the crate makes the snapshot differ from the layout: if it were applied to
        // another board, cell (3, 0) would be empty there.
        b.service->Remove(b.ItemAt(3, 0), false);
        saved = *b.persistence->GetSave();
    }
    platform::Log::ClearRecent();
    Board other(TestSkin(), TestLayout(), "event_b");
    other.persistence->LoadSave(saved, 1);
    EXPECT_EQ(other.IdAt(3, 0), "crate_1");
    EXPECT_EQ(LogLinesWith("MiniMerge save discarded: snapshot belongs to context 'event_a' v1, current context is 'event_b' v1."), 1);
    auto newer = TestSkin();
    // The context matches this time, so the version alone causes the refusal.
    newer->configVersion = 2;
    Board bumped(newer, TestLayout(), "event_a");
    bumped.persistence->LoadSave(saved, 1);
    EXPECT_EQ(bumped.IdAt(3, 0), "crate_1");
    EXPECT_EQ(LogLinesWith("MiniMerge save discarded: snapshot belongs to context 'event_a' v1, current context is 'event_a' v2."), 1);
    // Context keys are compared with their case, so "Event_A" is another context than "event_a".
    Board caseDiffers(TestSkin(), TestLayout(), "Event_A");
    caseDiffers.persistence->LoadSave(saved, 1);
    EXPECT_EQ(caseDiffers.IdAt(3, 0), "crate_1");
}

TEST_F(SnapshotTest, CellsThatNoLongerFitAreLoggedOneByOneAndTheRestApplies) {
    Board b(TestSkin(), TestLayout());
    Snapshot saved = *b.persistence->GetSave();
    // Each edit affects one cell. An unknown item and an unknown state are rejected, while the
    // changed state at (3, 8) and the missing item at (4, 2) are valid and have to be applied.
    for (auto& cell : *saved.cells) {
        if (cell.offset == std::make_pair(2, 2)) cell.itemId = "retired_item";
        if (cell.offset == std::make_pair(3, 8)) cell.state = ECellState::Open; // was Blocked_1 with shell_4
        if (cell.offset == std::make_pair(4, 2)) cell.itemId = std::nullopt;
        // A value outside the enum, as a record with a bad number would bring it.
        if (cell.offset == std::make_pair(5, 5)) cell.state = static_cast<ECellState>(42);
    }
    saved.cells->push_back({{0, 8}, ECellState::Open, 0, "shell_1", 0, 0, {}, {}});  // the hole
    saved.cells->push_back({{9, 0}, ECellState::Open, 0, "shell_1", 0, 0, {}, {}});  // outside the grid
    platform::Log::ClearRecent();
    // A second board, still holding the plain layout, shows for each cell whether the snapshot or
    // the layout won.
    Board fresh(TestSkin(), TestLayout());
    fresh.persistence->LoadSave(saved, 1);
    EXPECT_EQ(fresh.IdAt(2, 2), "shell_1") << "the layout's item stays";
    EXPECT_EQ(fresh.Cell(3, 8).stateReactive(), ECellState::Open);
    EXPECT_EQ(fresh.IdAt(3, 8), "shell_4");
    EXPECT_EQ(fresh.Cell(3, 8).blockerId(), 1) << "the blocker id stays the layout's";
    // No item in the record means an empty cell; it is not a reason to keep the layout's item.
    EXPECT_EQ(fresh.IdAt(4, 2), "");
    EXPECT_EQ(fresh.Cell(5, 5).stateReactive(), ECellState::Open);
    EXPECT_EQ(LogLinesWith("MiniMerge snapshot cell (2, 2) carries unknown item id 'retired_item' (config 'mini_merge_test', additional item "
                           "source included); keeping that cell's config-seeded content and restoring the rest."),
              1);
    EXPECT_EQ(LogLinesWith("MiniMerge snapshot cell (0, 8) has no matching live cell in config 'mini_merge_test'; skipping it."), 1);
    EXPECT_EQ(LogLinesWith("MiniMerge snapshot cell (9, 0) has no matching live cell in config 'mini_merge_test'; skipping it."), 1);
    EXPECT_EQ(LogLinesWith("MiniMerge snapshot cell (5, 5) carries unknown cell state 42"), 1);
}

TEST_F(SnapshotTest, TheRecordIsWrittenAsDocumented) {
    Board b(TestSkin(), TestLayout());
    nlohmann::json record = *b.persistence->GetSave();
    EXPECT_TRUE(record["sideProducts"].is_null()) << "an empty queue is null";
    EXPECT_EQ(record["contextKey"], "mini_merge_test");
    EXPECT_EQ(record["configVersion"], 1);
    EXPECT_EQ(record["cells"].size(), 62u) << "the hole is absent";
    // Cells are written column by column with nine rows each. The hole at (0, 8) is left out,
    // which moves all later columns forward by one: (3, 0) is at 3 * 9 + 0 - 1 = 26, and (3, 8)
    // below is at 34.
    const auto& crate = record["cells"][3 * 9 + 0 - 1];
    EXPECT_EQ(crate["offset"], (nlohmann::json{{"x", 3}, {"y", 0}}));
    EXPECT_EQ(crate["itemId"], "crate_1");
    EXPECT_EQ(crate["charges"], 10);
    // A crate that is not cooling down has a zero date in the record, not a null or a missing
    // field.
    EXPECT_TRUE(crate["cooldownEnd"].get<Core::DateTime>().IsZero());
    EXPECT_TRUE(record["cells"][0]["itemId"].is_null());
    const auto& blocked = record["cells"][3 * 9 + 8 - 1];
    EXPECT_EQ(blocked["state"], 3);
    EXPECT_EQ(blocked["blockerId"], 1);
    b.queue->Enqueue("berry_2", b.ItemAt(2, 2));
    record = *b.persistence->GetSave();
    EXPECT_EQ(record["sideProducts"][0], (nlohmann::json{{"itemId", "berry_2"}, {"hasSource", true}, {"sourceOffset", {{"x", 2}, {"y", 2}}}}));
    // Reading the JSON back must give an equal snapshot, including the queue entry just added.
    Snapshot back = record.get<Snapshot>();
    EXPECT_EQ(back, *b.persistence->GetSave());
}

TEST_F(SnapshotTest, TheRegistrationHelperLoadsOnRegisterAndSavesOnUnregister) {
    std::string stored;
    {
        Session first(*this, TestSkin());
        first.board.service->Remove(first.board.ItemAt(1, 1), false);
        first.saves->SaveAll(Core::ESaveLoadReason::None); // every save of all records writes the board too
        stored = first.store->GetString("MiniMergePersistence");
        EXPECT_NE(stored.find("\"contextKey\":\"mini_merge_test\""), std::string::npos);
        // Removed after SaveAll, so only the save at teardown can carry this change. Cell (1, 1)
        // stands for the earlier save, cell (3, 0) for the later one.
        first.board.service->Remove(first.board.ItemAt(3, 0), false);
        first.Close();
    }
    Session second(*this, TestSkin());
    // Building the session already loaded the record, since its group registers in the
    // constructor.
    EXPECT_TRUE(second.board.Cell(1, 1).isEmpty());
    EXPECT_TRUE(second.board.Cell(3, 0).isEmpty()) << "the last save at teardown reached the disk";
    EXPECT_TRUE(second.group->isRegistered());
    second.group->Unregister();
    EXPECT_FALSE(second.group->isRegistered());
    MiniMergePersistence::RegisterPersistence(registry); // a second registration does nothing
    EXPECT_NE(registry.FindByName("MiniMergePersistence"), nullptr);
}

} // namespace
