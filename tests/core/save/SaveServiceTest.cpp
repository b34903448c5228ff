/*
 * Exercises the save service from boot to shutdown: Initialize loads the objects a resolver lists,
 * SaveAll writes them and commits for certain reasons, and pause, resume, focus and quit events of
 * the frame loop start further passes. Tests typically seed an in-memory store, start a service,
 * then check the objects, the raw keys, the pending state and the captured log. A second service
 * with new objects on the same store stands for a restart. The wallet is stored field by field and
 * the bag as one record, so rules can be checked for both forms.
 */
#include "TestPersistents.h"

#include "core/save/SavePort.h"
#include "core/save/SaveService.h"
#include "core/save/StoredRecords.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Orchardy::Scripts::Core;
using platform::LogLevel;
using platform::prefs::SqlitePreferences;
using savetest::BagService;
using savetest::LogCapture;
using savetest::WalletService;

namespace {

class SaveServiceTest : public ::testing::Test {
protected:
    SaveServiceTest() {
        savetest::RegisterAll(registry);
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
    }

    std::unique_ptr<SaveService> Start(std::vector<std::shared_ptr<IPersistent>> objects) {
        auto service = Make(std::move(objects));
        service->Initialize();
        return service;
    }
    // Hands the service back before Initialize, for tests that must install something ahead of the
    // first load; Start is the same with the load done.
    std::unique_ptr<SaveService> Make(std::vector<std::shared_ptr<IPersistent>> objects) {
        // The list is copied into the lambda, because the resolver may be asked for it after this
        // function has returned.
        Resolver global("BootstrapInstaller", [objects] { return objects; });
        return std::make_unique<SaveService>(global, store, loop, registry);
    }
    // Built anew on each call, so it follows the tests that replace wallet and bag between rounds.
    std::vector<std::shared_ptr<IPersistent>> Both() { return {wallet, bag}; }

    // As fixture members, the loop and the registry outlive the services that the test bodies
    // create.
    platform::FrameLoop loop;
    PersistentRegistry registry;
    std::shared_ptr<SqlitePreferences> store;
    std::shared_ptr<WalletService> wallet = std::make_shared<WalletService>();
    std::shared_ptr<BagService> bag = std::make_shared<BagService>();
};

TEST_F(SaveServiceTest, FreshInstallKeepsConstructorValuesResetsRecordsAndFirstSaveWritesVersion) {
    auto service = Start(Both());

    EXPECT_EQ(wallet->_coins, 100);
    // The two storage forms differ when nothing is stored: the wallet still gets its load call,
    // with version 0, and keeps its constructor's values, while the bag is reset to defaults and
    // gets no load call.
    EXPECT_EQ(wallet->loadedVersions, std::vector<int>{0});
    EXPECT_EQ(bag->defaultsCount, 1);
    EXPECT_TRUE(bag->loadedVersions.empty());
    // Loading alone writes no version; the first save does.
    EXPECT_FALSE(store->HasKey("SaveVersion"));

    service->SaveAll(ESaveLoadReason::AppPause);
    // The fallback of -1 tells a missing key apart from a stored number.
    EXPECT_EQ(store->GetInt("SaveVersion", -1), 1);
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(SaveServiceTest, SavedStateLoadsBackIntoNewObjects) {
    auto service = Start(Both());
    wallet->_coins = 250;
    wallet->_lastGrant = *DateTime::FromParts(2024, 3, 5, 7, 8, 9);
    wallet->_cooldownTicks = 123456789;
    wallet->_nickname = "Pip";
    wallet->_history = {3, 1, 4};
    wallet->_streak = std::make_shared<savetest::Streak>(savetest::Streak{5, "gold"});
    bag->items = {"acorn", "twig"};
    service->SaveAll(ESaveLoadReason::AppQuit);

    auto wallet2 = std::make_shared<WalletService>();
    auto bag2 = std::make_shared<BagService>();
    // These objects have seen none of the values set above, so whatever they hold now went through
    // the stored text.
    auto service2 = Start({wallet2, bag2});

    EXPECT_EQ(wallet2->_coins, 250);
    EXPECT_EQ(wallet2->_lastGrant, wallet->_lastGrant);
    EXPECT_EQ(wallet2->_cooldownTicks, 123456789);
    EXPECT_EQ(wallet2->_nickname, "Pip");
    EXPECT_EQ(wallet2->_history, (std::vector<int>{3, 1, 4}));
    ASSERT_TRUE(wallet2->_streak);
    // Compares the two Streak values, not the pointers; the assertion before it guards the
    // dereference.
    EXPECT_EQ(*wallet2->_streak, *wallet->_streak);
    EXPECT_EQ(wallet2->loadedVersions, std::vector<int>{1});
    EXPECT_EQ(bag2->items, (std::vector<std::string>{"acorn", "twig"}));
    EXPECT_EQ(bag2->loadedVersions, std::vector<int>{1});
    // A record that loads takes the place of the reset; the bag is not reset first and then
    // filled.
    EXPECT_EQ(bag2->defaultsCount, 0);
}

TEST_F(SaveServiceTest, NullFieldOrNullRecordWritesNothingSoTheOlderValueLoadsBack) {
    auto service = Start(Both());
    wallet->_nickname = "Pip";
    bag->items = {"acorn"};
    service->SaveAll(ESaveLoadReason::AppPause);

    // A null field is skipped by the save and its key is not deleted. Clearing the nickname
    // therefore does not last: the "Pip" of the first save is back after the next load.
    wallet->_nickname.reset();
    bag->nullRecord = true;
    // Changed along with the null record, so that a write made in spite of it would show in the
    // stored text.
    bag->items = {"changed"};
    service->SaveAll(ESaveLoadReason::AppPause);
    EXPECT_EQ(store->GetString("WalletService/_nickname"), "\"Pip\"");
    EXPECT_EQ(store->GetString("BagService"), R"({"items":["acorn"]})");

    auto wallet2 = std::make_shared<WalletService>();
    auto bag2 = std::make_shared<BagService>();
    auto service2 = Start({wallet2, bag2});
    EXPECT_EQ(wallet2->_nickname, "Pip");
    EXPECT_EQ(bag2->items, std::vector<std::string>{"acorn"});
}

TEST_F(SaveServiceTest, NeverSavedNullFieldHasNoKeyAndStaysNull) {
    auto service = Start(Both());
    service->SaveAll(ESaveLoadReason::AppPause);
    EXPECT_FALSE(store->HasKey("WalletService/_nickname"));
    EXPECT_FALSE(store->HasKey("WalletService/_streak"));
    EXPECT_TRUE(store->HasKey("WalletService/_coins"));
}

// Which reasons reach the disk, straight from the reason table.
TEST_F(SaveServiceTest, OnlyTheReasonsOfTheCommitMaskCommit) {
    // The flag says whether the reason takes the changes to disk. Writing to the store happens for
    // each of them: after GrantReward the new coins can be read but are still pending, after
    // Purchase they are committed.
    const std::vector<std::pair<ESaveLoadReason, bool>> table = {
        {ESaveLoadReason::None, false},          {ESaveLoadReason::ResolverRegister, true},
        {ESaveLoadReason::AppResume, false},     {ESaveLoadReason::AppPause, true},
        {ESaveLoadReason::AppQuit, true},        {ESaveLoadReason::ResolverUnregister, true},
        {ESaveLoadReason::GrantReward, false},   {ESaveLoadReason::Cheat, true},
        {ESaveLoadReason::HardReset, true},      {ESaveLoadReason::Purchase, true},
    };
    auto service = Start(Both());
    std::vector<ESaveLoadReason> before, saved;
    auto a = service->onBeforeCommit().Subscribe([&](ESaveLoadReason r) { before.push_back(r); });
    auto b = service->onSaved().Subscribe([&](ESaveLoadReason r) { saved.push_back(r); });

    for (const auto& [reason, commits] : table) {
        SCOPED_TRACE(std::string(ToString(reason)));
        // Each round starts with nothing pending and a new coin value. Without both, the pending
        // check could report the round before, or a save that wrote nothing.
        store->Commit();
        wallet->_coins += 1;
        service->SaveAll(reason);
        EXPECT_EQ(store->GetString("WalletService/_coins"), std::to_string(wallet->_coins));
        EXPECT_EQ(!store->HasPendingChanges(), commits);
        EXPECT_EQ(SaveLoadReasons::ShouldCommit(reason), commits);
    }
    // Both events for every reason, committing or not.
    EXPECT_EQ(before.size(), table.size());
    EXPECT_EQ(saved, before);
    EXPECT_FALSE(SaveLoadReasons::ShouldCommit(static_cast<ESaveLoadReason>(10)));
}

TEST_F(SaveServiceTest, WhatListenersWriteBeforeANonCommittingSaveIsCommittedByTheNextCommittingOne) {
    auto service = Start(Both());
    store->Commit();
    auto sub = service->onBeforeCommit().Subscribe([&](ESaveLoadReason r) {
        // Written for GrantReward alone, so the value that the pause commits can only be the one
        // left pending by the first save.
        if (r == ESaveLoadReason::GrantReward) store->SetString("mirror/pending", "yes");
    });

    service->SaveAll(ESaveLoadReason::GrantReward);
    EXPECT_TRUE(store->HasPendingChanges());
    service->SaveAll(ESaveLoadReason::AppPause);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(store->GetString("mirror/pending"), "yes");
}

TEST_F(SaveServiceTest, WhileDisabledOnlyCheatAndHardResetWriteNoEventIsRaisedAndCommitsStillHappen) {
    auto service = Start(Both());
    int events = 0;
    auto a = service->onBeforeCommit().Subscribe([&](ESaveLoadReason) { ++events; });
    auto b = service->onSaved().Subscribe([&](ESaveLoadReason) { ++events; });
    service->setSaveDisabled(true);

    wallet->_coins = 7;
    service->SaveAll(ESaveLoadReason::AppPause);
    EXPECT_FALSE(store->HasKey("WalletService/_coins"));
    EXPECT_FALSE(store->HasKey("SaveVersion"));
    EXPECT_FALSE(store->HasPendingChanges());

    // Saving a single object obeys the same flag, so the reason None writes nothing here.
    service->Save(*wallet, ESaveLoadReason::None);
    EXPECT_FALSE(store->HasKey("WalletService/_coins"));
    // HardReset gets past the disabled flag, but Save touches only the object it is given.
    service->Save(*wallet, ESaveLoadReason::HardReset);
    EXPECT_EQ(store->GetString("WalletService/_coins"), "7");
    EXPECT_FALSE(store->HasKey("SaveVersion")); // a single save writes no version

    // The full pass also gets past the flag and writes the version and the bag, then commits. It
    // still raises neither event, so listeners do not hear of saves made while saving is disabled.
    service->SaveAll(ESaveLoadReason::HardReset);
    EXPECT_EQ(store->GetInt("SaveVersion"), 1);
    EXPECT_TRUE(store->HasKey("BagService"));
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(events, 0);
}

TEST_F(SaveServiceTest, ListenerThatDisablesSavingBeforeCommitSuppressesOnSaved) {
    auto service = Start(Both());
    int saved = 0;
    // Saving is switched off in the middle of a pass. The commit still goes ahead, but the flag
    // counts again before onSaved, so listeners of onSaved hear nothing of this save.
    auto a = service->onBeforeCommit().Subscribe([&](ESaveLoadReason) { service->setSaveDisabled(true); });
    auto b = service->onSaved().Subscribe([&](ESaveLoadReason) { ++saved; });
    service->SaveAll(ESaveLoadReason::Purchase);
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(SaveServiceTest, CorruptTextsAreLoggedByKeyAndFallBackWithoutStoppingTheLoad) {
    // Damage to one field costs only that field: the nickname beside it loads, and the wallet
    // still gets its load call. The bag is one record, so damage anywhere in it costs the whole.
    store->SetString("WalletService/_coins", "{oops");
    store->SetString("WalletService/_nickname", "\"Pip\"");
    store->SetString("BagService", "[not a bag");
    LogCapture log;

    auto service = Start(Both());

    EXPECT_EQ(wallet->_coins, 100);
    EXPECT_EQ(wallet->_nickname, "Pip");
    EXPECT_EQ(wallet->loadedVersions.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for 'WalletService/_coins' — field keeps its default."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for 'BagService' — falling back to defaults."));
    EXPECT_EQ(bag->defaultsCount, 1);
}

TEST_F(SaveServiceTest, WrongJsonTypesCountAsCorruptToo) {
    store->SetString("WalletService/_coins", "\"lots\"");
    // The members would fit a Streak, but the type name does not match, and that alone makes the
    // field corrupt.
    store->SetString("WalletService/_streak", R"({"$type":"SomethingElse","days":3,"badge":"x"})");
    store->SetString("BagService", R"({"items":5})");
    LogCapture log;

    auto service = Start(Both());
    EXPECT_EQ(wallet->_coins, 100);
    EXPECT_FALSE(wallet->_streak);
    EXPECT_EQ(bag->defaultsCount, 1);
    // Three damaged records give three lines, so none is reported twice or passed over.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
}

TEST_F(SaveServiceTest, ARecordStoredUnderAnotherKindIsLoggedAndFallsBack) {
    // The number itself would do for the coins, but field records must be stored as text, and
    // nothing is converted between kinds. SaveVersion is the opposite case: it must be a whole
    // number, so the text "1" is refused.
    store->SetInt("WalletService/_coins", 250);
    store->SetFloat("BagService", 2.5);
    store->SetString("SaveVersion", "1");
    LogCapture log;

    auto service = Start(Both());
    EXPECT_EQ(wallet->_coins, 100);
    EXPECT_EQ(bag->defaultsCount, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for 'WalletService/_coins' — stored as a whole "
                                              "number instead of text; it keeps its default."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for 'BagService' — stored as a decimal number "
                                              "instead of text; it keeps its default."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for 'SaveVersion' — stored as text instead of "
                                              "a whole number; it keeps its default."));
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
}

// The game never writes null in a record's or a field's place, so a null is
// damage: named in the log and kept aside, not a silent fresh start.
TEST_F(SaveServiceTest, JsonNullRecordOrFieldIsLoggedKeptAsideAndFallsBack) {
    store->SetString("BagService", "null");
    store->SetString("WalletService/_coins", "null");
    LogCapture log;
    auto service = Start(Both());
    EXPECT_EQ(bag->defaultsCount, 1);
    EXPECT_EQ(wallet->_coins, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "SaveService: corrupt save for 'BagService' — falling back to defaults. the record holds null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for 'WalletService/_coins' — field keeps its "
                                              "default. the field holds null"));
    // The copy lies under "corrupt_" plus the old key. The next save writes defaults under the old
    // key, and without the copy the damaged text would then be lost.
    EXPECT_EQ(store->GetString("corrupt_BagService"), "null");
    EXPECT_EQ(store->GetString("corrupt_WalletService/_coins"), "null");
}

TEST_F(SaveServiceTest, SceneGroupSkipsGlobalObjectsAndUnregisterSavesEveryGroup) {
    auto service = Start({wallet});
    auto progress = std::make_shared<savetest::ProgressService>();
    // The scene lists the wallet again although it is already in the global group; only the bag
    // and progress are new.
    Resolver scene("MergeScreenInstaller", [&] { return std::vector<std::shared_ptr<IPersistent>>{wallet, bag, progress}; });

    service->LoadAndRegister(scene);
    EXPECT_EQ(wallet->loadedVersions.size(), 1u); // not loaded again
    EXPECT_EQ(bag->defaultsCount, 1);

    std::vector<ESaveLoadReason> saved;
    auto sub = service->onSaved().Subscribe([&](ESaveLoadReason r) { saved.push_back(r); });
    progress->_xp = 40;
    wallet->_coins = 3;
    service->SaveAllAndUnregister(scene);
    EXPECT_EQ(saved, std::vector<ESaveLoadReason>{ESaveLoadReason::ResolverUnregister});
    EXPECT_EQ(store->GetString("ProgressService/_xp"), "40");
    // The wallet belongs to the global group, yet leaving the scene saves it as well. All groups
    // go through one pass, which is why a single event was raised.
    EXPECT_EQ(store->GetString("WalletService/_coins"), "3");
    EXPECT_FALSE(store->HasPendingChanges());

    // Gone from the registry: later saves do not reach the scene's objects.
    const int bagSaves = bag->getSaveCount;
    service->SaveAll(ESaveLoadReason::AppPause);
    EXPECT_EQ(bag->getSaveCount, bagSaves);
}

TEST_F(SaveServiceTest, ObjectListedInTwoGroupsIsSavedOnce) {
    auto service = Start({bag});
    Resolver scene("TowerInstaller", [&] { return std::vector<std::shared_ptr<IPersistent>>{bag}; });
    service->LoadAndRegister(scene);
    service->SaveAll(ESaveLoadReason::None);
    // A pass that asked the bag once per group would count 2 here.
    EXPECT_EQ(bag->getSaveCount, 1);
}

TEST_F(SaveServiceTest, SameResolverTwiceThrowsAndLoadsNothingButAFreshOneWithTheSameNameRegisters) {
    auto service = Start({});
    auto progress = std::make_shared<savetest::ProgressService>();
    int calls = 0;
    Resolver scene("TowerInstaller", [&] {
        ++calls;
        return std::vector<std::shared_ptr<IPersistent>>{progress};
    });
    service->LoadAndRegister(scene);
    // A copy counts as the same resolver. It is refused before its list is asked for, so calls
    // stays at 1 and progress is not loaded a second time.
    Resolver copy = scene;
    EXPECT_THROW(service->LoadAndRegister(copy), std::invalid_argument);
    EXPECT_EQ(calls, 1);

    // Identity does not rest on the name, so a scene can come back with a new resolver called the
    // same.
    Resolver fresh("TowerInstaller", [] { return std::vector<std::shared_ptr<IPersistent>>{}; });
    EXPECT_FALSE(fresh == scene);
    EXPECT_NO_THROW(service->LoadAndRegister(fresh));
    EXPECT_EQ(scene.ToString(), "Resolver { name = TowerInstaller }");
}

TEST_F(SaveServiceTest, ResumeReloadsEveryGroupAndPauseFocusAndQuitSave) {
    auto service = Start(Both());
    // Changed in the store only; the wallet in memory still has 100.
    store->SetString("WalletService/_coins", "555");

    loop.SetPaused(true);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(store->GetString("WalletService/_coins"), "100"); // the pause saved over it

    // Set again after the pause, since a value written before it would be overwritten by the
    // pause's own save.
    store->SetString("WalletService/_coins", "555");
    store->DeleteKey("BagService");
    loop.SetPaused(false);
    EXPECT_EQ(wallet->_coins, 555);
    EXPECT_EQ(wallet->reloadReasons, std::vector<ESaveLoadReason>{ESaveLoadReason::AppResume});
    // One reset came from the first load and one from the resume, which found the key deleted.
    EXPECT_EQ(bag->defaultsCount, 2); // no record: reset again on resume

    std::vector<ESaveLoadReason> saved;
    auto sub = service->onSaved().Subscribe([&](ESaveLoadReason r) { saved.push_back(r); });
    // Losing focus saves with the reason AppPause. Gaining it back raises no event, so the list
    // below holds just the pause and the quit.
    loop.SetFocus(false);
    loop.SetFocus(true);
    loop.RequestQuit();
    EXPECT_EQ(saved, (std::vector<ESaveLoadReason>{ESaveLoadReason::AppPause, ESaveLoadReason::AppQuit}));

    // After Dispose the service no longer reacts to the loop, so this pause adds no save.
    service->Dispose();
    loop.SetPaused(true);
    EXPECT_EQ(saved.size(), 2u);
}

TEST_F(SaveServiceTest, ResumeHandsTheStoredRecordToReloadSave) {
    auto service = Start(Both());
    loop.SetPaused(true);
    // Put in place while the game is paused: earlier, the pause would have saved the bag over it.
    store->SetString("BagService", R"({"items":["from the cloud"]})");
    loop.SetPaused(false);
    EXPECT_EQ(bag->items, std::vector<std::string>{"from the cloud"});
    EXPECT_EQ(bag->reloadReasons, std::vector<ESaveLoadReason>{ESaveLoadReason::AppResume});
    // The resume goes through the reload hook and not the load hook. The first load found no
    // record, so no version was ever noted.
    EXPECT_TRUE(bag->loadedVersions.empty());
}

// A broken hook of one object must not cost the others their load or save,
// nor the boot its Loaded state or the service its app-event saves.
TEST_F(SaveServiceTest, FailingHookIsReportedAndThePassGoesOnWithTheOtherObjects) {
    store->SetString("BagService", R"({"items":["kept"]})");
    store->SetString("ProgressService/_xp", "12");
    auto progress = std::make_shared<savetest::ProgressService>();
    wallet->throwOnLoad = true;
    LogCapture log;

    // The failing wallet comes first in the list, so the bag and progress get their records only
    // if the pass goes on after the exception.
    auto service = Start({wallet, bag, progress});
    EXPECT_EQ(bag->items, std::vector<std::string>{"kept"});
    EXPECT_EQ(progress->_xp, 12);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: loading 'WalletService' failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wallet hook broke"));

    // The bag stands before progress in the list, so the 13 reaches the store only if the pass
    // survives the bag's exception. The commit for the pause has to follow all the same.
    bag->throwOnSave = true;
    progress->_xp = 13;
    loop.SetPaused(true); // still subscribed after the failed load
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: saving 'BagService' failed"));
    EXPECT_EQ(store->GetString("ProgressService/_xp"), "13"); // saved after the broken object
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(SaveServiceTest, FailingListenerIsReportedAndTheCommitStillHappens) {
    auto service = Start(Both());
    // The exception must not leave SaveAll, because the commit comes after the listeners and would
    // be skipped.
    auto sub = service->onBeforeCommit().Subscribe([](ESaveLoadReason) { throw std::runtime_error("mirror broke"); });
    LogCapture log;
    service->SaveAll(ESaveLoadReason::AppPause);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "mirror broke"));
}

TEST_F(SaveServiceTest, DeleteSaveRemovesOnlyTheManualRecordAndCommits) {
    auto service = Start(Both());
    // The reason None leaves its writes pending, so the clean state at the end has to come from
    // DeleteSave, which commits by itself. It also works while saving is disabled.
    service->SaveAll(ESaveLoadReason::None);
    service->setSaveDisabled(true);
    service->DeleteSave<BagService>();
    // Succeeds without deleting anything: the wallet has no single record, and its field keys
    // stay.
    service->DeleteSave<WalletService>();
    EXPECT_FALSE(store->HasKey("BagService"));
    EXPECT_TRUE(store->HasKey("WalletService/_coins"));
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(SaveServiceTest, UnregisteredPersistentClassIsReportedWhileAMarkerOnlyObjectIsSkippedQuietly) {
    auto forgotten = std::make_shared<savetest::Forgotten>();
    auto marker = std::make_shared<savetest::MarkerOnly>();
    LogCapture log;
    // Both odd objects stand before the bag, so the bag's reset shows that neither stopped the
    // pass. Of the two only Forgotten is logged, which makes one error.
    auto service = Start({forgotten, marker, bag});
    EXPECT_EQ(forgotten->loads, 0);
    EXPECT_EQ(bag->defaultsCount, 1);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Forgotten"));
}

TEST_F(SaveServiceTest, AClassUnknownWhenItsGroupRegisteredIsReportedAtEachSaveAndSavedOnceRegistered) {
    // Knows the bag but not the wallet at first. It is declared before the service, so it outlives
    // it.
    PersistentRegistry late;
    BagService::RegisterPersistence(late);
    LogCapture log;
    SaveService service(Resolver("BootstrapInstaller", [this] { return Both(); }), store, loop, late);
    service.Initialize();
    wallet->_coins = 7;
    bag->items = {"acorn"};
    service.SaveAll(ESaveLoadReason::None);
    service.SaveAll(ESaveLoadReason::None);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u); // the load and each save
    EXPECT_FALSE(store->HasKey("WalletService/_coins"));
    EXPECT_EQ(store->GetString("BagService"), R"({"items":["acorn"]})");

    // The service looks classes up in the registry at each save. Registering the wallet now is
    // enough for the next save to write its 7 coins, with no new load and no fourth error.
    WalletService::RegisterPersistence(late);
    service.SaveAll(ESaveLoadReason::None);
    EXPECT_EQ(store->GetString("WalletService/_coins"), "7");
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
}

TEST_F(SaveServiceTest, DerivedClassStoresTheProtectedFieldItListsButNotThePrivateOne) {
    auto progress = std::make_shared<savetest::ProgressService>();
    auto service = Start({progress});
    progress->setLevel(6);
    service->SaveAll(ESaveLoadReason::None);
    EXPECT_EQ(store->GetString("ProgressService/_level"), "6");
    // What is stored is what the class lists at registration; _secret is not listed, so it gets no
    // key.
    EXPECT_FALSE(store->HasKey("ProgressService/_secret"));
}

TEST_F(SaveServiceTest, ObjectsThatAreGoneAreSkipped) {
    auto service = Start({});
    auto progress = std::make_shared<savetest::ProgressService>();
    // The lambda captures progress by reference and so does not keep the object alive. After the
    // reset below, the test holds no pointer to it, and the save has to cope with an entry whose
    // object is gone.
    service->LoadAndRegister(Resolver("Scene", [&] { return std::vector<std::shared_ptr<IPersistent>>{progress}; }));
    progress.reset();
    EXPECT_NO_THROW(service->SaveAll(ESaveLoadReason::AppPause));
}

} // namespace

namespace {

// The diagnostic copy of the loaded records is taken before any object is
// given its record, holds the records in their stored kinds, and leaves out
// what only belongs to this device and any registered secret.
TEST_F(SaveServiceTest, TheRecordsNotedBeforeTheFirstLoadAreWhatTheObjectsAreGivenWithoutDeviceKeysOrSecrets) {
    const std::string secret = "tok-5f1e9a";
    platform::Log::AddSecret(secret);
    store->SetString("WalletService/_coins", "250");
    store->SetString("WalletService/_nickname", "\"Pip " + secret + "\"");
    store->SetInt("SaveVersion", 1);
    store->SetFloat("MusicVolume", 0.25);
    store->SetString("identity_refresh_token", secret);
    store->SetInt("cloud_rev", 7);
    store->SetString("save_prev1", "{}");

    auto service = Make(Both());
    int calls = 0;
    bool loadedBefore = true;
    std::string noted;
    // Has to be set before Initialize, which runs the first load; that is why this test uses Make
    // and not Start.
    service->SetBeforeFirstLoad([&](const platform::prefs::IPreferences& stored) {
        ++calls;
        loadedBefore = !wallet->loadedVersions.empty();
        noted = StoredRecordsJson(stored);
    });
    service->Initialize();
    // Secrets are registered for the whole process, so they are cleared here or later tests would
    // find their text masked.
    platform::Log::ClearSecrets();

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loadedBefore) << "noted before the wallet got its fields";
    EXPECT_EQ(wallet->_coins, 250);
    const auto json = nlohmann::json::parse(noted);
    // MusicVolume belongs to no class but is kept, and numbers stay numbers while field texts stay
    // strings. Inside the nickname the secret becomes ***. The keys identity_refresh_token,
    // cloud_rev and save_prev1 are left out altogether, not masked.
    const nlohmann::json expected = {{"MusicVolume", 0.25},
                                     {"SaveVersion", 1},
                                     {"WalletService/_coins", "250"},
                                     {"WalletService/_nickname", "\"Pip ***\""}};
    EXPECT_EQ(json, expected) << noted;
    EXPECT_EQ(noted.find(secret), std::string::npos);
}

} // namespace

namespace {

// A record of the wrong shape reads like an empty one to a reader that looks
// its members up; each is reported by name, falls back, and its text is kept
// aside for support (cut at the limit). Well-shaped records load as before.
TEST_F(SaveServiceTest, WrongShapedRecordsAreCorruptNamedAndKeptAside) {
    struct Case {
        const char* name;
        std::string key, text;
        const char* why;
    };
    // With its two quotes this text is 12 bytes longer than the limit, so the copy loses exactly
    // the last 12.
    const std::string huge = "\"" + std::string(SaveService::kKeptAsideLimit + 10, 'x') + "\"";
    const Case cases[] = {
        {"an array record", "BagService", "[\"gem\"]", "expected an object, got array"},
        {"a string record", "BagService", "\"gem\"", "expected an object, got string"},
        {"a string past the limit", "BagService", huge, "expected an object, got string"},
        {"an array for an object field", "WalletService/_streak", "[3]", "expected an object, got array"},
        {"an object for a list field", "WalletService/_history", R"({"a":1})", "expected an array, got object"},
        {"an empty record", "BagService", "", "the record is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own store and objects, or copies and values of the case before would
        // satisfy the checks. Start takes whatever the members hold at that moment, so they are
        // replaced first.
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
        wallet = std::make_shared<WalletService>();
        bag = std::make_shared<BagService>();
        store->SetString("WalletService/_coins", "250");
        store->SetString(c.key, c.text);
        LogCapture log;
        auto service = Start(Both());
        EXPECT_EQ(wallet->_coins, 250) << "the undamaged field still loads";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for '" + c.key + "'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.why));
        // substr leaves a text within the limit whole, so one line covers both the full and the
        // cut copies.
        EXPECT_EQ(store->GetString("corrupt_" + c.key), c.text.substr(0, SaveService::kKeptAsideLimit));
        if (c.text.size() > SaveService::kKeptAsideLimit) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "bytes of 'BagService' are kept under 'corrupt_BagService'"));
        }
        EXPECT_TRUE(SavePort::IsDeviceKey("corrupt_" + c.key)) << "never part of an exported or imported save";
        // When the damage is in a wallet field, the bag has no record at all, and its single reset
        // comes from that.
        if (c.key == "BagService") EXPECT_EQ(bag->items, std::vector<std::string>{"starter"});
        else EXPECT_EQ(bag->defaultsCount, 1);

        // Resumes read the same damage: kept once, and the next save writes the defaults.
        loop.SetPaused(true);
        loop.SetPaused(false);
        // The warning comes from the first load. The pause has written good defaults over the
        // damage, so the resume finds nothing new to keep aside.
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    }
}

// In a game played before (a launch count above 1, other records present) a
// record that is missing is news; in a first start it is not.
TEST_F(SaveServiceTest, MissingRecordsOfAPlayedGameAreReportedByName) {
    // The two values lie on either side of the limit: launch 1 must stay quiet, launch 2 must
    // warn.
    for (const int64_t launch : {1, 2}) {
        SCOPED_TRACE(launch);
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
        store->SetInt("boot_launch_num", launch);
        store->SetString("WalletService/_coins", "250");
        LogCapture log;
        auto service = Start(Both());
        EXPECT_EQ(log.Contains(LogLevel::Warning, "SaveService: no saved record for 'BagService' in a game played before"),
                  launch > 1);
        // One stored field is enough for the wallet to count as present; its other fields, such as
        // _history, have no key and are not reported.
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "'WalletService'"));
        EXPECT_EQ(bag->items, std::vector<std::string>{"starter"});
    }
    // The reverse case: the bag is there and the wallet has no field at all, which is reported
    // once for the class and not field by field.
    store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
    store->SetInt("boot_launch_num", 5);
    store->SetString("BagService", R"({"items":["gem"]})");
    LogCapture log;
    auto service = Start(Both());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveService: no saved fields of 'WalletService' in a game played before"));
}

// A save from a newer game is read but never written back as this version's,
// and no save event follows (the cloud mirror uploads on those).
TEST_F(SaveServiceTest, ASaveOfANewerVersionRunsTheSessionReadOnly) {
    store->SetInt("SaveVersion", 99);
    store->SetString("BagService", R"({"items":["gem"]})");
    store->SetString("WalletService/_coins", "250");
    // Committed before the start, so the checks at the end compare against a save that was already
    // complete.
    ASSERT_TRUE(store->Commit());
    LogCapture log;
    auto service = Start(Both());
    EXPECT_TRUE(service->isReadOnly());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "written by a newer version of the game (format 99, this one reads 1)"));
    // The hook gets the stored version, 99, not the 1 that this game writes, and the record is
    // still read.
    EXPECT_EQ(bag->loadedVersions, std::vector<int>{99});
    int saved = 0;
    auto sub = service->onSaved().Subscribe([&](ESaveLoadReason) { ++saved; });
    bag->items = {"changed"};
    wallet->_coins = 1;
    // HardReset and Cheat write even while saving is disabled, so they show that read-only is the
    // stronger of the two: here they change nothing and raise no event.
    for (const auto reason : {ESaveLoadReason::AppQuit, ESaveLoadReason::HardReset, ESaveLoadReason::Cheat})
        service->SaveAll(reason);
    // The ways round SaveAll are closed as well: neither the direct save nor the deletion may
    // touch the record.
    service->SaveNow(*bag);
    service->DeleteSave<BagService>();
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(store->GetInt("SaveVersion"), 99);
    EXPECT_EQ(store->GetString("BagService"), R"({"items":["gem"]})");
    EXPECT_EQ(store->GetString("WalletService/_coins"), "250");
}

} // namespace

namespace {

// Whole numbers beyond a field's type are damage, not a value to wrap.
TEST_F(SaveServiceTest, AWholeNumberFieldOutOfItsRangeKeepsItsDefault) {
    // The first two lie one past either end of a 32-bit int. Cut to 32 bits, 4294967296 would
    // quietly become 0 coins, and 1e30 is a number too large for any integer type here. Each has
    // to leave the 100 in place and name the range in the log.
    for (const char* text : {"2147483648", "-2147483649", "1e30", "4294967296"}) {
        SCOPED_TRACE(text);
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
        wallet = std::make_shared<WalletService>();
        store->SetString("WalletService/_coins", text);
        LogCapture log;
        auto service = Start(Both());
        EXPECT_EQ(wallet->_coins, 100);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(" is out of the field's range")));
    }
    store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
    store->SetString("WalletService/_coins", "2147483647");
    auto service = Start(Both());
    EXPECT_EQ(wallet->_coins, 2147483647) << "the largest that fits loads as before";
}

} // namespace
