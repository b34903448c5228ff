/*
 * Drives the tier view and the card widget of the hat trick in a ViewWorld, whose frame loop moves
 * only when a test steps it. Both views are spawned from JSON layouts in which a component's
 * fields name its child nodes by path, so layout names, paths and the types registered by
 * ViewWorld have to agree. The tier tests set a state or start an animation, then read nodes,
 * alpha and scale between steps. The card tests put the widget on a FakeHatTrick, push values into
 * its reactive properties and read the card straight afterwards, without running a frame.
 */
#include "events/hat_trick/IHatTrickSpecialEvent.h"
#include "events/hat_trick/views/HatTrickStageTierView.h"
#include "events/hat_trick/views/HatTrickViewComponents.h"
#include "events/hat_trick/views/HatTrickWidget.h"

#include "core/time/TimerV2.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "orders/CollectOrderRewardHelperData.h"
#include "orders/OrderData.h"
#include "orders/panel/IngredientView.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"
#include "ui/rewards/AnimatedLockView.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace HT = Orchardy::Scripts::Events::HatTrick;
namespace Orders = Orchardy::Scripts::Orders;
namespace Field = Orchardy::Scripts::MergeField;
using HT::EHatTrickTierState;

// Calls the handler directly with a default pointer event, so the button's place on screen and
// whatever lies over it play no part.
void Click(platform::ui::Button* button) {
    platform::ui::PointerEventData click;
    button->OnPointerClick(click);
}

// The hat trick as its card reads it: a live stage of a five-stage variant,
// its order and readiness set by hand, its claims and window requests counted.
struct FakeHatTrick final : HT::IHatTrickSpecialEvent {
    // The timer needs the world's frame loop, so a test creates its ViewWorld first and the fake
    // second.
    explicit FakeHatTrick(platform::FrameLoop* loop) : timer(loop) {
        variant.grandPrize = nlohmann::json::array({{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 25}}});
        // The stage list is optional and starts out absent; it has to be emplaced before the loop
        // may push through it.
        variant.stages.emplace();
        // The five stages are identical, so a change the card shows after a new stage index comes
        // from the index and not from the stage's contents.
        for (int i = 0; i < 5; ++i) variant.stages->push_back(HT::HatTrickStageBalanceData{30, std::vector<std::optional<std::string>>{"PlantItem3"}, 5});
    }
    // The starting values describe a live run on its first stage with no order and nothing to
    // claim. A card set up on them reads "1/5", with empty slots and a hidden claim button.
    rx::ReactiveProperty<bool> active{true};
    rx::ReactiveProperty<HT::EHatTrickRunState> state{HT::EHatTrickRunState::Running};
    rx::ReactiveProperty<int> stage{0};
    rx::ReactiveProperty<std::shared_ptr<Orders::OrderData>> order{nullptr};
    rx::ReactiveProperty<bool> ready{false};
    rx::Subject<Orders::CollectOrderRewardHelperData> claimed;
    Orchardy::Scripts::Core::TimerV2 timer;
    HT::HatTrickConfigBalanceData variant;
    std::vector<std::string> windowSources;
    int claims = 0;

    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return active; }
    const rx::IReadOnlyReactiveProperty<HT::EHatTrickRunState>& stateRx() const override { return state; }
    const rx::IReadOnlyReactiveProperty<int>& stageIndexRx() const override { return stage; }
    Orchardy::Scripts::Core::ITimer& stageTimer() override { return timer; }
    const HT::HatTrickConfigBalanceData* config() override { return &variant; }
    const HT::HatTrickStageBalanceData* currentStage() override {
        // The range test runs before the lookup: index 4 gives the last entry, while index 5, used
        // for a finished run, gives null and never reaches the vector. An inactive event has no
        // current stage whatever its index.
        return active.Value() && stage.Value() < 5 ? &*(*variant.stages)[static_cast<size_t>(stage.Value())] : nullptr;
    }
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<Orders::OrderData>>& stageOrderRx() const override { return order; }
    rx::Observable<Orders::CollectOrderRewardHelperData> stageClaimedRx() const override { return claimed.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<bool>& isStageReadyRx() const override { return ready; }
    // Claiming is only counted. Readiness, order and stage stay as they were, so a test that wants
    // the state after a claim has to set it itself.
    void ClaimStage(platform::Rect) override { ++claims; }
    void ShowWindowEnqueue(const std::string& source) override { windowSources.push_back(source); }
    void BindMergeScreen(std::shared_ptr<const Field::IReadOnlyMergeFieldState>, std::shared_ptr<Field::IMergeFieldService>,
                         std::shared_ptr<Orders::IOrdersService>) override {}
    void UnbindMergeScreen() override {}
};

// Paths are relative to the node that carries the component: the tier says "Locked/Lock", while
// the lock view on that node says just "Hand". Current carries a CanvasGroup because the tests
// read the fade from its alpha.
constexpr const char* kTier = R"({"name": "Tier", "components": [{"type": "RectTransform", "sizeDelta": [600, 110]},
  {"type": "HatTrickStageTierView", "lockedRoot": "Locked", "lock": "Locked/Lock", "currentRoot": "Current", "glow": "Glow", "doneRoot": "Done"}],
  "children": [
    {"name": "Glow", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Locked", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Lock", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "CanvasGroup"}, {"type": "AnimatedLockView", "lockerHand": "Hand"}],
        "children": [{"name": "Hand", "components": [{"type": "RectTransform"}]}]}]},
    {"name": "Current", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
    {"name": "Done", "components": [{"type": "RectTransform"}]}]})";

// Builds one ingredient slot named I0, I1 and so on. Each slot has its own "Icon" child, so the
// same relative path serves them all.
std::string Slot(int i) {
    return R"({"name": "I)" + std::to_string(i) + R"(", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]},
      {"type": "IngredientView", "icon": "Icon"}], "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
}
// Builds one extra reward slot named E0 or E1. The holder points at its "View" child, and that
// view in turn finds its icon and amount text among its own children.
std::string Extra(int i) {
    return R"({"name": "E)" + std::to_string(i) + R"(", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]},
      {"type": "RewardViewHolder", "defaultRewardView": "View"}], "children": [{"name": "View", "components": [{"type": "RectTransform"},
      {"type": "RewardView", "rewardSprite": "Icon", "amountText": "Amount"}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";
}
// The names made by Slot and Extra must match the paths listed in the widget's settings: Slot(2)
// yields I2, found as "Card/Slots/I2". The extras hang directly under Card, outside the layout
// group, hence "Card/E0". Another slot needs both a new path and a new call here.
const std::string kWidget = R"({"name": "Widget", "components": [{"type": "RectTransform", "sizeDelta": [170, 330]},
  {"type": "HatTrickWidget", "button": "Card", "claimButton": "Card/Claim", "ingredients": ["Card/Slots/I0", "Card/Slots/I1", "Card/Slots/I2"],
   "ingredientContainer": "Card/Slots", "extraRewardSlots": ["Card/E0", "Card/E1"], "progressText": "Card/Progress", "flightTarget": "Card"}],
  "children": [{"name": "Card", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "Slots", "components": [{"type": "RectTransform"}, {"type": "HorizontalLayoutGroup"}], "children": [)" +
                            Slot(0) + "," + Slot(1) + "," + Slot(2) + R"(]},)" + Extra(0) + "," + Extra(1) + R"(,
    {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Claim", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})";

// Registers the component types in its constructor, so the layouts above can be spawned as soon as
// a world exists. It also makes the orders that the card tests show.
struct ViewWorld : testsupport::ScreenshotWorld {
    ViewWorld() : ScreenshotWorld(540, 960) {
        platform::scene::ComponentRegistry& r = *components;
        Orchardy::Scripts::Core::RegisterWidgetComponents(r);
        Orchardy::Scripts::UI::RegisterRewardWidgetComponents(r);
        Orchardy::Scripts::Rewards::RegisterRewardViewComponents(r);
        // IngredientView is registered by hand because its constructor takes a second argument
        // besides the settings; here that argument is null.
        r.Register("IngredientView", [](platform::scene::ComponentSettings& s) -> std::unique_ptr<platform::scene::Component> {
            return std::make_unique<Orders::IngredientView>(s, nullptr);
        });
        HT::RegisterHatTrickViewComponents(r);
        // The leaf category already exists at this point although it is declared last, since
        // member initialisers run before the constructor body.
        leaf->id = "Leaf";
        for (int i = 0; i < 5; ++i) leaf->itemConfigs.push_back(std::make_shared<Field::ItemConfig>());
    }
    // Turns seconds into whole frames of 1/60 s. Adding a half rounds to the nearest count, so 0.7
    // s is 42 frames even if the float product falls a hair short of 42.
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) loop.RunFrame(1.0f / 60);
    }
    // Makes an order with the given number of requirements, all for the same leaf category.
    // Without extras the constructor receives a null pointer instead of an empty list.
    std::shared_ptr<Orders::OrderData> Order(int items, int extras = 0) {
        std::vector<Orchardy::Scripts::Rewards::RewardData> extraRewards;
        for (int i = 0; i < extras; ++i) extraRewards.emplace_back("CoinCurrency1", 5, "CoinCurrency");
        auto made = std::make_shared<Orders::OrderData>(1, -1, Orchardy::Scripts::Data::EStaticOrderDifficulty::Undefined,
                                                        extras ? &extraRewards : nullptr, "HatTrickSpecialEvent_0", 0, false);
        for (int i = 0; i < items; ++i) made->requirements.emplace_back(leaf, 1);
        return made;
    }
    std::shared_ptr<Field::ItemCategoryConfig> leaf = std::make_shared<Field::ItemCategoryConfig>();
};

// Writes one mark per node in the order given, so a whole row can be compared as a string. The
// null check comes before activeSelf, so a missing node counts as hidden.
std::string Shown(const std::vector<platform::scene::Node*>& nodes) {
    std::string marks;
    for (auto* n : nodes) marks += n && n->activeSelf() ? '+' : '-';
    return marks;
}

// One tier goes through all the cases, so each also checks that the previous state's root was put
// away. Locked comes again at the end to cover the way back from Done. The marks "+--+" mean that
// the locked root and its lock are shown, the current and done roots hidden.
TEST(HatTrickStageTier, EachStateShowsItsOwnRootAndTheLockOnlyWhileLocked) {
    ViewWorld world;
    auto* tier = world.Spawn("tier", kTier)->GetComponent<HT::HatTrickStageTierView>();
    auto* lock = tier->node().Find("Locked/Lock");
    struct Case {
        EHatTrickTierState state;
        std::string roots; // locked, current, done, lock
    };
    for (const Case& c : {Case{EHatTrickTierState::Locked, "+--+"}, Case{EHatTrickTierState::Current, "-+--"},
                          Case{EHatTrickTierState::Done, "--+-"}, Case{EHatTrickTierState::Locked, "+--+"}}) {
        tier->SetState(c.state);
        EXPECT_EQ(Shown({tier->lockedRoot(), &tier->currentRoot()->node(), tier->doneRoot(), lock}), c.roots)
            << static_cast<int>(c.state);
        // Alpha has to be full in every state, even while the current root is hidden, so that it
        // does not come back half faded.
        EXPECT_FLOAT_EQ(tier->currentRoot()->alpha, 1.0f);
    }
}

// The checkpoints fall at 0.7, 0.9 and 2.4 s, or frames 42, 54 and 144. The lit plate must
// therefore appear after frame 42 and still be fading at frame 54; retiming the animation means
// moving these steps too.
TEST(HatTrickStageTier, UnlockLightsTheTierAndSettlesItBackToItsSize) {
    ViewWorld world;
    auto* tier = world.Spawn("tier", kTier)->GetComponent<HT::HatTrickStageTierView>();
    tier->SetState(EHatTrickTierState::Locked);
    auto unlock = tier->PlayUnlock();
    world.Step(0.7f);
    EXPECT_TRUE(tier->lockedRoot()->activeSelf()) << "the padlock opens first";
    EXPECT_FALSE(tier->currentRoot()->node().activeSelf());
    world.Step(0.2f);
    EXPECT_TRUE(tier->currentRoot()->node().activeSelf()) << "then the lit plate fades in over it";
    EXPECT_LT(tier->currentRoot()->alpha, 1.0f);
    world.Step(1.5f);
    // Asserted rather than expected, because the final state, alpha and scales below mean
    // something only once the flow has ended.
    ASSERT_TRUE(unlock.IsCompleted());
    EXPECT_EQ(tier->state(), EHatTrickTierState::Current);
    EXPECT_FALSE(tier->lockedRoot()->activeSelf());
    EXPECT_FLOAT_EQ(tier->currentRoot()->alpha, 1.0f);
    EXPECT_NEAR(tier->node().localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(tier->currentRoot()->node().localScale().x, 1.0f, 1e-4);

    // Continues from the Current state that the unlock left behind. The tick must have grown a
    // little by frame 6 and be at full size with the flow ended by frame 30.
    auto done = tier->PlayDone();
    world.Step(0.1f);
    EXPECT_GT(tier->doneRoot()->localScale().x, 0.0f) << "the tick pops in from nothing";
    world.Step(0.4f);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_EQ(tier->state(), EHatTrickTierState::Done);
    EXPECT_NEAR(tier->doneRoot()->localScale().x, 1.0f, 1e-4);
}

TEST(HatTrickStageTier, ATierDestroyedMidUnlockEndsItsFlowWithoutTouchingIt) {
    ViewWorld world;
    auto* node = world.Spawn("tier", kTier);
    auto* tier = node->GetComponent<HT::HatTrickStageTierView>();
    tier->SetState(EHatTrickTierState::Locked);
    auto unlock = tier->PlayUnlock();
    // One second lies beyond the point where the test above sees the plate fading in, so the tier
    // is destroyed with its flow under way.
    world.Step(1.0f);
    platform::scene::Object::Destroy(node);
    // This brings the total to 2.5 s, longer than the full unlock needs above, so a flow that
    // outlived its tier would report completion instead of cancellation. The tier pointer is not
    // used after the destroy, only the flow's handle.
    world.Step(1.5f);
    EXPECT_TRUE(unlock.IsCanceled()) << "the flow ended with its tier";
}

TEST(HatTrickWidgetCard, TheCardFollowsTheStageOrderAndItsNumberNeverPassesFive) {
    ViewWorld world;
    auto event = std::make_shared<FakeHatTrick>(&world.loop);
    auto* widget = world.Spawn("widget", kWidget.c_str())->GetComponent<HT::HatTrickWidget>();
    widget->Construct(event, nullptr, nullptr, nullptr);
    // Setup comes after Construct has supplied the event, and it must already show the current
    // values: the checks below run before anything changes.
    widget->Setup();
    auto slots = [&] {
        return Shown({&widget->ingredient(0)->node(), &widget->ingredient(1)->node(), &widget->ingredient(2)->node()});
    };
    auto extras = [&] { return Shown({&widget->extraRewardSlot(0)->node(), &widget->extraRewardSlot(1)->node()}); };
    EXPECT_EQ(slots(), "---") << "no order, no items";
    EXPECT_EQ(widget->progressText()->text(), "1/5");

    struct Case {
        int items, extras;
        std::string slots, extraSlots;
    };
    // The item count goes 2, 1, 3, so the second case must hide a slot that the first one filled.
    // Three extras meet two slots in the last case, and the third is dropped.
    for (const Case& c : {Case{2, 0, "++-", "--"}, Case{1, 1, "+--", "+-"}, Case{3, 3, "+++", "++"}}) {
        event->order.SetValue(world.Order(c.items, c.extras));
        EXPECT_EQ(slots(), c.slots) << c.items << " items";
        EXPECT_EQ(extras(), c.extraSlots) << c.extras << " extras; beyond the slots none";
    }
    // The order still on the card gets an empty extra reward just before it is removed; both rows
    // have to be blank afterwards all the same.
    event->order.Value()->AddExtraReward(std::nullopt);
    event->order.SetValue(nullptr);
    EXPECT_EQ(slots(), "---") << "a removed order leaves the card empty";
    EXPECT_EQ(extras(), "--");

    // The index counts from zero and the text from one, so index 4 reads "5/5".
    for (const auto& [stage, text] : std::vector<std::pair<int, std::string>>{{1, "2/5"}, {4, "5/5"}}) {
        event->stage.SetValue(stage);
        EXPECT_EQ(widget->progressText()->text(), text);
    }
    event->active.SetValue(false);
    EXPECT_FALSE(widget->node().activeSelf()) << "no live stage, no card";
    // Index 5 plus one would read "6/5", so the number has to be capped at the stage count. The
    // text is checked although the card is already hidden.
    event->stage.SetValue(5);
    EXPECT_EQ(widget->progressText()->text(), "5/5") << "a finished run does not count a sixth stage";
}

TEST(HatTrickWidgetCard, TheClaimButtonStandsOnlyWhileTheFieldHoldsTheItemsAndTapsReachTheEvent) {
    ViewWorld world;
    auto event = std::make_shared<FakeHatTrick>(&world.loop);
    auto* widget = world.Spawn("widget", kWidget.c_str())->GetComponent<HT::HatTrickWidget>();
    widget->Construct(event, nullptr, nullptr, nullptr);
    widget->Setup();
    EXPECT_FALSE(widget->claimButton()->node().activeSelf());
    event->ready.SetValue(true);
    // Asserted before the click, since tapping a hidden button would prove nothing about the
    // claim.
    ASSERT_TRUE(widget->claimButton()->node().activeSelf());
    Click(widget->claimButton());
    EXPECT_EQ(event->claims, 1);
    event->ready.SetValue(false);
    EXPECT_FALSE(widget->claimButton()->node().activeSelf()) << "hidden while the claim flies";
    Click(widget->button());
    // Comparing the whole list also shows that the earlier tap on the claim button asked for no
    // window.
    EXPECT_EQ(event->windowSources, std::vector<std::string>{"badge_click"});
}

} // namespace
