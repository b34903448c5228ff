#pragma once
#include "MiniMergeOrderPlay.h"

#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace appscreens {

inline std::string TravelerItemOf(const Orchardy::Scripts::Orders::OrderData& order) {
    for (const auto& reward : order.extraRewards())
        if (Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeTravelerEvent::IsTravelerReward(reward)) return reward.id();
    return "";
}

// One start of the game over a data folder whose remote configuration
// switches the traveler on and schedules "mm_voyage" from an hour after the
// first start; the hour passes as soon as the boot reaches gameplay.
struct VoyageRun : appscreens::MiniMergeOrderPlay {
    explicit VoyageRun(platform::Vector2 screen, const std::filesystem::path* kept = nullptr, std::chrono::nanoseconds alreadyPassed = {})
        : MiniMergeOrderPlay(screen, kept, alreadyPassed) {
        beforeBoot = [this, kept] {
            if (kept) return;
            const Orchardy::Scripts::Core::DateTime now = DeviceNow();
            const nlohmann::json shipped =
                nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
            nlohmann::json schedule = nlohmann::json::array(
                {{{"featureName", "MiniMergeTravelerSpecialEvent"}, {"startDate", Stamp(now + std::chrono::hours(1))},
                  {"endDate", Stamp(now + std::chrono::hours(30))}, {"configId", "mm_voyage"}, {"comingSoonHours", 1}}});
            std::ofstream(dir.path() / "data" / "remote_config.json") << nlohmann::json{
                {"values",
                 {{"event_calendar_schedule", schedule.dump()},
                  {"mini_merge_traveler_enabled", true},
                  {"mini_merge_traveler_min_level", 1},
                  {"mini_merge_traveler_balance", shipped.at("values").at("mini_merge_traveler_balance")}}}}
                                                                        .dump();
        };
        inGameplay = [this] {
            comingSoonAtBoot = Event().isComingSoonActiveRx().Value();
            greetedBeforeStart = Event().saveData().isStartedCardShown;
            if (!Event().isActivated()) PassSeconds(3600 + 5);
        };
    }

    // Up to gameplay with the voyage's hour passed, before any screen is chosen.
    void StartToGameplay() {
        StartPlatform();
        beforeBoot();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay());
        StepFrames(60);
        inGameplay();
        WaitForPromisedChapters();
    }

    // The run's greeting comes with its start, once the screen lets popups in;
    // the player dismisses it unless the test looks at it.
    void BootToMergeScreen(int playerLevel = 1) {
        MergeScreenApp::BootToMergeScreen(playerLevel);
        DismissGreeting();
    }
    void DismissGreeting() {
        using CardData = Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeTravelerEventWindowData;
        if (keepGreeting || greetedBeforeStart || !Event().saveData().isStartedCardShown) return;
        if (StepUntil([&] { return IsOpen<CardData>(); }, 5)) windows().CloseFor<CardData>("test");
        StepUntil([&] { return !IsOpen<CardData>(); });
    }

    using TravelerEvent = Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeTravelerEvent;
    TravelerEvent& Event() { return *boot->container().Resolve<TravelerEvent>(); }
    std::shared_ptr<Orchardy::Scripts::Orders::OrderData> FirstOrderWithItem() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && !TravelerItemOf(*order).empty() && order->status() == Orchardy::Scripts::Orders::EOrderStatus::Open) return order;
        return nullptr;
    }

    bool comingSoonAtBoot = false;
    // The started card stays open for the test to play.
    bool keepGreeting = false;
    bool greetedBeforeStart = false;
};

} // namespace appscreens
