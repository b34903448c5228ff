#include "MergeScreenApp.h"

#include "collections/how_to/ScrollableHowToPages.h"
#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/service/IStickerCollectionService.h"
#include "collections/service/StickerCollectionService.h"
#include "collections/service/StickerCollectionWindowData.h"
#include "core/save/ISaveService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "orders/panel/OrdersPanelView.h"
#include "merge_screen/views/MergeFieldRewardView.h"
#include "platform/prefs/IPreferences.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "platform/ui/Button.h"
#include "rewards/grant/GrantRewardService.h"
#include "rewards/grant/GrantRewardWindowData.h"
#include "rewards/service/IPendingRewardService.h"
#include "shop/rate/RateUsWindow.h"
#include "shop/rate/RateUsWindowData.h"

#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace Collections = Orchardy::Scripts::Collections;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Progress = Orchardy::Scripts::Progress;
using appscreens::MergeScreenApp;

// One run of the game over a data folder that outlives it, so a second run restarts over what the first saved.
struct StickerRun : MergeScreenApp {
    explicit StickerRun(const std::filesystem::path& folder) : MergeScreenApp({540, 960}) {
        size = {540, 960};
        InProcessApp::root = folder;
    }
    ~StickerRun() { EndRun(); }
    // As the game leaves off when the player quits.
    void Quit() {
        boot->container().Resolve<Orchardy::Scripts::Core::ISaveService>()->SaveAll(Orchardy::Scripts::Core::ESaveLoadReason::AppQuit);
        EndRun();
    }

    Collections::IStickerCollectionService& stickers() { return *boot->container().Resolve<Collections::IStickerCollectionService>(); }
    Orchardy::Scripts::Flow::Events::IGameEventsOrchestrator& queue() {
        return *boot->container().Resolve<Orchardy::Scripts::Flow::Events::IGameEventsOrchestrator>();
    }
    // The level-complete window's claim, tapped as the player does, and the
    // grant window of its rewards closed, until nothing shows any more.
    void ClaimLevelUps() {
        for (int i = 0; i < 40; ++i) {
            if (auto* claim = windows().windowCanvas() ? windows().windowCanvas()->FindChildRecursive("Claim") : nullptr;
                claim && claim->activeInHierarchy() && IsOpen<Progress::LevelCompleteWindowData>())
                TapNode(*claim);
            StepFrames(20);
            if (IsOpen<Rewards::GrantRewardWindowData>()) windows().CloseFor<Rewards::GrantRewardWindowData>();
            // From level 5 on a level-up may ask for a rating; the player declines.
            if (IsOpen<Orchardy::Scripts::Shop::RateUsWindowData>()) windows().CloseFor<Orchardy::Scripts::Shop::RateUsWindowData>();
        }
    }
    // The analytics events written so far, each read back.
    std::vector<nlohmann::json> SinkLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream file(InProcessApp::root / "data" / "analytics_events.jsonl");
        for (std::string line; std::getline(file, line);) {
            auto record = nlohmann::json::parse(line, nullptr, false);
            if (!record.is_discarded()) lines.push_back(std::move(record));
        }
        return lines;
    }
    void FirstRun();
    void ReachTheIntrosSwipe();
    bool OpenWindowNamed(const char* name) {
        platform::scene::Node* canvas = windows().windowCanvas();
        platform::scene::Node* node = canvas ? canvas->FindChildRecursive(name) : nullptr;
        return node && node->activeInHierarchy();
    }
    static std::optional<int64_t> Param(const nlohmann::json& line, const std::string& key) {
        for (const auto& p : line["params"])
            if (p.value("key", "") == key) return p["value"].is_number() ? p["value"].get<int64_t>() : std::stoll(p["value"].get<std::string>());
        return std::nullopt;
    }
};

// A player at level 6 reaches 7 on the merge screen: the collection opens
// once the level-complete window is claimed, a sticker pack waiting in the
// pending box opens into the album with a tap, the analytics carry the
// counts, and a restart keeps the album; no queued window of the album holds
// the queue meanwhile.
TEST(StickerCollectionInTheApp, ALevelSevenPlayerOpensAPackFromThePendingBoxAndKeepsItAcrossARestart) {
    testsupport::TempDir folder;
    {
        StickerRun run(folder.path());
        ASSERT_NO_FATAL_FAILURE(run.FirstRun());
    }
    StickerRun next(folder.path());
    ASSERT_TRUE(next.BootToGameplay());
    EXPECT_TRUE(next.stickers().isStickerCollectionActive().Value()) << "a saved activation opens at once";
    ASSERT_NE(next.stickers().stateHelper(), nullptr);
    EXPECT_EQ(next.stickers().stateHelper()->collectedStickersCount(), 3) << "the album is kept";
}

void StickerRun::FirstRun() {
    BootToMergeScreen(6);
    ASSERT_EQ(stickers().loadingState().Value(), Orchardy::Scripts::Core::ELoadingState::Loaded);
    EXPECT_FALSE(stickers().isStickerCollectionActive().Value()) << "level 6 is below the gate";

    auto progress = boot->container().Resolve<Progress::IPlayerProgressService>();
    for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < 7; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Progress::LevelCompleteWindowData>(); })) << "the level-complete window";
    StepFrames(30);
    EXPECT_FALSE(stickers().isStickerCollectionActive().Value()) << "not while the level-complete window shows";
    ClaimLevelUps();
    ASSERT_TRUE(StepUntil([this] { return stickers().isStickerCollectionActive().Value(); }))
        << "the collection opens after the presentation";
    EXPECT_EQ(stickers().GetSet("set_1")->saveData->stickerSetState, Collections::EStickerSetState::ReadyToUnlock);
    // The intro's two messages, each dismissed with a tap anywhere.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(StepUntil([this] { return OpenWindowNamed("TutorialWindow"); }, 10)) << "intro message " << i;
        StepFrames(60);
        if (i == 0) Shot("sticker_intro_540x960.png");
        InProcessApp::Tap({270, 480});
    }
    // Then the how-to pages open and the intro waits for a real swipe of 50 pixels to the next page.
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Collections::StickersHowToWindowData>(); }, 10)) << "the how-to pages open";
    ASSERT_TRUE(StepUntil([this] { return OpenWindowNamed("TutorialWindow"); }, 10)) << "the slide step's hint";
    StepFrames(90);
    Shot("sticker_intro_slide_540x960.png");
    auto* pages = InWindows<Collections::ScrollableHowToPages>("HowToPages");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(queue().isAnyEventInQueue()) << "the intro waits for the slide";
    const platform::Vector2 from = appscreens::CentreOf(pages->node());
    backend.PressAt(from).NextFrame();
    for (int i = 1; i <= 8; ++i) backend.MoveTo({from.x - 50.0f * static_cast<float>(i) / 8, from.y}).NextFrame();
    backend.Release().NextFrame();
    StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 1) << "the swipe turned the page";
    ASSERT_TRUE(StepUntil([this] { return !OpenWindowNamed("TutorialWindow"); }, 10)) << "the slide ends the step";
    windows().CloseFor<Collections::StickersHowToWindowData>();
    ASSERT_TRUE(StepUntil([this] { return !queue().isAnyEventInQueue(); }, 20)) << "the intro ends with its slide";
    if (!OnMergeScreen()) {
        // The level's rewards may have taken the player to the tower.
        ASSERT_TRUE(engine.debugOptions().Press("Merge field", "Open the merge screen"));
        ASSERT_TRUE(StepUntil([this] { return OnMergeScreen(); }, 10));
        StepFrames(30);
    }

    auto pending = boot->container().Resolve<Rewards::IPendingRewardService>();
    pending->AddReward(Rewards::PendingRewardData(Rewards::ERewardType::StickerPack, "common_pack", 1));
    auto* box = sceneContainer().Resolve<Orchardy::Scripts::Orders::OrdersPanelView>()->mergeFieldRewardView();
    ASSERT_NE(box, nullptr);
    StepFrames(30);
    Shot("sticker_pack_pending_540x960.png");
    platform::Log::ClearRecent();
    TapNode(box->receiveButton()->node());
    StepFrames(10);
    EXPECT_TRUE(pending->mergeFieldPendingRewards().empty()) << "the pack left the box";
    EXPECT_EQ(stickers().stateHelper()->collectedStickersCount(), 3) << "a common pack holds three cards of set_1";
    // The pack's window deals its three new cards; a tap skips to the waiting
    // phase, the next lets the (absent) duplicates' stars go, the last closes it.
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Collections::GrantStickerRewardWindowData>(); }, 5)) << "the pack's window opens";
    EXPECT_TRUE(queue().isAnyEventInQueue()) << "its event lasts while it shows";
    StepFrames(50);
    Shot("sticker_pack_opening_540x960.png");
    StepFrames(100);
    Shot("sticker_pack_cards_540x960.png");
    auto* continueButton = InWindows<platform::ui::Button>("Continue");
    ASSERT_NE(continueButton, nullptr);
    for (int tap = 0; tap < 3; ++tap) {
        TapNode(continueButton->node());
        StepFrames(20);
    }
    ASSERT_TRUE(StepUntil([this] { return !queue().isAnyEventInQueue(); }, 5)) << "the closed window ends its event";
    EXPECT_TRUE(IsGone<Collections::GrantStickerRewardWindowData>());

    StepFrames(6 * 60);  // the stand-ins write in batches
    const auto lines = SinkLines();
    ASSERT_FALSE(lines.empty());
    bool opened = false;
    for (const auto& line : lines) {
        if (line.value("name", "") != "sticker_pack_opened") continue;
        opened = true;
        EXPECT_EQ(Param(line, "stickers_collected"), 3) << line.dump();
        EXPECT_EQ(Param(line, "sets_completed"), 0) << line.dump();
    }
    EXPECT_TRUE(opened) << "the opened pack reached the sink";

    Quit();
}

// A set completed while the game starts, its flow still queued when the game
// quits after a commit: the next start pays its rewards once, and never again.
TEST(StickerCollectionInTheApp, ASetCompletedButNotShownBeforeAQuitIsPaidOnceAtTheNextStart) {
    using Collections::StickerCollectionSaveData;
    StickerCollectionSaveData record;
    record.isActivated = true;
    auto set = std::make_shared<Collections::StickerSetSaveData>();
    set->id = "set_1";
    set->stickerSetState = Collections::EStickerSetState::ReadyToUnlock;
    for (int i = 1; i <= 9; ++i)
        set->stickers.push_back(std::make_shared<Collections::StickerSaveData>(
            Collections::StickerSaveData{"set_1_" + std::to_string(i), Collections::EStickerState::Unlocked, 1}));
    record.sets.emplace({set});
    testsupport::TempDir folder;
    int gems = 0;
    {
        StickerRun run(folder.path());
        app::LocalPlatform& platform = run.StartPlatform();
        platform.preferences().SetString("StickerCollectionService", nlohmann::json(record).dump());
        platform.preferences().Commit();
        run.StartBoot();
        ASSERT_TRUE(run.StepUntil([&run] { return run.boot->container().started() && run.stickers().isStickerCollectionActive().Value(); }, 60));
        ASSERT_FALSE(run.InGameplay()) << "the set's flow is queued, not run";
        auto grants = run.boot->container().Resolve<Rewards::GrantRewardService>();
        ASSERT_EQ(grants->promisedRewards().size(), 2u) << "the completed set's rewards are promised";
        gems = run.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage().amountRx().Value();
        run.Quit();
    }
    int paid = 0;
    {
        StickerRun run(folder.path());
        run.StartPlatform();
        run.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !run.InGameplay(); ++frame) run.StepFrames(1);
        ASSERT_TRUE(run.InGameplay());
        run.WaitForPromisedChapters();
        auto currency = run.boot->container().Resolve<Rewards::ICurrencyService>();
        auto grants = run.boot->container().Resolve<Rewards::GrantRewardService>();
        EXPECT_EQ(run.stickers().GetSet("set_1")->saveData->stickerSetState, Collections::EStickerSetState::Completed);
        for (int i = 0; i < 40 && grants->isAnyPromisedReward(); ++i) {
            run.StepFrames(30);
            if (run.IsOpen<Rewards::GrantRewardWindowData>()) {
                auto* claim = run.windows().windowCanvas()->FindChildRecursive("Claim");
                if (claim && claim->activeInHierarchy()) run.TapNode(*claim);
                else run.windows().CloseFor<Rewards::GrantRewardWindowData>();
            }
        }
        run.StepFrames(5 * 60);
        EXPECT_FALSE(grants->isAnyPromisedReward()) << "paid at the gameplay start";
        EXPECT_EQ(currency->gemsStorage().amountRx().Value(), gems + 25) << "the set's gems, once";
        EXPECT_TRUE(run.StepUntil([&run] { return !run.queue().isAnyEventInQueue(); }, 20));
        paid = currency->gemsStorage().amountRx().Value();
        run.Quit();
    }
    StickerRun run(folder.path());
    ASSERT_TRUE(run.BootToGameplay());
    run.StepFrames(5 * 60);
    EXPECT_FALSE(run.boot->container().Resolve<Rewards::GrantRewardService>()->isAnyPromisedReward());
    EXPECT_EQ(run.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage().amountRx().Value(), paid) << "never again";
}

// A level-6 player reaches level 7 on the merge screen and taps through the
// sticker intro's two messages, up to its swipe step over the how-to pages.
void StickerRun::ReachTheIntrosSwipe() {
    ASSERT_NO_FATAL_FAILURE(BootToMergeScreen(6));
    auto progress = boot->container().Resolve<Progress::IPlayerProgressService>();
    for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < 7; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Progress::LevelCompleteWindowData>(); }));
    ClaimLevelUps();
    ASSERT_TRUE(StepUntil([this] { return stickers().isStickerCollectionActive().Value(); }));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(StepUntil([this] { return OpenWindowNamed("TutorialWindow"); }, 10)) << "intro message " << i;
        StepFrames(60);
        InProcessApp::Tap({270, 480});
    }
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Collections::StickersHowToWindowData>(); }, 10));
    ASSERT_TRUE(StepUntil([this] { return OpenWindowNamed("TutorialWindow"); }, 10)) << "the slide step's hint";
    StepFrames(90);
}

// The intro's last step raises the how-to pages above its blocker for the
// swipe. Once the swipe ends the intro, the pages go back into their window:
// a window that opens over the how-to next (here the rating prompt) is seen
// and takes taps where the pages lie, and the how-to then closes with its own
// close button.
TEST(StickerCollectionInTheApp, AfterTheIntrosSwipeTheHowToPagesNoLongerCoverAWindowOpenedOverThem) {
    testsupport::TempDir folder;
    StickerRun run(folder.path());
    ASSERT_NO_FATAL_FAILURE(run.ReachTheIntrosSwipe());
    auto* pages = run.InWindows<Collections::ScrollableHowToPages>("HowToPages");
    ASSERT_NE(pages, nullptr);
    const platform::Vector2 from = appscreens::CentreOf(pages->node());
    run.backend.PressAt(from).NextFrame();
    for (int i = 1; i <= 8; ++i) run.backend.MoveTo({from.x - 80.0f * static_cast<float>(i) / 8, from.y}).NextFrame();
    run.backend.Release().NextFrame();
    ASSERT_TRUE(run.StepUntil([&run] { return !run.OpenWindowNamed("TutorialWindow"); }, 10)) << "the slide ends the step";
    run.StepFrames(30);
    ASSERT_EQ(pages->currentIndex(), 1);
    run.Shot("sticker_intro_done_540x960.png");

    auto open = run.windows().OpenFor(Orchardy::Scripts::Shop::RateUsWindowData{}, "test");
    Orchardy::Scripts::Shop::RateUsWindow* rate = nullptr;
    ASSERT_TRUE(run.StepUntil([&] {
        rate = appscreens::OpenWindow<Orchardy::Scripts::Shop::RateUsWindow>(run.windows(), "RateUsWindow");
        return rate != nullptr;
    }, 5));
    run.StepFrames(60);
    run.Shot("sticker_intro_done_rate_over_how_to_540x960.png");
    ASSERT_EQ(rate->starButtons().size(), 5u);
    run.TapNode(rate->starButtons()[3]->node());
    run.StepFrames(10);
    EXPECT_EQ(rate->stars(), 4) << "the star under the how-to's pages takes the tap";
    EXPECT_EQ(pages->currentIndex(), 1) << "the pages below the prompt stay as they were";
    run.TapNode(*rate->node().Find("Content/Panel/Close"));
    ASSERT_TRUE(run.StepUntil([&run] { return run.IsGone<Orchardy::Scripts::Shop::RateUsWindowData>(); }, 5)) << "the prompt closes";

    platform::scene::Node* howTo = run.windows().windowCanvas()->FindChildRecursive("StickerHowToWindow");
    ASSERT_NE(howTo, nullptr);
    run.TapNode(*howTo->Find("Content/Panel/Close"));
    EXPECT_TRUE(run.StepUntil([&run] { return run.IsGone<Collections::StickersHowToWindowData>(); }, 5)) << "the how-to closes by its button";
    EXPECT_TRUE(run.StepUntil([&run] { return !run.queue().isAnyEventInQueue(); }, 20)) << "the game is handed back";
}

// The how-to closed by the game while the intro waits for the swipe (no
// player can reach its close button under the blocker): the swipe can never
// come, so the intro ends there and the game is handed back.
TEST(StickerCollectionInTheApp, TheHowToClosedUnderTheIntrosSwipeEndsTheIntro) {
    testsupport::TempDir folder;
    StickerRun run(folder.path());
    ASSERT_NO_FATAL_FAILURE(run.ReachTheIntrosSwipe());
    ASSERT_TRUE(run.queue().isAnyEventInQueue()) << "the intro waits for the swipe";
    ASSERT_TRUE(run.windows().CloseFor<Collections::StickersHowToWindowData>("test"));
    EXPECT_TRUE(run.StepUntil([&run] { return !run.OpenWindowNamed("TutorialWindow"); }, 5)) << "the swipe step passes";
    EXPECT_TRUE(run.StepUntil([&run] { return !run.queue().isAnyEventInQueue(); }, 20)) << "the intro ends";
    run.StepFrames(30);
    run.Shot("sticker_intro_how_to_closed_540x960.png");
}

} // namespace
