#include "InProcessApp.h"

#include "core/save/ISaveService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/grant/GrantRewardService.h"

#include <algorithm>

#include "platform/analytics_sdk/AnalyticsRecorder.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/LocalRemotePushes.h"
#include "platform/di/Container.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;

const platform::Vector2 kScreen{540, 960};

// The game over the local stand-ins; a later run starts on the same data
// folder and the same clock, as the same device would.
struct NoticeRun : appscreens::InProcessApp {
    NoticeRun() : InProcessApp(kScreen) {}

    void Boot() {
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
        StepFrames(120);
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    // The source of this run's app-loaded event; none before it was sent.
    std::optional<std::string> AppLoadedSource() {
        for (const auto& record : engine.localPlatform()->analyticsRecorder().records()) {
            if (record.name != "app_loaded") continue;
            for (const auto& param : record.params)
                if (param.key == "source") return std::get<std::string>(param.value);
        }
        return std::nullopt;
    }
    void Quit() {
        Get<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        EndRun();
    }
};

// What a run leaves on the device: its data folder and the time it ended.
struct Device {
    testsupport::TempDir kept;
    platform::UtcTime endedAt{};
};

void CarryOver(const Device& device, NoticeRun& to) {
    std::filesystem::copy(device.kept.path(), to.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    to.clock.Advance(std::chrono::duration_cast<std::chrono::microseconds>(device.endedAt - to.clock.UtcNow()));
}

// The first run leaves for the background: the day-one notices are set; a
// day later the player taps the gift one.
void FirstRunAndTapTheGift(Device& device) {
    NoticeRun first;
    first.StartPlatform();
    ASSERT_NO_FATAL_FAILURE(first.Boot());
    EXPECT_EQ(first.AppLoadedSource(), std::optional<std::string>("app_icon"));
    first.loop.SetPaused(true);
    auto& tray = first.engine.localPlatform()->notifications();
    ASSERT_FALSE(tray.scheduled().empty()) << "the pause scheduled the day-one notices";
    first.clock.Advance(std::chrono::hours(23) + std::chrono::minutes(40));
    first.StepFrames(5);
    std::optional<int> gift;
    for (const auto& shown : tray.displayed())
        if (shown.intentData == "RetentionDayOneV2") gift = shown.id;
    ASSERT_TRUE(gift) << "the gift notice came while the game was in the background";
    ASSERT_TRUE(tray.Tap(*gift));
    first.Quit();
    std::filesystem::copy(first.dir.path(), device.kept.path(), std::filesystem::copy_options::recursive);
    device.endedAt = first.clock.UtcNow();
}

} // namespace

TEST(NotificationsInTheApp, ATappedGiftNoticeStartsTheNextRunFromItAndTheGrantFlowPaysItsFiftyEnergy) {
    Device device;
    ASSERT_NO_FATAL_FAILURE(FirstRunAndTapTheGift(device));

    NoticeRun next;
    CarryOver(device, next);
    next.StartPlatform();
    ASSERT_NO_FATAL_FAILURE(next.Boot());
    EXPECT_EQ(next.AppLoadedSource(), std::optional<std::string>("push_notification_local"));
    // The grant flow holds the gift from the start of gameplay and pays it
    // through its window: the energy is the player's to spend (the main
    // screen has no energy counter for it to fly to, so the shown amount
    // catches up at the next flight).
    const auto& promised = next.Get<Rewards::GrantRewardService>()->promisedRewards();
    const Rewards::PendingRewardData gift(Rewards::ERewardType::EnergyCurrency, "EnergyCurrency1", 50);
    const Rewards::ICurrencyStorage& energy = next.Get<Rewards::ICurrencyService>()->energyStorage();
    const int spendable = energy.promisedAmount();
    EXPECT_EQ(std::count(promised.begin(), promised.end(), gift), 1) << "promised once";
    for (int frame = 0; frame < 60 * 20 && std::count(promised.begin(), promised.end(), gift) > 0; ++frame) next.StepFrames(1);
    EXPECT_EQ(std::count(promised.begin(), promised.end(), gift), 0) << "the grant flow paid the gift";
    EXPECT_EQ(energy.promisedAmount(), spendable + 50);
    next.EndRun();
}

TEST(NotificationsInTheApp, AnOpenedRemotePushWinsOverTheLocalNotice) {
    Device device;
    ASSERT_NO_FATAL_FAILURE(FirstRunAndTapTheGift(device));

    NoticeRun next;
    CarryOver(device, next);
    next.StartPlatform();
    platform::device::PushMessage push;
    push.additionalData["notification_type"] = "RetentionDayTwo";
    push.data["title"] = "We miss you";
    // Opened as the app starts: it reaches the game once messaging is up.
    next.engine.localPlatform()->pushes().Open(push);
    ASSERT_NO_FATAL_FAILURE(next.Boot());
    EXPECT_EQ(next.AppLoadedSource(), std::optional<std::string>("push_notification_remote"));
    next.EndRun();
}
