/*
 * Plays the voyage's collection book through in the booted app, then boots a second run on the
 * saved data. The first run marks each item of the book as discovered, opens the book from its HUD
 * button and again through the window service, and taps the slots' reward buttons while comparing
 * balances with those read before the first tap. The save folder, elapsed time and item ids live
 * outside the first run's scope, because the second run is built from them and checked against
 * them.
 */
#include "MiniMergeVoyageRun.h"

#include "events/mini_merge/traveler/book/MiniMergeCollectionBook.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSectionView.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSlotView.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindow.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "core/reporting/DebugExtension.h"

#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using appscreens::VoyageRun;
using SlotState = MM::MiniMergeTravelerCollectionsState::SlotState;

struct BookRun : VoyageRun {
    using VoyageRun::VoyageRun;

    // Flattens the built book into one list, input after input. The test marks discoveries from
    // this list and also takes its last entry as the slot to claim last.
    std::vector<std::string> BookItems() {
        std::vector<std::string> ids;
        for (const auto& input : MM::MiniMergeCollectionBook::Build(Event(), false).inputs)
            ids.insert(ids.end(), input.itemIds.begin(), input.itemIds.end());
        return ids;
    }
    // Opening is not awaited: the task goes to ForgetWithReport and frames are stepped until the
    // service shows the window. Returns null when that does not happen in time, so callers check
    // before use. The further 40 frames give the window time to settle before it is tapped.
    MM::MiniMergeCollectionsWindow* OpenBook() {
        Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(windows().OpenFor(MM::MiniMergeCollectionsWindowData{}, "traveler_hud"));
        if (!StepUntil([&] { return IsOpen<MM::MiniMergeCollectionsWindowData>(); })) return nullptr;
        StepFrames(40);
        return InWindows<MM::MiniMergeCollectionsWindow>("MiniMergeCollectionsWindow");
    }
    int coins() { return boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().amount(); }
    int gems() { return boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage().amount(); }
};

// Compares ids slot by slot through the sections and gives null for an id that no slot holds. The
// pointer is borrowed from the window, so it must not be used after the window has closed.
MM::MiniMergeCollectionsSlotView* SlotOf(MM::MiniMergeCollectionsWindow& window, const std::string& id) {
    for (const auto& section : window.sections())
        for (const auto& slot : section.view.get()->slots())
            if (slot.get()->itemId() == id) return slot.get();
    return nullptr;
}

struct MiniMergeTravelerBookInTheApp : testing::TestWithParam<platform::Vector2> {};

// The calendar starts the voyage; with every item of its book found, the
// book opened through the window service is claimed slot by slot by taps,
// pays its bundle and grand prize into the currency bar by itself, and a
// restart shows everything claimed.
TEST_P(MiniMergeTravelerBookInTheApp, TheBookIsClaimedSlotBySlotAndPaysItsBundleAndGrandPrizeWhichARestartKeeps) {
    testsupport::TempDir kept;
    std::chrono::nanoseconds passed{};
    std::vector<std::string> items;
    {
        BookRun run(GetParam());
        ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
        ASSERT_TRUE(run.Event().isActivated()) << "the calendar started the voyage";
        items = run.BookItems();
        ASSERT_EQ(items.size(), 12u);
        for (const auto& id : items) run.Event().MarkDiscovered(id);

        // The HUD's button, badged: everything found waits to be claimed.
        auto templates = run.boot->container().Resolve<platform::scene::TemplateRegistry>();
        platform::scene::Node* made = templates->Instantiate("events/mini_merge/traveler/MiniMergeCollectionsButton", *run.windows().windowCanvas());
        ASSERT_NE(made, nullptr);
        auto* button = made->GetComponent<MM::MiniMergeCollectionsButton>();
        button->Setup(run.boot->container().Resolve<MM::MiniMergeTravelerEvent>());
        run.StepFrames(10);
        EXPECT_TRUE(button->newBadge()->activeSelf());
        EXPECT_EQ(button->label()->text(), "12/12");
        run.Shot("mini_merge_traveler_book_button_" + run.SizeName() + ".png");
        run.TapNode(button->button()->node());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::MiniMergeCollectionsWindowData>(); })) << "the button opens the book";
        // OpenBook waits for an open book, and a leftover one would meet that condition at once.
        // So the first book has to be gone before the next is asked for.
        run.windows().CloseFor<MM::MiniMergeCollectionsWindowData>();
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<MM::MiniMergeCollectionsWindowData>(); }));
        platform::scene::Object::Destroy(made);

        MM::MiniMergeCollectionsWindow* window = run.OpenBook();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->sections().size(), 1u);
        run.Shot("mini_merge_traveler_book_claimable_" + run.SizeName() + ".png");

        const int coins = run.coins(), gems = run.gems();
        // With 12 items the condition i + 1 < 12 stops after index 10, so 11 slots are claimed and
        // the twelfth stays for the tap that completes the category. Adding on the left rather
        // than subtracting from size() keeps an empty list from wrapping round.
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            MM::MiniMergeCollectionsSlotView* slot = SlotOf(*window, items[i]);
            ASSERT_NE(slot, nullptr);
            run.TapNode(slot->rewardButton()->node());
            run.StepFrames(10);
            EXPECT_TRUE(run.Event().IsSlotClaimed(items[i])) << items[i] << " claimed by its tap";
        }
        run.StepFrames(180);
        EXPECT_EQ(run.coins(), coins + 11) << "a coin per slot";

        run.TapNode(SlotOf(*window, items.back())->rewardButton()->node());
        // The event already records the bundle and the grand prize while the window is still
        // locked, so the claims do not hang on the animation finishing.
        EXPECT_TRUE(run.Event().IsCategoryBundleClaimed("sea"));
        EXPECT_TRUE(run.Event().grandClaimed());
        EXPECT_TRUE(window->isAnimationLocked());
        // Past the shake: the burst and the flash over the bundle's punch.
        run.StepFrames(30);
        run.Shot("mini_merge_traveler_book_bundle_paying_" + run.SizeName() + ".png");
        ASSERT_TRUE(run.StepUntil([&] { return !window->isAnimationLocked(); }, 30)) << "the paid flow ends";
        run.StepFrames(120);
        EXPECT_EQ(run.coins(), coins + 12);
        // A lower bound: with 20 gems before, 26 or more pass, five of them from the bundle and at
        // least one from the grand prize.
        EXPECT_GE(run.gems(), gems + 6) << "the bundle's five gems and the grand prize";
        EXPECT_TRUE(window->grandCheck()->activeSelf());
        EXPECT_TRUE(window->closeButtonView()->interactable());
        run.Shot("mini_merge_traveler_book_grand_claimed_" + run.SizeName() + ".png");
        run.Quit(kept.path());
        passed = run.passed;
    }
    // BookRun takes the path by address, so the path is a named local declared before the run and
    // outlives it.
    const std::filesystem::path keptPath = kept.path();
    BookRun next(GetParam(), &keptPath, passed);
    ASSERT_NO_FATAL_FAILURE(next.BootToMergeScreen());
    // Read before the book opens, so a prize paid again on opening would show up as a difference
    // after the 60 frames below.
    const int gems = next.gems();
    MM::MiniMergeCollectionsWindow* window = next.OpenBook();
    ASSERT_NE(window, nullptr);
    for (const auto& id : items) EXPECT_EQ(SlotOf(*window, id)->icon()->node().activeSelf(), true) << id << " shows as claimed";
    EXPECT_TRUE(window->sections()[0].view.get()->bundleChecks()[0]->activeSelf());
    EXPECT_TRUE(window->grandCheck()->activeSelf());
    EXPECT_FALSE(window->isAnimationLocked()) << "nothing is paid twice";
    next.StepFrames(60);
    EXPECT_EQ(next.gems(), gems);
    next.Shot("mini_merge_traveler_book_after_restart_" + next.SizeName() + ".png");
    next.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeTravelerBookInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
