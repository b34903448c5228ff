/*
 * Boots the whole app over a temporary data folder and plays the vitrage event through taps and a
 * clock moved by hand, checking event state, window state and rendered pixels. Every scenario
 * writes the schedule first, then builds a VitrageRun on that folder, boots it to level five and
 * moves the clock past the start. From there, points reach the event through AddScore or through
 * claimed orders, and the main window's flow turns them into set pieces and paid missions.
 * Progress is followed by polling with StepUntil, since windows and flights need frames to run.
 * The last scenario builds a second run on the same folder to check what was saved.
 */
#include "MergeScreenApp.h"

#include "core/time/ServerTime.h"
#include "data/localization/ILocalizationService.h"
#include "events/vitrage/VitrageSpecialEvent.h"
#include "events/vitrage/VitrageWindowData.h"
#include "events/vitrage/views/VitrageBadge.h"
#include "events/vitrage/views/ConcreteVitrage.h"
#include "events/vitrage/views/VitrageComingSoonWindow.h"
#include "events/vitrage/views/VitrageMainWindow.h"
#include "events/vitrage/views/VitrageMissionView.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"
#include "platform/view/MeshRenderer.h"
#include "events/vitrage/views/VitrageWidget.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/EOrderStatus.h"
#include "orders/panel/OrderView.h"
#include "platform/ui/ScrollRect.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "support/ScreenshotPixels.h"
#include "support/TempDir.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/view/FramePresenter.h"
#include "ui/views/TypeNames.h"
#include "ui/widgets/ProgressBar.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <set>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <typeindex>
#include <vector>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Vitrage = Orchardy::Scripts::Events::Vitrage;
using appscreens::MergeScreenApp;

// Keeps the first 19 characters, date and time to the second, and marks them as UTC: kStart
// becomes 2027-03-03T11:00:00Z. Fractions or an offset after the seconds are cut off.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }
// Unix milliseconds are the common ground between the game's date type and the device clock's
// type.
platform::UtcTime ToDevice(Core::DateTime at) { return platform::UtcTime(std::chrono::milliseconds(at.ToUnixMilliseconds())); }

// A fixed moment keeps the countdowns and the schedule the same on each run. kStart is computed
// from it and must stay below it, because constants in one file are initialised in order of
// declaration.
const Core::DateTime kNow = *Core::DateTime::FromParts(2027, 3, 3, 9, 0, 0);
const Core::DateTime kStart = kNow + std::chrono::hours(2);

// A vitrage announced a day ahead that starts in two hours, from the data
// folder's schedule; its minimum level is lowered so a level-5 player meets it.
void WriteSchedule(const std::filesystem::path& root, const std::string& picture = "vitrage_tower") {
    // The announcement opens 24 hours ahead of the start, and the start is only two hours after
    // kNow, so the event is already announced at boot. The run then lasts seven days, which leaves
    // room for the hours the tests skip.
    const nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "VitrageSpecialEvent"}, {"startDate", Stamp(kStart)}, {"endDate", Stamp(kStart + std::chrono::hours(24 * 7))},
          {"configId", picture}, {"comingSoonHours", 24}}});
    std::filesystem::create_directories(root / "data");
    // The schedule goes in as a string, JSON inside JSON, hence the inner dump(). The two minimum
    // levels of 30 lie well above the level five the tests boot to. The stream is a temporary, so
    // the file is flushed and closed at the end of this statement, before the app boots.
    std::ofstream(root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"vitrage_special_event_min_level", 5},
                                    {"sticker_collection_min_level", 30}, {"rate_us_enabled", false},
                                    {"login_rewards_min_level", 30}}}}.dump();
}

// One life of the app over a data folder it doesn't own. Because the folder outlives the run, a
// second VitrageRun on the same path picks up what the first one saved.
struct VitrageRun : MergeScreenApp {
    // The folder and the clock are set here, ahead of the boot, so the app starts at kNow with the
    // test's schedule in place.
    VitrageRun(const std::filesystem::path& folder, platform::Vector2 screen) : MergeScreenApp(screen) {
        size = screen;
        InProcessApp::root = folder;
        clock.SetUtc(ToDevice(kNow));
    }
    // Also runs after a failed assertion has left the test early, so boot may still be null or its
    // container not started; windows are closed only when there is a running app to close them.
    ~VitrageRun() {
        if (boot && boot->container().started())
            for (int i = 0; i < 20 && !windows().openWindowsRx().Items().empty(); ++i) {
                // Frames are stepped between rounds because closing takes time and one closed
                // window may make way for the next. After 20 rounds the teardown goes on
                // regardless.
                windows().CloseAll("test");
                StepFrames(60);
            }
        EndRun();
        // ServerTime is shared by the whole process, so its clocks are cleared here and don't
        // carry over from this run into the next test.
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    // Call it only after the boot, since boot is dereferenced here.
    std::shared_ptr<Vitrage::VitrageSpecialEvent> event() { return boot->container().Resolve<Vitrage::VitrageSpecialEvent>(); }
    // Looks by node name through the persistent scene first, then the loaded scenes, and returns
    // the component of the first active match. The result is null when the node is absent, when it
    // is inactive, and when it has no T, so callers poll until it is set. A recursive search
    // yields one node per root; if that one is inactive, the search moves on to the next root.
    template <class T>
    T* Find(const char* name) {
        std::vector<platform::scene::Scene*> scenes{&engine.scenes().persistentScene()};
        for (size_t i = 0; i < engine.scenes().sceneCount(); ++i) scenes.push_back(engine.scenes().GetSceneAt(i));
        // A null scene is replaced by an empty root list, so it is passed over. A root counts as a
        // match itself before its children are searched.
        for (platform::scene::Scene* scene : scenes)
            for (platform::scene::Node* root : scene ? scene->GetRootNodes() : std::vector<platform::scene::Node*>{})
                if (platform::scene::Node* found = root->name() == name ? root : root->FindChildRecursive(name))
                    if (found->activeInHierarchy()) return found->GetComponent<T>();
        return nullptr;
    }
    Vitrage::VitrageMainWindow* Main() { return appscreens::OpenWindow<Vitrage::VitrageMainWindow>(windows(), "VitrageMainWindow"); }
    Vitrage::VitrageComingSoonWindow* ComingSoon() {
        return appscreens::OpenWindow<Vitrage::VitrageComingSoonWindow>(windows(), "VitrageComingSoonWindow");
    }
    // The assertions return from this helper only. A caller that must stop on a missing button has
    // to wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise it carries on.
    void TapButton(platform::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->node().activeInHierarchy());
        TapNode(button->node());
        StepFrames(2);
    }
    // Closes in rounds, because a window waiting in the queue may open once the one before it is
    // gone. It gives up after 20 rounds of 60 frames, 1200 in all, without failing the test.
    void CloseAllWindows() {
        for (int i = 0; i < 20 && !windows().openWindowsRx().Items().empty(); ++i) {
            windows().CloseAll("test");
            StepFrames(60);
        }
    }
    // Needs the schedule written beforehand. When the folder already holds a player at level five,
    // as after a restart, the XP loop ends before its first round.
    void BootAtLevelFive() {
        ASSERT_TRUE(BootToGameplay());
        auto progress = boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        // XP is granted in fives, promised and then added, until the level is reached. The limit
        // of 1000 rounds, 5000 XP, keeps a broken level curve from hanging the test; the assertion
        // below reports it instead.
        for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < 5; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        ASSERT_GE(progress->playerLevelRx().Value(), 5);
        // The level counts once its level-up windows are closed, as the player does.
        for (int i = 0; i < 20; ++i) {
            // Several levels are gained in one go, so several level-up windows can come one after
            // another. All 20 rounds run even when none is open at the moment, which catches those
            // that appear late.
            StepFrames(30);
            windows().CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
        }
        CloseAllWindows();
    }
    // The first visit opens the how-to by itself; the player reads it and taps its button once it has shown.
    void DismissHowTo(Vitrage::VitrageMainWindow* window, const std::string& shot = {}) {
        // The popup belongs to the main window, so the window must be open and still alive when
        // this is called.
        auto* popup = window->infoPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(StepUntil([&] { return popup->isShowing(); }, 3)) << "the how-to opens on the first visit";
        // Showing starts before the popup has settled; the extra frames let it come to rest, so
        // the screenshot and the tap meet it in place.
        StepFrames(60);
        if (!shot.empty()) Shot(shot);
        TapButton(popup->closeButton());
        // Returns only once the popup has gone, so the caller's next check sees the window without
        // it.
        ASSERT_TRUE(StepUntil([&] { return !popup->isShowing(); }, 3));
    }
    // Mission rewards come with their presentation; the player dismisses it, the picture stays.
    void CloseAllButTheMainWindow() {
        // The types are gathered first and closed in a second loop, because closing a window may
        // change the collection being walked. Windows are keyed by their data type, so the main
        // window is recognised by VitrageMainWindowData and not by its view class.
        std::vector<std::type_index> others;
        for (const auto& [type, state] : windows().openWindowsRx())
            if (type != Orchardy::Scripts::Core::WindowKey<Vitrage::VitrageMainWindowData>()) others.push_back(type);
        for (const auto& type : others) windows().CloseFor(type);
    }
    // The clock past the start: the calendar starts the run, and the player closes what it opened.
    void StartTheRun() {
        // From 09:00 this leads to 11:01, one minute past the start at 11:00, so the calendar
        // doesn't have to act on the exact boundary.
        clock.Advance(std::chrono::hours(2) + std::chrono::minutes(1));
        ASSERT_TRUE(StepUntil([&] { return event()->isEventActiveRx().Value(); }, 10)) << "the calendar started the run";
        CloseAllWindows();
    }
    // Serves the failure messages. A message streamed into an assertion is built only when the
    // assertion fails, so passing checks don't pay for it.
    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        return names;
    }
};

// Announced, the tower's badge says "Coming Soon" and opens the countdown,
// which goes by itself when the run starts; running, the badge counts the run
// down and the widget beside the orders shows the mission's progress, then
// its done button once the currency reaches the target.
void PlayTheEntryPoints(platform::Vector2 screen) {
    // Declared before the run, so it is destroyed after it: the app shuts down while its data
    // folder still exists.
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    VitrageRun run(folder.path(), screen);
    // Without this wrapper a failed assertion inside the helper would end only the helper, and the
    // test would go on with an app that isn't ready.
    ASSERT_NO_FATAL_FAILURE(run.BootAtLevelFive());
    auto event = run.event();
    ASSERT_TRUE(run.StepUntil([&] { return event->isComingSoonActiveRx().Value(); }, 5)) << "the calendar announced the run";
    Vitrage::VitrageBadge* badge = nullptr;
    // The pointer is assigned inside the condition, so the badge that ends the wait is the very
    // one used below.
    ASSERT_TRUE(run.StepUntil([&] { return (badge = run.Find<Vitrage::VitrageBadge>("VitrageBadge")) != nullptr; }, 5))
        << "the badge stands in the tower's left column";
    EXPECT_EQ(badge->timerText()->text(), "Coming Soon");
    run.StepFrames(30);
    run.Shot("vitrage_badge_coming_soon_" + run.SizeName() + ".png");

    run.TapButton(badge->button());
    ASSERT_TRUE(run.StepUntil([&] { return run.ComingSoon() != nullptr; })) << run.OpenWindows();
    run.StepFrames(40);
    // Only the hours are compared. Some time has passed since 09:00, so the two hours to the start
    // have just dropped below two, and the minutes depend on how long the steps so far took.
    EXPECT_EQ(run.ComingSoon()->timerValue()->text().substr(0, 3), "1h ") << "under two hours to go: "
                                                                          << run.ComingSoon()->timerValue()->text();
    run.Shot("vitrage_coming_soon_" + run.SizeName() + ".png");

    // The start ends the announcement, and the notice goes by itself.
    run.clock.Advance(std::chrono::hours(2) + std::chrono::minutes(1));
    ASSERT_TRUE(run.StepUntil([&] { return event->isEventActiveRx().Value(); }, 10)) << "the run started";
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Vitrage::VitrageComingSoonWindowData>(); }, 5));
    run.StepFrames(30);
    // The holder may make the badge anew as the announcement hands over to the run.
    ASSERT_NE(badge = run.Find<Vitrage::VitrageBadge>("VitrageBadge"), nullptr);
    // The exact countdown isn't pinned down: it is enough that the text has changed from the
    // announcement and isn't empty.
    EXPECT_NE(badge->timerText()->text(), "Coming Soon");
    EXPECT_FALSE(badge->timerText()->text().empty()) << "the badge counts the run down";
    run.Shot("vitrage_badge_running_" + run.SizeName() + ".png");

    // The debug option goes straight to the merge screen, where the widget lives, without
    // depending on the tower's own buttons.
    ASSERT_TRUE(run.engine.debugOptions().Press("Merge field", "Open the merge screen"));
    ASSERT_TRUE(run.StepUntil([&] { return run.OnMergeScreen(); }, 10));
    run.CloseAllWindows();
    // The screen's opening settles before the player looks.
    run.StepFrames(240);
    Vitrage::VitrageWidget* widget = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Find<Vitrage::VitrageWidget>("VitrageWidget")) != nullptr; }, 5))
        << "the widget stands beside the orders";
    const auto* missions = event->vitrageProgressData();
    ASSERT_NE(missions, nullptr);
    // The target is read from the event's own data, so the test still holds when the mission's
    // numbers are retuned.
    const int target = missions->missions.front().targetPoints;
    EXPECT_TRUE(widget->progressBar()->node().activeInHierarchy());
    EXPECT_FALSE(widget->doneButton()->node().activeInHierarchy());
    auto* counter = widget->progressBar()->node().GetComponentInChildren<platform::ui::Text>(true);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), fmt::format("{}/{}", event->currentPoints().Value(), target)) << "the first mission's target";
    run.Shot("vitrage_widget_" + run.SizeName() + ".png");

    // Adding the full target reaches it whatever points were there before. The widget then swaps
    // its progress bar for the done button, and both halves of the swap are checked.
    event->AddScore(target);
    run.StepFrames(20);
    EXPECT_FALSE(widget->progressBar()->node().activeInHierarchy());
    EXPECT_TRUE(widget->doneButton()->node().activeInHierarchy()) << "the first mission's target is reached";
    EXPECT_TRUE(event->IsRedDotActiveRx().Value());
    EXPECT_TRUE(widget->redDot()->activeInHierarchy());
    run.Shot("vitrage_widget_done_" + run.SizeName() + ".png");

    // A claimed order's vitrage currency becomes field items: it flies to the pending rewards, not the widget.
    auto panel = run.sceneContainer().Resolve<Orchardy::Scripts::Orders::OrdersPanelView>();
    std::shared_ptr<Orchardy::Scripts::Orders::OrderData> order;
    // Keeps the last open order it meets. Which one doesn't matter, because the currency reward is
    // built by hand on top of it.
    for (const auto& [id, open] : run.sceneContainer().Resolve<Orchardy::Scripts::Orders::IOrdersService>()->ordersRx())
        if (open) order = open;
    ASSERT_NE(order, nullptr);
    // Captured by reference and raised by each part that lands, so it has to stay in scope until
    // the flights are over.
    int32_t landed = 0;
    auto currency = std::make_shared<Orchardy::Scripts::Orders::VitrageCurrencyOrderReward>(*order, 0.5f, nullptr,
                                                                                           [&landed](int32_t part) { landed += part; });
    // The reward is committed before its flight is played; the flight then reports through the
    // callback how much arrives.
    currency->Commit();
    auto flights = panel->PlayRewardFlights(order, {currency}, [](std::type_index) { return platform::Vector3{}; });
    float widest = 0;
    // The scale is sampled on every frame because a pulse on arrival would be over by the end of
    // the flight. The loop stops at 180 frames, and the assertion after it tells a finished flight
    // from one that ran out of time.
    for (int frame = 0; frame < 180 && !flights.IsCompleted(); ++frame) {
        run.StepFrames(1);
        widest = std::max(widest, widget->animationAnchor()->localScale().x);
    }
    ASSERT_TRUE(flights.IsCompleted());
    EXPECT_EQ(landed, currency->amount()) << "the whole amount landed";
    // At rest the anchor's scale is about 1, so the limit of 1.01 allows for rounding but not for
    // a visible pulse.
    EXPECT_LT(widest, 1.01f) << "the widget took no arrival";
}

// Each screen size is a test of its own, so a fatal failure at one size doesn't hide the result at
// the other. The size is also part of the screenshot names, which keeps the two sets apart.
TEST(VitrageInTheApp, TheBadgeAnnouncesTheRunAndTheWidgetFollowsItsFirstMission_720x1280) { PlayTheEntryPoints({720, 1280}); }
TEST(VitrageInTheApp, TheBadgeAnnouncesTheRunAndTheWidgetFollowsItsFirstMission_1080x1920) { PlayTheEntryPoints({1080, 1920}); }

// Running with the currency for two missions and some over, the badge opens
// the main window, which sets two pieces of the picture and pays both
// missions; the bar is left at the remainder of the third. Its play button
// takes the player to the merge screen, where the widget opens it again at rest.
void PlayTheMainWindow(platform::Vector2 screen) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    VitrageRun run(folder.path(), screen);
    ASSERT_NO_FATAL_FAILURE(run.BootAtLevelFive());
    ASSERT_NO_FATAL_FAILURE(run.StartTheRun());
    auto event = run.event();
    const auto* progress = event->vitrageProgressData();
    ASSERT_NE(progress, nullptr);
    // Missions 0 to 2 are read by index below, so fewer than three must stop the test here.
    ASSERT_GE(progress->missions.size(), 3u);
    // Far enough into the run that the first completed mission opens a bonus time.
    run.clock.Advance(std::chrono::hours(5));
    run.StepFrames(2);
    const int first = progress->missions[0].targetPoints, second = progress->missions[1].targetPoints;
    const int third = progress->missions[2].targetPoints;
    // Half of the third target, but at least one point, so the remainder is visible on the bar yet
    // pays for nothing. A target of 30 gives 15; a target of 1 would give 1, which the next
    // assertion rejects because it would complete the mission.
    const int over = std::max(1, third / 2);
    ASSERT_LT(over, third);
    // With targets of 10, 20 and 30, for example, this adds 10 + 20 + 15 = 45. The flow spends 30
    // on two missions and leaves the bar at 15/30.
    event->AddScore(first + second + over);
    // Read before the window opens, because the flow moves on to other pieces as soon as it has
    // set this one.
    const int firstPiece = event->GetCurrentPieceIndex();

    Vitrage::VitrageBadge* badge = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (badge = run.Find<Vitrage::VitrageBadge>("VitrageBadge")) != nullptr; }, 5));
    run.TapButton(badge->button());
    Vitrage::VitrageMainWindow* window = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (window = run.Main()) != nullptr; }, 5)) << "the badge opened the picture: " << run.OpenWindows();
    ASSERT_NE(window->picture(), nullptr);
    ASSERT_NO_FATAL_FAILURE(run.DismissHowTo(window, "vitrage_howto_" + run.SizeName() + ".png"));
    EXPECT_TRUE(event->isHowToShown());
    EXPECT_EQ(window->picture()->pieceCount(), static_cast<int>(progress->missions.size()));
    EXPECT_EQ(window->missionCount(), progress->missions.size());
    // Checked after the how-to is dismissed and before anything else is stepped, to catch the flow
    // while its buttons are still locked.
    ASSERT_TRUE(run.StepUntil([&] { return window->isFlowRunning(); }, 5)) << "the currency in hand starts the flow";
    EXPECT_FALSE(window->close()->interactable()) << "the flow holds the window while it runs";
    EXPECT_FALSE(window->playButton()->interactable());
    bool sawFlight = false;
    ASSERT_TRUE(run.StepUntil(
        [&] {
            // While a piece flies, it hangs under the temporary wrapper instead of its usual
            // parent; that is how the flight is recognised. The scale check waits until the
            // wrapper is nearly full size, so the one screenshot shows the piece clearly.
            platform::scene::Node* holder = window->picture()->tempPieceWrapper();
            if (!sawFlight && holder && window->picture()->pieceAt(firstPiece)->node().parent() == holder &&
                holder->localScale().x > 0.9f) {
                sawFlight = true;
                run.Shot("vitrage_main_piece_in_flight_" + run.SizeName() + ".png");
            }
            // This condition also acts: on each poll it closes the reward presentations that have
            // come up, so none of them stays over the picture while the pieces are set.
            run.CloseAllButTheMainWindow();
            // Both parts are needed. The index reaches 2 when the second mission is paid, while
            // the flow may still be finishing its animation.
            return !window->isFlowRunning() && event->currentMissionIndex().Value() == 2;
        },
        30))
        << "mission " << event->currentMissionIndex().Value() << ", open: " << run.OpenWindows();
    EXPECT_TRUE(sawFlight) << "the first piece flew in over the picture";
    run.StepFrames(60);
    EXPECT_EQ(event->usedPieces().size(), 2u);
    for (int32_t piece : event->usedPieces()) EXPECT_TRUE(window->picture()->IsPieceShown(piece)) << "piece " << piece;
    // Counts the visible pieces separately from usedPieces. Both used pieces are shown and the
    // total is two, so no unpaid piece can be visible.
    int shown = 0;
    for (int i = 0; i < window->picture()->pieceCount(); ++i) shown += window->picture()->IsPieceShown(i) ? 1 : 0;
    EXPECT_EQ(shown, 2) << "only the set pieces show";
    EXPECT_EQ(event->currentPoints().Value(), over) << "both targets were spent";
    EXPECT_EQ(window->missionState(0), Vitrage::EVitrageMissionState::Complete);
    EXPECT_EQ(window->missionState(1), Vitrage::EVitrageMissionState::Complete);
    EXPECT_EQ(window->missionState(2), Vitrage::EVitrageMissionState::InProgress);
    EXPECT_EQ(window->missionState(3), Vitrage::EVitrageMissionState::Locked);
    auto* counter = window->progressBar()->node().GetComponentInChildren<platform::ui::Text>(true);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), fmt::format("{}/{}", over, third)) << "the third mission holds the remainder";
    EXPECT_TRUE(window->close()->interactable());
    EXPECT_TRUE(window->playButton()->interactable());
    EXPECT_TRUE(window->pieceIcon()->node().activeInHierarchy());
    run.Shot("vitrage_main_" + run.SizeName() + ".png");
    {
        // The next piece's icon is its drawing: the pane's dark leading shows, not one flat colour.
        const platform::render::Sprite* icon = window->picture()->GetIconAt(event->GetCurrentPieceIndex());
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(window->pieceIcon()->sprite(), nullptr);
        EXPECT_EQ(window->pieceIcon()->sprite()->name, icon->name);
        // The device has the same size as the screen, so the icon's box can be used directly as
        // pixel coordinates. Capture draws the frame into it and also saves the picture; the
        // pixels are read from the device afterwards.
        platform::render::SoftwareDevice device{static_cast<int>(run.size.x), static_cast<int>(run.size.y)};
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("vitrage_piece_icon_" + run.SizeName() + ".png")));
        const MergeScreenApp::ScreenBox box = run.BoxOf(window->pieceIcon()->node());
        int leading = 0;
        // The box counts y upwards from the bottom, while ReadPixel counts rows from the top, so
        // each row is flipped. On a screen 1280 high, y = 0 reads row 1279 and y = 1279 reads row
        // 0.
        for (int y = static_cast<int>(box.bottom); y < static_cast<int>(box.top); ++y)
            for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x)
                if (testsupport::NearColor(device.ReadPixel(x, static_cast<int>(run.size.y) - 1 - y), 0x2A1E1A, 28)) ++leading;
        // The limit grows with the icon: one that is 100 pixels wide needs more than 200 dark
        // pixels. A few stray dark pixels at the edge aren't enough to pass.
        EXPECT_GT(leading, static_cast<int>((box.right - box.left) * 2)) << "the icon's outline is drawn";
    }

    run.TapButton(window->playButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.OnMergeScreen(); }, 10)) << "play leads to the merge screen";
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Vitrage::VitrageMainWindowData>(); }, 5));
    run.CloseAllWindows();
    run.StepFrames(240);
    Vitrage::VitrageWidget* widget = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Find<Vitrage::VitrageWidget>("VitrageWidget")) != nullptr; }, 5));
    run.TapButton(widget->button());
    // Replaces the pointer to the window that closed when the player went to the merge screen; the
    // earlier one must not be used from here on.
    ASSERT_TRUE(run.StepUntil([&] { return (window = run.Main()) != nullptr; }, 5)) << "the widget opened the picture: " << run.OpenWindows();
    run.StepFrames(120);
    {
        // The first completed mission opened a bonus time: the missions still ahead carry their bonus rewards.
        ASSERT_TRUE(event->bonusTimer()->isRunningRx().Value());
        // The layout shows the bonus: a mission still ahead takes the bonus width, while a
        // completed one keeps its own width although the bonus timer is running.
        EXPECT_FLOAT_EQ(window->missionView(2)->width(), Vitrage::VitrageMissionView::_WIDTH_BONUS);
        EXPECT_FLOAT_EQ(window->missionView(0)->width(), Vitrage::VitrageMissionView::_WIDTH_COMPLETED);
        run.Shot("vitrage_main_bonus_" + run.SizeName() + ".png");
    }
    // Opening the window a second time runs into the remainder, which is below the third target,
    // so neither the index nor the set pieces may change.
    EXPECT_EQ(event->currentMissionIndex().Value(), 2) << "the remainder pays for nothing";
    EXPECT_EQ(event->usedPieces().size(), 2u);
    EXPECT_TRUE(window->close()->interactable());
}

TEST(VitrageInTheApp, TheBadgeOpensThePictureWhichSetsThePaidPieces_720x1280) { PlayTheMainWindow({720, 1280}); }
TEST(VitrageInTheApp, TheBadgeOpensThePictureWhichSetsThePaidPieces_1080x1920) { PlayTheMainWindow({1080, 1920}); }

// With the currency for the whole picture, the window sets all eleven pieces
// in turn and completes the picture, which pays the grand prize and ends the run.
void PlayTheWholePicture(platform::Vector2 screen, const std::string& picture) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path(), picture);
    VitrageRun run(folder.path(), screen);
    ASSERT_NO_FATAL_FAILURE(run.BootAtLevelFive());
    ASSERT_NO_FATAL_FAILURE(run.StartTheRun());
    auto event = run.event();
    const auto* progress = event->vitrageProgressData();
    ASSERT_NE(progress, nullptr);
    // Exactly the sum of all targets, so the last mission leaves no points over, which is checked
    // at the end.
    int total = 0;
    for (const auto& mission : progress->missions) total += mission.targetPoints;
    event->AddScore(total);

    Vitrage::VitrageBadge* badge = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (badge = run.Find<Vitrage::VitrageBadge>("VitrageBadge")) != nullptr; }, 5));
    run.TapButton(badge->button());
    Vitrage::VitrageMainWindow* window = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (window = run.Main()) != nullptr; }, 5)) << run.OpenWindows();
    ASSERT_NO_FATAL_FAILURE(run.DismissHowTo(window));
    ASSERT_TRUE(run.StepUntil(
        [&] {
            // Rewards come up between the pieces, so they are closed on each poll. The wait ends
            // only when every mission has its piece and the event has also stopped.
            run.CloseAllButTheMainWindow();
            return event->usedPieces().size() == progress->missions.size() && !event->isEventActiveRx().Value();
        },
        120))
        << "pieces " << event->usedPieces().size() << ", open: " << run.OpenWindows();
    // Compares the pointer and not just its presence, so a window that was closed and opened again
    // would fail.
    ASSERT_EQ(run.Main(), window) << "the window stays for the player to close";
    run.StepFrames(60);
    run.Shot(picture + "_complete_" + run.SizeName() + ".png");
    // The finished window is a stained-glass picture: every piece samples its own part of the leaded glass.
    auto* glass = window->picture();
    ASSERT_NE(glass, nullptr);
    ASSERT_NE(glass->sharedMaterial(), nullptr);
    const uint16_t mainTex = platform::render::MaterialProperty::Id("_MainTex");
    EXPECT_NE(glass->sharedMaterial()->GetTexture(mainTex), nullptr) << "the glass is drawn, not flat colour";
    EXPECT_NE(glass->backgroundMaterial()->GetTexture(mainTex), nullptr) << "over its textured backing";
    // Takes the texture coordinates of each piece's first vertex. Equal pairs collapse in a set,
    // so if two of eleven pieces shared a spot, ten entries would be left and the comparison below
    // would fail.
    std::set<std::pair<float, float>> parts;
    for (int i = 0; i < glass->pieceCount(); ++i) {
        ASSERT_TRUE(glass->IsPieceShown(i)) << i;
        parts.insert({glass->pieceAt(i)->mesh()->uv().front().x, glass->pieceAt(i)->mesh()->uv().front().y});
    }
    EXPECT_EQ(parts.size(), static_cast<size_t>(glass->pieceCount())) << "no two pieces show the same glass";
    platform::scene::Node* done = window->node().Find("Content/Panel/Complete/Done");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetComponent<platform::ui::Text>()->text(), "The picture is complete!");
    // The language changes while the window is open, and the same text node is read again, so a
    // text set once at opening would be caught.
    run.boot->container().Resolve<Core::ILocalizationService>()->ChangeLanguage(Core::SystemLanguage::Ukrainian);
    run.StepFrames(2);
    EXPECT_EQ(done->GetComponent<platform::ui::Text>()->text(), "Вітраж завершено!") << "the window's texts follow the language";
    // Back to English before the button's text is compared with its English wording.
    run.boot->container().Resolve<Core::ILocalizationService>()->ChangeLanguage(Core::SystemLanguage::English);
    run.StepFrames(2);
    EXPECT_EQ(window->playButtonText()->text(), "OK");
    EXPECT_FALSE(window->grandPrize()->activeSelf()) << "paid, the prize leaves the strip";
    // The wait above compared only the number of used pieces, which a repeated piece could
    // satisfy. Counting each index from 0 up shows that none is missing and none is doubled.
    for (int i = 0; i < static_cast<int>(progress->missions.size()); ++i)
        EXPECT_EQ(std::count(event->usedPieces().begin(), event->usedPieces().end(), i), 1) << "piece " << i << " set once";
    EXPECT_EQ(event->currentPoints().Value(), 0);
}

// The picture's name serves twice: as the configId in the schedule and as the start of the
// screenshot's name. Three pictures at two sizes make six tests.
TEST(VitrageInTheApp, TheWholeTowerIsSetAndItsGrandPrizeEndsTheRun_720x1280) { PlayTheWholePicture({720, 1280}, "vitrage_tower"); }
TEST(VitrageInTheApp, TheWholeTowerIsSetAndItsGrandPrizeEndsTheRun_1080x1920) { PlayTheWholePicture({1080, 1920}, "vitrage_tower"); }
TEST(VitrageInTheApp, TheWholeOrchardIsSetAndItsGrandPrizeEndsTheRun_720x1280) { PlayTheWholePicture({720, 1280}, "vitrage_orchard"); }
TEST(VitrageInTheApp, TheWholeOrchardIsSetAndItsGrandPrizeEndsTheRun_1080x1920) { PlayTheWholePicture({1080, 1920}, "vitrage_orchard"); }
TEST(VitrageInTheApp, TheWholeMeadowIsSetAndItsGrandPrizeEndsTheRun_720x1280) { PlayTheWholePicture({720, 1280}, "vitrage_meadow"); }
TEST(VitrageInTheApp, TheWholeMeadowIsSetAndItsGrandPrizeEndsTheRun_1080x1920) { PlayTheWholePicture({1080, 1920}, "vitrage_meadow"); }

} // namespace

namespace {

// The first mission's currency earned in play: orders are finished and
// claimed from their cards, the vitrage drops wait in the pending rewards,
// the player takes them onto the field and taps them into the widget's
// count. The widget opens the picture, which sets the first piece and pays
// the mission. A restart keeps the piece, the mission and the how-to seen.
TEST(VitrageInTheApp, OrdersClaimedInPlayPayForTheFirstPieceAndARestartResumesTheRun) {
    const platform::Vector2 screen{1080, 1920};
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    // Lives outside the first run's block, so the piece set there can be compared after the
    // restart.
    int firstPiece = -1;
    {
        // The block ends this run before the second one is built. The two share a folder and the
        // process-wide ServerTime clocks, which this run's destructor clears, so they must not
        // overlap.
        VitrageRun run(folder.path(), screen);
        ASSERT_NO_FATAL_FAILURE(run.BootAtLevelFive());
        ASSERT_NO_FATAL_FAILURE(run.StartTheRun());
        auto event = run.event();
        ASSERT_TRUE(run.engine.debugOptions().Press("Merge field", "Open the merge screen"));
        ASSERT_TRUE(run.StepUntil([&] { return run.OnMergeScreen(); }, 10));
        run.CloseAllWindows();
        run.StepFrames(240);
        const int target = event->vitrageProgressData()->missions.front().targetPoints;
        auto orders = run.sceneContainer().Resolve<Orchardy::Scripts::Orders::IOrdersService>();
        auto panel = run.sceneContainer().Resolve<Orchardy::Scripts::Orders::OrdersPanelView>();
        // How much currency an order brings may vary, so orders are claimed until the points
        // suffice. The limit of 40 claims stops a test that earns nothing, and the assertion after
        // the loop reports it.
        for (int claims = 0; claims < 40 && event->currentPoints().Value() < target; ++claims) {
            // The strip back at its start, where the pending rewards and the first cards show.
            auto toStart = [&] {
                platform::ui::RectTransform* content = panel->scrollRect()->content();
                // Only x is reset; the content keeps its vertical position.
                content->setAnchoredPosition({0, content->anchoredPosition().y});
                run.StepFrames(2);
            };
            toStart();
            Orchardy::Scripts::Orders::OrderView* card = nullptr;
            platform::scene::Node& strip = panel->container()->node();
            // Takes the first card whose order carries the currency reward and skips children that
            // aren't order cards or have no order yet.
            for (size_t i = 0; i < strip.childCount() && !card; ++i)
                if (auto* view = strip.GetChild(i)->GetComponent<Orchardy::Scripts::Orders::OrderView>();
                    view && view->order() && view->order()->reward().Find<Orchardy::Scripts::Orders::VitrageCurrencyOrderReward>())
                    card = view;
            ASSERT_NE(card, nullptr) << "every order carries the vitrage's drops";
            // Shares ownership of the order, so it stays valid even if the card goes on to show
            // another one.
            std::shared_ptr<Orchardy::Scripts::Orders::OrderData> order = card->order();
            // The status is set directly instead of handing in the ordered items. The frames after
            // it let the card bring up its complete button before the tap.
            order->SetStatus(Orchardy::Scripts::Orders::EOrderStatus::Completed);
            run.StepFrames(40);
            run.TapNode(card->completeButton()->node());
            run.StepFrames(200);
            // A level-up or a first drop's discovery may open a window over the field; the player closes it.
            run.CloseAllWindows();
            // The drops wait in the pending rewards; each tap brings one onto the field, where a tap collects it.
            for (int take = 0; take < 12; ++take) {
                // Done again for every take, because the strip may have moved and the box must be
                // on screen to be tapped.
                toStart();
                platform::scene::Node* box = run.root()->FindChildRecursive("PendingRewards");
                // A hidden box means nothing is waiting, but drops already on the field are still
                // collected below.
                if (box && box->activeInHierarchy()) {
                    run.TapNode(*box);
                    run.StepFrames(60);
                    run.CloseAllWindows();
                }
                Orchardy::Scripts::MergeField::HexCell* drop = nullptr;
                // The id only has to begin with the prefix: rfind with position 0 looks at the
                // start alone, so any VitrageCurrency item matches whatever follows. With several
                // on the field, the last one found is taken.
                for (const auto& cell : run.state().cells())
                    if (cell && cell->hasItem() && cell->itemReactive()->descriptor().id.rfind("VitrageCurrency", 0) == 0) drop = cell.get();
                // Nothing was left on the field even after tapping the box, so this claim is used
                // up and the next order can be tried.
                if (!drop) break;
                // The first tap picks the drop up, the second collects it.
                run.Tap(*drop);
                run.StepFrames(10);
                run.Tap(*drop);
                // Gives the collected drop time to reach the event's count, which decides whether
                // another order is claimed.
                run.StepFrames(90);
            }
        }
        ASSERT_GE(event->currentPoints().Value(), target) << "the claimed orders paid the first mission's currency";
        Vitrage::VitrageWidget* widget = nullptr;
        ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Find<Vitrage::VitrageWidget>("VitrageWidget")) != nullptr; }, 5));
        ASSERT_TRUE(run.StepUntil([&] { return widget->doneButton()->node().activeInHierarchy(); }, 5));
        // This time the way in is the widget's done button, which appears once the target is
        // reached.
        run.TapButton(widget->doneButton());
        Vitrage::VitrageMainWindow* window = nullptr;
        ASSERT_TRUE(run.StepUntil([&] { return (window = run.Main()) != nullptr; }, 5)) << run.OpenWindows();
        ASSERT_NO_FATAL_FAILURE(run.DismissHowTo(window));
        // Read before the wait below, while this piece is still the next to be set; afterwards the
        // index names another one.
        firstPiece = event->GetCurrentPieceIndex();
        ASSERT_TRUE(run.StepUntil(
            [&] {
                run.CloseAllButTheMainWindow();
                // Waits for the flow to end as well, so the run isn't shut down in the middle of
                // setting the piece.
                return event->usedPieces().size() == 1 && !window->isFlowRunning();
            },
            20))
            << "the first piece was set";
        EXPECT_EQ(event->usedPieces(), std::vector<int32_t>{firstPiece});
        EXPECT_TRUE(window->picture()->IsPieceShown(firstPiece));
        EXPECT_EQ(event->currentMissionIndex().Value(), 1);
    }
    // The constructor puts the clock back to 09:00, before the start, though the folder already
    // holds the progress of a run.
    VitrageRun again(folder.path(), screen);
    ASSERT_NO_FATAL_FAILURE(again.BootAtLevelFive());
    auto event = again.event();
    // Leads to 11:05, past the start again, so the calendar activates the same scheduled run.
    again.clock.Advance(std::chrono::hours(2) + std::chrono::minutes(5));
    ASSERT_TRUE(again.StepUntil([&] { return event->isEventActiveRx().Value(); }, 10)) << "the run resumes";
    // Checked before any window is opened, so these values can come only from the saved state and
    // not from a new flow.
    EXPECT_EQ(event->currentMissionIndex().Value(), 1);
    EXPECT_EQ(event->usedPieces(), std::vector<int32_t>{firstPiece});
    EXPECT_TRUE(event->isHowToShown());
    // Clears whatever the start opened, so the request below isn't held up behind another window.
    again.CloseAllWindows();
    event->ShowWindowEnqueue("test");
    Vitrage::VitrageMainWindow* window = nullptr;
    ASSERT_TRUE(again.StepUntil([&] { return (window = again.Main()) != nullptr; }, 5)) << again.OpenWindows();
    // Gives the how-to time to appear if it were going to; without these frames, finding it closed
    // would prove little.
    again.StepFrames(60);
    EXPECT_FALSE(window->infoPopup()->isShowing()) << "seen once, the how-to stays closed";
    EXPECT_TRUE(window->picture()->IsPieceShown(firstPiece)) << "the set piece shows at once";
    EXPECT_EQ(window->missionState(0), Vitrage::EVitrageMissionState::Complete);
}

} // namespace
