#include "InProcessApp.h"

#include "core/time/DateTime.h"
#include "progress/IPlayerProgressService.h"
#include "tower/screen/TowerScreen.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/windows/IWindowService.h"
#include "ui/badges/EBadgeHolderType.h"

#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>

#include <set>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace UI = Orchardy::Scripts::UI;

// The badges of the features the shipped calendar runs, as the tower shows
// them. The chain promotion is left out: its first chain starts by the story
// day whatever the calendar holds.
const std::set<std::string> kCalendarBadges{"SeasonPassBadge", "StarlightCupBadge", "VitrageBadge", "MiniMergeTowerBadge",
                                            "EnergyPactBadge", "DiamondPackOfferBadge", "DiscoPartyBadge", "BlackFridayBadge",
                                            "BlackFridayStampCardBadge", "BlackFridayMarketBadge"};

// The calendar's badges the tower's two sides show; `all` gets every shown badge.
std::set<std::string> CalendarBadgesOnTheTower(platform::scene::SceneManager& scenes, std::set<std::string>* all = nullptr) {
    std::set<std::string> shown;
    auto* screen = scenes.FindFirstObjectOfType<Orchardy::Scripts::Tower::TowerScreen>();
    if (!screen) return shown;
    for (UI::BadgeHolderView* holder : {screen->leftBadges(), screen->rightBadges()}) {
        if (!holder) continue;
        for (size_t i = 0; i < holder->node().childCount(); ++i) {
            const platform::scene::Node* badge = holder->node().GetChild(i);
            if (!badge || !badge->activeInHierarchy()) continue;
            if (all) all->insert(badge->name());
            if (kCalendarBadges.count(badge->name())) shown.insert(badge->name());
        }
    }
    return shown;
}

struct Start {
    const char* name;
    // Empty: the machine's clock now.
    const char* at;
};

class CalendarFirstWeek : public ::testing::TestWithParam<Start> {};

// A new data folder started on the real clock, in 2028 and in 2031, by a player
// who keeps the pace of the bot's quicker seeds (level 10 by the end of the
// first game week, docs/balance.md): the tower shows a run of the shipped
// calendar within that week, so the schedule has not run dry.
TEST_P(CalendarFirstWeek, TheTowerShowsARunningCalendarFeatureWithinTheFirstGameWeek) {
    appscreens::InProcessApp run({540, 960});
    Core::DateTime start;
    if (*GetParam().at) {
        const auto parsed = Core::DateTime::ParseIso8601(GetParam().at);
        ASSERT_TRUE(parsed);
        start = *parsed;
    } else {
        start = Core::DateTime::FromUnixMilliseconds(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    }
    const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(run.clock.UtcNow().time_since_epoch()).count();
    run.clock.Advance(std::chrono::milliseconds(start.ToUnixMilliseconds() - deviceNow));
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto windows = container.Resolve<Core::IWindowService>();
    auto progress = container.Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    for (int i = 0; i < 4000 && progress->playerLevelRx().Value() < 10; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    ASSERT_EQ(progress->playerLevelRx().Value(), 10);
    // What opens by itself (the level-ups, a season's first window) is passed by.
    const auto play = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            run.StepFrames(1);
            run.SkipStoryChat();
            run.SkipIntroComics();
            windows->CloseAll("test");
        }
    };
    play(60 * 10);

    std::set<std::string> shown;
    int hours = 0;
    for (; hours <= 7 * 24 && shown.empty(); hours += 2) {
        shown = CalendarBadgesOnTheTower(run.engine.scenes());
        if (!shown.empty()) break;
        run.clock.Advance(std::chrono::hours(2));
        play(30);
    }
    std::set<std::string> others;
    CalendarBadgesOnTheTower(run.engine.scenes(), &others);
    std::string seen;
    for (const auto& name : others) seen += " " + name;
    EXPECT_FALSE(shown.empty()) << GetParam().name << ": no run of the calendar on the tower in the first week; shown:" << seen;
    if (!shown.empty()) std::printf("[calendar] %s: %s after %d game hours\n", GetParam().name, shown.begin()->c_str(), hours);
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Starts, CalendarFirstWeek,
                         ::testing::Values(Start{"today", ""}, Start{"y2028", "2028-03-06T08:00:00Z"},
                                           Start{"y2031", "2031-09-15T08:00:00Z"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
