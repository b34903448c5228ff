/*
 * Checks the season pass views by building them from JSON node trees and driving them with a fake
 * pass whose values the tests set by hand. A test sets up a world, spawns a tree, hands the pass
 * to the view through Construct and then calls Setup; later changes reach the view through
 * reactive properties, the progress subject or a direct UpdateState. Clicks and claims travel back
 * the other way and are recorded in the fake. Time moves only when a test steps the frame loop, so
 * checks made without a step show what a view does at once. The task list tests add a second world
 * that loads the row and preview templates and the sprite atlas from the source assets.
 */
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/views/SeasonPassBadge.h"
#include "events/season_pass/views/SeasonPassClaimButtonAnimation.h"
#include "events/season_pass/views/SeasonPassFreeRewardSlotView.h"
#include "events/season_pass/views/SeasonPassLevelView.h"
#include "events/season_pass/views/SeasonPassOfferEntryView.h"
#include "events/season_pass/views/SeasonPassOfferWindow.h"
#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"
#include "events/season_pass/views/SeasonPassViewComponents.h"
#include "events/season_pass/views/SeasonPassWidget.h"

#include "ui/rewards/RedNotifier.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "support/ScreenshotWorld.h"

#include "ui/rewards/AnimatedLockView.h"
#include "events/season_pass/views/SeasonPassBonusTaskPreviewView.h"
#include "events/season_pass/views/SeasonPassTaskView.h"
#include "events/season_pass/views/SeasonPassTasksPanelView.h"
#include "core/time/Timer.h"
#include "data/localization/LocalizationComponents.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TimerView.h"
#include "platform/core/Log.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace {

namespace SP = Orchardy::Scripts::Events::SeasonPass;
using SP::ESeasonPassState;
using SP::ESeasonPassTrack;

// The season as the views read it: levels reached, rows claimable and claimed by hand.
struct FakePass final : SP::ISeasonPassSpecialEvent {
    // The reactive members notify their subscribers on SetValue, so a test can change them and
    // check a view straight away. The plain members below are silent: after changing one, the test
    // must call UpdateState or fire progressChanged.
    rx::ReactiveProperty<bool> active{true};
    rx::ReactiveProperty<ESeasonPassState> state{ESeasonPassState::Free};
    rx::ReactiveProperty<int> level{0};
    rx::ReactiveProperty<int> pending{0};
    rx::ReactiveProperty<int> unclaimed{0};
    // Both sets are keyed by level and track. A claimed entry wins over a claimable one, so a test
    // never has to remove a pair from claimable after a claim.
    std::set<std::pair<int, ESeasonPassTrack>> claimable, claimed;
    // Holds each ClaimReward call in order, refused ones included, which lets a test prove which
    // level and track a slot asked for.
    std::vector<std::pair<int, ESeasonPassTrack>> claims;
    bool payoutPending = false;

    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return active; }
    const rx::IReadOnlyReactiveProperty<ESeasonPassState>& stateRx() const override { return state; }
    const rx::IReadOnlyReactiveProperty<int>& levelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& pendingTasksCountRx() const override { return pending; }
    const rx::IReadOnlyReactiveProperty<int>& unclaimedRewardsCountRx() const override { return unclaimed; }
    // There is no season timer in these tests; the daily reset timer further down is the one that
    // runs.
    Orchardy::Scripts::Core::ITimer* timer() override { return nullptr; }
    bool isStatePayoutPending() const override { return payoutPending; }
    // The free track is open in every state, any other track as soon as the state is no longer
    // Free, so Vip and Deluxe open the same tracks.
    bool IsTrackUnlocked(ESeasonPassTrack track) const override {
        return track == ESeasonPassTrack::Free || state.Value() != ESeasonPassState::Free;
    }
    bool IsRewardClaimed(int l, ESeasonPassTrack t) const override { return claimed.count({l, t}) > 0; }
    // Three conditions must hold together. With {1, Premium} in claimable the answer is still
    // false in the Free state, turns true on Vip, and is false again once the pair is in claimed.
    bool CanClaimReward(int l, ESeasonPassTrack t) override {
        return claimable.count({l, t}) > 0 && !claimed.count({l, t}) && IsTrackUnlocked(t);
    }
    SP::RewardPromises ClaimReward(int l, ESeasonPassTrack t) override {
        // Logged before the check, so a claim that is refused leaves a trace too.
        claims.emplace_back(l, t);
        if (CanClaimReward(l, t)) claimed.insert({l, t});
        // No rewards are handed out, even for a good claim; tests tell success by the claimed set
        // and the view's look.
        return {};
    }
    std::vector<SP::SeasonPassTaskState> daily;
    SP::SeasonPassTaskState repeatable;
    // Empty means that no bonus task is waiting, and the task list then has no preview to show.
    std::optional<SP::SeasonPassTaskConfig> lockedBonus;
    rx::Subject<rx::Unit> progressChanged;
    Orchardy::Scripts::Core::Timer resetTimer;
    std::vector<SP::SeasonPassTaskState> dailyTasks() override { return daily; }
    SP::SeasonPassTaskState repeatableTask() override { return repeatable; }
    bool TryGetLockedBonusTask(SP::SeasonPassTaskConfig& config) override {
        // The caller's config is left untouched when there is no locked bonus task, so only the
        // returned flag tells whether it was filled.
        if (lockedBonus) config = *lockedBonus;
        return lockedBonus.has_value();
    }
    rx::Observable<rx::Unit> onTaskProgressChangedRx() const override { return progressChanged.AsObservable(); }
    Orchardy::Scripts::Core::ITimer& dailyResetTimer() override { return resetTimer; }
    // Deluxe pays half as much again.
    int EvaluateGrantedPoints(int base) const override { return state.Value() == ESeasonPassState::Deluxe ? base * 3 / 2 : base; }
    // The placement string is dropped and the request merely counted; no window opens.
    void ShowWindowEnqueue(const std::string&) override { ++windowRequests; }
    void BindMergeScreen(std::shared_ptr<Orchardy::Scripts::Orders::IOrdersService>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IMergeFieldService>) override {}
    void UnbindMergeScreen() override {}
    int windowRequests = 0;
};

// A premium slot with all its parts. The component's fields name child nodes, so a renamed child
// must be renamed there as well. Claim and Check start inactive, which means that the view itself
// must have switched them on when a test finds them active.
constexpr const char* kSlot = R"({"name": "Slot", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
  {"type": "SeasonPassPremiumRewardSlotView", "claimButton": "Claim", "checkmark": "Check", "rewardCanvasGroup": "Rewards", "lock": "Lock"}],
  "children": [
    {"name": "Rewards", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
    {"name": "Lock", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "CanvasGroup"},
      {"type": "AnimatedLockView"}]},
    {"name": "Check", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}]},
    {"name": "Claim", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [200, 70]},
      {"type": "Image", "sprite": "kit_button_green"}, {"type": "Button"}]}]})";

// A click as the event system delivers it.
void Click(platform::ui::Button* button) {
    // The event goes straight to the button with default data, so no pointer position or layout
    // plays a part in the click.
    platform::ui::PointerEventData click;
    button->OnPointerClick(click);
}

// Base world for the view tests: a 540 by 960 screen, the component types the templates name, and
// one pass shared by the views a test constructs.
struct ViewWorld : testsupport::ScreenshotWorld {
    ViewWorld() : ScreenshotWorld(540, 960) {
        // The JSON refers to components by type name, so these registrations must come before the
        // first Spawn. Doing it in the constructor guarantees that for each test.
        platform::scene::ComponentRegistry& r = *components;
        Orchardy::Scripts::Core::RegisterWidgetComponents(r);
        Orchardy::Scripts::UI::RegisterRewardWidgetComponents(r);
        SP::RegisterSeasonPassViewComponents(r);
    }
    void Step(float seconds) {
        // Turns seconds into whole frames of 1/60 s. Adding 0.5 rounds to the nearest count, so a
        // product slightly below a whole number does not lose a frame: 0.1 s gives 6.5, cut to 6
        // frames, and 5 s gives 300.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) loop.RunFrame(1.0f / 60);
    }
    std::shared_ptr<FakePass> pass = std::make_shared<FakePass>();
};

TEST(SeasonPassClaimButtonAnimation, EveryBreathStartsOnTheNextBeatOfTheEngineClock) {
    struct Case {
        double now;
        float delay;
    };
    // (now + delay) lands on a multiple of 1.9 s, more than 1.5 s and at most 3.4 s ahead.
    for (const Case c : {Case{0.0, 1.9f}, Case{0.4, 3.4f}, Case{0.5, 3.3f}, Case{2.4, 3.3f}, Case{10.0, 3.3f}}) {
        // At 2.4 the next beat, 3.8, is only 1.4 s away, so the one at 5.7 is taken and the delay
        // is 3.3. At 0.4 the beat at 1.9 is exactly 1.5 s away, which is not enough, so the delay
        // is the longest possible, 3.4.
        const float delay = SP::SeasonPassClaimButtonAnimation::NextBeatDelay(c.now);
        EXPECT_NEAR(delay, c.delay, 1e-4) << "at " << c.now;
        EXPECT_GT(delay, SP::SeasonPassClaimButtonAnimation::IDLE_START_DELAY);
        // Checks the rule apart from the table: the start time divided by the cycle must be a
        // whole number. For 10.0 + 3.3 that is 13.3 / 1.9 = 7. The tolerance absorbs the float
        // rounding of the delay.
        const double beat = (c.now + delay) / SP::SeasonPassClaimButtonAnimation::IDLE_CYCLE;
        EXPECT_NEAR(beat, std::round(beat), 1e-4) << "at " << c.now;
    }
}

TEST(SeasonPassRewardSlot, TheClaimButtonPopsInOnceAndKeepsBreathingThroughRefreshes) {
    ViewWorld world;
    // The pass is owned before the slot is first drawn, so the slot starts unlocked and needs no
    // PlayUnlock.
    world.pass->state.SetValue(ESeasonPassState::Vip);
    world.pass->claimable.insert({3, ESeasonPassTrack::Premium});
    auto* slot = world.Spawn("slot", kSlot)->GetComponent<SP::SeasonPassPremiumRewardSlotView>();
    slot->Construct(world.pass);
    int appeared = 0;
    std::vector<SP::ISeasonPassClaimSource*> taps;
    slot->Setup(SP::SeasonPassRewardSlotViewData{3, {}});
    // Subscribed after Setup, so the counter covers just the later refreshes and the hide and
    // show, not the first draw.
    auto sub1 = slot->onClaimButtonAppeared().Subscribe([&](SP::SeasonPassFreeRewardSlotView*) { ++appeared; });
    auto sub2 = slot->onClaim().Subscribe([&](SP::ISeasonPassClaimSource* s) { taps.push_back(s); });
    ASSERT_TRUE(slot->claimButton()->node().activeSelf()) << "owned pass, reached level: the button shows";
    EXPECT_FALSE(slot->isLocked());
    // Five seconds is longer than the longest wait for a beat, 3.4 s, so the idle breath has had
    // time to begin.
    world.Step(5);
    EXPECT_TRUE(world.tweens.HasTweensOf(&slot->claimButton()->node())) << "it breathes";
    // A copy taken before the refresh. No frame runs until it is compared, so a difference could
    // come only from UpdateState or RefreshClaimButton resetting the scale.
    const auto scale = slot->claimButton()->node().localScale();
    slot->UpdateState();
    slot->RefreshClaimButton();
    EXPECT_EQ(appeared, 0) << "a visible button does not appear again";
    EXPECT_EQ(slot->claimButton()->node().localScale().x, scale.x) << "the breath goes on where it was";
    // Hiding and revealing the row is what makes the button go away and come back while its reward
    // stays claimable.
    slot->SetRevealed(false);
    EXPECT_FALSE(slot->claimButton()->node().activeSelf()) << "an unrevealed row shows no button";
    slot->SetRevealed(true);
    EXPECT_EQ(appeared, 1) << "shown again after hiding, it pops in and says so";
    Click(slot->claimButton());
    // Stops the test here if the click sent nothing, since the next line reads the first element.
    ASSERT_EQ(taps.size(), 1u);
    // The click only passes on the slot as a claim source. The pass hears of it when Claim is
    // called, here by the test in place of the slot's subscriber.
    EXPECT_EQ(taps[0]->Claim().size(), 0u);
    EXPECT_EQ(world.pass->claims, (std::vector<std::pair<int, ESeasonPassTrack>>{{3, ESeasonPassTrack::Premium}}));
    // The claimed set does not notify, so the slot must be asked to redraw before the checkmark
    // replaces the button.
    slot->UpdateState();
    EXPECT_TRUE(slot->checkmark()->activeSelf());
    EXPECT_FALSE(slot->claimButton()->node().activeSelf());
}

TEST(SeasonPassRewardSlot, APremiumLockIsDecidedAtTheFirstDrawAndOpensOnlyByPlayUnlock) {
    ViewWorld world;
    // Marked claimable from the start, yet the Free state blocks it. Once the pass is bought and
    // the slot opened, the button can therefore show without another change to the fake.
    world.pass->claimable.insert({1, ESeasonPassTrack::Premium});
    auto* slot = world.Spawn("slot", kSlot)->GetComponent<SP::SeasonPassPremiumRewardSlotView>();
    slot->Construct(world.pass);
    slot->Setup(SP::SeasonPassRewardSlotViewData{1, {}});
    EXPECT_TRUE(slot->isLocked());
    platform::scene::Node* lock = slot->node().Find("Lock");
    EXPECT_TRUE(lock->activeSelf());
    // Bought with the row on screen: the slot stays locked until the payout opens it.
    world.pass->state.SetValue(ESeasonPassState::Vip);
    slot->UpdateState();
    EXPECT_TRUE(slot->isLocked());
    EXPECT_FALSE(slot->claimButton()->node().activeSelf());
    // Unlocking changes the logical state and shows the button at once; the padlock's animation is
    // still running and its node stays active until the end.
    slot->PlayUnlock();
    EXPECT_FALSE(slot->isLocked());
    EXPECT_TRUE(slot->claimButton()->node().activeSelf());
    auto* padlock = lock->GetComponent<Orchardy::Scripts::UI::AnimatedLockView>();
    ASSERT_NE(padlock, nullptr);
    EXPECT_TRUE(padlock->sequence().IsActive()) << "the padlock plays its unlock";
    EXPECT_TRUE(lock->activeSelf());
    world.Step(2);
    EXPECT_FALSE(padlock->sequence().IsActive());
    EXPECT_FALSE(lock->activeSelf()) << "and falls away";

    // A pass still waiting for its payout keeps a fresh slot locked too, and PlayUnlock without a pass does nothing.
    auto* other = world.Spawn("slot2", kSlot)->GetComponent<SP::SeasonPassPremiumRewardSlotView>();
    // The state is still Vip at this point, so the pending payout alone keeps the new slot locked.
    // The flag must be set before Setup, where the lock is decided.
    world.pass->payoutPending = true;
    other->Construct(world.pass);
    other->Setup(SP::SeasonPassRewardSlotViewData{1, {}});
    EXPECT_TRUE(other->isLocked());
    // Takes the pass away again, so PlayUnlock finds the premium track closed.
    world.pass->state.SetValue(ESeasonPassState::Free);
    other->PlayUnlock();
    EXPECT_TRUE(other->isLocked());
}

// A level row with a smaller premium slot: no checkmark, no reward group, and a lock node without
// the animated lock component. The segment's height of 100 is the base for the lead-in check,
// which expects 500.
constexpr const char* kRow = R"({"name": "Row", "components": [{"type": "RectTransform", "sizeDelta": [1000, 230]},
  {"type": "SeasonPassLevelView", "levelText": "Medal/Text", "levelImage": "Medal", "premiumSlot": "Premium",
   "segmentFill": "Segment/Fill", "segmentRoot": "Segment"}],
  "children": [
    {"name": "Segment", "components": [{"type": "RectTransform", "sizeDelta": [20, 100]}], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical"}]}]},
    {"name": "Medal", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "color": "#FFFFFF"}]}]},
    {"name": "Premium", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
      {"type": "SeasonPassPremiumRewardSlotView", "claimButton": "Claim", "lock": "Lock"}], "children": [
      {"name": "Lock", "components": [{"type": "RectTransform"}]},
      {"name": "Claim", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})";

TEST(SeasonPassLevelView, ReachingALevelWithTheWindowOpenIsAnnouncedOnceAndTheFirstSegmentStaysFull) {
    ViewWorld world;
    // Set before the rows are made, so the row for level 2 starts out unlocked and the row for
    // level 3 locked.
    world.pass->level.SetValue(2);
    auto make = [&](int level) {
        auto* row = world.Spawn("row" + std::to_string(level), kRow)->GetComponent<SP::SeasonPassLevelView>();
        row->Construct(world.pass);
        // The row does not stand in for its slot here: each gets the pass by its own Construct,
        // and both before the row's Setup.
        row->premiumSlot()->Construct(world.pass);
        row->Setup(SP::SeasonPassLevelConfig{level, level * 10, {}, {}});
        return row;
    };
    auto* reached = make(2);
    auto* ahead = make(3);
    auto* first = make(1);
    first->SetLeadInSegment();
    int announced = 0;
    auto s1 = reached->onUnlocked().Subscribe([&](SP::SeasonPassLevelView*) { ++announced; });
    // Adding 10 here and 1 above lets one counter tell the rows apart. A total of 10 means the row
    // ahead spoke once; 11 would mean both spoke, and 20 that it repeated itself.
    auto s2 = ahead->onUnlocked().Subscribe([&](SP::SeasonPassLevelView*) { announced += 10; });
    EXPECT_TRUE(reached->isUnlocked());
    EXPECT_FALSE(ahead->isUnlocked());
    EXPECT_EQ(reached->EvaluateSegmentFill(2), 1.0f);
    EXPECT_EQ(ahead->EvaluateSegmentFill(2), 0.0f);
    // Level 1 is above the given level 0, so an ordinary segment would be empty here; the lead-in
    // mark overrides that.
    EXPECT_EQ(first->EvaluateSegmentFill(0), 1.0f) << "the lead-in segment is always full";
    EXPECT_FLOAT_EQ(first->node().Find("Segment")->GetComponent<platform::ui::RectTransform>()->sizeDelta().y, 500)
        << "and five times as tall";
    // A refresh with the level unchanged: this row was unlocked from the start and has nothing to
    // announce.
    reached->UpdateState();
    world.pass->level.SetValue(3);
    ahead->UpdateState();
    // The second call repeats the refresh at the same level and must stay silent.
    ahead->UpdateState();
    EXPECT_EQ(announced, 10) << "only the newly reached row, once";
    // The pass still stands at level 3, so the locked look comes from the hidden row, not from
    // lost progress.
    ahead->SetRevealed(false);
    EXPECT_FALSE(ahead->isUnlocked()) << "an unrevealed row looks locked";
}

// Paths are relative to the node that holds the component: the widget reaches the dot as
// Button/RedDot, while the dot's own notifier finds its label simply as Text.
constexpr const char* kWidget = R"({"name": "Widget", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
  {"type": "SeasonPassWidget", "button": "Button", "redDot": "Button/RedDot"}],
  "children": [{"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "RedDot", "components": [{"type": "RectTransform"}, {"type": "RedNotifier", "text": "Text"}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";
// The same tree as the widget's with a different component on top, so differences in the results
// come from the views.
constexpr const char* kBadge = R"({"name": "Badge", "components": [{"type": "RectTransform", "sizeDelta": [170, 170]},
  {"type": "SeasonPassBadge", "button": "Button", "redDot": "Button/RedDot"}],
  "children": [{"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "RedDot", "components": [{"type": "RectTransform"}, {"type": "RedNotifier", "text": "Text"}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

TEST(SeasonPassEntryPoints, TheWidgetCountsTasksAndRewardsWhileTheTowerBadgeOnlyShowsAClaimableReward) {
    ViewWorld world;
    auto* widget = world.Spawn("widget", kWidget)->GetComponent<SP::SeasonPassWidget>();
    auto* badge = world.Spawn("badge", kBadge)->GetComponent<SP::SeasonPassBadge>();
    widget->Construct(world.pass);
    badge->Construct(world.pass);
    widget->Setup();
    badge->Setup();
    struct Case {
        int pending, unclaimed;
        bool widgetDot;
        std::string widgetText;
        bool badgeDot;
    };
    // The notifier shows numbers from 2; a single item shows its default text.
    for (const Case& c : {Case{0, 0, false, "", false}, Case{1, 0, true, "", false}, Case{2, 1, true, "3", true},
                         Case{0, 4, true, "4", true}}) {
        // The two values arrive one after the other, so the widget briefly sees a mixed sum: going
        // from 2+1 to 0+4 it passes through 0+1. The checks wait until both are set.
        world.pass->pending.SetValue(c.pending);
        world.pass->unclaimed.SetValue(c.unclaimed);
        // The widget adds the two counts, so 2 tasks and 1 reward read 3.
        EXPECT_EQ(widget->redDot()->node().activeSelf(), c.widgetDot) << c.pending << "+" << c.unclaimed;
        if (c.widgetDot) {
            EXPECT_EQ(widget->redDot()->text()->text(), c.widgetText) << c.pending << "+" << c.unclaimed;
        }
        // The badge ignores pending tasks: with 1 task and no reward it stays dark while the
        // widget's dot is lit.
        EXPECT_EQ(badge->redDot()->node().activeSelf(), c.badgeDot) << c.pending << "+" << c.unclaimed;
    }
    Click(widget->button());
    Click(badge->button());
    EXPECT_EQ(world.pass->windowRequests, 2) << "both queue the pass's window";
    // Neither Setup nor a refresh follows; the views must react to the property itself.
    world.pass->active.SetValue(false);
    EXPECT_FALSE(widget->node().activeSelf());
    EXPECT_FALSE(badge->node().activeSelf()) << "hidden with the season, before the holder withdraws them";
}

constexpr const char* kEntry = R"({"name": "Entry", "components": [{"type": "RectTransform", "sizeDelta": [700, 110]},
  {"type": "SeasonPassOfferEntryView", "offerButton": "Button", "offerButtonText": "Button/Text"}],
  "children": [{"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";

// The button text follows the pass state, and the multiplier text is a pure conversion that needs
// no window. The part above 1 becomes a percentage: 1.125 gives 12.5, rounded to the even 12,
// while 1.135 gives 13.5 and goes up to 14.
TEST(SeasonPassOffer, TheEntryNamesTheNextPassAndTheDeluxeCardItsExtraPoints) {
    ViewWorld world;
    auto* entry = world.Spawn("entry", kEntry)->GetComponent<SP::SeasonPassOfferEntryView>();
    entry->Construct(world.pass);
    // The overload without arguments throws, and the entry must still be usable with a placement
    // afterwards.
    EXPECT_THROW(entry->Setup(), std::logic_error) << "the entry needs its placement";
    entry->Setup("out_of_energy");
    EXPECT_TRUE(entry->node().activeSelf());
    EXPECT_EQ(entry->offerButtonText()->text(), "Golden Pass");
    // From here on the entry follows the state by itself; Setup is not called again.
    world.pass->state.SetValue(ESeasonPassState::Vip);
    EXPECT_EQ(entry->offerButtonText()->text(), "Deluxe Pass");
    world.pass->state.SetValue(ESeasonPassState::Deluxe);
    EXPECT_FALSE(entry->node().activeSelf()) << "nothing left to buy";
    // Goes back to a state that has a pass on offer, so that the ended season is the sole reason
    // for the entry to hide.
    world.pass->state.SetValue(ESeasonPassState::Free);
    world.pass->active.SetValue(false);
    EXPECT_FALSE(entry->node().activeSelf()) << "no season, no entry";

    // Whole percents, halves to the even neighbour.
    for (const auto& [multiplier, text] : std::vector<std::pair<double, std::string>>{
             {1.5, "50% more \npoints"}, {1.125, "12% more \npoints"}, {1.0, "0% more \npoints"},
             {1.135, "14% more \npoints"}, {2.0, "100% more \npoints"}})
        EXPECT_EQ(SP::SeasonPassOfferWindow::MultiplierText(multiplier), text) << multiplier;
}

// The task list over the shipped row and preview templates: the day's open tasks, the locked bonus
// task's preview, the repeatable task; rows updated in place while the list keeps its shape.
struct TasksWorld : ViewWorld {
    TasksWorld() {
        Orchardy::Scripts::Core::RegisterLocalizationComponents(*components);
        const auto dir = testsupport::SourceDir() / "assets" / "events" / "season_pass";
        // Loading is checked with EXPECT because gtest's ASSERT macros cannot be used in a
        // constructor. A failed load is reported, but the setup carries on.
        EXPECT_TRUE(sprites.extra.Load(dir / "SeasonPassSpriteAtlas.json", textures, scale()));
        EXPECT_TRUE(templates.LoadFile("row", dir / "SeasonPassTaskRow.json").ok());
        EXPECT_TRUE(templates.LoadFile("preview", dir / "SeasonPassBonusTaskPreview.json").ok());
        pass->daily = {Task(0, SP::ESeasonPassTaskType::EarnCoins, 100, 20, false, 30),
                       Task(1, SP::ESeasonPassTaskType::MakeMerges, 10, 20, false, 4)};
        pass->repeatable = Task(0, SP::ESeasonPassTaskType::MakeMerges, 50, 10, false, 7);
        // Same type, goal and points as the bonus task that a later test adds to the daily list,
        // so the preview and the unlocked row describe one task.
        pass->lockedBonus = SP::SeasonPassTaskConfig{2, 3, SP::ESeasonPassTaskType::CompleteOrders, 40, true};
        pass->resetTimer.Start(std::chrono::hours(5));
        // The two template names must match those given to LoadFile above, as the panel looks its
        // rows and preview up by them.
        panel = Spawn("panel", R"({"name": "Tasks", "components": [{"type": "RectTransform", "sizeDelta": [940, 560]},
          {"type": "VerticalLayoutGroup", "spacing": 8, "childControlWidth": false, "childControlHeight": false},
          {"type": "SeasonPassTasksPanelView", "taskViewTemplate": "row", "bonusPreviewTemplate": "preview"}]})")
                    ->GetComponent<SP::SeasonPassTasksPanelView>();
        // The registry belongs to the world, so the shared pointer gets a deleter that does
        // nothing and must not be used after the world is gone. Setup is left to the tests; one of
        // them uses the panel merely as a parent for its own row.
        panel->Construct(pass, std::shared_ptr<platform::scene::TemplateRegistry>(&templates, [](auto*) {}));
    }
    // The type comes before the goal here but after it in the config, so take care when copying
    // arguments across. The task starts as not completed whatever its progress.
    static SP::SeasonPassTaskState Task(int index, SP::ESeasonPassTaskType type, int goal, int points, bool bonus, int progress) {
        return {SP::SeasonPassTaskConfig{index, goal, type, points, bonus}, progress, false};
    }
    // The rows' types and goals in screen order, the preview as "preview".
    std::vector<std::string> Order() {
        std::vector<std::string> order;
        for (size_t i = 0; i < panel->node().childCount(); ++i) {
            platform::scene::Node* child = panel->node().GetChild(i);
            // Inactive children are skipped, so the result is what the player would see rather
            // than what hangs under the node.
            if (!child->activeSelf()) continue;
            if (auto* row = child->GetComponent<SP::SeasonPassTaskView>())
                order.push_back(std::string(SP::ToString(row->taskType())) + ":" + std::to_string(row->goal()) + (row->isBonus() ? "+" : ""));
            else if (child->GetComponent<SP::SeasonPassBonusTaskPreviewView>())
                order.push_back("preview");
        }
        return order;
    }
    // Counts task rows only, without the preview, so the repeatable task is row 2 in the first
    // test although it is fourth on screen. An index past the end throws.
    SP::SeasonPassTaskView* Row(size_t i) { return panel->taskViews().at(i).get(); }
    SP::SeasonPassTasksPanelView* panel = nullptr;
};

TEST(SeasonPassTasksPanel, ListsOpenTasksThenTheLockedBonusPreviewThenTheRepeatableTask) {
    TasksWorld world;
    world.panel->Setup();
    EXPECT_EQ(world.Order(), (std::vector<std::string>{"EarnCoins:100", "MakeMerges:10", "preview", "MakeMerges:50"}));
    EXPECT_EQ(world.panel->builds(), 1) << "the state's first value refreshes in place";
    auto* coins = world.Row(0);
    EXPECT_EQ(coins->description()->text(), "Earn 100 coins");
    // The sprite is dereferenced next, so a missing one must end the test instead of crashing it.
    ASSERT_NE(coins->icon()->sprite(), nullptr);
    EXPECT_EQ(coins->icon()->sprite()->name, "sp_task_coins");
    EXPECT_EQ(coins->node().GetComponent<platform::ui::Image>()->sprite()->name, "sp_task_bg_coins");
    EXPECT_EQ(coins->progressBar()->value(), 30);
    // No frame has run since Setup, so the bar cannot have animated up to 30.
    EXPECT_EQ(coins->progressBar()->GetShownValue(), 30.0f) << "shown at once";
    EXPECT_EQ(coins->pointsText()->text(), "20");
    EXPECT_FALSE(coins->multiplierTag()->activeSelf());
    EXPECT_FALSE(coins->bonusMissionTag()->activeSelf());
    // The coins task counts down to the daily reset; merges tasks run on without a timer.
    EXPECT_TRUE(coins->timerRoot()->activeSelf());
    world.Step(0.1f);
    EXPECT_EQ(coins->timer()->label()->text(), SP::SeasonPassTaskView::TimerToString(std::chrono::hours(5)));
    EXPECT_FALSE(world.Row(1)->timerRoot()->activeSelf());
    EXPECT_FALSE(world.Row(2)->timerRoot()->activeSelf());
    auto* preview = world.panel->bonusPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->taskType(), SP::ESeasonPassTaskType::CompleteOrders);
    EXPECT_EQ(preview->background()->sprite()->name, "sp_task_bg_orders") << "the locked task's look";
    EXPECT_FALSE(preview->timer()->label()->text().empty());

    // Progress on a row: updated in place, nothing rebuilt.
    world.pass->daily[0].progress = 80;
    // Editing the task in the fake tells no one; this event is what makes the panel read the tasks
    // again.
    world.pass->progressChanged.OnNext(rx::Unit{});
    EXPECT_EQ(world.panel->builds(), 1);
    // Comparing pointers shows that the same row object was kept, not replaced by an equal one.
    EXPECT_EQ(world.Row(0), coins);
    EXPECT_EQ(coins->progressBar()->value(), 80);

    // A repeatable task of goal 0 has no row; the preview then comes last.
    world.pass->repeatable.config.goal = 0;
    world.pass->progressChanged.OnNext(rx::Unit{});
    world.Step(0.1f);
    EXPECT_EQ(world.Order(), (std::vector<std::string>{"EarnCoins:100", "MakeMerges:10", "preview"}));
}

TEST(SeasonPassTasksPanel, CompletedTasksLeaveAndTheUnlockedBonusTaskJigglesInPlaceOfItsPreview) {
    TasksWorld world;
    world.panel->Setup();
    // The progress stays at 30 of 100, so it is the completed flag and not a full bar that takes
    // the row off the list.
    world.pass->daily[0].isCompleted = true;
    world.pass->progressChanged.OnNext(rx::Unit{});
    world.Step(0.1f);
    EXPECT_EQ(world.panel->builds(), 2) << "a completed task leaves: the list is built anew";
    EXPECT_EQ(world.Order(), (std::vector<std::string>{"MakeMerges:10", "preview", "MakeMerges:50"}));

    // The last regular task done: the bonus task is a row of its own, its tag jiggling; no preview.
    world.pass->daily[1].isCompleted = true;
    // Completed tasks stay in the fake's list, which is why the bonus task lands at index 2 there
    // but at row 0 in the panel.
    world.pass->daily.push_back(TasksWorld::Task(2, SP::ESeasonPassTaskType::CompleteOrders, 3, 40, true, 0));
    world.pass->lockedBonus.reset();
    // Sent once, after the three edits, so the panel never sees the bonus task both as a row and
    // as a locked preview.
    world.pass->progressChanged.OnNext(rx::Unit{});
    world.Step(0.1f);
    EXPECT_EQ(world.Order(), (std::vector<std::string>{"CompleteOrders:3+", "MakeMerges:50"}));
    EXPECT_EQ(world.panel->bonusPreview(), nullptr);
    // Fetched after the rebuild, because row pointers taken before it may no longer be valid.
    auto* bonus = world.Row(0);
    EXPECT_TRUE(bonus->bonusMissionTag()->activeSelf());
    EXPECT_TRUE(bonus->bonusTagJiggle().IsActive());
    EXPECT_TRUE(bonus->timerRoot()->activeSelf());
    world.Step(0.3f);
    EXPECT_NE(bonus->bonusMissionTag()->localRotation(), 0.0f) << "mid jiggle";
    // Keeps a handle to the running tween. A jiggle restarted by the update would also be active,
    // so only the comparison of cores below proves that this one ran on.
    const auto jiggle = bonus->bonusTagJiggle();
    world.pass->daily[2].progress = 1;
    world.pass->progressChanged.OnNext(rx::Unit{});
    EXPECT_EQ(world.Row(0), bonus) << "progress keeps the row";
    EXPECT_TRUE(bonus->bonusTagJiggle().IsActive());
    EXPECT_EQ(bonus->bonusTagJiggle().core(), jiggle.core()) << "and its jiggle runs on";
    world.Step(4);
    EXPECT_TRUE(bonus->bonusTagJiggle().IsActive()) << "the jiggle repeats after its rest";
}

TEST(SeasonPassTasksPanel, BuyingDeluxeRaisesEveryRowsPointsAndShowsTheMultiplierTags) {
    TasksWorld world;
    world.panel->Setup();
    // Changed after Setup, so the rows already exist and must take the new points without a
    // rebuild.
    world.pass->state.SetValue(ESeasonPassState::Deluxe);
    EXPECT_EQ(world.panel->builds(), 1) << "the same tasks: updated in place";
    for (const auto& row : world.panel->taskViews()) {
        // The base points 20, 20 and 10 become 30, 30 and 15, by the same integer formula as in
        // the fake.
        EXPECT_EQ(row->pointsText()->text(), std::to_string(row->task().config.rewardPoints * 3 / 2));
        EXPECT_TRUE(row->multiplierTag()->activeSelf());
    }
}

TEST(SeasonPassTaskView, TheCompletedLookShowsAFullBarAtBasePointsWithoutTimerOrMultiplier) {
    TasksWorld world;
    // Deluxe would raise the 40 points to 60 and show the tag, so the checks below prove that the
    // completed look ignores it.
    world.pass->state.SetValue(ESeasonPassState::Deluxe);
    auto* row = world.templates.Instantiate("row", world.panel->node())->GetComponent<SP::SeasonPassTaskView>();
    row->Construct(world.pass);
    // Comes before Setup, so the row is filled in with the completed look from its first draw.
    row->SetCompletedState();
    // The progress is 0 on purpose: the bar must be full because of the completed look, at the
    // goal of 12.
    row->Setup(SP::SeasonPassTaskState{SP::SeasonPassTaskConfig{0, 12, SP::ESeasonPassTaskType::CompleteOrders, 40, true}, 0, true});
    EXPECT_EQ(row->progressBar()->value(), 12);
    EXPECT_EQ(row->pointsText()->text(), "40");
    EXPECT_FALSE(row->multiplierTag()->activeSelf());
    EXPECT_FALSE(row->timerRoot()->activeSelf());
    EXPECT_TRUE(row->bonusMissionTag()->activeSelf());
    EXPECT_EQ(row->description()->text(), "Complete 12 orders");
}

TEST(SeasonPassTaskView, ATypeWithoutAStyleIsLoggedAndTheRowStillShowsItsProgressAndPoints) {
    ViewWorld world;
    // Drops lines logged by earlier tests in the same run, so a match below can only come from
    // this row.
    platform::Log::ClearRecent();
    // Has no styles and just two parts, the points label and the bar. The node's name appears in
    // the expected log line, so the two must change together.
    auto* row = world.Spawn("bare", R"({"name": "Bare", "components": [{"type": "RectTransform", "sizeDelta": [900, 90]},
      {"type": "SeasonPassTaskView", "pointsText": "Points", "progressBar": "Bar"}], "children": [
      {"name": "Points", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 30]}, {"type": "RectProgressBar", "fill": "Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})")
                    ->GetComponent<SP::SeasonPassTaskView>();
    row->Construct(world.pass);
    row->Setup(SP::SeasonPassTaskState{SP::SeasonPassTaskConfig{0, 10, SP::ESeasonPassTaskType::EarnCoins, 15, false}, 4, false});
    const auto lines = platform::Log::RecentLines();
    // Looks for the message anywhere within a line, so text around it does not matter.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("SeasonPass: task type EarnCoins has no style on Bare") != std::string::npos;
    }));
    // The missing style must not end the row's setup early: progress and points are still filled
    // in.
    EXPECT_EQ(row->progressBar()->value(), 4);
    EXPECT_EQ(row->pointsText()->text(), "15");
}

} // namespace
