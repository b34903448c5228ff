/*
 * Exercises the order hint views, and the binder that creates them, against hand-driven fakes of
 * the orders, panel, progress and pot services. The fixture registers the hint components, loads
 * the hint templates from the assets folder and builds an info box. A test then instantiates a
 * hint, gives it its services through Construct, adds a panel or box where the hint takes one, and
 * calls TryShow. What it checks is the returned bool, the pointer effect and the counters kept in
 * the fakes. State is changed between TryShow calls so that each refusal can be put down to one
 * condition.
 */
#include "../info/InfoWorld.h"
#include "merge_field/service/ServiceFixture.h"

#include "core/time/TimerV2.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_screen/tools/IPotView.h"
#include "orders/IOrdersService.h"
#include "orders/IngredientData.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"
#include "data/static_data/EStaticOrderDifficulty.h"
#include "orders/hints/views/ClickHintEffect.h"
#include "orders/hints/views/CompleteOrderHint.h"
#include "orders/hints/views/CookOrderHint.h"
#include "orders/hints/views/HintServiceBinder.h"
#include "orders/hints/views/HintViewComponents.h"
#include "orders/hints/views/MergeItemsHint.h"
#include "orders/hints/views/OpenChoresHint.h"
#include "orders/hints/views/SkipCooldownHint.h"
#include "orders/hints/views/TakeRewardHint.h"
#include "orders/hints/views/TapGeneratorHint.h"
#include "orders/panel/IOrdersPanelView.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "rewards/service/IPendingRewardService.h"

#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

using namespace infotest;

namespace {

// Both reactive ids start at -1, which stands for no order: the cook hint refuses to show at -1
// and shows once a test sets a real id.
struct FakeOrders final : Orders::IOrdersService {
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    const rx::IReadOnlyReactiveProperty<int32_t>& preparedMatchedOrderRx() const override { return prepared; }
    const rx::IReadOnlyReactiveProperty<int32_t>& mostPotentialOrderRx() const override { return mostPotential; }
    Orders::OrdersDictionary orders;
    rx::ReactiveProperty<int32_t> prepared{-1};
    rx::ReactiveProperty<int32_t> mostPotential{-1};
};

// Answers lookups with no card and records what was asked.
struct FakePanel final : Orders::IOrdersPanelView {
    bool TryGetOrderView(int32_t orderId, Orders::IOrderView*& view) const override {
        asked.push_back(orderId);
        view = nullptr;
        return false;
    }
    // Lookups by order data are not recorded, so asked holds only the ids passed to the other
    // overload.
    bool TryGetOrderView(const Orders::OrderData*, Orders::IOrderView*& view) const override {
        view = nullptr;
        return false;
    }
    bool IsOrderViewSettled(const Orders::IOrderView*) const override { return false; }
    platform::tween::Tween SnapTo(Orders::IOrderView&, float) override { return {}; }
    platform::tween::Tween SnapTo(platform::ui::RectTransform&, float) override { return {}; }
    platform::tween::Tween SnapTo(int, float) override { return {}; }
    void SnapTo(platform::Vector2, float) override {}
    platform::tween::Tween SnapToOrderId(int32_t, float) override { return {}; }
    // Counts the calls, so a test can tell a repeated snap from a single one even though the
    // returned tween is an empty default.
    platform::tween::Tween SnapToChoresCard(float) override {
        ++choresSnaps;
        return {};
    }
    platform::ui::RectTransform* choreCard() override { return nullptr; }
    MergeScreen::MergeFieldRewardView* mergeFieldRewardView() override { return nullptr; }
    rx::Disposable LockScroll() override { return {}; }
    void ClaimFromPot(int32_t) override {}
    rx::Observable<OrderViewCreated> onOrderViewCreatedRx() const override { return created.AsObservable(); }
    // Mutable because the lookup that fills it is const in the interface. The newest lookup is at
    // the back.
    mutable std::vector<int32_t> asked;
    int choresSnaps = 0;
    rx::Subject<OrderViewCreated> created;
};

// Starts on day 1 with chore 0. The hints are handed this state through FakeProgress, so changing
// day or chore here moves the story on without a real progress service.
struct FakeDays final : Progress::IPlayerProgressStateData {
    const rx::IReadOnlyReactiveProperty<std::string>& currentDayIdRx() const override { return dayId; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentDayRx() const override { return day; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentChoreIndexRx() const override { return chore; }
    rx::ReactiveProperty<std::string> dayId{"day_1"};
    rx::ReactiveProperty<int32_t> day{1};
    rx::ReactiveProperty<int32_t> chore{0};
};

// The chore starts unfulfilled, so a test has to set fulfilled to true before the chores hint will
// show.
struct FakeProgress final : Progress::IPlayerProgressService {
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return fulfilled; }
    const Progress::IPlayerProgressStateData& progressData() const override { return days; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> fulfilled{false};
    FakeDays days;
};

// Uses one scene node as both the pot's transform and its ingredients anchor, so a pointer has
// something to aim at. It keeps only a reference, so the node must outlive the view.
struct OnePotView final : MergeScreen::Tools::IPotView {
    explicit OnePotView(platform::scene::Node& node) : node(node) {}
    platform::scene::Node& transform() override { return node; }
    platform::scene::Node* ingredientsAnchor() override { return &node; }
    bool isAllowedToShowActions() const override { return true; }
    void isAllowedToShowActions(bool) override {}
    MergeScreen::Tools::IPotAnimationController* potAnimationController() override { return nullptr; }
    platform::scene::Node& node;
};

struct OnePotRenderer final : MergeScreen::Tools::IPotTableRenderer {
    explicit OnePotRenderer(platform::scene::Node& node) : view(node) {}
    // Only position 0 has a pot. Other positions give null, as a table with a single pot would.
    MergeScreen::Tools::IPotView* Item(int posIndex) override { return posIndex == 0 ? &view : nullptr; }
    SortingData SetSortingLayer(const std::string&, int) override { return {}; }
    void SetSortingLayer(const SortingData&) override {}
    platform::scene::Node& transform() override { return view.node; }
    OnePotView view;
};

// googletest builds a new fixture object for each test, so orders, panel, progress and pending
// begin at their defaults every time. Hints receive raw pointers to these members.
class HintsTest : public InfoWorldTest {
protected:
    void SetUp() override {
        InfoWorldTest::SetUp();
        Orders::RegisterHintViewComponents(components);
        // The short name serves twice: as the template key under orders/hints/ and as the JSON
        // file name. MakeHint builds the same key, so a hint missing from this list can't be
        // instantiated by it.
        for (const char* name : {"CompleteOrderHint", "OpenChoresHint", "TakeRewardHint", "CookOrderHint", "MergeItemsHint",
                                 "SkipCooldownHint", "TapGeneratorHint"}) {
            const auto loaded = templates.LoadFile(std::string("orders/hints/") + name,
                                                   testsupport::SourceDir() / "assets" / "orders" / "hints" / (std::string(name) + ".json"));
            // A fatal failure here leaves SetUp at once, and googletest then skips the test body,
            // so no test runs with box still null.
            ASSERT_TRUE(loaded.ok()) << loaded.Describe();
        }
        box = MakeInfoBox();
    }
    // Each call puts a fresh copy of the template under root and looks for T on the copy's top
    // node. The result is null if the template can't be instantiated or has no such component
    // there, which is why callers assert on it before use.
    template <class T>
    T* MakeHint(const char* name) {
        platform::scene::Node* node = templates.Instantiate(std::string("orders/hints/") + name, *root);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // An open order wanting these items, by id in the Leaf chain.
    std::shared_ptr<Orders::OrderData> AddOrder(int32_t id, const std::vector<int32_t>& leafLevels) {
        return AddOrderTo(orders, id, leafLevels);
    }
    // Takes the board as a parameter so that the merge pair test can use a separate one for each
    // case. Every entry in leafLevels becomes its own requirement: {1, 1} asks for two Leaf1
    // items, not for one item twice.
    std::shared_ptr<Orders::OrderData> AddOrderTo(FakeOrders& board, int32_t id, const std::vector<int32_t>& leafLevels) {
        auto order = std::make_shared<Orders::OrderData>(id, id, Data::EStaticOrderDifficulty::Easy, nullptr, "", 0, false);
        std::shared_ptr<const ItemCategoryConfig> leaf;
        // The category comes from the world's own config, so requirements refer to the same Leaf
        // object that the config holds. If no category had that id, leaf would stay null in the
        // requirements.
        for (const auto& category : world.config->categoryConfigs)
            if (category->id == "Leaf") leaf = category;
        for (int32_t lvl : leafLevels) order->requirements.emplace_back(leaf, lvl);
        board.orders.Add(id, order);
        return order;
    }
    int32_t IndexOf(int c, int r) { return Cell(c, r).index(); }

    Orders::InfoBoxView* box = nullptr;
    FakeOrders orders;
    FakePanel panel;
    FakeProgress progress;
    servicetest::FakePending pending;
};

// Runs FindPair over a table of fields. Items an open order wants are set aside first, in cell
// order, and only what remains may pair.
TEST_F(HintsTest, TheMergePairSkipsReservedItemsAndTakesSemiBlockedPartners) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> leaves;  // (column, row) of a Leaf1 each
        std::vector<int32_t> wanted;             // Leaf levels the order wants
        // A negative column means that no cell is semi-blocked in this case.
        std::pair<int, int> semiBlocked{-1, -1};
        // Empty when no pair is expected. The order inside the pair matters, because first and
        // second are compared separately.
        std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> pair;
    };
    // With {1, 1} wanted, three leaves leave one spare and so no pair. Four leaves reserve (0,0)
    // and (0,1), and (1,0) with (1,1) remain. In the last case (0,0) is semi-blocked, so it can't
    // lead the pair: the open leaf at (0,1) comes first and (0,0) is its partner.
    const std::vector<Case> cases = {
        {"two wanted of three: none pairs", {{0, 0}, {0, 1}, {1, 0}}, {1, 1}, {-1, -1}, std::nullopt},
        {"two wanted of four: the last two pair", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {1, 1}, {-1, -1}, {{{1, 0}, {1, 1}}}},
        {"one wanted of two: none pairs", {{0, 0}, {0, 1}}, {1}, {-1, -1}, std::nullopt},
        {"one wanted of three: second and third", {{0, 0}, {0, 1}, {1, 0}}, {1}, {-1, -1}, {{{0, 1}, {1, 0}}}},
        {"nothing wanted: the first two", {{0, 0}, {0, 1}}, {}, {-1, -1}, {{{0, 0}, {0, 1}}}},
        {"a semi-blocked partner before the first", {{0, 0}, {0, 1}}, {}, {0, 0}, {{{0, 1}, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world, so leaves and the semi-blocked state from the previous case
        // are wiped before the next field is laid out.
        for (const auto& cell : world.state->cells())
            if (cell) {
                if (cell->hasItem()) cell->itemReactive(nullptr);
                cell->stateReactive(ECellState::Open);
            }
        FakeOrders board;
        for (const auto& [column, row] : c.leaves) Put(column, row, "Leaf1");
        if (c.semiBlocked.first >= 0) Cell(c.semiBlocked.first, c.semiBlocked.second).stateReactive(ECellState::SemiBlocked);
        // An empty list adds no order at all, rather than an order without requirements.
        if (!c.wanted.empty()) AddOrderTo(board, 1, c.wanted);
        auto* hint = MakeHint<Orders::MergeItemsHint>("MergeItemsHint");
        ASSERT_NE(hint, nullptr);
        hint->Construct(world.state.get(), &board);
        const auto pair = hint->FindPair();
        ASSERT_EQ(pair.has_value(), c.pair.has_value());
        // Cases that expect no pair end here; the index checks below would dereference an empty
        // optional.
        if (!pair) continue;
        EXPECT_EQ(pair->first, IndexOf(c.pair->first.first, c.pair->first.second));
        EXPECT_EQ(pair->second, IndexOf(c.pair->second.first, c.pair->second.second));
        EXPECT_TRUE(hint->TryShow()) << "a pair shows, even without views to nudge";
        hint->Hide();
    }
}

// Walks one basket from idle to partly used to empty, and expects the pointer only in the last
// state. Then it checks a repeated show, hiding, and a selection that isn't a generator.
TEST_F(HintsTest, TheSkipPointerNeedsTheSelectedGeneratorsCooldownAndPunchesAgainWhenAskedTwice) {
    auto* hint = MakeHint<Orders::SkipCooldownHint>("SkipCooldownHint");
    ASSERT_NE(hint, nullptr);
    hint->Construct(world.state.get());
    hint->SetInfoBox(box);
    auto basket = PutGenerator(0, 0, "Basket");
    world.state->selectedItem().SetValue(basket);
    EXPECT_FALSE(hint->TryShow()) << "an idle generator";
    basket->charges(1);
    // Guards the premise of the next check: with one charge left the real cooldown must not be
    // running, or the refusal would prove nothing.
    ASSERT_FALSE(basket->cooldown().isRunningRx().Value());
    EXPECT_FALSE(hint->TryShow()) << "only the idle refill runs";
    // Using up the last charge is what brings on the cooldown that can be skipped, so from here
    // the hint may show.
    basket->charges(0);
    world.state->focusedItem().SetValue(basket);
    ASSERT_TRUE(hint->TryShow());
    Orders::ClickHintEffect* pointer = hint->clickHintVfx();
    ASSERT_TRUE(pointer && pointer->isPlaying());
    // Taken before the second TryShow, so that the comparison below can reveal a pointer that
    // moved.
    const platform::Vector2 at = pointer->screenPoint();
    EXPECT_TRUE(hint->TryShow());
    EXPECT_EQ(hint->punchCount(), 2) << "the button is punched each time";
    EXPECT_EQ(pointer->screenPoint(), at) << "the pointer stays where it was";
    // Empties the recent log first, so the count of one below covers only the line written by this
    // Hide.
    platform::Log::ClearRecent();
    hint->Hide();
    EXPECT_FALSE(pointer->isPlaying());
    EXPECT_EQ(testsupport::LogLinesWith("SkipCooldownHint Hide"), 1);
    world.state->selectedItem().SetValue(Put(1, 0, "Leaf2"));
    EXPECT_FALSE(hint->TryShow()) << "not a generator";

}

// Lays out three baskets in a row and rules out the first two for different reasons, so the choice
// of the third shows that both charges and cell state are looked at.
TEST_F(HintsTest, TheGeneratorPointerTakesTheFirstGeneratorThatCanProduceOnAnOpenCell) {
    auto* hint = MakeHint<Orders::TapGeneratorHint>("TapGeneratorHint");
    ASSERT_NE(hint, nullptr);
    hint->Construct(world.state.get(), service.get());
    service->SetGeneratorRules(rules.get());
    EXPECT_FALSE(hint->TryShow()) << "no generator on the field";
    auto tired = PutGenerator(0, 0, "Basket");
    // Without charges this basket can't produce, although it stands first and on an open cell.
    tired->charges(0);
    PutGenerator(1, 0, "Basket");
    PutGenerator(2, 0, "Basket");
    // This basket has its charges, so only the blocked cell can rule it out. That leaves (2,0).
    Cell(1, 0).stateReactive(ECellState::Blocked);
    SetEnergy(50);
    ASSERT_TRUE(hint->TryShow());
    EXPECT_EQ(hint->cellIndex(), IndexOf(2, 0)) << "the recharging one and the blocked one are passed over";
    hint->Hide();
    EXPECT_FALSE(hint->clickHintVfx()->isPlaying());
}

// Completes two orders at different times and reads from the panel's record which one the hint
// looked up.
TEST_F(HintsTest, TheClaimPointerChoosesTheOrderCompletedLastAndCountsAsShownWithoutACard) {
    auto* hint = MakeHint<Orders::CompleteOrderHint>("CompleteOrderHint");
    ASSERT_NE(hint, nullptr);
    hint->Construct(&orders);
    hint->SetOrdersPanel(&panel);
    auto first = AddOrder(1, {1});
    auto second = AddOrder(2, {2});
    EXPECT_FALSE(hint->TryShow()) << "nothing completed";
    // Order 2 gets hour 2 and order 1 gets hour 5. Order 1 therefore wins on time although it was
    // added first and has the lower id.
    second->SetStatus(Orders::EOrderStatus::Completed, Core::DateTime{} + std::chrono::hours(2));
    first->SetStatus(Orders::EOrderStatus::Completed, Core::DateTime{} + std::chrono::hours(5));
    EXPECT_TRUE(hint->TryShow());
    ASSERT_FALSE(panel.asked.empty());
    EXPECT_EQ(panel.asked.back(), 1) << "the status that changed last";
    // The panel found no view, so the hint keeps -1 as its order id even though TryShow returned
    // true.
    EXPECT_EQ(hint->orderId(), -1) << "no card to point at";
}

TEST_F(HintsTest, TheChoresHintsFollowTheStoryDay) {
    auto* chores = MakeHint<Orders::OpenChoresHint>("OpenChoresHint");
    auto* reward = MakeHint<Orders::TakeRewardHint>("TakeRewardHint");
    ASSERT_TRUE(chores && reward);
    chores->Construct(&progress);
    reward->Construct(&progress, &pending);
    chores->Setup(&panel);
    reward->Setup(&panel);
    // A fulfilled chore and one pending reward meet the other conditions of both hints, so the day
    // alone decides the results in the table.
    progress.fulfilled.SetValue(true);
    pending.rewards.push_back(Rewards::PendingRewardData{});
    struct Case {
        int32_t day;
        bool chores;
        bool reward;
    };
    // The chores hint shows on day 1 only, while the reward hint lasts through day 2. Day 3 shows
    // neither.
    for (const Case& c : std::vector<Case>{{1, true, true}, {2, false, true}, {3, false, false}}) {
        progress.days.day.SetValue(c.day);
        EXPECT_EQ(chores->TryShow(), c.chores) << "day " << c.day;
        EXPECT_EQ(reward->TryShow(), c.reward) << "day " << c.day;
    }
    progress.fulfilled.SetValue(false);
    // Returns to day 1, where both hints were allowed, so the refusals below come from the
    // unfulfilled chore and the empty reward list.
    progress.days.day.SetValue(1);
    EXPECT_FALSE(chores->TryShow()) << "the chore is not fulfilled yet";
    pending.rewards.clear();
    EXPECT_FALSE(reward->TryShow()) << "nothing waits";
}

// Two shows during chore 0 must give one snap in all. Moving to chore 1 permits another, which
// brings the panel's counter to 2.
TEST_F(HintsTest, TheChoresCardSnapsOncePerChore) {
    auto* chores = MakeHint<Orders::OpenChoresHint>("OpenChoresHint");
    chores->Construct(&progress);
    chores->Setup(&panel);
    progress.fulfilled.SetValue(true);
    chores->TryShow();
    chores->TryShow();
    EXPECT_EQ(panel.choresSnaps, 1);
    progress.days.chore.SetValue(1);
    chores->TryShow();
    EXPECT_EQ(panel.choresSnaps, 2) << "a new chore allows one more snap";
}

TEST_F(HintsTest, TheCookPointerWantsAPreparedOrderAndAPotToPointAt) {
    auto* hint = MakeHint<Orders::CookOrderHint>("CookOrderHint");
    ASSERT_NE(hint, nullptr);
    OnePot pots;
    platform::scene::Node* potNode = scene.CreateNode("Pot");
    OnePotRenderer renderer(*potNode);
    hint->Construct(&pots, &renderer, &orders);
    EXPECT_FALSE(hint->TryShow()) << "nothing prepared";
    // No order with id 7 is on the board: a prepared id other than -1 is enough for this hint.
    orders.prepared.SetValue(7);
    EXPECT_TRUE(hint->TryShow());
    EXPECT_TRUE(hint->clickHintVfx()->isPlaying());
    hint->Hide();
    EXPECT_FALSE(hint->clickHintVfx()->isPlaying());
    // Constructs the same hint again without a renderer. Order 7 is still prepared, so the missing
    // renderer is the only reason left to refuse.
    hint->Construct(&pots, nullptr, &orders);
    EXPECT_FALSE(hint->TryShow()) << "without the pot table's drawing there is nothing to point at";
}

// Checks which factories the binder calls for each element type, how it turns order messages into
// cooldown requests, and that Dispose ends this.
TEST_F(HintsTest, TheBinderMakesEachElementsHintsAndAsksForCoolDownsOnOrderMessages) {
    int made = 0;
    Orders::HintServiceBinder::Factories f;
    // Only two factories are filled in. The element types asked for below need no others, and the
    // shared counter shows that each ran once.
    f.skipCooldown = [&] {
        ++made;
        return MakeHint<Orders::SkipCooldownHint>("SkipCooldownHint");
    };
    f.cookOrder = [&] {
        ++made;
        return MakeHint<Orders::CookOrderHint>("CookOrderHint");
    };
    Orders::HintServiceBinder binder(std::move(f), world.broker);
    int cooldowns = 0;
    auto sub = binder.onHintCooldown().Subscribe([&](const rx::Unit&) { ++cooldowns; });
    EXPECT_EQ(binder.CreateHintsFor<Orders::InfoBoxView>({box}).size(), 1u);
    EXPECT_EQ(binder.CreateHintsFor<MergeScreen::Tools::IPotTableRenderer>().size(), 1u);
    EXPECT_TRUE(binder.CreateHintsFor<int>().empty()) << "an unknown element brings none";
    EXPECT_EQ(made, 2);
    world.broker.Publish(Orders::CompleteOrderButtonClickedMessage{});
    world.broker.Publish(Orders::OrderIngredientsStateChangedMessage{});
    // Two different messages were published, and each must raise exactly one cooldown request.
    EXPECT_EQ(cooldowns, 2);
    binder.Dispose();
    world.broker.Publish(Orders::CompleteOrderButtonClickedMessage{});
    // The count stays at 2 because the binder no longer reacts to the broker after Dispose.
    EXPECT_EQ(cooldowns, 2);
    // Only the ends of the priority list are pinned: claiming a finished order comes first and
    // tapping a generator last.
    EXPECT_EQ(Orders::HintServiceBinder::PriorityList().front(), std::type_index(typeid(Orders::CompleteOrderHint)));
    EXPECT_EQ(Orders::HintServiceBinder::PriorityList().back(), std::type_index(typeid(Orders::TapGeneratorHint)));
}

} // namespace
