/*
 * Drives the collections window and the HUD's collections button through whole claim flows, and
 * checks what is paid, in what order and at what moment. A test may swap the book, then starts the
 * world, marks items discovered, and either taps slots in the open window or claims them on the
 * event directly. Taps go through the window's payment flow, while direct claims just record
 * progress, so a window opened later finds bundles already due. Time moves when a test calls Play,
 * and a reward being granted ends when it calls CompleteGranting, so the two alternate to walk a
 * flow forward. Results are read back from the world's recorded promises and saves and from the
 * widgets.
 */
#include "BookWorld.h"

#include "ui/widgets/ProgressBar.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CompletedTasks.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace booktest;
using MM::MiniMergeCollectionsWindow;
using SlotState = MM::MiniMergeTravelerCollectionsState::SlotState;
using State = Rewards::EPromiseState;

// Looks through all sections because an item's slot can sit in any of them. Returns null when no
// slot shows the id, so the caller has to check before using the result.
MM::MiniMergeCollectionsSlotView* SlotOf(MiniMergeCollectionsWindow& window, const std::string& id) {
    for (const auto& section : window.sections())
        for (const auto& slot : section.view.get()->slots())
            if (slot.get()->itemId() == id) return slot.get();
    return nullptr;
}

// Taps the slot's reward as a player would.
void Tap(MiniMergeCollectionsWindow& window, const std::string& id) {
    auto* slot = SlotOf(window, id);
    // A fatal assertion in a helper leaves the helper, not the test that called it. It still keeps
    // the null slot from being dereferenced below.
    ASSERT_NE(slot, nullptr) << id;
    Click(slot->rewardButton());
}

// regex_match must cover the whole id, so the prefix has to be followed by exactly 32 lowercase
// hex digits. Dashes, capitals or trailing text would not match.
bool IsBundleContainerId(const std::string& id) { return std::regex_match(id, std::regex("MiniMergeBookRewards_[0-9a-f]{32}")); }

// Taps 11 of the 12 slots, checks that nothing larger was triggered, then taps the last one and
// follows the bundle and the grand prize to their end.
TEST(MiniMergeCollectionsWindow, ClaimsFoundSlotsOneByOneAndPaysTheBundleThenTheGrandPrizeAfterTheLast) {
    BookWorld world;
    world.Start();
    world.DiscoverAll();
    MiniMergeCollectionsWindow* window = world.OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->sections().size(), 1u) << "one group, two chains";
    const std::vector<std::string> items = world.BookItems();
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(window->sections()[0].view.get()->node().name(), "Section_sea");

    // The bundle and the grand prize must be recorded before they register.
    std::vector<std::string> seen;
    // Each notice stores the number of promises at that moment plus a letter for each big reward
    // already recorded as claimed. "12BG" therefore means twelve slot coins registered and both
    // flags set, while the bundle and the grand prize, promises 13 and 14, were still to come.
    world.event->collectionsChanged()
        .Subscribe([&](const rx::Unit&) {
            seen.push_back(std::to_string(world.bookRewards->promises.size()) + (world.event->IsCategoryBundleClaimed("sea") ? "B" : "") +
                           (world.event->grandClaimed() ? "G" : ""));
        })
        .AddTo(world.disposables);

    // Adding to i instead of subtracting from size() keeps the unsigned bound from wrapping on an
    // empty list. With 12 items this taps indexes 0 to 10.
    for (size_t i = 0; i + 1 < items.size(); ++i) Tap(*window, items[i]);
    EXPECT_EQ(world.bookRewards->promises.size(), 11u) << "one coin per slot";
    for (const auto& promise : world.bookRewards->promises) {
        EXPECT_EQ(promise->data().type(), "CoinCurrency");
        EXPECT_EQ(promise->currentState(), State::Granting) << "paid at once from the slot";
    }
    EXPECT_EQ(window->evaluated().sections[0].claimedCount, 11);
    EXPECT_FALSE(window->isAnimationLocked());

    Tap(*window, items.back());
    const auto registered = world.bookRewards->Registered();
    // 12 slot coins, one bundle container and one grand prize make 14. Index 11 is the last slot,
    // 12 the bundle and 13 the grand prize.
    ASSERT_EQ(registered.size(), 14u);
    EXPECT_EQ(registered[11], "CoinCurrency x1 CoinCurrency") << "the last slot pays first";
    EXPECT_EQ(registered[12], "container [GemCurrency x5]");
    EXPECT_TRUE(IsBundleContainerId(world.bookRewards->promises[12]->data().id())) << world.bookRewards->promises[12]->data().id();
    EXPECT_EQ(world.bookRewards->promises[13]->data().type(), "GemCurrency") << "the grand prize";
    EXPECT_EQ(seen.back(), "12BG") << "both recorded while only the slot was registered";
    EXPECT_TRUE(window->isAnimationLocked());
    EXPECT_FALSE(window->closeButtonView()->interactable());
    // 14 rewards are registered by now but there are 12 saves, so the bundle and the grand prize
    // add none of their own in this flow.
    EXPECT_EQ(world.saves->saves.size(), 12u) << "a save after every paid slot";

    // The flow needs both kinds of step: time to reach the point where a reward starts granting,
    // then CompleteGranting to let it move on. Without the completion the grand prize would stay
    // Registered, as the checks below show.
    world.Play(1.5);
    EXPECT_EQ(world.bookRewards->promises[12]->currentState(), State::Granting) << "the bundle granted after its shake and punch";
    EXPECT_EQ(world.bookRewards->promises[13]->currentState(), State::Registered) << "the grand prize waits for the bundle";
    world.bookRewards->CompleteGranting();
    world.Play(1.5);
    EXPECT_EQ(world.bookRewards->promises[13]->currentState(), State::Granting);
    EXPECT_FALSE(window->closeButtonView()->interactable()) << "closed until both flows end";
    world.bookRewards->CompleteGranting();
    world.Play(1.5);
    EXPECT_FALSE(window->isAnimationLocked());
    EXPECT_TRUE(window->closeButtonView()->interactable());

    // The flow is over, so these checks cover the lasting look of a finished book: marks on the
    // bundle and the grand prize, the aura off, and a full bar.
    auto* section = window->sections()[0].view.get();
    auto* group = section->bundleRewardViews()[0].get()->node().GetComponent<platform::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "the bundle shows as taken";
    EXPECT_TRUE(section->bundleChecks()[0]->activeSelf());
    EXPECT_TRUE(window->grandCheck()->activeSelf());
    EXPECT_FALSE(window->grandAura()->activeSelf());
    EXPECT_EQ(window->grandProgressBar()->value(), 12);
}

// The slots are claimed on the event before any window exists. That pays no coins and leaves the
// bundle unclaimed, so opening the window is what finds and pays the two due rewards.
TEST(MiniMergeCollectionsWindow, ABookDueWhenItOpensIsPaidDuringSetUpAndSaved) {
    BookWorld world;
    world.Start();
    world.DiscoverAll();
    for (const auto& id : world.BookItems()) world.event->ClaimSlot(id);
    ASSERT_FALSE(world.event->IsCategoryBundleClaimed("sea"));
    MiniMergeCollectionsWindow* window = world.OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(world.event->IsCategoryBundleClaimed("sea"));
    EXPECT_TRUE(world.event->grandClaimed());
    EXPECT_EQ(world.bookRewards->Registered(), (std::vector<std::string>{"container [GemCurrency x5]", "GemCurrency x1 GemCurrency"}));
    // Comparing the whole list also proves that a single save covers both rewards.
    EXPECT_EQ(world.saves->saves, std::vector<Orchardy::Scripts::Core::ESaveLoadReason>{Orchardy::Scripts::Core::ESaveLoadReason::GrantReward});
    EXPECT_TRUE(window->isAnimationLocked());
    // The two rewards are granted one after the other, and each takes a stretch of time and a
    // completion. The loop runs one round more than there are rewards, and the last Play lets the
    // closing visuals finish.
    for (int i = 0; i < 3; ++i) {
        world.Play(1.5);
        world.bookRewards->CompleteGranting();
    }
    world.Play(1.5);
    EXPECT_EQ(world.bookRewards->States(), (std::vector<State>{State::Completed, State::Completed}));
    EXPECT_FALSE(window->isAnimationLocked());
}

TEST(MiniMergeCollectionsWindow, TapsDuringAClaimOrThePaidFlowAreIgnored) {
    BookWorld world;
    world.Start();
    const std::vector<std::string> items = world.BookItems();
    world.DiscoverAll();
    // Leaves the last two slots open: with 12 items it claims indexes 0 to 9, and the test then
    // works with 10 and 11.
    for (size_t i = 0; i + 2 < items.size(); ++i) world.event->ClaimSlot(items[i]);
    MiniMergeCollectionsWindow* window = world.OpenWindow();
    ASSERT_NE(window, nullptr);

    // A tap on another slot while the first one is being paid.
    bool reentered = false;
    world.event->collectionsChanged()
        .Subscribe([&](const rx::Unit&) {
            // The later tap on the last slot raises this notice again. The flag limits the nested
            // attempt to the first claim, and also stops endless recursion should a nested claim
            // ever go through.
            if (reentered) return;
            reentered = true;
            EXPECT_TRUE(window->isClaiming());
            // Calls the handler directly from inside the first claim's notice, so the second claim
            // is sure to arrive while the first is still on the stack.
            window->OnSlotClaim(items.back(), {});
        })
        .AddTo(world.disposables);
    Tap(*window, items[items.size() - 2]);
    EXPECT_FALSE(world.event->IsSlotClaimed(items.back())) << "ignored while the first claim was handled";
    // The ten direct claims registered nothing, so the one promise belongs to the tapped slot.
    EXPECT_EQ(world.bookRewards->promises.size(), 1u);
    EXPECT_FALSE(window->isClaiming());

    Tap(*window, items.back());
    ASSERT_TRUE(window->isAnimationLocked());
    // Taken after the last slot's tap has registered everything it triggers: the earlier coin,
    // this coin, the bundle and the grand prize, 4 in all.
    const size_t paid = world.bookRewards->promises.size();
    Tap(*window, items.back());
    Tap(*window, items.front());
    EXPECT_EQ(world.bookRewards->promises.size(), paid) << "nothing more during the paid flow";
    for (int i = 0; i < 3; ++i) {
        world.Play(1.5);
        world.bookRewards->CompleteGranting();
    }
    world.Play(1.5);
    EXPECT_FALSE(window->isAnimationLocked()) << "claims are taken again once the flow ends";
}

TEST(MiniMergeCollectionsWindow, TheFlowGoesOnToPayWhenTheWindowClosesInTheMiddle) {
    BookWorld world;
    world.Start();
    world.DiscoverAll();
    for (const auto& id : world.BookItems()) world.event->ClaimSlot(id);
    MiniMergeCollectionsWindow* window = world.OpenWindow();
    ASSERT_NE(window, nullptr);
    // The window pointer must not be used from here on. The remaining checks go through the world,
    // which outlives the window.
    platform::scene::Object::Destroy(&window->node());
    // Half a second a round is enough here, against 1.5 with the window open, because no animation
    // is waited for. One round serves the bundle and the next the grand prize.
    world.Play(0.5);
    world.bookRewards->CompleteGranting();
    world.Play(0.5);
    world.bookRewards->CompleteGranting();
    world.Play(0.5);
    EXPECT_EQ(world.bookRewards->States(), (std::vector<State>{State::Completed, State::Completed})) << "visuals skipped, rewards paid";
}

TEST(MiniMergeCollectionsWindow, TwoBundlesDueAtOncePayInOneContainer) {
    BookWorld world;
    // Neither row has a groupId, and each one becomes a section of its own, with its own bundle.
    // The book has to be replaced before Start.
    world.UseBook(nlohmann::json::parse(R"([
      {"category": "mm_shell", "slotRewardType": "CoinCurrency", "completeRewardId1": "GemCurrency", "completeRewardType1": "GemCurrency",
       "completeRewardAmount1": "5"},
      {"category": "mm_pearl", "slotRewardType": "CoinCurrency", "completeRewardId1": "EnergyCurrency", "completeRewardType1": "EnergyCurrency",
       "completeRewardAmount1": "20"}])"));
    world.Start();
    world.DiscoverAll();
    for (const auto& id : world.BookItems()) world.event->ClaimSlot(id);
    MiniMergeCollectionsWindow* window = world.OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->sections().size(), 2u);
    EXPECT_EQ(window->sections()[0].view.get()->categoryName()->text(), "mm_shell");
    // Both bundles share one promise, with their contents in the order of the book's rows.
    EXPECT_EQ(world.bookRewards->Registered(), std::vector<std::string>{"container [GemCurrency x5, EnergyCurrency x20]"});
    EXPECT_FALSE(window->grandRoot()->activeSelf()) << "this book has no grand prize";
    world.Play(1.5);
    // The return value counts the grants completed. It is 1 although two bundles are paid, because
    // the container is granted as a whole.
    EXPECT_EQ(world.bookRewards->CompleteGranting(), 1);
    world.Play(1.5);
    for (const auto& section : window->sections())
        EXPECT_TRUE(section.view.get()->bundleChecks()[0]->activeSelf()) << section.view.get()->node().name();
}

TEST(MiniMergeCollectionsWindow, ACategoryWithNoChainBlocksTheGrandPrize) {
    BookWorld world;
    // The grand prize sits on the first row, and the second row names a category without a chain.
    world.UseBook(nlohmann::json::parse(R"([
      {"groupId": "sea", "category": "mm_shell", "slotRewardType": "CoinCurrency", "grandRewardId": "GemCurrency", "grandRewardIdType": "GemCurrency"},
      {"category": "mm_nothing", "slotRewardType": "CoinCurrency"}])"));
    world.Start();
    world.DiscoverAll();
    // Clearing after Start makes the two counts below cover just the opening of the window.
    platform::Log::ClearRecent();
    MiniMergeCollectionsWindow* window = world.OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("collections category 'mm_nothing' resolves to no chain"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("'mm_nothing': no items"), 1);
    // Claims every item the book can offer. The empty category still counts as unfinished, so the
    // grand prize stays shown but cannot be claimed, and no paid flow starts.
    for (const auto& id : world.BookItems()) Tap(*window, id);
    EXPECT_TRUE(window->grandRoot()->activeSelf());
    EXPECT_FALSE(window->evaluated().isGrandClaimable);
    EXPECT_FALSE(world.event->grandClaimed());
    EXPECT_FALSE(window->isAnimationLocked());
}

TEST(MiniMergeCollectionsWindow, ARewardThatCannotRegisterIsLoggedAndPaysNothing) {
    BookWorld world;
    world.UseBook(nlohmann::json::parse(R"([{"category": "mm_pearl", "slotRewardType": "Sticker"}])"));
    world.Start();
    world.DiscoverAll();
    MiniMergeCollectionsWindow* window = world.OpenWindow();
    ASSERT_NE(window, nullptr);
    // Cleared after the window opened, so the complaint about the type is known to come from the
    // claim itself.
    platform::Log::ClearRecent();
    const auto items = world.BookItems();
    Tap(*window, items[0]);
    EXPECT_EQ(testsupport::LogLinesWith("slotRewardType 'Sticker' of 'mm_pearl' is not a currency type"), 1);
    EXPECT_EQ(world.bookRewards->Registered(), std::vector<std::string>{"Sticker x1 Sticker"}) << "paid all the same";
    // The first tap went through a working reward service and showed that an odd type alone does
    // not stop payment. From here on registration itself fails.
    world.bookRewards->failing = true;
    Tap(*window, items[1]);
    EXPECT_EQ(testsupport::LogLinesWith("Failed to register book reward 'Sticker' (type 'Sticker', count 1)"), 1);
    EXPECT_TRUE(world.event->IsSlotClaimed(items[1])) << "the claim stays recorded";
}

// A window service that opens nothing: it writes down each request and reports it done at once, so
// a test can read what was asked for and from where. The using lines keep the base's other
// overloads visible, which the overrides below would otherwise hide.
struct RecordingWindows final : Orchardy::Scripts::Core::IWindowService {
    using Orchardy::Scripts::Core::IWindowService::CloseFor;
    using Orchardy::Scripts::Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return events.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return events.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Orchardy::Scripts::Core::WindowData>, std::string source) override {
        // A request for another window type is recorded as "other", so opening the wrong window
        // fails the comparison instead of passing unnoticed.
        opened.push_back(std::string(type == Orchardy::Scripts::Core::WindowKey<MM::MiniMergeCollectionsWindowData>() ? "book" : "other") + " from " + source);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    std::vector<std::string> opened;
    rx::Subject<std::type_index> events;
    // Has to be a member because openWindowsRx hands out a reference to it.
    rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState> states;
};

// Adds the HUD button to the book world. Call Start before Button, and UseBook before that, since
// the button is set up with the world's event as it stands.
struct ButtonWorld : BookWorld {
    MM::MiniMergeCollectionsButton* Button() {
        platform::scene::Node* made = templates.Instantiate("events/mini_merge/traveler/MiniMergeCollectionsButton", *canvas);
        auto* button = made ? made->GetComponent<MM::MiniMergeCollectionsButton>() : nullptr;
        // gtest's fatal assertions cannot be used in a function that returns a value. This one
        // records the failure and returns null, and the tests stop on their own ASSERT_NE.
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        button->Construct(windows, sharedTemplates);
        button->Setup(event);
        return button;
    }
    // Shared with the button, so what it opens can be read from the test.
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
};

TEST(MiniMergeCollectionsButton, CountsFoundItemsOfEveryRowAndShowsTheBadgeWhileAnythingIsClaimable) {
    ButtonWorld world;
    world.UseBook(nlohmann::json::parse(R"([
      {"groupId": "sea", "category": "mm_pearl", "slotRewardType": "CoinCurrency"},
      {"category": "mm_shell", "slotRewardType": "CoinCurrency"}])"));
    world.Start();
    MM::MiniMergeCollectionsButton* button = world.Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label()->text(), "0/12") << "four pearls and eight shells";
    EXPECT_FALSE(button->newBadge()->activeSelf());

    world.event->MarkDiscovered("mm_pearl_1");
    world.event->MarkDiscovered("mm_shell_8");
    EXPECT_EQ(button->label()->text(), "0/12") << "the label waits for the discovery";
    // Playing one discovery recounts all found items rather than adding one: the pearl and the
    // shell were both marked before, so the label goes from 0 straight to 2.
    button->PlayDiscovery("mm_pearl_1");
    EXPECT_EQ(button->label()->text(), "2/12");
    EXPECT_TRUE(button->newBadge()->activeSelf());

    world.event->ClaimSlot("mm_pearl_1");
    EXPECT_TRUE(button->newBadge()->activeSelf()) << "one shell still to claim";
    world.event->ClaimSlot("mm_shell_8");
    EXPECT_FALSE(button->newBadge()->activeSelf()) << "the badge follows every claim";
    EXPECT_EQ(MM::MiniMergeCollectionsButton::CountText(3, 20), "3/20");
}

TEST(MiniMergeCollectionsButton, ADiscoveryFliesTheItemInOnlyWithAnOriginAndOnlyForABookItem) {
    ButtonWorld world;
    world.Start();
    MM::MiniMergeCollectionsButton* button = world.Button();
    ASSERT_NE(button, nullptr);

    world.event->MarkDiscovered("mm_shell_1");
    button->PlayDiscovery("mm_shell_1");
    EXPECT_EQ(button->flyingIcon(), nullptr) << "a boot discovery has no origin: counts only";
    EXPECT_EQ(button->label()->text(), "1/12");
    EXPECT_TRUE(button->newBadge()->activeSelf());

    // The origin is given here, so the missing icon can be put down to the item alone.
    button->PlayDiscovery("mm_coin_1", platform::Vector3{100, 100, 0});
    EXPECT_EQ(button->flyingIcon(), nullptr) << "not in the book";

    world.event->MarkDiscovered("mm_shell_2");
    button->PlayDiscovery("mm_shell_2", platform::Vector3{540, 900, 0});
    platform::scene::Node* icon = button->flyingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(button->label()->text(), "1/12") << "counted on arrival";
    // The two Play calls look at the same flight: after 0.5 s the icon is visible and still on its
    // way, and by 1.75 s in total it has landed, been removed and counted.
    world.Play(0.5);
    EXPECT_GT(icon->localScale().x, 0.0f) << "appearing";
    world.Play(1.25);
    EXPECT_EQ(button->flyingIcon(), nullptr) << "gone on arrival";
    EXPECT_EQ(button->label()->text(), "2/12");
}

TEST(MiniMergeCollectionsButton, OpensTheBookFromTheHudAndDropsTapsWithinHalfASecond) {
    ButtonWorld world;
    world.Start();
    MM::MiniMergeCollectionsButton* button = world.Button();
    ASSERT_NE(button, nullptr);
    // No time passes between these two clicks, so the second falls inside the half second and is
    // dropped. After 0.75 s the next click counts, which makes two openings from three clicks.
    Click(button->button());
    Click(button->button());
    EXPECT_EQ(world.windows->opened, std::vector<std::string>{"book from traveler_hud"});
    world.Play(0.75);
    Click(button->button());
    EXPECT_EQ(world.windows->opened.size(), 2u);
}

} // namespace
