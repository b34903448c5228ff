/*
 * Checks the claim button, the ladder row and the badge of the progress offer, each without the
 * window around it. The tests make a view by name in a simulated world, drive it with Setup,
 * Render, Play calls and clicks, then step the clock and read scale, alpha, active flags and
 * recorded callbacks. Breath timing runs on a 1.8 s grid of the world's clock, so the expected
 * moments are counted from the world's start and not from the call. Row tests call Setup, Prepare
 * and Render in that order, and RowWorld records what the row reports. The badge gets fake offer
 * and window services.
 */
#include "OffersWorld.h"

#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindowData.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "ui/rewards/AnimatedLockView.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"

#include <typeindex>
#include <vector>

namespace {

using namespace offerstest;
using MM::MiniMergeProgressOfferClaimButtonView;
using MM::MiniMergeProgressOfferRowView;

// The margin of 0.0005 keeps rounding left by the animation from counting as a swell: a scale of
// 1.0003 is still at rest.
bool Swelling(const MiniMergeProgressOfferClaimButtonView& button) { return button.node().localScale().x > 1.0005f; }

// BreathWait finds the first multiple of 1.8 s that is not before now + minDelay and returns its
// distance from now, not from the end of the delay. For now 1.2 and delay 0.7 the sum is 1.9, the
// next grid point is 3.6, and the wait is 2.4.
TEST(MiniMergeProgressOfferClaimButtonView, WaitsForTheNextGridPointAtLeastTheMinimumDelayAhead) {
    struct Case {
        double now, minDelay, wait;
    };
    // The edges are covered too: 1.8 sits on the grid and waits 0, while 1.9 has just missed it
    // and waits 1.7. In the last case 3.5 + 0.1 lands on 3.6 itself, so a rounding error that
    // pushed the sum past that point would give 1.9 instead of 0.1.
    const Case cases[] = {{0, 0, 0}, {0.5, 0, 1.3}, {1.8, 0, 0}, {1.9, 0, 1.7}, {0.1, 0.7, 1.7}, {1.2, 0.7, 2.4}, {3.5, 0.1, 0.1}};
    for (const auto& c : cases)
        EXPECT_NEAR(MiniMergeProgressOfferClaimButtonView::BreathWait(c.now, c.minDelay), c.wait, 1e-9) << c.now << " +" << c.minDelay;
}

// The phase hangs on the clock and not on the call, so buttons started at about 0.2 s and 0.7 s
// must show the same scale at every moment compared here.
TEST(MiniMergeProgressOfferClaimButtonView, ButtonsStartedHalfASecondApartPulseInStep) {
    OffersWorld world;
    auto* first = world.Button();
    auto* second = world.Button();
    ASSERT_TRUE(first && second);
    world.Until(0.2);
    first->PlayBreath(0);
    world.Seconds(0.5);
    second->PlayBreath(0);
    // Both wait for 1.8 s of unscaled time, then swell together.
    world.Until(1.75);
    EXPECT_FALSE(Swelling(*first));
    EXPECT_FALSE(Swelling(*second));
    world.Until(2.1);
    EXPECT_TRUE(first->isBreathing());
    EXPECT_TRUE(Swelling(*first));
    EXPECT_NEAR(first->node().localScale().x, second->node().localScale().x, 1e-4f);
    // Half-way up, the overlay glows with the scale.
    EXPECT_GT(first->overlay()->color().a, 0.1f);
    // One cycle is 1.8 s: back at rest in the pause, swelling again a cycle later.
    world.Until(3.3);
    // 3.3 s is 1.5 s into the cycle that began at 1.8 s. The later check at 3.9 s is 0.3 s into
    // the cycle from 3.6 s, the same phase as the one at 2.1 s.
    EXPECT_NEAR(first->node().localScale().x, 1.0f, 1e-3f);
    world.Until(3.9);
    EXPECT_TRUE(Swelling(*first));
    EXPECT_NEAR(first->node().localScale().x, second->node().localScale().x, 1e-4f);
}

// PlayBreath changes nothing while an earlier breath is pending, so a repeated call can't push the
// swell back. PlayAppear has the opposite rule: it cancels the breath and clears the overlay at
// once.
TEST(MiniMergeProgressOfferClaimButtonView, ASecondBreathKeepsTheFirstAndAnAppearRestartsIt) {
    OffersWorld world;
    auto* button = world.Button();
    ASSERT_TRUE(button);
    world.Until(0.2);
    button->PlayBreath(0);
    world.Until(1.5);
    // Were this one taken, it would wait until 3.6 s.
    button->PlayBreath(0.7f);
    // The call made at 0.2 s aims at 1.8 s, so a swell at 2.1 s proves that it still holds.
    world.Until(2.1);
    EXPECT_TRUE(Swelling(*button));

    // The punch stops the breath; the breath comes back on the grid after it.
    button->PlayAppear(true);
    EXPECT_FALSE(button->isBreathing());
    EXPECT_EQ(button->overlay()->color().a, 0.0f);
    world.Until(2.5);
    // isAnimating covers more than the breath: 0.4 s after PlayAppear it is true while isBreathing
    // is false, so one flag can't stand in for the other.
    EXPECT_TRUE(button->isAnimating());
    EXPECT_FALSE(button->isBreathing());
    // 3.55 s lies just before the grid point at 3.6 s, so the punch must have settled by then.
    world.Until(3.55);
    EXPECT_NEAR(button->node().localScale().x, 1.0f, 1e-3f);
    world.Until(3.9);
    EXPECT_TRUE(button->isBreathing());
    EXPECT_TRUE(Swelling(*button));
}

TEST(MiniMergeProgressOfferClaimButtonView, DisablingStopsTheBreathAndThePadlockShowsAndUnlocksOnce) {
    OffersWorld world;
    auto* button = world.Button();
    ASSERT_TRUE(button && button->padlock());
    button->PlayBreath(0);
    world.Seconds(0.3);
    EXPECT_TRUE(button->isBreathing());
    button->node().SetActive(false);
    EXPECT_FALSE(button->isAnimating());
    button->node().SetActive(true);

    EXPECT_FALSE(button->isPadlockShown());
    // No padlock is shown yet, so this unlock must have no effect; the next check catches a
    // padlock node switched on by it.
    button->PlayPadlockUnlock();
    EXPECT_FALSE(button->padlock()->node().activeSelf());
    button->ShowPadlock();
    EXPECT_TRUE(button->isPadlockShown());
    EXPECT_TRUE(button->padlock()->node().activeSelf());
    button->PlayPadlockUnlock();
    // The flag drops as soon as the unlock starts and does not wait for the animation to end.
    EXPECT_FALSE(button->isPadlockShown());
    // Its unlock plays, then it is gone.
    world.Seconds(1);
    EXPECT_FALSE(button->padlock()->node().activeSelf());
}

// Makes rows and records their callbacks in plain vectors, so a test can compare what was
// reported, how often and where.
struct RowWorld : OffersWorld {
    using OffersWorld::OffersWorld;
    // Runs Setup but renders no state, so the test still has to call Prepare and Render. Returns
    // null when the view can't be made, which is why callers assert on it first.
    MiniMergeProgressOfferRowView* Row(const std::string& id, bool withSprite = true) {
        auto* row = Make<MiniMergeProgressOfferRowView>("MiniMergeProgressOfferRow");
        if (!row) return nullptr;
        MM::MiniMergeProgressOfferRowViewData data;
        data.itemId = id;
        data.itemSprite = withSprite ? sprites.FindSprite("mm_offer_ticket") : nullptr;
        data.freeReward = Rewards::RewardData("gold", 50, "Currency");
        data.paidReward = Rewards::RewardData("gems", 5, "Currency");
        // The callbacks capture this, so the world must stay in place while the row can still fire
        // them. claims and claimPoints grow together: the same index in both belongs to the same
        // tap.
        data.onClaim = [this](const std::string& item, bool paid, platform::Vector2 at) {
            claims.push_back(item + (paid ? " paid" : " free"));
            claimPoints.push_back(at);
        };
        data.onPadlockTap = [this](platform::Vector3 at) { padlockTaps.push_back(at); };
        data.onButtonAppeared = [this](platform::ui::RectTransform* rect) { appeared.push_back(rect); };
        row->Setup(data);
        return row;
    }
    // The return type is qualified because inside this struct the plain name Row means the method
    // above, not the state type.
    static offerstest::Row State(const std::string& id, bool unlocked, RewardState free, RewardState paid) { return {id, unlocked, free, paid}; }

    std::vector<std::string> claims;
    std::vector<platform::Vector2> claimPoints;
    std::vector<platform::Vector3> padlockTaps;
    std::vector<platform::ui::RectTransform*> appeared;
};

TEST(MiniMergeProgressOfferRowView, PaintsEachCellPlainOrAsAButtonByItsState) {
    RowWorld world;
    struct Case {
        RewardState state;
        bool revealed;
        bool button, padlock, claimedMark;
        float plainAlpha; // of a shown plain view; -1 when hidden
    };
    // The last case is a claimable cell that isn't revealed yet: it shows the plain reward at full
    // alpha and no button. A claimed cell also stays plain, but at half alpha under its mark.
    const Case cases[] = {
        {RewardState::Locked, true, false, false, false, 1.0f},     {RewardState::Claimable, true, true, false, false, -1},
        {RewardState::Padlocked, true, true, true, false, -1},      {RewardState::Claimed, true, false, false, true, 0.5f},
        {RewardState::Claimable, false, false, false, false, 1.0f},
    };
    for (const auto& c : cases) {
        auto* row = world.Row("mm_shell_1");
        ASSERT_TRUE(row);
        // The free side is held at Claimed so that only the paid cell varies between cases.
        const Row state = RowWorld::State("mm_shell_1", true, RewardState::Claimed, c.state);
        row->Prepare(state);
        row->Render(state, c.revealed, false);
        const auto& paid = row->paid();
        // The trace packs both inputs into one number: the last digit is 1 when revealed, and the
        // digits before it are the state.
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.revealed);
        // A cell may have no button at all, and the null check makes that count the same as a
        // hidden one.
        EXPECT_EQ(paid.button && paid.button->node().activeSelf(), c.button);
        EXPECT_EQ(paid.button && paid.button->isPadlockShown(), c.padlock);
        EXPECT_EQ(paid.claimedRoot->activeSelf(), c.claimedMark);
        ASSERT_TRUE(paid.plain);
        EXPECT_EQ(paid.plain->node().activeSelf(), c.plainAlpha >= 0);
        if (c.plainAlpha >= 0) {
            EXPECT_FLOAT_EQ(paid.plain->node().GetComponent<platform::ui::CanvasGroup>()->alpha, c.plainAlpha);
        }
        // The claimed mark is drawn over the reward.
        EXPECT_LT(paid.plain->node().GetSiblingIndex(), paid.claimedRoot->GetSiblingIndex());
        // The row counts as unlocked and PrepareFill was not called, so the bar is full right
        // after Render, even where the paid cell is Locked.
        EXPECT_FLOAT_EQ(row->progressBar()->GetShownValue(), 1.0f);
    }
}

// Render alone doesn't remove a padlock when the state turns claimable. That leaves the moment of
// opening to whoever calls PlayPadlockUnlock, and the button doesn't breathe before it.
TEST(MiniMergeProgressOfferRowView, APaidButtonKeepsItsPadlockUntilUnlockedAndOnlyThenBreathes) {
    RowWorld world;
    auto* row = world.Row("mm_shell_1");
    ASSERT_TRUE(row);
    const Row padlocked = RowWorld::State("mm_shell_1", true, RewardState::Claimable, RewardState::Padlocked);
    row->Prepare(padlocked);
    row->Render(padlocked, true, false);
    auto* paid = row->paid().button.get();
    ASSERT_TRUE(paid);
    EXPECT_EQ(row->padlockedButton(), paid);
    // The ticket arrived: the state says claimable but the padlock is still shown.
    const Row bought = RowWorld::State("mm_shell_1", true, RewardState::Claimable, RewardState::Claimable);
    row->Render(bought, true, false);
    world.Seconds(2);
    EXPECT_TRUE(paid->isPadlockShown());
    EXPECT_FALSE(paid->isAnimating());
    EXPECT_TRUE(row->free().button->isAnimating());
    paid->PlayPadlockUnlock();
    paid->PlayBreath(0.7f);
    // Rendering the same state again must neither bring the padlock back nor stop the breath just
    // started.
    row->Render(bought, true, false);
    EXPECT_EQ(row->padlockedButton(), nullptr);
    EXPECT_TRUE(paid->isAnimating());
}

TEST(MiniMergeProgressOfferRowView, TapsClaimFromTheButtonOrAskForTheTicketOverAPadlock) {
    RowWorld world;
    auto* row = world.Row("mm_shell_2");
    ASSERT_TRUE(row);
    const Row state = RowWorld::State("mm_shell_2", true, RewardState::Claimable, RewardState::Padlocked);
    row->Prepare(state);
    row->Render(state, true, true);
    world.Seconds(0.5);
    // With the last argument of Render set to true, both the free and the paid button report their
    // appearance, the padlocked one included.
    EXPECT_EQ(world.appeared.size(), 2u);
    Click(row->free().button->button());
    Click(row->paid().button->button());
    // The tap on the padlocked button must leave no claim behind; it goes to onPadlockTap instead.
    EXPECT_EQ(world.claims, (std::vector<std::string>{"mm_shell_2 free"}));
    const platform::Vector2 freeCentre = row->free().button->center();
    EXPECT_FLOAT_EQ(world.claimPoints[0].x, freeCentre.x);
    EXPECT_FLOAT_EQ(world.claimPoints[0].y, freeCentre.y);
    ASSERT_EQ(world.padlockTaps.size(), 1u);
    const auto box = testsupport::ScreenshotWorld::BoundsOf(row->paid().button->node());
    // The reported point is the middle of the button's top edge, not its centre.
    EXPECT_NEAR(world.padlockTaps[0].y, box.top, 0.5f);
    EXPECT_NEAR(world.padlockTaps[0].x, (box.left + box.right) / 2, 0.5f);

    const Row bought = RowWorld::State("mm_shell_2", true, RewardState::Claimable, RewardState::Claimable);
    // PlayPadlockUnlock is not called here: the newly rendered state is enough to turn the same
    // tap into a claim.
    row->Render(bought, true, true);
    Click(row->paid().button->button());
    EXPECT_EQ(world.claims.back(), "mm_shell_2 paid");
    EXPECT_FLOAT_EQ(row->ClaimPoint(true).x, row->paid().button->center().x);
}

TEST(MiniMergeProgressOfferRowView, FillsFromZeroOnlyWhenPlayedAndReportsAMissingSprite) {
    RowWorld world;
    // Must come before the row is made, because Setup writes the line counted below and earlier
    // tests may have logged too.
    platform::Log::ClearRecent();
    auto* row = world.Row("mm_ghost", false);
    ASSERT_TRUE(row);
    EXPECT_EQ(testsupport::LogLinesWith("[MiniMergeProgressOfferRowView] item 'mm_ghost' has no sprite"), 1);
    EXPECT_EQ(row->itemIcon()->sprite(), nullptr);
    const Row state = RowWorld::State("mm_ghost", true, RewardState::Claimable, RewardState::Padlocked);
    row->Prepare(state);
    // PrepareFill empties the bar and leaves the fill pending, so the Render that follows must not
    // show it full although the row is unlocked.
    row->PrepareFill();
    row->Render(state, false, false);
    EXPECT_FLOAT_EQ(row->progressBar()->GetShownValue(), 0.0f);
    auto fill = row->PlayFill();
    world.Seconds(0.5);
    EXPECT_GT(row->progressBar()->GetShownValue(), 0.0f);
    EXPECT_LT(row->progressBar()->GetShownValue(), 1.0f);
    // About 1.1 s have now passed since PlayFill, which must be enough for the whole fill; at 0.5
    // s it was still under way.
    world.Seconds(0.6);
    EXPECT_TRUE(fill.IsCompleted());
    EXPECT_FLOAT_EQ(row->progressBar()->GetShownValue(), 1.0f);
    EXPECT_FALSE(row->isFillPending());
}

TEST(MiniMergeProgressOfferRowView, TheShineLastsItsDelayAndDurationAndStops) {
    RowWorld world;
    auto* row = world.Row("mm_shell_1");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->paidShine()->activeSelf());
    // PlayShine returns the total time in seconds, delay included, so a caller can tell when to go
    // on.
    EXPECT_FLOAT_EQ(row->PlayShine(), 0.7f);
    EXPECT_TRUE(row->paidShine()->activeSelf());
    row->StopShine();
    EXPECT_FALSE(row->paidShine()->activeSelf());
}

// Opens at once and keeps what was opened.
class OpenedWindows final : public Orchardy::Scripts::Core::IWindowService {
public:
    using IWindowService::CloseFor;
    using IWindowService::OpenFor;
    // The subject is never fired and the dictionary stays empty, so code under test sees no window
    // open or close through this fake.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState>& openWindowsRx() const override { return states; }
    // Keeps the key and the source and drops the window data. The returned task is already
    // complete, so a caller that awaits it goes straight on.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Orchardy::Scripts::Core::WindowData>, std::string source) override {
        opened.push_back(type);
        sources.push_back(source);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    // Filled together with sources, so the same index in both describes one opening.
    std::vector<std::type_index> opened;
    std::vector<std::string> sources;
    rx::Subject<std::type_index> subject;
    rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState> states;
};

// The badge follows the offer's reactive values after Setup: the active flag switches its node,
// and the claimable count drives the red notifier, which hides at 0.
TEST(MiniMergeProgressOfferBadge, ShowsWhileTheOfferRunsCountsClaimablesAndOpensTheLadderOncePerFifthOfASecond) {
    OffersWorld world;
    auto offer = std::make_shared<FakeProgressOffer>();
    auto windows = std::make_shared<OpenedWindows>();
    auto* badge = world.Make<MM::MiniMergeProgressOfferBadge>("MiniMergeProgressOfferBadge");
    ASSERT_TRUE(badge);
    badge->Construct(offer, windows);
    badge->Setup();
    EXPECT_FALSE(badge->node().activeSelf());
    offer->active.SetValue(true);
    EXPECT_TRUE(badge->node().activeSelf());

    EXPECT_FALSE(badge->redNotifier()->node().activeSelf());
    offer->claimable.SetValue(3);
    EXPECT_TRUE(badge->redNotifier()->node().activeSelf());
    EXPECT_EQ(badge->redNotifier()->text()->text(), "3");
    offer->claimable.SetValue(0);
    EXPECT_FALSE(badge->redNotifier()->node().activeSelf());

    // The second click falls inside the 0.2 s guard and is dropped. After 0.25 s the third one
    // passes, which makes two openings from three clicks.
    Click(badge->button());
    Click(badge->button());
    world.Seconds(0.25);
    Click(badge->button());
    ASSERT_EQ(windows->opened.size(), 2u);
    EXPECT_EQ(windows->opened[0], Orchardy::Scripts::Core::WindowKey<MM::MiniMergeProgressOfferWindowData>());
    EXPECT_EQ(windows->sources[0], "mini_merge_progress_offer_badge");

    offer->active.SetValue(false);
    EXPECT_FALSE(badge->node().activeSelf());
}

} // namespace
