/*
 * Runs the whole progress offer window against a fake ladder, and checks the reveal of new rows,
 * the ticket purchase, claiming, the padlock hint and the layout. A test sets the discovered, seen
 * and claimed sets first, then calls Open, because the window reads them during its setup.
 * LadderOffer derives row states from those sets with the game's own state rules and signals
 * changed after a claim or a purchase. Presented records where rewards fly from, and AllSaves
 * counts full saves. The tests step time in seconds, so many checks depend on how long the fill,
 * shine and stagger last.
 */
#include "OffersWorld.h"

#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindow.h"

#include "merge_screen/hints/HintMessageView.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/service/RewardPromise.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/task/CompletionSource.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "core/save/ISaveService.h"

#include <map>
#include <set>

namespace {

using namespace offerstest;
using MM::MiniMergeProgressOfferWindow;

// A ladder whose discoveries, claims and ticket the test moves by hand.
struct LadderOffer final : MM::IMiniMergeProgressOfferService {
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    rx::Observable<rx::Unit> changedRx() const override { return changed.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const override { return claimable; }
    const Orchardy::Scripts::Core::IReadOnlyTimer* timer() const override { return nullptr; }
    const MM::MiniMergeProgressOfferConfig& currentConfig() const override { return config; }
    bool isTicketBought() const override { return ticket; }
    bool isBuying() const override { return buying.has_value(); }
    // States are worked out afresh from the sets on each call, so a test can change a set
    // directly. Such a change raises no signal; only Claim, Deliver and a direct use of changed
    // do.
    std::vector<Row> GetRowStates() const override {
        return MM::MiniMergeProgressOfferState::Evaluate(config.rows, discovered, claimedFree, claimedPaid, ticket);
    }
    // Returns null unless the wanted side of the row is Claimable right now. The id enters its
    // claimed set before changed fires, so listeners already see the new state and a second claim
    // of the same side gets null. The promise is a fixed 1 gold whatever the row offers, so
    // amounts can't be tested with it.
    std::shared_ptr<Rewards::IRewardPromise> Claim(const std::string& id, bool paid) override {
        for (const auto& row : GetRowStates())
            if (row.itemId == id && (paid ? row.paid : row.free) == RewardState::Claimable) {
                (paid ? claimedPaid : claimedFree).insert(id);
                ++claims;
                changed.OnNext(rx::Unit{});
                return std::make_shared<Rewards::RewardPromise>(Rewards::RewardData("gold", 1, "Currency"), Rewards::RewardPromise::NewUid());
            }
        return nullptr;
    }
    std::vector<Claimed> ClaimAll(bool paid) override {
        std::vector<Claimed> all;
        // The ids are collected before the first claim, so the list doesn't shift as states
        // change. Each successful claim fires changed: three claimable rows give three signals.
        for (const auto& id : MM::MiniMergeProgressOfferState::ClaimableItemIds(GetRowStates(), paid))
            if (auto promise = Claim(id, paid)) all.emplace_back(id, promise);
        return all;
    }
    // Hands each unlocked id out once: what it returns is added to seen, so a second call without
    // new discoveries gives an empty list.
    std::vector<std::string> TakeNewlyUnlocked() override {
        auto fresh = MM::MiniMergeProgressOfferState::NewlyUnlocked(config.rows, discovered, seen);
        seen.insert(fresh.begin(), fresh.end());
        return fresh;
    }
    task::Task<bool> BuyTicket(std::string source) override {
        sources.push_back(source);
        // Leaves the purchase open until the test calls Deliver, and isBuying stays true for that
        // time.
        buying.emplace();
        return buying->task();
    }
    // Ends the purchase started by BuyTicket, which must have been called before, since buying is
    // read without a check. A refusal also fires changed but leaves the ticket unset.
    void Deliver(bool approved) {
        if (approved) ticket = true;
        // The source is moved out and buying cleared before anyone is told, so listeners of
        // changed see the purchase as over and the ticket already set. The waiting caller gets its
        // result last.
        auto done = std::move(*buying);
        buying.reset();
        changed.OnNext(rx::Unit{});
        done.TrySetResult(approved);
    }
    std::string GetTicketPrice() const override { return "$4.99"; }
    std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string&, int32_t, const IsDiscovered&) override { return {}; }

    explicit LadderOffer(int rows) {
        // Ids count from 1 while the window's rows count from 0, so mm_shell_8 is rows()[7]. Its
        // rewards are 80 gold on the free side and 8 gems on the paid one.
        for (int i = 1; i <= rows; ++i)
            config.rows.push_back({"mm_shell_" + std::to_string(i), Rewards::RewardData("gold", 10 * i, "Currency"),
                                   Rewards::RewardData("gems", i, "Currency")});
    }
    rx::ReactiveProperty<bool> active{true};
    rx::Subject<rx::Unit> changed;
    // Stays at 0 unless a test sets it; claims don't update it.
    rx::ReactiveProperty<int> claimable{0};
    MM::MiniMergeProgressOfferConfig config;
    std::set<std::string> discovered, claimedFree, claimedPaid, seen;
    bool ticket = false;
    int claims = 0;
    // Holds a value only between BuyTicket and Deliver, which is what isBuying reports.
    std::optional<task::CompletionSource<bool>> buying;
    std::vector<std::string> sources;
};

struct Presented final : Rewards::IRewardPresentationService {
    // Records nothing, so rewards sent through this batch form would not show up in froms.
    void PresentAndGrant(const std::vector<std::shared_ptr<Rewards::IRewardPromise>>&, const Rewards::StartPositions&, bool, bool) override {}
    Rewards::IRewardPromise& PresentAndGrant(const std::shared_ptr<Rewards::IRewardPromise>& promise, platform::Vector2 from, bool) override {
        froms.push_back(from);
        // Keeping the promise holds it alive after the caller lets go, so the reference returned
        // below stays valid as long as this object does.
        kept.push_back(promise);
        return *promise;
    }
    task::Task<void> Collect(const std::shared_ptr<Rewards::IRewardPromise>&, platform::Vector2) override { return task::CompletedTask(); }
    void RegisterAnimationSource(const Rewards::IRewardPromise&, platform::Vector2) override {}
    void RegisterAnimationSources(const Rewards::StartPositions&) override {}
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<Rewards::IRewardPromise>&) override { return task::CompletedTask(); }
    void RegisterAnchor(Rewards::IRewardCollector&) override {}
    void UnregisterAnchor(Rewards::IRewardCollector&) override {}
    Rewards::IRewardCollector* GetAnchorForReward(const std::string&) const override { return nullptr; }
    std::vector<platform::Vector2> froms;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> kept;
};

// Counts the saves of every record together.
struct AllSaves final : Orchardy::Scripts::Core::ISaveService {
    using Reason = Orchardy::Scripts::Core::ESaveLoadReason;
    int saveAlls = 0;
    void LoadAndRegister(const Orchardy::Scripts::Core::Resolver&) override {}
    void SaveAllAndUnregister(const Orchardy::Scripts::Core::Resolver&) override {}
    void Save(Orchardy::Scripts::Core::IPersistent&, Reason) override {}
    // Only full saves count; a Save of a single record leaves the number unchanged.
    void SaveAll(Reason) override { ++saveAlls; }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Reason> onBeforeCommit() const override { return {}; }
    rx::Observable<Reason> onSaved() const override { return {}; }
};

struct WindowWorld : OffersWorld {
    explicit WindowWorld(int rows, int w = 1080, int h = 1920) : OffersWorld(w, h), offer(std::make_shared<LadderOffer>(rows)) {}
    // Stretches the window over its parent, then calls Construct before Setup, which needs the
    // services. Returns null when the window can't be made. The openSource given here comes back
    // as the source of a ticket purchase.
    MiniMergeProgressOfferWindow* Open() {
        auto* window = Make<MiniMergeProgressOfferWindow>("MiniMergeProgressOfferWindow");
        if (!window) return nullptr;
        window->node().GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
        window->Construct(offer, presented, saves, nullptr, shared);
        MM::MiniMergeProgressOfferWindowData data;
        data.openSource = "mini_merge_progress_offer_badge";
        window->Setup(data);
        return window;
    }
    void Shot(const std::string& name) {
        // One more frame is run so that the picture shows the latest changes. The size in the file
        // name keeps shots of the same name at different sizes apart.
        loop.RunFrame(1.0 / 60);
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png")));
    }
    std::shared_ptr<LadderOffer> offer;
    std::shared_ptr<Presented> presented = std::make_shared<Presented>();
    std::shared_ptr<AllSaves> saves = std::make_shared<AllSaves>();
};

// Rows 8 and 9 are discovered but not seen, so they wait in pendingReveal with their buttons
// hidden, while row 1 shows its buttons from the start. Claim All stays disabled until the reveal
// is over.
TEST(MiniMergeProgressOfferWindow, NewRowsFillWhileTheLadderScrollsAndOnlyThenTheirButtonsAppear) {
    WindowWorld world(12);
    world.offer->discovered = {"mm_shell_1", "mm_shell_8", "mm_shell_9"};
    world.offer->seen = {"mm_shell_1"};
    auto* window = world.Open();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->rows().size(), 12u);
    EXPECT_EQ(window->pendingReveal(), (std::set<std::string>{"mm_shell_8", "mm_shell_9"}));
    EXPECT_EQ(world.saves->saveAlls, 1);
    EXPECT_FALSE(window->claimAllFreeButton()->interactable());
    world.Seconds(0.5);
    auto* eighth = window->rows()[7].get();
    EXPECT_GT(eighth->progressBar()->GetShownValue(), 0.0f);
    EXPECT_LT(eighth->progressBar()->GetShownValue(), 1.0f);
    EXPECT_FALSE(eighth->free().button->node().activeSelf());
    EXPECT_TRUE(window->rows()[0]->free().button->node().activeSelf());
    // 1 is the top of the ladder, so a smaller value shows that it has begun to scroll towards the
    // new rows while their bars fill.
    EXPECT_LT(window->scrollRect()->verticalNormalizedPosition(), 1.0f);
    // 1.5 s after opening, the fill has ended and the buttons have appeared. No ticket was bought,
    // so the paid one comes with its padlock.
    world.Seconds(1.0);
    EXPECT_TRUE(window->pendingReveal().empty());
    EXPECT_TRUE(eighth->free().button->node().activeSelf());
    EXPECT_TRUE(eighth->paid().button->isPadlockShown());
    EXPECT_TRUE(window->claimAllFreeButton()->interactable());
    EXPECT_EQ(window->footerText()->text(), "Purchase to unlock the VIP pass!");
    EXPECT_EQ(window->buyButtonText()->text(), "$4.99");
    world.Shot("progress_offer_window_before_ticket");
}

// Counted from Deliver, the padlocks open at 0.70, 0.85 and 1.00 s, and the checks fall between
// these points at 0.65, 0.75, 0.90 and 1.05 s.
TEST(MiniMergeProgressOfferWindow, TheTicketShinesThenOpensThePadlocksOnTheStaggerAndFreesClaimAllAfter) {
    WindowWorld world(5);
    world.offer->discovered = world.offer->seen = {"mm_shell_1", "mm_shell_2", "mm_shell_3"};
    auto* window = world.Open();
    ASSERT_TRUE(window);
    world.Seconds(0.2);
    Click(window->buyButton());
    EXPECT_EQ(world.offer->sources, (std::vector<std::string>{"mini_merge_progress_offer_badge"}));
    EXPECT_FALSE(window->buyButton()->interactable());
    world.offer->Deliver(true);
    EXPECT_TRUE(window->isPurchasePlaying());
    EXPECT_FALSE(window->buyShine()->activeSelf());
    // The label changes at once, but the button stays disabled until the whole sequence ends, so a
    // second tap on Buy can't claim rows whose padlocks are still closing the cell.
    EXPECT_EQ(window->buyButtonText()->text(), "Claim All");
    EXPECT_FALSE(window->buyButton()->interactable());
    // The shine lasts 0.7 s; then a padlock opens every 0.15 s.
    const auto locked = [&] {
        int n = 0;
        // Adds 1 for a row with a shown padlock and 0 for others, including rows without a paid
        // button.
        for (const auto& row : window->rows()) n += row->paid().button && row->paid().button->isPadlockShown();
        return n;
    };
    // Only the three discovered rows carry a padlock; rows 4 and 5 are still locked and don't
    // count.
    EXPECT_EQ(locked(), 3);
    world.Seconds(0.65);
    EXPECT_EQ(locked(), 3);
    world.Seconds(0.1);
    EXPECT_EQ(locked(), 2);
    world.Seconds(0.15);
    EXPECT_EQ(locked(), 1);
    world.Seconds(0.15);
    EXPECT_EQ(locked(), 0);
    // Open padlocks alone don't free the button: the purchase is still playing at 1.05 s and must
    // be over by 1.8 s.
    EXPECT_FALSE(window->buyButton()->interactable());
    world.Seconds(0.75);
    EXPECT_FALSE(window->isPurchasePlaying());
    EXPECT_TRUE(window->buyButton()->interactable());
    EXPECT_EQ(window->footerText()->text(), "You've unlocked the VIP pass!");
    world.Shot("progress_offer_window_after_ticket");

    // The button that sold the ticket now claims the paid side of each claimable row, with one
    // flight per reward.
    Click(window->buyButton());
    EXPECT_EQ(world.offer->claimedPaid, (std::set<std::string>{"mm_shell_1", "mm_shell_2", "mm_shell_3"}));
    EXPECT_EQ(world.presented->froms.size(), 3u);
}

TEST(MiniMergeProgressOfferWindow, TwoTapsClaimOnceAndAPadlockTapShowsTheHintInsideThePanel) {
    WindowWorld world(3);
    world.offer->discovered = world.offer->seen = {"mm_shell_1"};
    auto* window = world.Open();
    ASSERT_TRUE(window);
    world.Seconds(0.2);
    auto* row = window->rows()[0].get();
    Click(row->free().button->button());
    // The first tap has already moved the cell to Claimed, so this one must add neither a claim
    // nor a flight.
    Click(row->free().button->button());
    EXPECT_EQ(world.offer->claims, 1);
    EXPECT_EQ(world.presented->froms.size(), 1u);
    // One full save in total, counted over the opening and both taps.
    EXPECT_EQ(world.saves->saveAlls, 1);

    Click(row->paid().button->button());
    auto* hint = window->hintView();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->node().activeInHierarchy());
    EXPECT_EQ(hint->label()->text(), "Unlock the VIP pass for extra rewards!");
    world.Seconds(0.3);
    world.Shot("progress_offer_padlock_hint");
    // The hint's parent is the panel that must contain it. Half a pixel is allowed for rounding at
    // the edges.
    const auto panel = testsupport::ScreenshotWorld::BoundsOf(*hint->node().parent());
    const auto box = testsupport::ScreenshotWorld::BoundsOf(hint->node());
    EXPECT_GE(box.left, panel.left - 0.5f);
    EXPECT_LE(box.right, panel.right + 0.5f);
    // 3.3 s after the tap the hint must have hidden itself without another tap.
    world.Seconds(3);
    EXPECT_FALSE(hint->node().activeSelf());
}

// Flights start in ladder order: froms[0] belongs to row 1, which is in view and uses its own
// claim point, and froms[1] to row 12, which is scrolled out and starts from the centre of the
// Claim All button.
TEST(MiniMergeProgressOfferWindow, ClaimAllFreeFliesAnOutOfViewRowFromItsButton) {
    WindowWorld world(12);
    world.offer->discovered = world.offer->seen = {"mm_shell_1", "mm_shell_12"};
    auto* window = world.Open();
    ASSERT_TRUE(window);
    world.Seconds(0.2);
    // Puts the ladder at its top, so that row 1 is in view and row 12 is not, wherever the opening
    // left it.
    window->scrollRect()->setVerticalNormalizedPosition(1);
    world.Seconds(0.1);
    Click(window->claimAllFreeButton());
    ASSERT_EQ(world.presented->froms.size(), 2u);
    const auto button = testsupport::ScreenshotWorld::BoundsOf(window->claimAllFreeButton()->node());
    EXPECT_NEAR(world.presented->froms[1].x, (button.left + button.right) / 2, 0.5f);
    EXPECT_NEAR(world.presented->froms[1].y, (button.bottom + button.top) / 2, 0.5f);
    EXPECT_NEAR(world.presented->froms[0].x, window->rows()[0]->ClaimPoint(false).x, 0.5f);
}

TEST(MiniMergeProgressOfferWindow, ScreensAtBothSizes) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        WindowWorld world(6, w, h);
        world.offer->discovered = world.offer->seen = {"mm_shell_1", "mm_shell_2"};
        // Gives the picture a mix of states: row 1 claimed on the free side, row 2 claimable, both
        // padlocked on the paid side, and rows 3 to 6 locked.
        world.offer->claimedFree = {"mm_shell_1"};
        auto* window = world.Open();
        ASSERT_TRUE(window);
        world.Seconds(0.5);
        world.Shot("progress_offer_window");
        // The panel is found two levels above the buy button, so moving that button in the layout
        // changes what is measured here.
        const auto panel = testsupport::ScreenshotWorld::BoundsOf(*window->buyButton()->node().parent()->parent());
        EXPECT_GT(panel.left, -1.0f);
        EXPECT_LT(panel.right, w + 1.0f);
    }
}

} // namespace
