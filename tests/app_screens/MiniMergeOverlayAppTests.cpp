/*
 * Plays the mini-merge tokens event in the running game, from the tower's badge or the orders
 * panel's widget to the board scene loaded on top and back again. OverlayRun schedules the event
 * before the boot, lets the clock pass its start, and reaches the board through the scene's own
 * container and camera. The tests watch both sides of the exchange: with the board up, the world
 * input below is Disabled and the event holds an overlay handoff; with the board gone, the input
 * is as before and the handoff is null. A test boots first, opens the board next and only then
 * asks for cells or board services, which belong to the loaded scene and have to be fetched again
 * after a reopening. Parameterised tests run at two portrait sizes, the rest start at 720x1280.
 */
#include "MiniMergeOrderPlay.h"

#include "core/input/IInteractionBlockerService.h"
#include "core/input/InteractionService.h"
#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "events/mini_merge/views/MiniMergeSceneInstaller.h"
#include "events/mini_merge/collect/MiniMergeCurrencyCollectPresenter.h"
#include "events/mini_merge/collect/MiniMergeOverlayResBar.h"
#include "ui/hud/AutoShowCurrencyBarView.h"
#include "ui/hud/CurrencyCoinView.h"
#include "events/mini_merge/views/MiniMergeHudView.h"
#include "merge_screen/hints/HintMessagePanel.h"
#include "merge_screen/hints/HintMessageView.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "events/mini_merge/views/MiniMergeMergeItemsHint.h"
#include "platform/render/Sprite.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/presentation/RewardSpriteLookup.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeItemView.h"
#include "events/mini_merge/views/MiniMergeOrderWidget.h"
#include "events/mini_merge/views/MiniMergeProgressBarView.h"
#include "events/mini_merge/views/MiniMergeRewardsRowView.h"
#include "events/mini_merge/views/MiniMergeRewardsWindow.h"
#include "events/mini_merge/views/MiniMergeRewardsWindowData.h"
#include "events/mini_merge/views/MiniMergeTokensCounterView.h"
#include "events/mini_merge/views/MiniMergeValueTagView.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TimerView.h"
#include "events/mini_merge/views/MiniMergeTowerBadge.h"
#include "core/time/TimeConverter.h"
#include "events/mini_merge/views/MiniMergeWindow.h"
#include "events/mini_merge/overlay/MiniMergeWindowData.h"
#include "events/mini_merge/views/NewItemFoundWindow.h"
#include "events/mini_merge/overlay/NewItemFoundWindowData.h"
#include "analytics/messages/WindowClosedAnalyticMessage.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/scene/MiniMergeCamera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/text/TextStyleSheet.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "progress/IPlayerProgressService.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "merge_field/model/HexCoordinates.h"
#include "rewards/currency/EnergyStorage.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using Core::Input::EInputGroupState;

// The duplicate-open test spells this name out inside the log line it expects, so the two change
// together.
constexpr const char* kBoardScene = "MiniMergeScene_A";

// A tokens run started by the calendar an hour after the first start, played
// from the tower: the game stays on the tower instead of opening the merge screen.
struct OverlayRun : appscreens::MiniMergeOrderPlay {
    // A given `kept` marks a restart. The kept folder already holds the schedule, and writing it
    // again from the later clock would move the start of the run another hour ahead.
    explicit OverlayRun(platform::Vector2 screen, const std::filesystem::path* kept = nullptr, std::chrono::nanoseconds passed = {})
        : MiniMergeOrderPlay(screen, kept, passed), restarted(kept != nullptr) {
        // Has to run before the boot starts, so that the config file is there when the game comes
        // to read it; BootToTower calls it between StartPlatform and StartBoot.
        beforeBoot = [this] {
            if (restarted) return;
            const Core::DateTime now = DeviceNow();
            // With the clock at 10:00 the run lasts from 11:00 to 14:00. The start lies ahead on
            // purpose: the calendar has to start the event while the game is running.
            nlohmann::json schedule = nlohmann::json::array(
                {{{"featureName", "MiniMergeTokensSpecialEvent"}, {"startDate", Stamp(now + std::chrono::hours(1))},
                  {"endDate", Stamp(now + std::chrono::hours(4))}, {"configId", "mm_bakery"}, {"comingSoonHours", 1}}});
            // The schedule goes in as a string holding JSON, hence its own dump(). The stream is a
            // temporary, so the file is flushed and closed by the end of this statement.
            std::ofstream(dir.path() / "data" / "remote_config.json") << nlohmann::json{
                {"values",
                 {{"event_calendar_schedule", schedule.dump()}, {"mini_merge_tokens_enabled", true}, {"mini_merge_tokens_min_level", 1}}}}
                                                                        .dump();
        };
    }

    void BootToTower() {
        StartPlatform();
        beforeBoot();
        StartBoot();
        // Stepping one frame at a time ends the wait on the first frame in gameplay; 3600 frames
        // is the limit before the boot counts as failed.
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay());
        StepFrames(60);
        // The schedule starts 3600 s after the boot, so 3605 s puts the clock just past it. A
        // restart's clock was already moved on by the constructor and needs no second hour.
        if (!restarted) PassSeconds(3600 + 5);
        WaitForPromisedChapters();
        // The condition also acts: on each poll it closes a level-complete window, so several
        // coming one after another are cleared as well. A window of another type that stays open
        // makes the wait fail, and the message names it.
        ASSERT_TRUE(StepUntil([&] {
            windows().CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
            return windows().openWindowsRx().Items().empty();
        })) << OpenWindows();
        StepFrames(30);
    }

    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        return names;
    }
    MM::MiniMergeTokensEvent& Event() { return *boot->container().Resolve<MM::MiniMergeTokensEvent>(); }
    Core::Input::IInteractionBlockerService& Blocker() { return *boot->container().Resolve<Core::Input::IInteractionBlockerService>(); }
    // Null while the board is not loaded, which the tests use as the sign that it has been
    // unloaded.
    platform::scene::Scene* Board() { return engine.scenes().GetSceneByName(kBoardScene); }
    // Cells holding an item on the open board.
    int ItemsOnBoard() {
        auto container = Board() ? Board()->containerAs<di::Container>() : nullptr;
        // -1 keeps "no board to count on" apart from 0, an open board with nothing on it.
        if (!container) return -1;
        int count = 0;
        for (const auto& cell : container->Resolve<Orchardy::Scripts::MiniMerge::MiniMergeFieldState>()->cells())
            if (cell && cell->itemReactive()) ++count;
        return count;
    }
    Orchardy::Scripts::MiniMerge::MiniMergeFieldState& BoardState() {
        // Needs a loaded board: the scene and its container are used without a check. The
        // reference is good only until that board is unloaded.
        return *Board()->containerAs<di::Container>()->Resolve<Orchardy::Scripts::MiniMerge::MiniMergeFieldState>();
    }
    // Where a cell of the open board shows, through the board's own camera.
    platform::Vector2 ScreenOfCell(const Orchardy::Scripts::MiniMerge::MiniMergeCell& cell) {
        // Needs a loaded board. Ask again after a resize, since the same cell then shows at
        // another point.
        auto* camera = FindIn(Board(), "MiniMergeCamera")->GetComponent<platform::view::Camera>();
        const platform::Vector3 at = Orchardy::Scripts::MergeField::HexCoordinates::ToPosition(cell.coordinates());
        return camera->camera().WorldToScreenPoint({at.x, at.y});
    }
    std::vector<Orchardy::Scripts::MiniMerge::MiniMergeCell*> CellsWith(const std::string& id) {
        std::vector<Orchardy::Scripts::MiniMerge::MiniMergeCell*> found;
        // Takes Open cells only, whereas BoardItems and ItemsOnBoard count an item whatever its
        // cell's state; the two can differ for the same id. The pointers are to cells, so after a
        // merge or a collect a cell found here may be empty or hold another item.
        for (const auto& cell : BoardState().cells())
            if (cell && cell->itemReactive() && cell->itemReactive()->descriptor().id == id &&
                cell->stateReactive() == Orchardy::Scripts::MergeField::ECellState::Open)
                found.push_back(cell.get());
        return found;
    }
    // The board's items by id, as a player reads the board.
    std::map<std::string, int> BoardItems() {
        std::map<std::string, int> items;
        // Counts items in cells of any state and keeps no positions, so two boards with the same
        // items in different places compare equal.
        for (const auto& cell : BoardState().cells())
            if (cell && cell->itemReactive()) ++items[cell->itemReactive()->descriptor().id];
        return items;
    }
    void OpenFromBadge() {
        platform::scene::Node* badgeNode = FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
        ASSERT_NE(badgeNode, nullptr);
        TapNode(badgeNode->GetComponent<MM::MiniMergeTowerBadge>()->button()->node());
        // The scene can be found before its camera is on, so both are awaited. The frames that
        // follow let the reveal finish before a test taps a cell.
        ASSERT_TRUE(StepUntil([&] { return Board() && BoardReady(); })) << OpenWindows();
        StepFrames(90);
    }
    void CloseWithBack() {
        platform::scene::Node* back = FindIn(Board(), "BackButton");
        ASSERT_NE(back, nullptr);
        TapNode(*back);
        // The scene and the window's entry need not go in the same frame, so both are awaited; a
        // badge tapped in between would meet a half-closed board.
        ASSERT_TRUE(StepUntil([&] { return !Board() && !IsOpen<MM::MiniMergeWindowData>(); })) << OpenWindows();
        StepFrames(40);
    }

    // The chain's last coin, put on the board and collected by two taps, without a prompt.
    void CollectLastCoin() {
        // Expects no other mm_coin_3 on the board, since exactly one is asserted after the spawn.
        // The coin adds 8 to the promised balance, as the callers check.
        auto& field = *Board()->containerAs<di::Container>()->Resolve<Orchardy::Scripts::MiniMerge::MiniMergeFieldService>();
        ASSERT_TRUE(field.TrySpawnItem("mm_coin_3"));
        StepFrames(60);
        ASSERT_EQ(CellsWith("mm_coin_3").size(), 1u);
        const platform::Vector2 at = ScreenOfCell(*CellsWith("mm_coin_3")[0]);
        InProcessApp::Tap(at);
        StepFrames(10);
        InProcessApp::Tap(at);
        // Kept to two frames so that the helper returns with the coin's pieces still on their way;
        // the flight tests compare the promised and the shown balance at this very moment.
        StepFrames(2);
        ASSERT_TRUE(CellsWith("mm_coin_3").empty());
    }

    bool restarted = false;

    // Also false without a board, because FindIn accepts a null scene. A board that is loaded but
    // has its camera off is not ready, which is how the close-during-load test recognises the
    // loading state.
    bool BoardReady() {
        platform::scene::Node* cameraNode = FindIn(Board(), "MiniMergeCamera");
        auto* camera = cameraNode ? cameraNode->GetComponent<platform::view::Camera>() : nullptr;
        return camera && camera->enabled();
    }
};

// The parameter is the screen size in pixels; the sizes are listed at the end of the tests.
struct MiniMergeOverlayInTheApp : testing::TestWithParam<platform::Vector2> {};

// The tower's badge opens the running tokens board over the tower with the
// tower's world input held off; the board's back button unloads it, gives the
// input back and keeps the board's snapshot for the next opening.
TEST_P(MiniMergeOverlayInTheApp, TheTowerBadgeOpensTheBoardOverTheTowerAndBackClosesIt) {
    OverlayRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_TRUE(run.Event().isActivated()) << "the calendar started the run";
    ASSERT_EQ(run.engine.scenes().activeScene()->name(), "TowerScene");

    platform::scene::Node* badgeNode = run.FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
    ASSERT_NE(badgeNode, nullptr) << "the badge stands in the tower's left column";
    auto* badge = badgeNode->GetComponent<MM::MiniMergeTowerBadge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->node().activeInHierarchy());
    EXPECT_FALSE(badge->timerText()->text().empty()) << "it shows the run's time left";
    run.Shot("mini_merge_tower_badge_" + run.SizeName() + ".png");

    // The state is remembered instead of being taken for Enabled, so the check after closing asks
    // for exactly what was there before.
    const EInputGroupState before = run.Blocker().nonUiCachedState();
    run.TapNode(badge->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.BoardReady(); })) << run.OpenWindows();
    EXPECT_TRUE(run.IsOpen<MM::MiniMergeWindowData>());
    EXPECT_EQ(run.Blocker().nonUiCachedState(), EInputGroupState::Disabled) << "the tower's world input is off under the board";
    // The handoff exists only while the board is up, so it has to be read here; after the close it
    // is checked to be null.
    ASSERT_NE(run.Event().overlayHandoff(), nullptr);
    EXPECT_FALSE(run.Event().overlayHandoff()->installFailed);
    EXPECT_EQ(run.Event().overlayHandoff()->sceneName, kBoardScene);
    EXPECT_NE(run.engine.scenes().GetSceneByName("TowerScene"), nullptr) << "the board lies over the tower";
    // The tower stays loaded under the board, so this pointer still serves for the check after the
    // board has closed.
    platform::ui::Canvas* towerCanvas = badge->node().GetComponentInParent<platform::ui::Canvas>(true)->rootCanvas();
    ASSERT_NE(towerCanvas, nullptr);
    EXPECT_FALSE(towerCanvas->enabled()) << "the tower's panels and badges do not show through the board, nor take its taps";
    run.StepFrames(90);
    platform::scene::Node* cover = run.FindAnywhere("WhiteCover");
    // A cover that was destroyed and one that was only switched off both count as revealed.
    EXPECT_TRUE(cover == nullptr || !cover->activeSelf()) << "the board was revealed from white";
    run.Shot("mini_merge_board_over_tower_" + run.SizeName() + ".png");

    const int itemsAtOpen = run.ItemsOnBoard();
    EXPECT_GT(itemsAtOpen, 0) << "the bakery's board has its starting items";

    platform::scene::Node* back = run.FindIn(run.Board(), "BackButton");
    ASSERT_NE(back, nullptr);
    run.TapNode(*back);
    ASSERT_TRUE(run.StepUntil([&] { return !run.Board() && !run.IsOpen<MM::MiniMergeWindowData>(); })) << run.OpenWindows();
    run.StepFrames(30);
    EXPECT_EQ(run.Blocker().nonUiCachedState(), before) << "the tower's input is back";
    EXPECT_TRUE(towerCanvas->enabled()) << "the tower's interface is back";
    EXPECT_EQ(run.Event().overlayHandoff(), nullptr) << "the scene's end took the handoff";
    // Only the presence of the run's id is checked in the saved text. Whether the contents are
    // right shows when the board is opened again below.
    const std::string snapshot = run.engine.localPlatform()->preferences().GetString("MiniMergePersistence", "");
    EXPECT_NE(snapshot.find(run.Event().eventId()), std::string::npos) << "the board's snapshot was saved under the run: " << snapshot;
    run.Shot("mini_merge_tower_after_board_" + run.SizeName() + ".png");

    // A second tap opens the same board again.
    run.StepFrames(40);
    run.TapNode(badge->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.BoardReady(); })) << run.OpenWindows();
    // Compares the number of items only; the play test further down compares them by id.
    EXPECT_EQ(run.ItemsOnBoard(), itemsAtOpen);
}

// A board scene left loaded from an earlier cycle is cleaned up by the next
// opening, which shows no board that time and leaves the tower's input alone;
// the opening after it shows the board again.
TEST(MiniMergeOverlayInTheAppOnce, ADuplicateBoardSceneIsUnloadedAndTheNextTapOpensTheBoard) {
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_TRUE(run.Event().isActivated());
    platform::scene::Node* badgeNode = run.FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
    ASSERT_NE(badgeNode, nullptr);
    auto* badge = badgeNode->GetComponent<MM::MiniMergeTowerBadge>();

    // Loaded past the event, so there is a board scene but no handoff and no window, as after a
    // cycle that did not clean up.
    run.engine.scenes().LoadScene(kBoardScene, platform::scene::LoadSceneMode::Additive);
    run.StepFrames(5);
    ASSERT_NE(run.Board(), nullptr);
    const EInputGroupState before = run.Blocker().nonUiCachedState();
    // Emptying the recent log lets the count below be an exact 1 instead of a growth.
    platform::Log::ClearRecent();
    run.TapNode(badge->button()->node());
    // The leftover board is loaded at this point, so the condition starts out false and turns true
    // only once the opening has unloaded it.
    ASSERT_TRUE(run.StepUntil([&] { return !run.Board() && !run.IsOpen<MM::MiniMergeWindowData>(); })) << run.OpenWindows();
    EXPECT_EQ(testsupport::LogLinesWith("MiniMerge overlay already loaded ('MiniMergeScene_A') — duplicate open; cleaning up."), 1);
    // Had the opening taken the input before it found the duplicate, the tower would be left
    // Disabled here.
    EXPECT_EQ(run.Blocker().nonUiCachedState(), before);
    EXPECT_EQ(run.Event().overlayHandoff(), nullptr);

    run.StepFrames(40);
    run.TapNode(badge->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.BoardReady(); })) << run.OpenWindows();
    EXPECT_EQ(run.Blocker().nonUiCachedState(), EInputGroupState::Disabled);
}

// The board is played as a player plays it: taps on the oven bake a pastry
// for a token, two equal pastries dragged together merge into the next one;
// the board found after back, after reopening and after a restart is the
// board that was left.
TEST(MiniMergeOverlayInTheAppOnce, TheBoardIsPlayedByTapAndDragAndKeptAcrossReopenAndRestart) {
    testsupport::TempDir kept;
    std::map<std::string, int> left;
    std::chrono::nanoseconds passed{};
    {
        // The inner block makes the first run's destructor finish before the next run is
        // constructed. ServerTime has a single set of clocks, and a later destructor would clear
        // the ones the next run had just installed.
        OverlayRun run({720, 1280});
        ASSERT_NO_FATAL_FAILURE(run.BootToTower());
        ASSERT_TRUE(run.Event().isActivated());
        ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());

        const auto ovens = run.CellsWith("mm_oven_1");
        ASSERT_EQ(ovens.size(), 1u) << "the bakery's board starts with its oven";
        const int tokens = run.Event().energy()->amount();
        ASSERT_GT(tokens, 0);
        const std::map<std::string, int> beforeTap = run.BoardItems();
        // The first tap picks the oven, the next one bakes.
        run.InProcessApp::Tap(run.ScreenOfCell(*ovens[0]));
        EXPECT_EQ(run.BoardState().selectedItemRx().Value(), ovens[0]->itemReactive());
        // The pause keeps the two taps apart, one to pick and one to bake.
        run.StepFrames(10);
        run.InProcessApp::Tap(run.ScreenOfCell(*ovens[0]));
        run.StepFrames(60);
        std::map<std::string, int> afterTap = run.BoardItems();
        // Adds up the growth of each id found after the tap, an id that is new counting from 0:
        // pastries going from 2 to 3 with the rest unchanged give 1. The sum leaves open which
        // item the oven made.
        int made = 0;
        for (const auto& [id, count] : afterTap) made += count - (beforeTap.count(id) ? beforeTap.at(id) : 0);
        EXPECT_EQ(made, 1) << "the oven's tap put one item on the board";
        EXPECT_EQ(run.Event().energy()->amount(), tokens - 1) << "and cost a token";
        auto* counter = run.FindIn(run.Board(), "Tokens")->GetComponent<MM::MiniMergeTokensCounterView>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->amountText()->text(), std::to_string(tokens - 1)) << "the HUD counts the tokens left";
        run.Shot("mini_merge_board_after_tap_720x1280.png");

        const auto pastries = run.CellsWith("mm_pastry_1");
        ASSERT_GE(pastries.size(), 2u);
        // An id that is not on the board reads as 0 from the map, so the check below also holds
        // for the first pastry of that level.
        const int nextLevel = run.BoardItems()["mm_pastry_2"];
        run.DragOnBoard(run.ScreenOfCell(*pastries[0]), run.ScreenOfCell(*pastries[1]));
        EXPECT_EQ(run.BoardItems()["mm_pastry_2"], nextLevel + 1) << "the dragged pastry merged into the next level";
        // Both level-one pastries are used up: of 3 after the tap, 1 is left.
        EXPECT_EQ(run.BoardItems()["mm_pastry_1"], afterTap["mm_pastry_1"] - 2);
        run.Shot("mini_merge_board_after_merge_720x1280.png");
        left = run.BoardItems();

        ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
        ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
        EXPECT_EQ(run.BoardItems(), left) << "the reopened board is the one left";
        ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
        // The board is closed first, so what is tested is a quit from the tower, not one with the
        // board open.
        run.Quit(kept.path());
        passed = run.passed;
    }
    // The constructor takes a pointer to the path, so the path needs a variable that lives through
    // that call.
    const std::filesystem::path keptPath = kept.path();
    // Continues from the first run's clock. The event, scheduled for three hours, has not ended by
    // then, so the same run is still active.
    OverlayRun next({720, 1280}, &keptPath, passed);
    ASSERT_NO_FATAL_FAILURE(next.BootToTower());
    ASSERT_TRUE(next.Event().isActivated()) << "the run goes on after the restart";
    ASSERT_NO_FATAL_FAILURE(next.OpenFromBadge());
    EXPECT_EQ(next.BoardItems(), left) << "the restart restored the board";
}

// Consumables on the board: a coin below its chain's end asks first and pays
// on the prompt's button; the chain's last coin is collected without asking;
// a prompt answered after its coin was merged away collects nothing.
TEST(MiniMergeOverlayInTheAppOnce, ConsumablesAskBeforeTheyAreCollectedAndPayIntoTheBalance) {
    namespace Board = Orchardy::Scripts::MiniMerge;
    using Core::EConfirmationActionStyle;
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    auto& field = *run.Board()->containerAs<di::Container>()->Resolve<Board::MiniMergeFieldService>();
    // The storage carries two balances: the promised one rises when something is collected,
    // amount() follows when the flying pieces land. The checks on what was paid read the promised
    // one and so need not wait for the flight.
    auto& coins = run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    // Looked up afresh on every call, since each prompt may bring its own window; null while there
    // is none.
    auto confirmation = [&] { return run.FindAnywhere("ConfirmationWindow") ? run.FindAnywhere("ConfirmationWindow")->GetComponent<Core::ConfirmationWindow>() : nullptr; };
    auto tapTwice = [&](Board::MiniMergeCell& cell) {
        run.InProcessApp::Tap(run.ScreenOfCell(cell));
        run.StepFrames(10);
        run.InProcessApp::Tap(run.ScreenOfCell(cell));
        run.StepFrames(30);
    };

    ASSERT_TRUE(field.TrySpawnItem("mm_coin_2"));
    run.StepFrames(60);
    ASSERT_EQ(run.CellsWith("mm_coin_2").size(), 1u);
    // A reference to the cell, not to the coin: it stays usable for aiming after the coin has
    // left.
    Board::MiniMergeCell& coinCell = *run.CellsWith("mm_coin_2")[0];
    const int before = coins.amount();
    // The first tap picks the coin and tags it with what it pays.
    auto* tag = run.FindIn(run.Board(), "HudRoot")->GetComponentInChildren<MM::MiniMergeValueTagView>(true);
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(tag->isShown());
    run.InProcessApp::Tap(run.ScreenOfCell(coinCell));
    run.StepFrames(20);
    ASSERT_TRUE(tag->isShown());
    EXPECT_EQ(tag->amountText()->text(), "+3");
    EXPECT_TRUE(tag->icon()->enabled()) << "with the coin's icon";
    const platform::Vector2 cellOnScreen = run.ScreenOfCell(coinCell);
    // The tag sits straight above the cell, within 2 pixels sideways; how far above is left open,
    // so the template can change that without failing the test.
    EXPECT_NEAR(tag->node().position().x, cellOnScreen.x, 2.0f) << "over its cell";
    EXPECT_GT(tag->node().position().y, cellOnScreen.y);
    run.Shot("mini_merge_value_tag_720x1280.png");
    // The second tap asks to collect it, and the tag goes.
    run.InProcessApp::Tap(run.ScreenOfCell(coinCell));
    run.StepFrames(30);
    EXPECT_FALSE(tag->isShown());
    // The window service can list the window before its node can be found, so the wait asks for
    // both.
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Core::ConfirmationWindowData>() && confirmation(); }));
    // The board has an interaction service of its own, apart from the tower's blocker. This one
    // goes off and on with the prompt, while the tower's input stays off as long as the board is
    // open.
    auto& boardInput = *run.Board()->containerAs<di::Container>()->Resolve<Core::Input::InteractionService>();
    EXPECT_EQ(boardInput.nonUiState(), EInputGroupState::Disabled) << "the board takes no gesture while it asks";
    // With an icon the window shows the text beside it.
    const std::string asked = confirmation()->textWithIconLabel()->text();
    EXPECT_NE(asked.find("Collect now to get 3 <sprite name=\"coin\"> or MERGE to gain even more!"), std::string::npos) << asked;
    EXPECT_NE(confirmation()->icon(), nullptr);
    run.StepFrames(30);
    run.Shot("mini_merge_collect_prompt_720x1280.png");
    EXPECT_EQ(coins.promisedAmountRx().Value(), before) << "nothing is paid before the answer";
    run.TapNode(confirmation()->ButtonOf(EConfirmationActionStyle::Positive)->button->node());
    ASSERT_TRUE(run.StepUntil([&] { return !run.IsOpen<Core::ConfirmationWindowData>(); }));
    run.StepFrames(30);
    EXPECT_TRUE(run.CellsWith("mm_coin_2").empty()) << "the coin left the board";
    EXPECT_EQ(boardInput.nonUiState(), EInputGroupState::Enabled);
    // The prompt pays the 3 that the tag and the question announced: a balance of 100 becomes 103.
    EXPECT_EQ(coins.promisedAmountRx().Value(), before + 3);
    EXPECT_TRUE(run.StepUntil([&] { return coins.amount() == before + 3; })) << "shown once the pieces landed: " << coins.amount();

    // The chain's last coin cannot be merged on: it is collected at once.
    ASSERT_TRUE(field.TrySpawnItem("mm_coin_3"));
    run.StepFrames(60);
    ASSERT_EQ(run.CellsWith("mm_coin_3").size(), 1u);
    // A tag goes by itself after a while; an ordinary item gets none.
    run.InProcessApp::Tap(run.ScreenOfCell(*run.CellsWith("mm_coin_3")[0]));
    run.StepFrames(20);
    ASSERT_TRUE(tag->isShown());
    EXPECT_EQ(tag->amountText()->text(), "+8");
    // Taken by value while the coin's tag is showing, because the same label is drawn in another
    // look for the energy item later.
    const platform::text::LabelLook coinShown = tag->amountText()->look();
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    ASSERT_TRUE(ui && ui->styleSheet());
    const platform::text::LabelLook* coinLook = ui->styleSheet()->FindLook("MiniMergeValueTagCoin");
    ASSERT_NE(coinLook, nullptr);
    EXPECT_EQ(coinShown.outlineWidth, coinLook->outlineWidth) << "a coin's amount wears the coin's look";
    EXPECT_EQ(coinShown.outlineColor, coinLook->outlineColor);
    // 180 frames is meant to outlast the tag's lifetime; a longer lifetime in the game needs a
    // longer wait here and in the energy step below.
    run.StepFrames(60 * 3);
    EXPECT_FALSE(tag->isShown()) << "gone after its lifetime";
    // Energy has no look of its own: its amount is drawn as the template has it, not in the coin's.
    ASSERT_TRUE(field.TrySpawnItem("mm_energy_1"));
    run.StepFrames(60);
    ASSERT_EQ(run.CellsWith("mm_energy_1").size(), 1u);
    run.InProcessApp::Tap(run.ScreenOfCell(*run.CellsWith("mm_energy_1")[0]));
    run.StepFrames(20);
    ASSERT_TRUE(tag->isShown());
    // The label wore the coin's outline a moment ago, so a width of 0 proves that the look is put
    // back between items and does not carry over.
    EXPECT_EQ(tag->amountText()->look().outlineWidth, 0.0f);
    EXPECT_EQ(tag->amountText()->look().family, "DejaVuSans-Bold");
    EXPECT_NE(tag->amountText()->look().color, coinLook->color) << "in energy's own colour";
    run.StepFrames(60 * 3);
    // The energy tag has run out by now, so a tag found after this tap could only be one for the
    // pastry.
    run.InProcessApp::Tap(run.ScreenOfCell(*run.CellsWith("mm_pastry_1")[0]));
    run.StepFrames(20);
    EXPECT_FALSE(tag->isShown());
    // The pick has moved on to the energy item and the pastry since this coin was tapped, so
    // collecting it takes two taps again.
    tapTwice(*run.CellsWith("mm_coin_3")[0]);
    EXPECT_FALSE(run.IsOpen<Core::ConfirmationWindowData>());
    EXPECT_TRUE(run.CellsWith("mm_coin_3").empty());
    // Both collects add up: from 100, the first coin's 3 and this one's 8 make 111.
    EXPECT_EQ(coins.promisedAmountRx().Value(), before + 3 + 8);

    // Asked, then gone from its cell under the open prompt: the answer pays nothing.
    ASSERT_TRUE(field.TrySpawnItem("mm_coin_1"));
    run.StepFrames(60);
    ASSERT_EQ(run.CellsWith("mm_coin_1").size(), 1u);
    Board::MiniMergeCell& oneCell = *run.CellsWith("mm_coin_1")[0];
    tapTwice(oneCell);
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Core::ConfirmationWindowData>() && confirmation(); }));
    // The board takes no gesture while the prompt is up, so the coin is removed through the
    // service and not by a drag.
    field.Remove(oneCell.itemReactive(), false);
    run.StepFrames(10);
    // Read after the removal, so that the comparison covers the answer to the prompt and nothing
    // before it.
    const int promised = coins.promisedAmountRx().Value();
    run.TapNode(confirmation()->ButtonOf(EConfirmationActionStyle::Positive)->button->node());
    ASSERT_TRUE(run.StepUntil([&] { return !run.IsOpen<Core::ConfirmationWindowData>(); }));
    run.StepFrames(30);
    EXPECT_EQ(coins.promisedAmountRx().Value(), promised) << "the coin asked about is gone: nothing collected";
    EXPECT_EQ(run.Blocker().nonUiCachedState(), EInputGroupState::Disabled) << "the tower's input stays off under the board";
}

// A collect's pieces fly to the board's own resource bar, which slides in
// for them: the promised balance rises at once, the shown one per landed
// piece; closing the board mid-flight shows the whole amount all the same.
TEST_P(MiniMergeOverlayInTheApp, CollectedCoinsFlyToTheBoardsResourceBar) {
    namespace Board = Orchardy::Scripts::MiniMerge;
    OverlayRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    auto& coins = run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    auto* bar = run.FindIn(run.Board(), "HudRoot")->GetComponentInChildren<MM::MiniMergeOverlayResBar>(true);
    ASSERT_NE(bar, nullptr) << "the shipped board carries its resource bar";
    ASSERT_NE(bar->coinView(), nullptr);
    ASSERT_NE(bar->autoShow(), nullptr);
    auto* group = bar->autoShow()->canvasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "out of sight at rest";
    // Reads the label anew on each call. It works only while the board is loaded, since the bar
    // goes with it.
    const auto shownText = [&] { return bar->coinView()->valueText()->text(); };
    EXPECT_EQ(shownText(), std::to_string(coins.amount()));

    const int before = coins.amount();
    ASSERT_NO_FATAL_FAILURE(run.CollectLastCoin());
    EXPECT_EQ(coins.promisedAmountRx().Value(), before + 8) << "promised at once";
    // Holds because CollectLastCoin returns two frames after the tap, before the last piece has
    // landed.
    EXPECT_LT(coins.amount(), before + 8) << "shown as the pieces land";
    std::vector<int> shown{coins.amount()};
    bool barSeen = false, shot = false;
    // The pieces are children of this root, so looking below it leaves out the other images of the
    // HUD.
    platform::scene::Node* flights = run.FindIn(run.Board(), MM::MiniMergeCurrencyCollectPresenter::kFlightRootName);
    ASSERT_NE(flights, nullptr);
    // A coin piece looks like the main board's first coin.
    const auto mainCoin = Orchardy::Scripts::Rewards::LookUpRewardSprite(
        nullptr, run.boot->container().Resolve<Orchardy::Scripts::MergeField::MergeFieldConfig>()->GetItemConfig("CoinCurrency1").sprite);
    ASSERT_NE(mainCoin, nullptr);
    std::set<std::string> pieces;
    // One frame per turn, because a longer step could skip over a balance in between. It ends when
    // the full 8 has arrived, or after 300 frames, and then the check below fails.
    for (int frame = 0; frame < 60 * 5 && coins.amount() < before + 8; ++frame) {
        run.StepFrames(1);
        for (const auto* image : flights->GetComponentsInChildren<platform::ui::Image>(true))
            if (image->sprite()) pieces.insert(image->sprite()->name);
        barSeen = barSeen || group->alpha > 0.5f;
        if (coins.amount() != shown.back()) shown.push_back(coins.amount());
        // Takes a single picture, right after the shown balance first changes and while pieces are
        // still in the air.
        if (!shot && shown.size() == 2 && flights->childCount() > 0) {
            run.Shot("mini_merge_collect_flight_" + run.SizeName() + ".png");
            shot = true;
        }
    }
    EXPECT_EQ(coins.amount(), before + 8);
    // The list opens with the balance at the start, so one jump would leave two entries: 100, 108.
    // Three or more, such as 100, 104, 108, mean that it rose at least twice.
    EXPECT_GT(shown.size(), 2u) << "the shown balance climbed in steps, not in one jump";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(barSeen) << "the bar slid in for the flight";
    // Comparing whole sets means that no piece showed another sprite at any sampled frame, and
    // that at least one piece was seen.
    EXPECT_EQ(pieces, std::set<std::string>{mainCoin->name});
    EXPECT_EQ(shownText(), std::to_string(coins.amount()));
    EXPECT_TRUE(run.StepUntil([&] { return group->alpha == 0.0f; })) << "and slides out after it";

    // Closed mid-flight: the board goes, the whole amount shows.
    const int second = coins.amount();
    ASSERT_NO_FATAL_FAILURE(run.CollectLastCoin());
    // Makes sure the second flight is still under way; with the amount already settled, closing
    // now would show nothing.
    ASSERT_LT(coins.amount(), second + 8);
    auto* hud = run.FindIn(run.Board(), "HudRoot")->GetComponentInChildren<MM::MiniMergeHudView>(true);
    run.TapNode(hud->backButton()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() == nullptr; }));
    // Looked up by name across the scenes because `flights`, `bar` and `group` belonged to the
    // unloaded board and must not be used from here on.
    EXPECT_EQ(run.FindAnywhere(MM::MiniMergeCurrencyCollectPresenter::kFlightRootName), nullptr) << "the flight root went with the board";
    EXPECT_EQ(coins.promisedAmountRx().Value(), second + 8);
    EXPECT_EQ(coins.amount(), second + 8) << "teardown settled the flight";
}

// On the merge screen the orders panel carries the run's widget with its
// time left; a tap opens the same board over the merge screen, whose field
// takes no gesture under it, and back returns to the orders.
TEST_P(MiniMergeOverlayInTheApp, TheOrdersPanelsWidgetOpensTheBoardOverTheMergeScreen) {
    OverlayRun run(GetParam());
    // BootToMergeScreen does not pass the hour as BootToTower does, so this hook moves the clock
    // beyond the event's start.
    run.inGameplay = [&] { run.PassSeconds(3600 + 5); };
    ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
    ASSERT_TRUE(run.Event().isActivated());
    run.StepFrames(60);
    // Searches the merge screen's scene only, so a widget standing in some other scene would not
    // pass for this one.
    platform::scene::Node* widgetNode = run.FindIn(run.engine.scenes().GetSceneByName("MergeScreenScene"), MM::MiniMergeOrderWidget::ADDRESS);
    ASSERT_NE(widgetNode, nullptr) << "the widget stands among the orders panel's widgets";
    auto* widget = widgetNode->GetComponent<MM::MiniMergeOrderWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widgetNode->activeInHierarchy());
    // No frame runs between reading the label and the timer, so the two show the same second.
    EXPECT_EQ(widget->timerText()->text(), Orchardy::Scripts::Core::TimeConverter::ToCountdown(run.Event().timer().leftTimeRx().Value()));
    EXPECT_NE(widget->animationAnchor(), nullptr) << "orders' tokens have somewhere to land";
    run.Shot("mini_merge_order_widget_" + run.SizeName() + ".png");

    const EInputGroupState before = run.Blocker().nonUiCachedState();
    run.TapNode(widget->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Board() && run.BoardReady(); })) << run.OpenWindows();
    EXPECT_EQ(run.Blocker().nonUiCachedState(), EInputGroupState::Disabled) << "the merge field's input is off under the board";
    EXPECT_NE(run.engine.scenes().GetSceneByName("MergeScreenScene"), nullptr);
    run.StepFrames(90);
    run.Shot("mini_merge_board_over_merge_screen_" + run.SizeName() + ".png");
    EXPECT_GT(run.ItemsOnBoard(), 0);
    ASSERT_NO_FATAL_FAILURE(run.CloseWithBack());
    // CloseWithBack has already waited for the scene and the window to go, so the input can be
    // compared at once.
    EXPECT_EQ(run.Blocker().nonUiCachedState(), before);
    EXPECT_TRUE(widgetNode->activeInHierarchy()) << "the panel is back with its widget";
}

// The HUD's level bar: the board's level and points, a button that lists
// every level with its rewards (the current one plain, later ones faded),
// and the time left of the run.
TEST_P(MiniMergeOverlayInTheApp, TheLevelBarOpensTheBoardsRewardsWindow) {
    namespace Board = Orchardy::Scripts::MiniMerge;
    OverlayRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    ASSERT_NE(run.Board(), nullptr);
    auto& progress = *run.Board()->containerAs<di::Container>()->Resolve<Board::MiniMergeProgressService>();
    platform::scene::Node* barNode = run.FindIn(run.Board(), "LevelBar");
    ASSERT_NE(barNode, nullptr);
    auto* bar = barNode->GetComponent<MM::MiniMergeProgressBarView>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->levelText(), nullptr);
    ASSERT_NE(bar->progressBar(), nullptr);
    ASSERT_NE(bar->levelButton(), nullptr);
    EXPECT_TRUE(bar->hasAnchor()) << "collected items have the bar to fly to";
    EXPECT_EQ(bar->levelText()->text(), "1");
    // The bar's full length is the points target of the current level, not a total over the
    // levels.
    EXPECT_EQ(bar->progressBar()->maxValue(), progress.pointsTargetRx().Value());
    auto* hud = run.FindIn(run.Board(), "HudRoot")->GetComponentInChildren<MM::MiniMergeHudView>(true);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->timerView(), nullptr);
    ASSERT_NE(hud->timerView()->label(), nullptr);
    EXPECT_EQ(hud->timerView()->label()->text(),
              Orchardy::Scripts::Core::TimeConverter::ToCountdown(run.Event().timer().leftTimeRx().Value()));

    run.TapNode(bar->levelButton()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeRewardsWindowData>(); })) << run.OpenWindows();
    run.StepFrames(40);
    platform::scene::Node* windowNode = run.FindAnywhere("MiniMergeRewardsWindow");
    ASSERT_NE(windowNode, nullptr);
    auto* window = windowNode->GetComponentInChildren<MM::MiniMergeRewardsWindow>(true);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->rowsRoot(), nullptr);
    ASSERT_NE(window, nullptr);
    // One row per configured level, in level order; the lookups of rows 0 and 1 below depend on
    // this.
    ASSERT_EQ(window->rowsRoot()->childCount(), progress.levels().size());
    ASSERT_GE(progress.levels().size(), 2u);
    auto* first = window->rowsRoot()->GetChild(0)->GetComponent<MM::MiniMergeRewardsRowView>();
    auto* second = window->rowsRoot()->GetChild(1)->GetComponent<MM::MiniMergeRewardsRowView>();
    EXPECT_EQ(first->levelText()->text(), "1");
    // The expected text comes from the row's own formatter, so this tests which level the row
    // shows and not how the rewards are worded.
    EXPECT_EQ(first->rewardsText()->text(), MM::MiniMergeRewardsRowView::FormatRewards(progress.levels()[0]));
    ASSERT_NE(first->group(), nullptr);
    ASSERT_NE(first->doneMark(), nullptr);
    EXPECT_FALSE(first->doneMark()->activeSelf());
    EXPECT_FLOAT_EQ(first->group()->alpha, 1.0f) << "the current level";
    EXPECT_FLOAT_EQ(second->group()->alpha, 0.5f) << "a level ahead";
    run.Shot("mini_merge_rewards_window_" + run.SizeName() + ".png");
    run.windows().CloseFor<MM::MiniMergeRewardsWindowData>();
    ASSERT_TRUE(run.StepUntil([&] { return !run.IsOpen<MM::MiniMergeRewardsWindowData>(); }));
    run.StepFrames(40);
    ASSERT_TRUE(run.Board() && run.BoardReady()) << "the board stays open under the closed window";
    run.Shot("mini_merge_after_rewards_window_" + run.SizeName() + ".png");

    // The way back works once per opening.
    ASSERT_NE(hud->backButton(), nullptr);
    // The tap can lead to the board being unloaded and the button with it. The Ref then reads as
    // null where a plain pointer would dangle, and the check accepts a button that is gone as well
    // as one that is off.
    const platform::scene::Ref<platform::ui::Button> back(hud->backButton());
    run.TapNode(back->node());
    EXPECT_TRUE(!back.get() || !back->interactable()) << "a second tap finds the button off";
    ASSERT_TRUE(run.StepUntil([&] { return !run.Board() && !run.IsOpen<MM::MiniMergeWindowData>(); })) << run.OpenWindows();
}

// Left alone, the board nudges its lowest mergeable pair; a tap ends the
// hint at once and puts the items back where they rest.
TEST(MiniMergeOverlayInTheAppOnce, AnIdleBoardHintsItsLowestPairAndATapEndsIt) {
    namespace Board = Orchardy::Scripts::MiniMerge;
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    auto& state = run.BoardState();
    // Asks the game's own picker which pair is due, so the test names no cell and goes on working
    // with another starting layout that has a level-one pair.
    const auto pair = MM::MiniMergeMergeHintPicker::PickLowestPair(state);
    ASSERT_TRUE(pair.has_value()) << "the bakery's board starts with a pair";
    EXPECT_EQ(state[pair->first]->itemReactive()->descriptor().lvl, 1);
    auto* field = run.FindIn(run.Board(), "MiniMergeFieldView")->GetComponent<Board::MiniMergeFieldView>();
    // The field view is indexed like the board state, so the pair's index leads to the node that
    // shows the item.
    platform::scene::Node& item0 = (*field)[pair->first]->node();
    // An item rests at its cell's centre.
    const platform::Vector3 rest0 = Orchardy::Scripts::MergeField::HexCoordinates::ToPosition(state[pair->first]->coordinates());
    // The rest position comes from the cell's coordinates and not from the node, which could
    // already be moving when it is read.
    bool moved = false;
    for (int frame = 0; frame < 60 * 8 && !moved; ++frame) {
        run.StepFrames(1);
        const platform::Vector3 at = item0.localPosition();
        // The margin of 0.001 leaves out rounding; a real nudge moves the item further than that.
        moved = std::abs(at.x - rest0.x) > 0.001f || std::abs(at.y - rest0.y) > 0.001f;
    }
    EXPECT_TRUE(moved) << "the idle hint nudged the pair";
    run.Shot("mini_merge_hint_720x1280.png");
    // A tap on the oven: the pair is no candidate of it, so nothing else moves it.
    run.InProcessApp::Tap(run.ScreenOfCell(*run.CellsWith("mm_oven_1")[0]));
    // Only two frames are given, so the item has to jump back to rest; a slow slide home would
    // still be on its way and fail.
    run.StepFrames(2);
    EXPECT_FLOAT_EQ(item0.localPosition().x, rest0.x) << "the tap ended the hint";
    EXPECT_FLOAT_EQ(item0.localPosition().y, rest0.y);

    // No hint under a window opened over the board, however long it stays.
    run.windows().CloseFor<MM::MiniMergeRewardsWindowData>();
    // The opening is started without waiting for its result here; the wait below sees the window
    // arrive.
    Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(run.windows().OpenFor(MM::MiniMergeRewardsWindowData{}, "mini_merge_hud"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeRewardsWindowData>(); }));
    bool movedUnderWindow = false;
    // 840 frames, well over the 480 within which the first hint had to come, so a hint that was
    // not held back would show itself.
    for (int frame = 0; frame < 60 * 14 && !movedUnderWindow; ++frame) {
        run.StepFrames(1);
        movedUnderWindow = std::abs(item0.localPosition().x - rest0.x) > 0.001f || std::abs(item0.localPosition().y - rest0.y) > 0.001f;
    }
    EXPECT_FALSE(movedUnderWindow) << "the window holds the hints off";
}

// The bar counts points, and points come from collecting a chain's top item:
// merges on their way there leave the bar as it was, a tapped Jam Jar pays
// its eight points and the bar's counter reads them.
TEST_P(MiniMergeOverlayInTheApp, MergesLeaveTheBarAndACollectedTopItemFillsIt) {
    namespace Board = Orchardy::Scripts::MiniMerge;
    OverlayRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    auto& field = *run.Board()->containerAs<di::Container>()->Resolve<Board::MiniMergeFieldService>();
    auto& progress = *run.Board()->containerAs<di::Container>()->Resolve<Board::MiniMergeProgressService>();
    auto* bar = run.FindIn(run.Board(), "LevelBar")->GetComponent<MM::MiniMergeProgressBarView>();
    ASSERT_NE(bar, nullptr);
    platform::ui::Text* counter = bar->progressBar()->progressText();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(progress.pointsTargetRx().Value(), 24);
    EXPECT_EQ(counter->text(), "0/24");

    // Jam up to its third level, one merge at a time: none of it counts.
    ASSERT_TRUE(field.TrySpawnItem("mm_jam_2"));
    // Two second-level jams merge into a third-level one, which pairs with the third-level jam
    // spawned next to make the fourth. Three spawns and two drags therefore reach the top of the
    // chain.
    ASSERT_TRUE(field.TrySpawnItem("mm_jam_2"));
    ASSERT_TRUE(field.TrySpawnItem("mm_jam_3"));
    run.StepFrames(60);
    auto jams = run.CellsWith("mm_jam_2");
    ASSERT_EQ(jams.size(), 2u);
    run.DragOnBoard(run.ScreenOfCell(*jams[0]), run.ScreenOfCell(*jams[1]));
    run.StepFrames(30);
    // Fetched again because the merge has changed what the cells hold; the cells in `jams` no
    // longer both carry a jam of the second level.
    auto thirds = run.CellsWith("mm_jam_3");
    ASSERT_EQ(thirds.size(), 2u) << "the merge made a second jam";
    run.DragOnBoard(run.ScreenOfCell(*thirds[0]), run.ScreenOfCell(*thirds[1]));
    run.StepFrames(60);
    ASSERT_EQ(run.CellsWith("mm_jam_4").size(), 1u) << "the second merge made the chain's top";
    EXPECT_EQ(progress.pointsRx().Value(), 0) << "merges pay no points";
    EXPECT_EQ(counter->text(), "0/24");

    // The top item is collected by a tap on it once it is picked.
    Board::MiniMergeCell& jar = *run.CellsWith("mm_jam_4")[0];
    run.InProcessApp::Tap(run.ScreenOfCell(jar));
    run.StepFrames(10);
    // The jar may still be picked from the merge, in which case the first tap has collected it
    // already and a second one would land on an empty cell.
    if (!run.CellsWith("mm_jam_4").empty()) run.InProcessApp::Tap(run.ScreenOfCell(jar));
    run.StepFrames(10);
    EXPECT_TRUE(run.CellsWith("mm_jam_4").empty()) << "the jar left the board";
    EXPECT_EQ(progress.pointsRx().Value(), 8);
    // The service has its 8 points at once, while the bar's label catches up over some frames and
    // has to be waited for.
    ASSERT_TRUE(run.StepUntil([&] { return counter->text() == "8/24"; })) << "the bar shows the points: " << counter->text();
    EXPECT_NEAR(bar->progressBar()->GetShownValue(), 8.0f, 0.01f);
    run.Shot("mini_merge_board_collected_" + run.SizeName() + ".png");
}

// On a full board the oven has nowhere to put a pastry: it says so above
// itself, and takes no token.
TEST(MiniMergeOverlayInTheAppOnce, AGeneratorTappedOnAFullBoardSaysBoardFull) {
    namespace Board = Orchardy::Scripts::MiniMerge;
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    auto& field = *run.Board()->containerAs<di::Container>()->Resolve<Board::MiniMergeFieldService>();
    // Spawns until the service refuses, which is how it reports that no cell is free. The number
    // of cells need not be known here.
    while (field.TrySpawnItem("mm_jam_4")) {
    }
    run.StepFrames(90);
    // The search starts at the parent of HudRoot, so a panel standing beside the HUD is found too.
    auto* panel = run.FindIn(run.Board(), "HudRoot")->parent()->GetComponentInChildren<Orchardy::Scripts::MergeScreen::HintMessagePanel>(true);
    ASSERT_NE(panel, nullptr) << "the board has its message panel";
    EXPECT_EQ(panel->node().GetComponentsInChildren<Orchardy::Scripts::MergeScreen::HintMessageView>(true).size(),
              size_t(MM::MiniMergeSceneInstaller::kHintMessagePoolSize))
        << "its message views made ahead";
    const int tokens = run.Event().energy()->amount();
    Board::MiniMergeCell& oven = *run.CellsWith("mm_oven_1")[0];
    std::vector<std::string> messages;
    auto messageService = run.Board()->containerAs<di::Container>()->Resolve<Orchardy::Scripts::Orders::IHintMessageService>();
    // The handler writes into the local `messages`, so the subscription is disposed by hand right
    // after the second tap and nothing can be added later.
    rx::Disposable watch =
        messageService->onHintMessage().Subscribe([&](const Orchardy::Scripts::Orders::HintMessageData& m) { messages.push_back(m.message); });
    run.InProcessApp::Tap(run.ScreenOfCell(oven));
    run.StepFrames(10);
    run.InProcessApp::Tap(run.ScreenOfCell(oven));
    watch.Dispose();
    // Exactly one message for two taps: the first tap only picks the oven and stays silent, the
    // second one tries to bake.
    EXPECT_EQ(messages, std::vector<std::string>{"Board Full"});
    run.StepFrames(10);
    EXPECT_EQ(run.Event().energy()->amount(), tokens) << "nothing was baked, nothing spent";
    run.Shot("mini_merge_board_full_720x1280.png");
}

// Asked to close while the board is still loading, the window waits for the
// load, unloads the board and gives the tower its input and interface back.
TEST(MiniMergeOverlayInTheAppOnce, ACloseDuringTheLoadUnloadsTheBoardAndGivesEverythingBack) {
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    platform::scene::Node* badgeNode = run.FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
    ASSERT_NE(badgeNode, nullptr);
    auto* badge = badgeNode->GetComponent<MM::MiniMergeTowerBadge>();
    platform::ui::Canvas* towerCanvas = badge->node().GetComponentInParent<platform::ui::Canvas>(true)->rootCanvas();
    const EInputGroupState before = run.Blocker().nonUiCachedState();
    // Press and release take one frame each, so that few frames go by and the load can still be
    // caught half done.
    run.backend.PressAt(appscreens::CentreOf(badge->button()->node())).NextFrame().Release().NextFrame();
    // The handoff appears before the board is ready, which makes it the earliest sign that the
    // opening is under way and can be asked to close.
    ASSERT_TRUE(run.StepUntil([&] { return run.Event().overlayHandoff() != nullptr; })) << run.OpenWindows();
    EXPECT_FALSE(run.BoardReady()) << "still loading";
    run.Event().RequestOverlayClose();
    // Early in the load the scene may not be there yet, so a missing board alone could pass before
    // the close was done; the window's entry has to be gone as well.
    ASSERT_TRUE(run.StepUntil([&] { return !run.Board() && !run.IsOpen<MM::MiniMergeWindowData>(); })) << run.OpenWindows();
    run.StepFrames(30);
    EXPECT_EQ(run.Blocker().nonUiCachedState(), before);
    EXPECT_EQ(run.Event().overlayHandoff(), nullptr);
    EXPECT_TRUE(towerCanvas->enabled());
}

// A board whose HUD carries no resource bar still opens; its collects show
// the whole amount at once, with nothing in flight.
TEST(MiniMergeOverlayInTheAppOnce, WithoutAResourceBarACollectShowsItsAmountAtOnce) {
    namespace Board = Orchardy::Scripts::MiniMerge;
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    // Starts from the shipped HUD and takes out one child, so the rest of the board is wired as
    // usual and the missing bar is the only difference.
    nlohmann::json hud = nlohmann::json::parse(std::ifstream(run.assetsDir / (std::string(MM::MiniMergeSceneInstaller::kTokensHudTemplate) + ".json")));
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& child : hud["children"])
        if (child.value("name", "") != "ResBar") kept.push_back(child);
    // Exactly one child may be dropped: 6 children leave 5. If the bar is renamed, this stops the
    // test before it runs on an unchanged HUD.
    ASSERT_EQ(kept.size() + 1, hud["children"].size()) << "the shipped HUD carries one bar";
    hud["children"] = kept;
    // Loaded under the HUD's own key, replacing the template. This has to come before the board is
    // opened, as the HUD is built from it then.
    ASSERT_TRUE(run.boot->container().Resolve<platform::scene::TemplateRegistry>()->Load(MM::MiniMergeSceneInstaller::kTokensHudTemplate, hud).ok());
    // The count is taken before the opening and compared by growth, since the recent log may hold
    // the same line from earlier.
    const int logged = testsupport::LogLinesWith("MiniMergeScene: no MiniMergeOverlayResBar under the HUD canvas");
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    EXPECT_EQ(testsupport::LogLinesWith("MiniMergeScene: no MiniMergeOverlayResBar under the HUD canvas"), logged + 1);
    auto& coins = run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    const int before = coins.amount();
    ASSERT_NO_FATAL_FAILURE(run.CollectLastCoin());
    EXPECT_EQ(coins.promisedAmountRx().Value(), before + 8);
    // The flight test finds the shown balance still short at this same point, two frames after the
    // tap; without a bar it is already whole.
    EXPECT_EQ(coins.amount(), before + 8) << "settled at once";
}

// A board scene that cannot wire its HUD still loads and announces itself;
// the window sees the failed install, unloads it and gives the tower its
// input back, and the next tap tries again.
TEST(MiniMergeOverlayInTheAppOnce, AFailedInstallClosesTheBoardAndGivesTheInputBack) {
    const nlohmann::json bare = {{"name", "Bare"}, {"components", nlohmann::json::array({{{"type", "RectTransform"}}})}};
    // A HUD root of another kind: the board's HUD, but no level bar.
    const nlohmann::json otherKind = {
        {"name", "OtherKindHud"},
        {"components", nlohmann::json::array({{{"type", "RectTransform"}}})},
        {"children", nlohmann::json::array({{{"name", "Hud"},
                                             {"components", nlohmann::json::array({{{"type", "RectTransform"}}, {{"type", "MiniMergeHudView"}}})}}})}};
    // One way to break the install: the template to replace, what to put there, and the log line
    // that must tell of it. `name` labels the failures of its round.
    struct Case {
        const char* name;
        const char* templateKey;
        nlohmann::json replacement;
        const char* logged;
    };
    // The first case keeps the HUD view but leaves out the level bar; the second swaps the hint
    // panel for an empty node. They stop the install at different checks, and the clean-up has to
    // be the same for both.
    const Case cases[] = {
        {"wrong-kind HUD root", MM::MiniMergeSceneInstaller::kTokensHudTemplate, otherKind,
         "MiniMergeScene: no scene-resident HUD root carrying MiniMergeProgressBarView"},
        {"no hint panel", MM::MiniMergeSceneInstaller::kHintMessagePanelTemplate, bare,
         "MiniMergeScene: the hint-message panel or view prefab is not assigned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case, so a template replaced in one round does not reach the next.
        OverlayRun run({720, 1280});
        ASSERT_NO_FATAL_FAILURE(run.BootToTower());
        ASSERT_TRUE(run.boot->container().Resolve<platform::scene::TemplateRegistry>()->Load(c.templateKey, c.replacement).ok());
        const EInputGroupState before = run.Blocker().nonUiCachedState();
        const int loggedBefore = testsupport::LogLinesWith(c.logged);
        platform::scene::Node* badgeNode = run.FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
        ASSERT_NE(badgeNode, nullptr);
        run.TapNode(badgeNode->GetComponent<MM::MiniMergeTowerBadge>()->button()->node());
        // The log line is awaited first. Straight after the tap neither board nor window need be
        // there, so the next condition could hold before the opening had even begun.
        ASSERT_TRUE(run.StepUntil([&] { return testsupport::LogLinesWith(c.logged) > loggedBefore; })) << "the install failed";
        ASSERT_TRUE(run.StepUntil([&] { return !run.Board() && !run.IsOpen<MM::MiniMergeWindowData>(); })) << run.OpenWindows();
        run.StepFrames(30);
        // A growth of exactly one also shows that the failed install was not tried again without a
        // tap.
        EXPECT_EQ(testsupport::LogLinesWith(c.logged), loggedBefore + 1) << "once";
        EXPECT_EQ(run.Blocker().nonUiCachedState(), before) << "the tower takes input again";
        EXPECT_EQ(run.Event().overlayHandoff(), nullptr);
        EXPECT_TRUE(run.windows().openWindowsRx().Items().empty()) << run.OpenWindows();
    }
}


// The new-item window over the open board: a press in its first second is not
// seen, the first one after that hurries the reveal and the next one closes it.
TEST_P(MiniMergeOverlayInTheApp, TheNewItemWindowShowsTheItemAndTakesTwoPressesToClose) {
    OverlayRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    // Taken from the event's skin config, so the name and picture expected below are the ones that
    // this event gives the item.
    const auto* item = run.Event().skinConfig()->TryGetItemConfig("mm_pastry_3");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->descriptor.lvl, 3);

    // Opens the window directly through the window service, without merging up to the item, so
    // this tests the window alone and not what triggers it.
    Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(
        run.windows().OpenFor(MM::NewItemFoundWindowData(*item), "mini_merge_new_item"));
    MM::NewItemFoundWindow* window = nullptr;
    ASSERT_TRUE(run.StepUntil([&] {
        platform::scene::Node* node = run.FindAnywhere("NewItemFoundWindow");
        window = node ? node->GetComponentInChildren<MM::NewItemFoundWindow>(true) : nullptr;
        return window != nullptr;
    })) << run.OpenWindows();
    // Turns false once the window is destroyed. `window` itself is a plain pointer that would not
    // notice, so `alive` is asked before it is used after a press that might close the window.
    const platform::scene::Ref<MM::NewItemFoundWindow> alive(window);
    ASSERT_NE(window->continueButton(), nullptr);
    ASSERT_NE(window->itemIcon(), nullptr);
    ASSERT_NE(window->itemTitle(), nullptr);
    ASSERT_NE(window->itemIcon()->sprite(), nullptr) << "the item's own picture";
    EXPECT_EQ(window->itemTitle()->text(), "Croissant (Lvl 3)") << "the event's own name for the item and the level word";

    // Within the first second: the press neither hurries nor closes anything.
    const int64_t setUpAt = run.loop.frameCount();
    run.TapNode(window->continueButton()->node());
    ASSERT_TRUE(alive) << "an early press closed the window";
    ASSERT_TRUE(run.StepUntil([&] { return alive && alive->isShowPlaying(); })) << "the reveal starts once the window is up";
    EXPECT_TRUE(run.IsOpen<MM::NewItemFoundWindowData>());
    ASSERT_NE(window->confetti(), nullptr);
    run.StepFrames(2);
    EXPECT_GT(window->confetti()->particleCount(), 0u) << "confetti flies";
    // Steps on to 70 frames after the window was found, a little over a second at 60 frames each:
    // found at 500 and now at 530, it steps 40. The max keeps the count from going negative if
    // that point has passed.
    run.StepFrames(static_cast<int>(std::max<int64_t>(0, setUpAt + 70 - run.loop.frameCount())));
    ASSERT_TRUE(window->isShowPlaying()) << "the reveal is still running more than a second in";

    run.TapNode(window->continueButton()->node());
    ASSERT_TRUE(alive);
    EXPECT_FALSE(window->isShowPlaying()) << "the first press jumps the reveal to its end";
    EXPECT_TRUE(run.IsOpen<MM::NewItemFoundWindowData>()) << "and leaves the window open";
    EXPECT_TRUE(window->continueButton()->interactable());
    run.StepFrames(20);
    run.Shot("mini_merge_new_item_window_" + run.SizeName() + ".png");

    run.TapNode(window->continueButton()->node());
    // After the closing press the window may be gone already or still on its way out; the button
    // is read only in the second case.
    EXPECT_TRUE(!alive || !window->continueButton()->interactable()) << "a closing window takes no second close";
    ASSERT_TRUE(run.StepUntil([&] { return !run.IsOpen<MM::NewItemFoundWindowData>(); })) << run.OpenWindows();
    run.StepFrames(30);
    EXPECT_TRUE(run.Board() && run.BoardReady()) << "the board stays open under the closed window";
}

// The board's windows do not outlive the board: leaving it closes them.
TEST(MiniMergeOverlayInTheAppOnce, LeavingTheBoardClosesItsWindows) {
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    std::vector<std::string> closes;
    // Records each closed window as name and source joined by a colon, so the check at the end can
    // tell what closed it.
    rx::Disposable tracked =
        run.engine.broker().Receive<Orchardy::Scripts::Analytics::AnalyticMessages::Global::WindowClosedAnalyticMessage>().Subscribe(
            [&](const auto& m) { closes.push_back(m.windowName() + ":" + m.source()); });
    const auto* item = run.Event().skinConfig()->TryGetItemConfig("mm_pastry_2");
    ASSERT_NE(item, nullptr);
    Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(
        run.windows().OpenFor(MM::NewItemFoundWindowData(*item), "mini_merge_new_item"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::NewItemFoundWindowData>(); })) << run.OpenWindows();
    run.StepFrames(20);

    ASSERT_NE(run.Event().overlayHandoff(), nullptr);
    // The close is asked for through the handoff, because the item window lies over the board at
    // this moment.
    run.Event().overlayHandoff()->requestClose();
    ASSERT_TRUE(run.StepUntil([&] { return !run.Board() && !run.IsOpen<MM::MiniMergeWindowData>(); })) << run.OpenWindows();
    run.StepFrames(30);
    tracked.Dispose();
    EXPECT_FALSE(run.IsOpen<MM::NewItemFoundWindowData>());
    // Other windows may close as well and in any order; one entry has to be the item window's and
    // end in the teardown's source. That tells a close by the leaving board from one by a press.
    EXPECT_NE(std::find_if(closes.begin(), closes.end(),
                           [](const std::string& c) { return c.find("NewItemFound") != std::string::npos && c.ends_with(":mini_merge_scene_teardown"); }),
              closes.end())
        << testing::PrintToString(closes);
}

// The desktop window is resizable: the open board is fitted to the new size.
TEST(MiniMergeOverlayInTheAppOnce, AResizedWindowRefitsTheOpenBoardsCamera) {
    OverlayRun run({720, 1280});
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_NO_FATAL_FAILURE(run.OpenFromBadge());
    platform::scene::Node* cameraNode = run.FindIn(run.Board(), "MiniMergeCamera");
    ASSERT_NE(cameraNode, nullptr);
    auto* fit = cameraNode->GetComponent<Orchardy::Scripts::MiniMerge::MiniMergeCamera>();
    auto* camera = cameraNode->GetComponent<platform::view::Camera>();
    ASSERT_NE(fit, nullptr);
    ASSERT_NE(camera, nullptr);
    // Counts how often the camera was fitted, so a refit can be told from a frame that left the
    // camera alone.
    const int fits = fit->fitCount();
    ASSERT_GT(fits, 0);
    const float before = camera->camera().orthographicSize;

    run.backend.Resize({1280, 720}).NextFrame();
    run.StepFrames(3);
    EXPECT_GT(fit->fitCount(), fits) << "the new size was fitted";
    EXPECT_NE(camera->camera().orthographicSize, before) << "a wide, low window is fitted by its height";
    // The camera's own position projects to the middle of the output, 1280 / 2 = 640 across. Still
    // converting for the old width would give 360.
    const platform::Vector2 centre = camera->camera().WorldToScreenPoint(
        {cameraNode->position().x, cameraNode->position().y});
    EXPECT_NEAR(centre.x, 640, 1) << "converted for the new size";
    // Remembered after the refit, to show that the fitting follows a change of size and does not
    // run every frame.
    const int after = fit->fitCount();
    run.StepFrames(10);
    EXPECT_EQ(fit->fitCount(), after) << "an unchanged size is not fitted again";
    // A capture draws at its own size and makes that the output: one at the old
    // size would fit the board back to it, so the shot takes the new one.
    const float fitted = camera->camera().orthographicSize;
    run.size = {1280, 720};
    run.Shot("mini_merge_board_resized_1280x720.png");
    run.StepFrames(3);
    // An exact comparison is right here: without another fit the value is not touched at all.
    EXPECT_EQ(camera->camera().orthographicSize, fitted);
}

// The generator names each case after its size, such as 720x1280. googletest wants these names
// unique and made of letters, digits and underscores, so the sizes are cast to int to keep a
// decimal point out.
INSTANTIATE_TEST_SUITE_P(Sizes, MiniMergeOverlayInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                         [](const auto& info) { return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y)); });

} // namespace
