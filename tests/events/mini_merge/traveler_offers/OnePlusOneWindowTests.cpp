// The one-plus-one window, its badge and the group of both offer badges,
// from their shipped templates over a hand-moved offer.
#include "OffersWorld.h"

#include "events/mini_merge/traveler/offers/MiniMergeOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupOrder.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupView.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"
#include "promotions/quest_offer/QuestOfferBadge.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"

#include "core/time/TimerV2.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/task/CompletionSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <chrono>

namespace {

using namespace offerstest;
using MM::MiniMergeOfferGroupOrder;
using std::chrono::hours;

// Id and kind are the same word here, so sixty of these appear in the Presenter's list as
// GemCurrencyx60.
Rewards::RewardData Gems(int n) { return Rewards::RewardData("GemCurrency", n, "GemCurrency"); }
Rewards::RewardData Coins(int n) { return Rewards::RewardData("CoinCurrency", n, "CoinCurrency"); }

// A one-plus-one offer moved by the test: its purchase answers when told.
struct HandOffer final : MM::IMiniMergeOfferService {
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const override { return redDot; }
    rx::Observable<rx::Unit> forceRefreshRx() const override { return refresh.AsObservable(); }
    const Orchardy::Scripts::Core::TimerV2& timer() const override { return *countdown; }
    // A purchase is open exactly while buying holds a value: from BuyCurrent until Deliver.
    bool isBuying() const override { return buying.has_value(); }
    MM::MiniMergeOfferConfig currentConfig() const override { return config; }
    // Each call notes its source, but a call made while a purchase is open joins it: both callers
    // get a task of the same completion source, and one Deliver answers them.
    task::Task<MM::MiniMergeOfferBuyResult> BuyCurrent(std::string source) override {
        sources.push_back(source);
        if (!buying) buying.emplace();
        return buying->task();
    }
    // With no purchase open this answers with a failure at once, so a caller never waits for a
    // result that nobody will deliver.
    task::Task<MM::MiniMergeOfferBuyResult> WaitForBuyResult() override {
        return buying ? buying->task() : task::FromResult(MM::MiniMergeOfferBuyResult::Failed());
    }
    std::string GetCurrentPrice() const override { return price; }
    // Only notes the source; no window is opened.
    void ShowWindowEnqueue(std::string source) override { shown.push_back(source); }

    // Needs an open purchase, since it dereferences buying: click the buy button before calling
    // it. The promises are made from the bundles as they stand now, each with a new uid, and a
    // refused purchase carries none.
    void Deliver(bool approved) {
        MM::MiniMergeOfferBuyResult result;
        result.isSuccess = approved;
        if (approved) {
            for (const auto& r : config.paidRewards) result.paidRewards.push_back(std::make_shared<Rewards::RewardPromise>(r, Rewards::RewardPromise::NewUid()));
            for (const auto& r : config.freeRewards) result.freeRewards.push_back(std::make_shared<Rewards::RewardPromise>(r, Rewards::RewardPromise::NewUid()));
        }
        // The source is moved out and buying cleared before the result is set. Code that runs on
        // the answer then already sees isBuying as false, and a purchase it starts is not wiped by
        // a reset that comes afterwards.
        auto done = std::move(*buying);
        buying.reset();
        done.TrySetResult(result);
    }

    explicit HandOffer(platform::FrameLoop* loop) : countdown(std::make_unique<Orchardy::Scripts::Core::TimerV2>(loop)) {
        // Three rewards on each side, with different amounts, so the two bundles cannot be
        // mistaken for each other when granted. Tests change these before opening the window or
        // before a refresh.
        config.paidRewards = {Gems(60), Coins(400), Rewards::RewardData("EnergyCurrency", 50, "EnergyCurrency")};
        config.freeRewards = {Gems(10), Coins(100), Rewards::RewardData("EnergyCurrency", 20, "EnergyCurrency")};
        config.sku = "voyage.one";
    }
    // Running and with its red dot from the start, so a window or badge can be made without
    // further set-up.
    rx::ReactiveProperty<bool> active{true};
    rx::ReactiveProperty<bool> redDot{true};
    rx::Subject<rx::Unit> refresh;
    std::unique_ptr<Orchardy::Scripts::Core::TimerV2> countdown;
    MM::MiniMergeOfferConfig config;
    std::string price = "$2.99";
    // Empty while no purchase is waiting for its answer.
    std::optional<task::CompletionSource<MM::MiniMergeOfferBuyResult>> buying;
    std::vector<std::string> sources, shown;
};

// Records each side handed over, in order, and completes its promises.
struct Presenter final : Rewards::IRewardPresentationService {
    // Joins a side's promises into one text, such as "GemCurrencyx60 CoinCurrencyx400
    // EnergyCurrencyx50", so a test can compare bundle and order in a single string.
    void PresentAndGrant(const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& promises, const Rewards::StartPositions& from, bool,
                         bool) override {
        std::string side;
        for (const auto& p : promises) {
            side += (side.empty() ? "" : " ") + p->data().id() + "x" + std::to_string(p->data().count());
            EXPECT_TRUE(from.count(p->uid())) << "a start point for every flight";
            // Only the concrete promise type is granted, applied and completed, in that order. Any
            // other promise is listed but left as it is.
            if (auto granted = std::dynamic_pointer_cast<Rewards::RewardPromise>(p)) {
                granted->Grant(false);
                granted->ApplyGrant();
                granted->Complete();
            }
        }
        // One entry for each call, so the size of sides is the number of sides claimed so far.
        sides.push_back(side);
    }
    // Hands the promise back without granting or recording it, so only rewards passed as a list
    // show up in sides.
    Rewards::IRewardPromise& PresentAndGrant(const std::shared_ptr<Rewards::IRewardPromise>& promise, platform::Vector2, bool) override { return *promise; }
    task::Task<void> Collect(const std::shared_ptr<Rewards::IRewardPromise>&, platform::Vector2) override { return task::CompletedTask(); }
    void RegisterAnimationSource(const Rewards::IRewardPromise&, platform::Vector2) override {}
    void RegisterAnimationSources(const Rewards::StartPositions&) override {}
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<Rewards::IRewardPromise>&) override { return task::CompletedTask(); }
    void RegisterAnchor(Rewards::IRewardCollector&) override {}
    void UnregisterAnchor(Rewards::IRewardCollector&) override {}
    Rewards::IRewardCollector* GetAnchorForReward(const std::string&) const override { return nullptr; }
    std::vector<std::string> sides;
};

// The progress offer's side of the group: only its flag and timer matter.
struct ProgressFlag final : MM::IMiniMergeProgressOfferService {
    // Like FakeProgressOffer, but active from the start and with a real timer, because the group
    // orders its badges by the time left.
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    rx::Observable<rx::Unit> changedRx() const override { return changed.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const override { return claimable; }
    const Orchardy::Scripts::Core::IReadOnlyTimer* timer() const override { return countdown.get(); }
    const MM::MiniMergeProgressOfferConfig& currentConfig() const override { return config; }
    bool isTicketBought() const override { return false; }
    bool isBuying() const override { return false; }
    std::vector<Row> GetRowStates() const override { return {}; }
    std::shared_ptr<Rewards::IRewardPromise> Claim(const std::string&, bool) override { return nullptr; }
    std::vector<Claimed> ClaimAll(bool) override { return {}; }
    std::vector<std::string> TakeNewlyUnlocked() override { return {}; }
    task::Task<bool> BuyTicket(std::string) override { return task::FromResult(false); }
    std::string GetTicketPrice() const override { return ""; }
    std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string&, int32_t, const IsDiscovered&) override { return {}; }
    explicit ProgressFlag(platform::FrameLoop* loop) : countdown(std::make_unique<Orchardy::Scripts::Core::TimerV2>(loop)) {}
    rx::ReactiveProperty<bool> active{true};
    rx::Subject<rx::Unit> changed;
    rx::ReactiveProperty<int> claimable{0};
    std::unique_ptr<Orchardy::Scripts::Core::TimerV2> countdown;
    MM::MiniMergeProgressOfferConfig config;
};

struct OnePlusOneWorld : OffersWorld {
    // The base has already loaded the progress offer's templates. This adds what the one-plus-one
    // window, badge and group need, again with component types registered before their templates
    // are loaded.
    explicit OnePlusOneWorld(int w = 360, int h = 640) : OffersWorld(w, h) {
        // The window's sequences run on the current loop's tweens, as in the app.
        platform::FrameLoop::SetCurrent(&loop);
        Orchardy::Scripts::Promotions::RegisterQuestOfferComponents(*components);
        const auto skeletonsFolder = testsupport::SourceDir() / "assets" / "skeletons";
        // The sheet is loaded ahead of the skeleton, which is given a pointer to it; both are
        // members, so that they last as long as the world.
        EXPECT_TRUE(chestSheet.Load(skeletonsFolder / "mm_voyage_chest.atlas.json", textures, scale()));
        EXPECT_TRUE(skeletons.LoadFile("skeletons/mm_voyage_chest", skeletonsFolder / "mm_voyage_chest.json", &chestSheet).data);
        platform::skeleton::RegisterSkeletonComponents(*components, skeletons);
        const auto folder = testsupport::SourceDir() / "assets" / "events" / "mini_merge" / "traveler";
        EXPECT_TRUE(sprites.extra.Load(folder / "MiniMergeOnePlusOneSpriteAtlas.json", textures, scale()));
        for (const char* name : {"MiniMergeOfferWindow", "MiniMergeOfferBadge", "MiniMergeOfferGroup"}) {
            const auto loaded = templates.LoadFile(std::string("events/mini_merge/traveler/") + name, folder / (std::string(name) + ".json"));
            EXPECT_TRUE(loaded.ok()) << name << ": " << loaded.Describe();
        }
    }
    // The loop belongs to a base and is destroyed after this body, so the global pointer is
    // cleared here and cannot outlive it.
    ~OnePlusOneWorld() { platform::FrameLoop::SetCurrent(nullptr); }
    // Takes the window through its opening by hand: collaborators, data, the end of set-up, then
    // shown. Price, bundles and similar changes have to be made on the offer beforehand, or be
    // followed by a refresh.
    MM::MiniMergeOfferWindow* Open() {
        auto* window = Make<MM::MiniMergeOfferWindow>("MiniMergeOfferWindow");
        if (!window) return nullptr;
        window->node().GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
        window->Construct(offer, granted);
        MM::MiniMergeOfferWindowData data;
        // This source comes back in the offer's sources when the window buys.
        data.openSource = "auto";
        window->Setup(data);
        // The returned task is not waited for; the frames run by Seconds below carry it on.
        Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(window->OnSetupDone());
        window->OnShowed();
        Seconds(3.5); // the opening, up to interactable buttons
        return window;
    }
    // A null holder counts as hidden, just like an inactive one. Only the holder's own flag is
    // read, not whether its parents are active.
    static std::vector<std::string> Shown(const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& holders) {
        std::vector<std::string> shown;
        for (const auto& h : holders) shown.push_back(h && h->node().activeSelf() ? "shown" : "hidden");
        return shown;
    }
    void Shot(const std::string& name) {
        // One more frame first, so that the picture has the latest changes. At the default size
        // the name "mini_merge_offer_group_folded" becomes
        // mini_merge_offer_group_folded_360x640.png.
        loop.RunFrame(1.0 / 60);
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png")));
    }
    platform::render::SpriteAtlas chestSheet;
    platform::skeleton::SkeletonLibrary skeletons;
    // Takes the address of the base's loop, which is built before this member and destroyed after
    // it.
    std::shared_ptr<HandOffer> offer = std::make_shared<HandOffer>(&loop);
    std::shared_ptr<Presenter> granted = std::make_shared<Presenter>();
};

TEST(MiniMergeOfferGroupOrder, SortsStablyByTimeLeftWithTheFirstOnTopOfATie) {
    using E = MiniMergeOfferGroupOrder::Entry;
    // Each entry is a time left and an index, and the result lists the indices. Times of 4, 1, 4
    // and 1 hours give 1, 3, 0, 2: the one-hour entries first, each pair in its given order.
    // TimeSpan::max() sorts behind a real time, and an empty list stays empty.
    const struct {
        std::vector<E> entries;
        std::vector<int> sorted;
    } cases[] = {
        {{{hours(2), 0}, {hours(5), 1}}, {0, 1}},
        {{{hours(5), 0}, {hours(2), 1}}, {1, 0}},
        {{{hours(3), 0}, {hours(3), 1}}, {0, 1}},
        {{{Orchardy::Scripts::Core::TimeSpan::max(), 0}, {hours(1), 1}}, {1, 0}},
        {{{hours(4), 0}, {hours(1), 1}, {hours(4), 2}, {hours(1), 3}}, {1, 3, 0, 2}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MiniMergeOfferGroupOrder::SortedIndices(c.entries), c.sorted);
    // Equal times fall back to the index, so entry 1 comes before entry 2. Zero is left for
    // entries equal in both.
    EXPECT_LT(MiniMergeOfferGroupOrder::Compare({hours(1), 1}, {hours(1), 2}), 0);
    EXPECT_EQ(MiniMergeOfferGroupOrder::Compare({hours(1), 1}, {hours(1), 1}), 0);
}

TEST(MiniMergeOfferWindow, ShowsBothBundlesAndThePriceAndTheFreeTapShowsThePopupForItsTime) {
    OnePlusOneWorld world;
    // Removed before Open, so the window is set up with two free rewards for its three holders.
    world.offer->config.freeRewards.pop_back();
    auto* window = world.Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(OnePlusOneWorld::Shown(window->paidHolders()), (std::vector<std::string>{"shown", "shown", "shown"}));
    EXPECT_EQ(OnePlusOneWorld::Shown(window->freeHolders()), (std::vector<std::string>{"shown", "shown", "hidden"})) << "a holder without a reward hides";
    EXPECT_EQ(window->buyButtonText()->text(), "$2.99");
    EXPECT_TRUE(window->buyButton()->interactable());

    Click(window->freeButton());
    // Nothing has been bought, so the tap only brings up the popup and leaves no reward waiting in
    // the window's cache.
    EXPECT_FALSE(window->cache().hasAnyRewards());
    world.Seconds(0.5);
    EXPECT_GT(window->popupGroup()->alpha, 0.95f);
    world.Seconds(1.5);
    // This tap comes 2 s after the first. One popup lasts 2.75 s, so without a restart it would be
    // gone 0.75 s from now, long before the check at 2.4 s. The check after that is 2.8 s from
    // this tap, just past the restarted popup's end.
    Click(window->freeButton()); // a second tap starts the popup again
    world.Seconds(2.4);
    EXPECT_GT(window->popupGroup()->alpha, 0.95f) << "restarted: still up 2.4 s after the second tap";
    world.Seconds(0.4);
    EXPECT_LT(window->popupGroup()->alpha, 0.05f) << "gone after 0.5 + 2 + 0.25 s";
    EXPECT_TRUE(world.offer->sources.empty()) << "the free side buys nothing";
}

TEST(MiniMergeOfferWindow, AnUnknownPriceShowsADashAndSellsNothing) {
    OnePlusOneWorld world;
    // An empty price stands for one the store has not given. The window then shows a dash and its
    // buy button cannot be pressed.
    world.offer->price.clear();
    auto* window = world.Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->buyButtonText()->text(), "\u2014");
    EXPECT_FALSE(window->buyButton()->interactable());
}

TEST(MiniMergeOfferWindow, BoughtThenClosedGrantsThePaidSideThenTheFreeSide) {
    OnePlusOneWorld world;
    auto* window = world.Open();
    ASSERT_TRUE(window);
    Click(window->buyButton());
    EXPECT_EQ(world.offer->sources, (std::vector<std::string>{"auto"}));
    // The purchase stays open from the click until this line, so the test decides when the answer
    // arrives.
    world.offer->Deliver(true);
    world.Seconds(0.5);
    EXPECT_EQ(window->buyButtonText()->text(), "Claim");
    EXPECT_FALSE(window->closeButtonView()->interactable()) << "claim mode";
    EXPECT_TRUE(world.granted->sides.empty()) << "nothing is granted before a claim";
    // Closed from code, as the close button is off in claim mode. Rewards bought but not claimed
    // must still be granted, and the cache must end up empty.
    Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(window->CloseWindow());
    world.Seconds(0.5);
    // Two entries, the paid bundle ahead of the free one, each in the order of the offer's config.
    EXPECT_EQ(world.granted->sides,
              (std::vector<std::string>{"GemCurrencyx60 CoinCurrencyx400 EnergyCurrencyx50", "GemCurrencyx10 CoinCurrencyx100 EnergyCurrencyx20"}));
    EXPECT_FALSE(window->cache().hasAnyRewards());
}

TEST(MiniMergeOfferWindow, ClaimingBothSidesClosesTheWindowAndAFailedPurchaseChangesNothing) {
    OnePlusOneWorld world;
    auto* window = world.Open();
    ASSERT_TRUE(window);
    Click(window->buyButton());
    // After a refusal the price is back on the button and the window can be closed, so the next
    // click is a new purchase and not a claim.
    world.offer->Deliver(false);
    world.Seconds(0.5);
    EXPECT_EQ(window->buyButtonText()->text(), "$2.99");
    EXPECT_TRUE(window->closeButtonView()->interactable());

    Click(window->buyButton());
    world.offer->Deliver(true);
    world.Seconds(0.5);
    // The same button now claims: the first click on it bought, this one grants the paid side. The
    // free side has its own button.
    Click(window->buyButton());
    world.Seconds(0.5);
    EXPECT_EQ(world.granted->sides.size(), 1u);
    // One side is still unclaimed, so the window has to stay.
    EXPECT_FALSE(window->isClosing());
    Click(window->freeButton());
    world.Seconds(0.5);
    EXPECT_EQ(world.granted->sides.size(), 2u);
    EXPECT_TRUE(window->isClosing()) << "both sides claimed";
}

TEST(MiniMergeOfferWindow, AReplacedOfferRefreshesTheBundlesAndAPurchaseInFlightAtTheEndKeepsTheWindow) {
    OnePlusOneWorld world;
    auto* window = world.Open();
    ASSERT_TRUE(window);
    world.offer->config.paidRewards = {Gems(70)};
    world.offer->price = "$3.99";
    // Changing the config and price alone tells the window nothing; this signal makes it read them
    // again. The time after it lets the exchange of bundles play out.
    world.offer->refresh.OnNext(rx::Unit{});
    world.Seconds(1.5);
    // The new bundle has one reward, so the second and third holders must hide again.
    EXPECT_EQ(OnePlusOneWorld::Shown(window->paidHolders()), (std::vector<std::string>{"shown", "hidden", "hidden"}));
    EXPECT_EQ(window->buyButtonText()->text(), "$3.99");

    Click(window->buyButton());
    // The offer ends while its purchase is still unanswered. Closing now would take away the
    // window in which the result is to be claimed.
    world.offer->active.SetValue(false);
    world.Seconds(0.5);
    EXPECT_FALSE(window->isClosing()) << "the end waits for the purchase";
    // The offer is no longer active, but the approved purchase turns the window to claiming
    // instead of closing it.
    world.offer->Deliver(true);
    world.Seconds(0.5);
    EXPECT_FALSE(window->isClosing()) << "bought: the player claims first";
    EXPECT_EQ(window->buyButtonText()->text(), "Claim");
}

TEST(MiniMergeOfferWindow, TheOffersEndClosesAnUnboughtWindow) {
    OnePlusOneWorld world;
    auto* window = world.Open();
    ASSERT_TRUE(window);
    // No purchase is open and nothing is waiting to be claimed, so the end of the offer closes the
    // window within a tenth of a second.
    world.offer->active.SetValue(false);
    world.Seconds(0.1);
    EXPECT_TRUE(window->isClosing());
}

struct GroupWorld : OnePlusOneWorld {
    // Hides the template of the same name, hence the qualified call below. Group and badges all
    // get their offers before Setup runs.
    MM::MiniMergeOfferGroupView* Make() {
        auto* group = OffersWorld::Make<MM::MiniMergeOfferGroupView>("MiniMergeOfferGroup");
        if (!group) return nullptr;
        group->Construct(offer, progress);
        if (auto* badge = group->offerBadge()) badge->Construct(offer);
        // The second collaborator is null, so a test in this world must not count on what a tap on
        // the progress badge does.
        if (auto* badge = group->progressBadge()) badge->Construct(progress, nullptr);
        group->Setup();
        return group;
    }
    // Starts both countdowns. The tests call it before Make, so the group already knows both times
    // when it first picks the top badge.
    void Left(hours onePlusOne, hours progressLeft) {
        offer->countdown->Start(onePlusOne);
        progress->countdown->Start(progressLeft);
    }
    std::shared_ptr<ProgressFlag> progress = std::make_shared<ProgressFlag>(&loop);
};

TEST(MiniMergeOfferGroup, FoldedShowsTheBadgeThatEndsFirstAndTheArrowUnfoldsBoth) {
    GroupWorld world;
    // Two hours against five, so the one-plus-one badge ends first and is the one left visible.
    world.Left(hours(2), hours(5));
    auto* group = world.Make();
    ASSERT_TRUE(group);
    auto* offerBadge = &group->offerBadge()->node();
    auto* progressBadge = &group->progressBadge()->node();
    auto* arrow = &group->arrowButton()->node();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(offerBadge->activeSelf());
    EXPECT_FALSE(progressBadge->activeSelf());
    // The sign of the arrow's x scale tells its direction: positive while folded, negative while
    // unfolded.
    EXPECT_GT(group->arrowGraphic()->localScale().x, 0);
    // The first child is drawn beneath its siblings, so the arrow lies behind the badges.
    EXPECT_EQ(arrow->GetSiblingIndex(), 0);
    world.Shot("mini_merge_offer_group_folded");

    world.Seconds(0.3);
    Click(group->arrowButton());
    EXPECT_TRUE(group->isUnfolded());
    EXPECT_TRUE(offerBadge->activeSelf());
    EXPECT_TRUE(progressBadge->activeSelf());
    EXPECT_LT(group->arrowGraphic()->localScale().x, 0) << "the arrow mirrors";
    world.Shot("mini_merge_offer_group_unfolded");

    // No frame runs between these two calls and the checks, so the folding has to happen on
    // enabling itself and not in a later update.
    group->node().SetActive(false);
    group->node().SetActive(true);
    EXPECT_FALSE(group->isUnfolded()) << "enabling folds it again";
    EXPECT_FALSE(progressBadge->activeSelf());
    EXPECT_GT(group->arrowGraphic()->localScale().x, 0);
}

TEST(MiniMergeOfferGroup, ATieKeepsTheOnePlusOneOnTopAndALoneOfferHidesTheArrow) {
    const struct {
        const char* name;
        hours onePlusOne, progress;
        bool progressOnTop;
    } cases[] = {{"tie", hours(3), hours(3), false}, {"progress ends first", hours(5), hours(2), true}};
    // While folded only the top badge is active, so the two flags are opposites: a tie of three
    // hours leaves the one-plus-one visible, five against two the progress badge.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GroupWorld world;
        world.Left(c.onePlusOne, c.progress);
        auto* group = world.Make();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->isProgressOnTop(), c.progressOnTop);
        EXPECT_EQ(group->progressBadge()->node().activeSelf(), c.progressOnTop);
        EXPECT_EQ(group->offerBadge()->node().activeSelf(), !c.progressOnTop);
        const auto* top = c.progressOnTop ? &group->progressBadge()->node() : &group->offerBadge()->node();
        EXPECT_EQ(top->GetSiblingIndex(), static_cast<int>(group->node().childCount()) - 1) << "the top badge is drawn last";
    }
    // A second world for the lone offer: the group is unfolded with both badges out when the
    // progress offer ends.
    GroupWorld world;
    world.Left(hours(3), hours(3));
    auto* group = world.Make();
    ASSERT_TRUE(group);
    world.Seconds(0.3);
    Click(group->arrowButton());
    // Checked without running a frame, so the group must respond to the flag directly. With one
    // badge left there is nothing to unfold: the arrow goes and the group folds itself.
    world.progress->active.SetValue(false);
    EXPECT_FALSE(group->arrowButton()->node().activeSelf());
    EXPECT_FALSE(group->isUnfolded());
    EXPECT_TRUE(group->offerBadge()->node().activeSelf());
    EXPECT_FALSE(group->progressBadge()->node().activeSelf());
}

TEST(MiniMergeOfferBadge, ShowsWhileTheOfferRunsWithItsTimeAndRedDotAndQueuesTheWindow) {
    OnePlusOneWorld world;
    world.offer->countdown->Start(hours(2));
    auto* badge = world.Make<MM::MiniMergeOfferBadge>("MiniMergeOfferBadge");
    ASSERT_TRUE(badge);
    // The badge gets its offer first, then Setup. The countdown was started above, so there is a
    // time for it to show.
    badge->Construct(world.offer);
    badge->Setup();
    world.Seconds(1.1);
    EXPECT_TRUE(badge->node().activeSelf());
    EXPECT_FALSE(badge->timerText()->text().empty());
    EXPECT_TRUE(badge->redDot()->activeSelf());
    // Both clicks fall at the same moment, as no frame runs between them, and only one request to
    // show the window may come through, with the badge's own source.
    Click(badge->button());
    Click(badge->button());
    EXPECT_EQ(world.offer->shown, (std::vector<std::string>{"badge_click"})) << "taps within 0.2 s count once";
    // From here on no frame runs: the red dot and then the badge itself must follow their flags as
    // soon as these change.
    world.offer->redDot.SetValue(false);
    EXPECT_FALSE(badge->redDot()->activeSelf());
    world.offer->active.SetValue(false);
    EXPECT_FALSE(badge->node().activeSelf());
}

} // namespace
