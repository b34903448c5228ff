/*
 * Plays one session on a Friday, carries its saved data into a second app set to the following
 * Monday, and watches which windows the start shows. ReturningPlayer drives the frames in both
 * sessions: it lets a window stand, photographs it if asked, then taps its way out. The test
 * counts the queue's requests that drew a window until the start is over, then opens the login
 * board and three badges from the tower. Data and date must be in place before each boot.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "core/time/DateTime.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "quests/login_rewards/views/LoginRewardsBoard.h"
#include "quests/login_rewards/LoginRewardsWindowData.h"
#include "tower/screen/TowerScreen.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/rewards/DragSafeButton.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Events = Orchardy::Scripts::Flow::Events;

// What the canvas shows besides windows: the tutorial's panel and highlight, and coins flying to the counters.
bool IsWindow(const std::string& name) { return name != "TutorialWindow" && name != "HighlighterGroup" && name != "TempCurrency"; }

// Names keep the canvas's child order, and ReturningPlayer treats the last one as the top window.
// A null canvas gives an empty list.
std::vector<std::string> WindowsOnScreen(Core::IWindowService& windows) {
    std::vector<std::string> names;
    platform::scene::Node* canvas = windows.windowCanvas();
    for (size_t i = 0; canvas && i < canvas->childCount(); ++i) {
        platform::scene::Node* window = canvas->GetChild(i);
        if (window && window->activeInHierarchy() && IsWindow(window->name())) names.push_back(window->name());
    }
    return names;
}

// The clock can only be moved by an amount, so the date is reached by advancing the difference:
// from noon on 8 January to noon on 11 January that is 259,200,000 milliseconds. An earlier date
// gives a negative amount. Call it before the boot, so that the game starts on that date.
void SetDate(appscreens::InProcessApp& run, const char* iso) {
    const auto parsed = Core::DateTime::ParseIso8601(iso);
    ASSERT_TRUE(parsed);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(run.clock.UtcNow().time_since_epoch()).count();
    run.clock.Advance(std::chrono::milliseconds(parsed->ToUnixMilliseconds() - now));
}

// The tower's badges as the player sees them.
std::vector<platform::scene::Node*> Badges(appscreens::InProcessApp& run) {
    // Looked up afresh on each call and empty when there is no tower screen. The left holder's
    // badges come first, and inactive ones are left out.
    std::vector<platform::scene::Node*> shown;
    auto* screen = run.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Tower::TowerScreen>();
    if (!screen) return shown;
    for (auto* holder : {screen->leftBadges(), screen->rightBadges()})
        for (size_t i = 0; holder && i < holder->node().childCount(); ++i)
            if (platform::scene::Node* badge = holder->node().GetChild(i); badge->activeInHierarchy()) shown.push_back(badge);
    return shown;
}

// A player at the start: each window is looked at for a second and a half,
// then left the way it offers (leave, close, claim, or its one button).
struct ReturningPlayer {
    // The parameter named shown hides the frame counter of the same name here, so windows is bound
    // to the service. App and service are held by reference and must outlive the player.
    ReturningPlayer(appscreens::InProcessApp& app, Core::IWindowService& shown, platform::Vector2 screen, std::string suffix = "")
        : run(app), windows(shown), size(screen), shots(std::move(suffix)) {}

    appscreens::InProcessApp& run;
    Core::IWindowService& windows;
    platform::Vector2 size;
    std::string shots;  // empty: no screenshots
    std::set<std::string> photographed;
    // Frames in a row with some window up. It isn't tied to one window: if another takes over
    // without an empty frame between, the count goes on. An empty screen or a tap sets it back to
    // 0.
    int shown = 0;
    // Frames with two windows drawn over each other.
    int overlaps = 0;

    // Steps one frame, then acts on the count: at 60 the screenshot, at 90 the tap. After the tap
    // the count starts again, so a window that stays open is tapped once more 90 counted frames
    // later.
    void Frame() {
        run.StepFrames(1);
        const std::vector<std::string> names = WindowsOnScreen(windows);
        if (names.size() > 1) ++overlaps;
        if (names.empty()) {
            shown = 0;
            return;
        }
        // The insert stands last in the condition, so a name is marked only when a picture is
        // really taken. Its second member is true the first time only, which limits each window
        // name to one shot by this player.
        if (++shown == 60 && !shots.empty() && photographed.insert(names.back()).second) Shot(names.back());
        if (shown < 90) return;
        shown = 0;
        platform::scene::Node* top = windows.windowCanvas()->FindChildRecursive(names.back());
        // The order decides: an active Leave wins over Close, and Close over Claim, so a reward is
        // claimed only where neither of the others is on offer. The return keeps it to one tap a
        // round.
        for (const char* way : {"Leave", "Close", "Claim"})
            if (platform::scene::Node* button = top->FindChildRecursive(way); button && button->activeInHierarchy()) {
                run.Tap(appscreens::CentreOf(*button));
                return;
            }
        // Reached when none of the three names is an active child; without any button the window
        // is left standing.
        if (auto* button = top->GetComponentInChildren<platform::ui::Button>()) run.Tap(appscreens::CentreOf(button->node()));
    }

    // Builds the file name from the window and the suffix: "field" with "_720x1280" becomes
    // return_field_720x1280.png. A direct call bypasses the once-per-name check in Frame.
    void Shot(const std::string& what) {
        platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("return_" + what + shots + ".png")));
    }
};

class ReturnInTheApp : public ::testing::TestWithParam<platform::Vector2> {};

// A level-10 player on the shipped calendar leaves on a Friday and comes back
// on Monday, when a season ends and a new one, the crystal mine, a reward
// chain and a diamond pack begin: the start shows at most two windows, one at
// a time, then the tower the player left; what it left out waits on the
// tower's board and badges, and opens from them.
TEST_P(ReturnInTheApp, AfterThreeDaysAwayAtMostTwoWindowsShowBeforeTheFieldAndTheRestOpenFromTheirBadges) {
    const platform::Vector2 size = GetParam();
    const std::string suffix = "_" + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    // Lives outside the first session's block so that the copy is still there for the second app.
    testsupport::TempDir kept;
    {
        appscreens::InProcessApp run(size);
        run.chaptersPlayedBefore.push_back("tutorial_sticker_collections");
        SetDate(run, "2027-01-08T12:00:00Z");
        app::LocalPlatform& platform = run.StartPlatform();
        // The progress record goes into the preferences and is committed before StartBoot, so the
        // boot loads a level-10 player on day 14 and not a new one.
        nlohmann::json record;
        record["playerLevel"] = 10;
        record["playerLevelXpProgress"] = 20;
        record["playerTotalXpProgress"] = 1080;
        record["currentDayId"] = "day_14";
        record["currentDay"] = 14;
        record["currentChoreIndex"] = 0;
        record["currentChorePriceOverride"] = 0;
        record["currentChorePriceMultiplier"] = 1.0;
        platform.preferences().SetString("PlayerProgressService", record.dump());
        platform.preferences().SetString("HardResetService", R"({"isResetDone_v125": true})");
        platform.preferences().Commit();
        run.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !run.InGameplay(); ++frame) run.StepFrames(1);
        ASSERT_TRUE(run.InGameplay());
        auto& container = run.boot->container();
        ReturningPlayer player{run, *container.Resolve<Core::IWindowService>(), size};
        // A minute of play deals with the windows of the first session, so that they are not
        // counted against the return.
        for (int frame = 0; frame < 60 * 60; ++frame) player.Frame();
        // The order matters: save, end the run, then copy, so that the copied directory holds the
        // state the player left with.
        container.Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }

    appscreens::InProcessApp run(size);
    std::filesystem::copy(kept.path(), run.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    SetDate(run, "2027-01-11T12:00:00Z");
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    // The test reads isStartOpen and runningRequest through the concrete class, so the resolved
    // interface is cast down; another implementation would give null and stop at the assert.
    auto queue = std::dynamic_pointer_cast<Events::GameEventsOrchestrator>(container.Resolve<Events::IGameEventsOrchestrator>());
    ASSERT_NE(queue, nullptr);
    auto windows = container.Resolve<Core::IWindowService>();
    ReturningPlayer player{run, *windows, size, suffix};
    // The queue's events that drew a window before the player had the field.
    std::set<const void*> presentations;
    // Keeps changes of the top window, not frames: A, A, B, A is kept as A, B, A. It feeds the
    // failure messages; the limit itself is checked on presentations.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60 * 90 && queue->isStartOpen(); ++frame) {
        player.Frame();
        // Read again after Frame, which may have tapped a button and changed what is on the
        // screen.
        const std::vector<std::string> names = WindowsOnScreen(*windows);
        if (!names.empty() && (seen.empty() || seen.back() != names.back())) seen.push_back(names.back());
        // A request counts once however many frames or windows it takes, and one that draws
        // nothing isn't counted.
        if (!names.empty() && queue->runningRequest()) presentations.insert(queue->runningRequest().get());
    }
    std::string order;
    for (const auto& name : seen) order += name + " ";
    ASSERT_FALSE(queue->isStartOpen()) << "the start's windows end: " << order;
    EXPECT_GE(presentations.size(), 1u) << "a return after days away is greeted";
    EXPECT_LE(presentations.size(), 2u) << "windows before the field: " << order;
    EXPECT_EQ(player.overlaps, 0) << "one window at a time: " << order;
    // One more second, so that a window arriving just after the start has closed would still be
    // caught.
    run.StepFrames(60);
    EXPECT_TRUE(WindowsOnScreen(*windows).empty()) << "the field is free";
    ASSERT_NE(run.engine.scenes().activeScene(), nullptr);
    EXPECT_EQ(run.engine.scenes().activeScene()->name(), "TowerScene") << "back where the player left";
    player.Shot("field");

    // What the start left out opens from the tower the same session.
    auto* board = run.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Quests::LoginRewardsBoard>();
    ASSERT_TRUE(board && board->isActive() && board->button());
    run.Tap(appscreens::CentreOf(board->button()->node()));
    bool opened = false;
    for (int frame = 0; frame < 120 && !opened; ++frame) {
        run.StepFrames(1);
        // Asks for the login rewards window by its data type, so some other window opening would
        // not pass.
        opened = windows->openWindowsRx().Contains(Core::WindowKey<Orchardy::Scripts::Quests::LoginRewardsWindowData>());
    }
    EXPECT_TRUE(opened) << "today's reward waits on the board";
    // Clears the screen before the first badge is tapped; otherwise a window left over would pass
    // for the one the badge should open.
    for (int frame = 0; frame < 60 * 20 && !WindowsOnScreen(*windows).empty(); ++frame) player.Frame();
    for (const char* name : {"SeasonPassBadge", "DiamondPackOfferBadge", "ChainPromotionBadge"}) {
        platform::scene::Node* badge = nullptr;
        // The badges are collected anew for each name, because windows opened and closed in
        // between may have changed the holders.
        for (platform::scene::Node* shown : Badges(run))
            if (shown->name() == name) badge = shown;
        ASSERT_NE(badge, nullptr) << name << " is on the tower";
        auto* button = badge->GetComponentInChildren<platform::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        run.Tap(appscreens::CentreOf(button->node()));
        bool window = false;
        for (int frame = 0; frame < 180 && !window; ++frame) {
            run.StepFrames(1);
            // Any window counts here, which is why the screen has to be empty before the tap. The
            // wait is at most 180 frames, three seconds at 60 a second.
            window = !WindowsOnScreen(*windows).empty();
        }
        EXPECT_TRUE(window) << name << " opens its window";
        for (int frame = 0; frame < 60 * 20 && !WindowsOnScreen(*windows).empty(); ++frame) player.Frame();
    }
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, ReturnInTheApp, ::testing::Values(platform::Vector2{720, 1280}, platform::Vector2{1080, 1920}),
                         [](const testing::TestParamInfo<platform::Vector2>& info) {
                             // The casts drop the decimals that std::to_string would print for a
                             // float, since a point isn't allowed in a test name.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace
