/*
 * Launches and quits a wallet on one in-memory store and checks that energy comes back at one unit
 * per 120 seconds up to 100. Clock, store, registry and broker last for a whole test, while frame
 * loop, wallet and save service are rebuilt at each launch, so wallet state that carries over has
 * gone through the store. Time moves either with frames, where the countdown adds units, or
 * without them, where a launch or a resume works out the missed units from the restore time. The
 * last tests cover how saved records of different versions and with out-of-range numbers load, and
 * what a save writes.
 */
#include "core/save/PersistentRegistry.h"
#include "core/save/Resolver.h"
#include "core/save/SaveService.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/ServerTime.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/EnergyStorage.h"
#include "support/LogLines.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;
using namespace std::chrono_literals;
using Core::DateTime;
using Core::TimeSpan;

constexpr int64_t kStartUnixMs = 1'718'000'000'000; // a June 2024 morning

// Runs of the game on one preferences store: the save service loads the
// wallet, then the wallet's initialise hook starts the refill. Game time is a
// manual clock that the frame loop moves with, four frames a second.
class EnergyRefillTest : public testing::Test {
protected:
    EnergyRefillTest() : clock(platform::UtcTime(std::chrono::milliseconds(kStartUnixMs))) {
        // ServerTime is static and outlives a test, so it is cleared before this fixture's clock
        // goes in. One manual clock fills both slots.
        Core::ServerTime::ResetForTests();
        Core::ServerTime::SetClocks(&clock, &clock);
        CurrencyService::RegisterPersistence(registry);
        store = std::shared_ptr<platform::prefs::SqlitePreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
    }
    ~EnergyRefillTest() override {
        // The last run is saved and torn down while ServerTime still reads the clock. The reset
        // must follow, because ServerTime was given the address of a member that dies right after
        // this body.
        Quit();
        Core::ServerTime::ResetForTests();
    }

    void Launch() {
        // A launch over a live run first quits it, so its state is saved before the new wallet
        // loads. On the first launch this does nothing.
        Quit();
        loop = std::make_unique<platform::FrameLoop>();
        wallet = std::make_shared<CurrencyService>(loop.get(), &broker);
        std::vector<std::shared_ptr<Core::IPersistent>> objects{wallet};
        save = std::make_unique<Core::SaveService>(Core::Resolver("BootstrapInstaller", [objects] { return objects; }),
                                                   store, *loop, registry);
        save->Initialize();
        wallet->Initialize();
    }
    void Quit() {
        if (!save) return;
        // The save needs the wallet still alive and undisposed. The loop goes last, since both the
        // wallet and the save service were built on it. Without an open run the method returns
        // early, which lets tests and the destructor call it freely.
        save->SaveAll(Core::ESaveLoadReason::AppQuit);
        wallet->Dispose();
        save->Dispose();
        save.reset();
        wallet.reset();
        loop.reset();
    }
    // Time passes while the game runs.
    void Play(int seconds) {
        for (int i = 0; i < seconds * 4; ++i) {
            // The clock moves before the frame runs, so code in that frame already reads the new
            // time. Play(5) gives 20 frames of 250 ms.
            clock.Advance(250ms);
            loop->RunFrame(0.25);
        }
    }
    // Time passes with the game closed or frozen.
    void Away(std::chrono::seconds span) { clock.Advance(span); }

    IEnergyStorage& energy() { return wallet->energyStorage(); }
    // The concrete type exposes the timer, the boost and the restore time. The reference belongs
    // to the current wallet, so it must not be kept across Quit or Launch.
    EnergyStorage& energyStorage() { return dynamic_cast<EnergyStorage&>(wallet->energyStorage()); }
    const Core::IReadOnlyTimer& timer() { return energyStorage().timer(); }
    TimeSpan left() { return timer().leftTimeRx().Value(); }
    DateTime Now() { return Core::ServerTime::UtcNow(); }
    void SetEnergy(int32_t amount) {
        energyStorage().Set(amount, amount);
    }
    // A stored record, as an earlier run would have left it.
    void StoreRecord(int32_t energyAmount, DateTime lastRestore, int version = 1) {
        CurrencyService::SaveData record;
        // With both amounts equal, the loaded energy is the same whichever of the two the version
        // selects. Write the record only while no run is open, because the save on quitting would
        // replace it.
        record.energyAmount = record.energyPromisedAmount = energyAmount;
        record.lastEnergyRestoreTime = lastRestore;
        store->SetString("CurrencyService", nlohmann::json(record).dump());
        store->SetInt("SaveVersion", version);
    }

    platform::ManualClock clock;
    Core::PersistentRegistry registry;
    std::shared_ptr<platform::prefs::SqlitePreferences> store;
    rx::MessageBroker broker;
    std::unique_ptr<platform::FrameLoop> loop;
    std::shared_ptr<CurrencyService> wallet;
    std::unique_ptr<Core::SaveService> save;
};

TEST_F(EnergyRefillTest, FullEnergyKeepsTheCountdownIdleAndASpendStartsAWholeInterval) {
    Launch();
    EXPECT_FALSE(timer().isRunningRx().Value());
    ASSERT_TRUE(energy().TrySpend(1, "Produce"));
    EXPECT_TRUE(timer().isRunningRx().Value());
    EXPECT_EQ(left(), 120s);
    // One unit is missing, so the time to full is a single interval of 120 s.
    EXPECT_EQ(energy().GetSecBeforeFull(), 120);
}

TEST_F(EnergyRefillTest, EachEndedCountdownAddsOneUnitUntilTheMaximum) {
    Launch();
    ASSERT_TRUE(energy().TrySpend(2, "Produce"));
    // After 115 s the first 120 s interval is still open. The next 10 s reach 125 s, which leaves
    // room for a countdown that ends slightly after its due time.
    Play(115);
    EXPECT_EQ(energy().amount(), 98);
    Play(10);
    EXPECT_EQ(energy().amount(), 99) << "one unit per interval";
    EXPECT_TRUE(timer().isRunningRx().Value()) << "the unit just added started the next countdown";
    const DateTime refilledAt = energyStorage().lastEnergyRestoredDateTime();
    EXPECT_LE(Now() - refilledAt, TimeSpan(10s));

    Play(125);
    EXPECT_EQ(energy().amount(), 100);
    EXPECT_FALSE(timer().isRunningRx().Value()) << "at the maximum the countdown waits for a spend";
    // Ten minutes hold five intervals, so a countdown still running at the maximum would have had
    // time to push the energy past 100.
    Play(600);
    EXPECT_EQ(energy().amount(), 100);
}

TEST_F(EnergyRefillTest, RestoreAddsTheMissedUnitsAndTheNextCountdownRunsOnlyTheRestOfTheInterval) {
    // 630 s away are five whole intervals of 120 s and 30 s over: 40 + 5 = 45 units. The restore
    // time moves up by the whole intervals only, to 30 s ago, which keeps the rest and leaves 120
    // - 30 = 90 s on the countdown.
    StoreRecord(40, Core::ServerTime::UtcNow() - TimeSpan(10min + 30s));
    Launch();
    EXPECT_EQ(energy().amount(), 45);
    EXPECT_EQ(energy().promisedAmount(), 45);
    EXPECT_EQ(energyStorage().timerAfkBoost(), 0) << "the boost went into the first countdown";
    EXPECT_EQ(energyStorage().lastEnergyRestoredDateTime(), Now() - TimeSpan(30s));
    EXPECT_EQ(left(), 90s);
}

TEST_F(EnergyRefillTest, ARestoreTimeInTheFutureAddsNothing) {
    StoreRecord(40, Core::ServerTime::UtcNow() + TimeSpan(1h));
    Launch();
    EXPECT_EQ(energy().amount(), 40);
    // The restore time is pulled back to the present, so refilling goes on from a whole interval
    // and not from a moment an hour ahead.
    EXPECT_EQ(energyStorage().lastEnergyRestoredDateTime(), Now());
    EXPECT_EQ(left(), 120s);
}

TEST_F(EnergyRefillTest, AZeroRestoreTimeCountsAsALongAbsence) {
    StoreRecord(3, DateTime{});
    Launch();
    // The absence is worth far more than the 97 missing units, and the surplus is dropped at the
    // maximum.
    EXPECT_EQ(energy().amount(), 100);
}

// The restore time marks the last refilled unit and deliberately stays put
// when a spend drops the energy below the maximum: the time spent full counts.
TEST_F(EnergyRefillTest, AfterAnHourAtFullASpendIsRefilledOnTheNextRestart) {
    Launch();
    const DateTime fullSince = energyStorage().lastEnergyRestoredDateTime();
    Away(1h);
    ASSERT_TRUE(energy().TrySpend(1, "Produce"));
    EXPECT_EQ(energyStorage().lastEnergyRestoredDateTime(), fullSince);
    // Five seconds are too short for the countdown to give the unit back, so only the restart can
    // do it. By then at least 3600 + 5 + 3 = 3608 s have passed since the restore time, worth 30
    // units, of which one fits.
    Play(5);
    Quit();

    Away(3s);
    Launch();
    EXPECT_EQ(energy().amount(), 100);
    EXPECT_FALSE(timer().isRunningRx().Value());
}

TEST_F(EnergyRefillTest, RefillContinuesAcrossARestartOnTheGameClock) {
    Launch();
    ASSERT_TRUE(energy().TrySpend(30, "Produce"));
    // This raises only the promised amount, and no flight lands the coins before the quit.
    wallet->coinStorage().AddPromised(25, "RewardGranted");
    Play(130);
    EXPECT_EQ(energy().amount(), 71);
    Quit();

    Away(10min);
    Launch();
    // The first unit landed 122 s into play (the older countdown ends a second
    // after its due time, a frame after its start), so 8 s of the next one were
    // served: with 10 minutes away, 5 units and 8 s towards the sixth.
    EXPECT_EQ(energy().amount(), 76);
    EXPECT_EQ(left(), 112s);
    EXPECT_EQ(wallet->coinStorage().amount(), 25) << "a flight cut short by quitting lands in full on the next run";
    // 110 s stay short of the 112 s left. Four more make 114 s, enough for the countdown to end
    // even with its small delay.
    Play(110);
    EXPECT_EQ(energy().amount(), 76);
    Play(4);
    EXPECT_EQ(energy().amount(), 77);
}

TEST_F(EnergyRefillTest, AResumeRestoresWhatThePauseMissedAndRestartsTheCountdown) {
    Launch();
    ASSERT_TRUE(energy().TrySpend(10, "Produce"));
    Play(60);
    // The spend left 90 units. No frame runs between unpausing and the checks, so the missed units
    // must be there once SetPaused(false) returns: 360 s / 120 s = 3, with nothing left over.
    loop->SetPaused(true);
    Away(5min);
    loop->SetPaused(false);
    // 60 s played and 300 s away since the spend's unit began: 3 units, 0 s towards the next.
    EXPECT_EQ(energy().amount(), 93);
    EXPECT_EQ(left(), 120s);
}

TEST_F(EnergyRefillTest, OlderRecordsLoadTheShownAmountsNewerOnesThePromised) {
    for (const int version : {0, 1}) {
        SCOPED_TRACE(version);
        CurrencyService::SaveData record;
        record.coinAmount = 10;
        record.coinPromisedAmount = 15;
        record.gemsAmount = 1;
        record.gemsPromisedAmount = 2;
        record.energyAmount = 100;
        // 120 lies above the refill maximum of 100 and still loads whole from a version 1 record.
        record.energyPromisedAmount = 120;
        record.lastEnergyRestoreTime = Now();
        // The wallet is loaded directly, without a save service or a launch, so it gets no frame
        // loop.
        CurrencyService fresh(nullptr, &broker);
        fresh.LoadSave(record, version);
        EXPECT_EQ(fresh.coinStorage().amount(), version == 0 ? 10 : 15);
        EXPECT_EQ(fresh.gemsStorage().amount(), version == 0 ? 1 : 2);
        EXPECT_EQ(fresh.energyStorage().amount(), version == 0 ? 100 : 120);
        // Either way both amounts end up equal, so nothing stays promised but unshown after a
        // load.
        EXPECT_EQ(fresh.coinStorage().promisedAmount(), fresh.coinStorage().amount());
        EXPECT_EQ(fresh.energyStorage().promisedAmount(), fresh.energyStorage().amount());
    }
}

TEST_F(EnergyRefillTest, AmountsOutOfRangeInTheSaveSaturateAndNegativeBalancesStartFromZeroWithAReport) {
    // Amounts are kept as JSON text because several do not fit the int32_t fields of SaveData. The
    // big ones cover the signed and unsigned 64-bit limits and a floating-point number.
    struct Case {
        const char* coins;
        const char* energy;
        int32_t expectedCoins;
        int32_t expectedEnergy;
        const char* report;
    };
    const Case cases[] = {
        {"9223372036854775807", "50", 2147483647, 50, "saved coinPromisedAmount 9223372036854775807 is out of range"},
        {"18446744073709551615", "50", 2147483647, 50, "saved coinPromisedAmount 18446744073709551615 is out of range"},
        {"1e300", "50", 2147483647, 50, "saved coinPromisedAmount 1e+300 is out of range"},
        {"-9223372036854775808", "50", 0, 50, "saved coinPromisedAmount -9223372036854775808 is out of range"},
        {"-5", "50", 0, 50, "the save holds -5 coins; it starts from 0"},
        {"30", "-12", 30, 0, "the save holds -12 energy; it starts from 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins + std::string(" coins, ") + c.energy + " energy");
        // The record is put together by hand so that the number text reaches the loader unchanged.
        // The current time as restore time means no missed units blur the expected energy.
        const std::string record = std::string(R"({"coinAmount":0,"coinPromisedAmount":)") + c.coins +
                                   R"(,"gemsAmount":0,"gemsPromisedAmount":0,"energyAmount":0,"energyPromisedAmount":)" +
                                   c.energy + R"(,"lastEnergyRestoreTime":)" + nlohmann::json(Now()).dump() + "}";
        store->SetString("CurrencyService", record);
        store->SetInt("SaveVersion", 1);
        // Reports and the recent log are shared by the whole process. Both are cleared for each
        // row, so the count of one below belongs to this launch.
        Core::RepeatedReports::Reset();
        platform::Log::ClearRecent();
        Launch();
        EXPECT_EQ(wallet->coinStorage().amount(), c.expectedCoins);
        EXPECT_EQ(wallet->coinStorage().promisedAmount(), c.expectedCoins);
        EXPECT_EQ(energy().amount(), c.expectedEnergy);
        EXPECT_EQ(testsupport::LogLinesWith(c.report), 1);
        // The run must close before the next row writes its record. Left open, it would be saved
        // by the next Launch, over the record just stored.
        Quit();
    }
}

TEST_F(EnergyRefillTest, TheRecordKeepsBothAmountsAndTheRestoreTime) {
    Launch();
    wallet->coinStorage().AddPromised(40, "RewardGranted");
    // Only 15 of the 40 promised coins land, so the two saved amounts differ and a mix-up between
    // them would show. The gems are added in one go and have equal amounts.
    wallet->coinStorage().AddToBalance(15);
    wallet->gemsStorage().Add(6, "Level");
    ASSERT_TRUE(energy().TrySpend(7, "Produce"));
    save->SaveAll(Core::ESaveLoadReason::AppPause);

    const auto stored = nlohmann::json::parse(store->GetString("CurrencyService", ""));
    const auto record = stored.get<CurrencyService::SaveData>();
    EXPECT_EQ(record.coinAmount, 15);
    EXPECT_EQ(record.coinPromisedAmount, 40);
    EXPECT_EQ(record.gemsAmount, 6);
    EXPECT_EQ(record.gemsPromisedAmount, 6);
    EXPECT_EQ(record.energyAmount, 93);
    EXPECT_EQ(record.energyPromisedAmount, 93);
    EXPECT_EQ(record.lastEnergyRestoreTime, energyStorage().lastEnergyRestoredDateTime());
    EXPECT_EQ(stored["lastEnergyRestoreTime"].get<std::string>().back(), 'Z') << "kept as UTC text";
}

} // namespace
