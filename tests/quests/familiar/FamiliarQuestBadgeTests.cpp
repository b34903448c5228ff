/*
 * Checks two quest badges against a fake quest service: the order card, which shows readiness and
 * turns a tap into a collect or a window, and a simpler badge that is visible while the quest is
 * active. BadgeWorld spawns a node tree from JSON and hands the badge its fakes through Construct,
 * then calls Setup and steps a frame. The tests push values into the fake's reactive properties
 * and read the outcome from the widgets and from the counters in the fakes. Pictures are blank and
 * registered by name, so a sprite is told apart by its name alone.
 */
#include "orders/panel/IOrdersPanelView.h"
#include "quests/familiar/FamiliarQuestSaveData.h"
#include "quests/familiar/views/FamiliarQuestBadge.h"
#include "quests/familiar/views/FamiliarQuestOrderBadge.h"
#include "quests/familiar/views/FamiliarQuestWindow.h"
#include "support/FieldRewardCells.h"
#include "ui/widgets/WidgetWorld.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts;
using Quests::FamiliarQuestOrderBadge;
using widgettest::Click;

// Stands in for the quest service with state that the tests write directly. The accessors return
// references to the members, so a SetValue on active or ready reaches whatever the badge
// subscribed to. Nothing links the members: a collect leaves ready as it was, and a new index does
// not fire changed, so a test has to make each of those steps itself.
class CountingQuest final : public Quests::IFamiliarQuestService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return ready; }
    const rx::IReadOnlyReactiveProperty<Quests::FamiliarStateData>& familiarStateData() const override { return state; }
    // The index must stay within the configured stages; the tests here use 0 and 1. Stages is
    // filled once and not resized, so the returned pointer stays valid for the life of the fake.
    const Quests::FamiliarQuestStageData* currentStageData() const override { return &stages[static_cast<size_t>(index)]; }
    int currentStageIndex() const override { return index; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return changed.AsObservable(); }
    void ActivateFamiliarQuest() override {}
    task::Task<void> OpenFamiliarQuestWindow(bool animate) override {
        // Keeps the flag of each call, so one comparison checks both how often the window was
        // asked for and whether a stage change was to be animated.
        opened.push_back(animate);
        return task::CompletedTask();
    }
    void CollectItemFromField(platform::Rect) override { ++collects; }
    void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState>, std::shared_ptr<MergeField::MergeFieldService>,
                         std::shared_ptr<MergeField::IFieldItemStorage>, std::shared_ptr<MergeField::FieldItemActions>) override {}
    void UnbindMergeScreen() override {}
    task::Task<void> CompleteStageChangeSequence() override { return task::CompletedTask(); }
    bool IsFamiliarQuestItem(const std::string&) const override { return false; }

    rx::ReactiveProperty<bool> active{true}, ready{false};
    rx::ReactiveProperty<Quests::FamiliarStateData> state;
    rx::Subject<rx::Unit> changed;
    std::vector<Quests::FamiliarQuestStageData> stages = Quests::FamiliarQuestConfig::GetConfig();
    int index = 0;
    std::vector<bool> opened;
    int collects = 0;
};

// Counts the strip's scrolls to the familiar's card.
struct SnappingPanel final : Orders::IOrdersPanelView {
    // The comma expression clears the out pointer before returning false, so a caller that ignores
    // the result finds null and not a leftover value.
    bool TryGetOrderView(int32_t, Orders::IOrderView*& view) const override { return (view = nullptr), false; }
    bool TryGetOrderView(const Orders::OrderData*, Orders::IOrderView*& view) const override { return (view = nullptr), false; }
    bool IsOrderViewSettled(const Orders::IOrderView*) const override { return false; }
    platform::tween::Tween SnapTo(Orders::IOrderView&, float) override { return {}; }
    // Only this overload counts. A scroll made through one of the others would leave snaps
    // unchanged.
    platform::tween::Tween SnapTo(platform::ui::RectTransform&, float) override {
        ++snaps;
        return {};
    }
    platform::tween::Tween SnapTo(int, float) override { return {}; }
    void SnapTo(platform::Vector2, float) override {}
    platform::tween::Tween SnapToOrderId(int32_t, float) override { return {}; }
    platform::tween::Tween SnapToChoresCard(float) override { return {}; }
    platform::ui::RectTransform* choreCard() override { return nullptr; }
    MergeScreen::MergeFieldRewardView* mergeFieldRewardView() override { return nullptr; }
    rx::Disposable LockScroll() override { return {}; }
    void ClaimFromPot(int32_t) override {}
    rx::Observable<OrderViewCreated> onOrderViewCreatedRx() const override { return created.AsObservable(); }
    int snaps = 0;
    rx::Subject<OrderViewCreated> created;
};

nlohmann::json Rect(float w, float h) { return {{"type", "RectTransform"}, {"sizeDelta", {w, h}}}; }

// The shipped card's parts without its skeleton, which needs the skeleton library.
nlohmann::json OrderBadgeTemplate() {
    // Values such as Card/Target/Item are node paths below the badge's root, so renaming a child
    // means changing its path here too. Aura and Complete start inactive, so finding them active
    // later shows that the badge switched them on.
    return {{"name", "FamiliarQuestOrderBadge"},
            {"components",
             {Rect(240, 330),
              {{"type", "FamiliarQuestOrderBadge"}, {"animationTarget", "Card/Target"}, {"button", "Card"},
               {"completeButton", "Card/Complete"}, {"targetItemImage", "Card/Target/Item"}, {"targetItemImageBG", "Card/Target"},
               {"spriteInProgress", "fq_target_progress"}, {"spriteComplete", "fq_target_complete"}, {"completedAuraFx", "Card/Aura"}}}},
            {"children",
             {{{"name", "Card"},
               {"components", {Rect(240, 330), {{"type", "Image"}, {"raycastTarget", true}}, {{"type", "Button"}}}},
               {"children",
                {{{"name", "Aura"}, {"active", false}, {"components", {Rect(200, 200), {{"type", "CanvasGroup"}, {"alpha", 0}}, {{"type", "Image"}}}}},
                 {{"name", "Target"},
                  {"components", {Rect(130, 130), {{"type", "Image"}}}},
                  {"children", {{{"name", "Item"}, {"components", {Rect(100, 100), {{"type", "Image"}}}}}}}},
                 {{"name", "Complete"}, {"active", false}, {"components", {Rect(200, 70), {{"type", "Image"}, {"raycastTarget", true}}, {{"type", "Button"}}}}}}}}}}};
}

struct BadgeWorld : widgettest::WidgetWorld {
    std::shared_ptr<CountingQuest> quest = std::make_shared<CountingQuest>();
    std::shared_ptr<SnappingPanel> panel = std::make_shared<SnappingPanel>();
    std::shared_ptr<MergeField::MergeFieldConfig> field = testsupport::LoadShippedFieldConfig();
    testsupport::ItemPictures sprites;

    BadgeWorld() {
        EXPECT_TRUE(Quests::RegisterFamiliarQuestComponents(components));
        // The two item pictures are the targets of stages 0 and 1. A test that moves on to a later
        // stage has to add that stage's picture here.
        for (const char* name : {"fq_target_progress", "fq_target_complete", "items/QuestMapItem8", "items/QuestTelescopeItem9"})
            sprites.AddBlank(name);
        ui.SetSprites(&sprites);
    }
    // Returns null when the template does not spawn, so callers assert on the result first.
    // Construct has to come before Setup because it supplies the quest, field config and panel.
    // Whatever the test sets on the quest before this call is the state the badge finds at set-up.
    FamiliarQuestOrderBadge* OrderBadge() {
        platform::scene::Node* node = Spawn(OrderBadgeTemplate());
        if (!node) return nullptr;
        auto* badge = node->GetComponent<FamiliarQuestOrderBadge>();
        badge->Construct(quest, field, panel);
        badge->Setup();
        Step(1);
        return badge;
    }
    const std::string& Background(FamiliarQuestOrderBadge& badge) { return badge.targetItemImageBG()->sprite()->name; }
};

TEST(FamiliarQuestOrderBadge, TheReadyLookFollowsTheTargetOnTheFieldAndTheStripScrollsToEachNewReadiness) {
    BadgeWorld w;
    // Set before the badge exists, so set-up finds a ready quest and does not see a change to
    // ready.
    w.quest->ready.SetValue(true);
    FamiliarQuestOrderBadge* badge = w.OrderBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->targetItemImage()->sprite()->name, "items/QuestMapItem8");
    EXPECT_EQ(w.panel->snaps, 0) << "the state found at set-up scrolls nothing";

    // The snaps column is a running total. It grows only when ready goes from false to true, and
    // the first row repeats the value already set, so the totals run 0, 0, 1, 1, 2.
    struct Step {
        bool ready;
        const char* animation;
        const char* background;
        int snaps;
    } steps[] = {
        {true, FamiliarQuestOrderBadge::kReadyAnimation, "fq_target_complete", 0},
        {false, FamiliarQuestOrderBadge::kWaitingAnimation, "fq_target_progress", 0},
        {true, FamiliarQuestOrderBadge::kReadyAnimation, "fq_target_complete", 1},
        {false, FamiliarQuestOrderBadge::kWaitingAnimation, "fq_target_progress", 1},
        {true, FamiliarQuestOrderBadge::kReadyAnimation, "fq_target_complete", 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "ready " << step.ready << " snaps " << step.snaps);
        w.quest->ready.SetValue(step.ready);
        // Half a second lets the fade finish in either direction, so the checks see the end state
        // and not an alpha partway.
        w.StepSeconds(0.5f);
        EXPECT_EQ(badge->completeButton()->node().activeSelf(), step.ready);
        EXPECT_EQ(badge->aura()->node().activeSelf(), step.ready) << "the aura fades in, or out and away";
        if (step.ready) {
            EXPECT_FLOAT_EQ(badge->aura()->alpha, 1.f);
        }
        EXPECT_EQ(badge->currentAnimation(), step.animation);
        EXPECT_EQ(w.Background(*badge), step.background);
        EXPECT_EQ(w.panel->snaps, step.snaps);
    }
}

TEST(FamiliarQuestOrderBadge, ATapCollectsAReadyItemElseOpensTheWindowAndAStageChangeShowsTheNextTarget) {
    BadgeWorld w;
    FamiliarQuestOrderBadge* badge = w.OrderBadge();
    ASSERT_NE(badge, nullptr);
    Click(*badge->button());
    // The braces make a list of one element, so this expects exactly one opening with the flag
    // false.
    EXPECT_EQ(w.quest->opened, std::vector<bool>{false}) << "nothing ready: the window, without a stage change";
    EXPECT_EQ(w.quest->collects, 0);

    w.quest->ready.SetValue(true);
    w.Step(1);
    Click(*badge->button());
    EXPECT_EQ(w.quest->collects, 1) << "the card itself collects a ready item";
    // The fake still reports ready after a collect, so the value is dropped and raised again to
    // give the badge a fresh readiness.
    w.quest->ready.SetValue(false);
    w.quest->ready.SetValue(true);
    w.Step(1);
    Click(*badge->completeButton());
    EXPECT_EQ(w.quest->collects, 2);
    // No frame runs between the click and this check, and the fake still says ready, so the button
    // was hidden while the click was handled.
    EXPECT_FALSE(badge->completeButton()->node().activeSelf()) << "collected: the button goes at once";
    EXPECT_EQ(w.quest->opened.size(), 1u);

    // The index moves before changed fires, because currentStageData answers from it and the badge
    // has to find stage 1 when it looks.
    w.quest->index = 1;
    w.quest->ready.SetValue(false);
    w.quest->changed.OnNext(rx::Unit{});
    w.Step(1);
    EXPECT_EQ(badge->targetItemImage()->sprite()->name, "items/QuestTelescopeItem9");
    w.quest->ready.SetValue(true);
    w.StepSeconds(0.5f);
    EXPECT_TRUE(badge->completeButton()->node().activeSelf()) << "the new stage's readiness is followed";
}

TEST(FamiliarQuestBadge, TheTowersBadgeShowsWhileTheQuestRunsAndOpensTheWindow) {
    BadgeWorld w;
    platform::scene::Node* node = w.Spawn({{"name", "FamiliarQuestBadge"},
                                           {"components", {Rect(170, 170), {{"type", "FamiliarQuestBadge"}, {"button", "Button"}}}},
                                           {"children", {{{"name", "Button"}, {"components", {Rect(170, 170), {{"type", "Image"}}, {{"type", "Button"}}}}}}}});
    ASSERT_NE(node, nullptr);
    auto* badge = node->GetComponent<Quests::FamiliarQuestBadge>();
    badge->Construct(w.quest);
    badge->Setup();
    w.Step(1);
    EXPECT_TRUE(node->activeSelf());
    Click(*badge->button());
    EXPECT_EQ(w.quest->opened, std::vector<bool>{false});
    w.quest->active.SetValue(false);
    // Checked without stepping a frame: the badge hides as soon as active turns false.
    EXPECT_FALSE(node->activeSelf());
}

} // namespace
