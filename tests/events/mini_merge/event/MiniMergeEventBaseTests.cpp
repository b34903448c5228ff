/*
 * Drives a real tokens event through its life in a fake world and checks what shows from outside:
 * whether it is active, judged or coming soon, which run it holds, and what it logged or
 * announced. A test adjusts the fakes, calls Make, builds a calendar run and hands its address to
 * TryActivate, where null stands for a calendar without a run. The world's clock, level signal and
 * loading state can then push the event on without another calendar call. Runs are dated from the
 * server clock when Run is called, so stepping time before or after that call matters.
 */
#include "MiniMergeEventWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace minimergetest;
using testsupport::LogLinesWith;

// What one calendar call leaves behind, from a fresh event with no record.
TEST(MiniMergeEventBase, OneCalendarCallIsJudgedAsItsRunAndTheGameAllow) {
    struct Case {
        const char* name;
        // Runs before the event is made, so a case can change the remote values or skins that
        // activation will read.
        std::function<void(EventWorld&)> arrange;
        // A plain function pointer is enough because the lambdas given here capture nothing; an
        // empty result becomes the null run that TryActivate receives.
        std::optional<CalendarEventData> (*run)(const EventWorld&);
        bool active, judged, comingSoon;
        const char* logged; // a line the call must log, or nullptr for no "[MiniMerge" line at all
    };
    // Started an hour ago and ending in five, so whatever holds this run back comes from the
    // case's arrange step.
    const auto live = [](const EventWorld& w) -> std::optional<CalendarEventData> { return w.Run("mm_a", -1, 5); };
    // The player is at level 7 and the minimum is 5 unless a case changes it, so a minimum of 8
    // keeps the run out. Clearing the switches leaves the key absent, and the expected result
    // shows that an absent switch counts as off. A missing event skin still counts as judged,
    // while a throwing one leaves the call unjudged. The shared skin is optional: missing or
    // throwing, it costs one log line and the run goes live.
    const Case cases[] = {
        {"switched off", [](EventWorld& w) { w.remote->bools.clear(); }, live, false, true, false, nullptr},
        {"no run", [](EventWorld&) {}, [](const EventWorld&) -> std::optional<CalendarEventData> { return std::nullopt; }, false,
         true, false, nullptr},
        {"below the level", [](EventWorld& w) { w.remote->longs["mini_merge_tokens_min_level"] = 8; }, live, false, true, false,
         nullptr},
        {"coming soon", [](EventWorld&) {}, [](const EventWorld& w) -> std::optional<CalendarEventData> { return w.Run("mm_a", 2, 5); },
         false, true, true, nullptr},
        {"unknown config", [](EventWorld&) {},
         [](const EventWorld& w) -> std::optional<CalendarEventData> { return w.Run("mm_zz", -1, 5, "run_unknown"); }, false, true,
         false, "[MiniMerge] run_unknown: unknown configId 'mm_zz' for MiniMergeTokensSpecialEvent, the run is not started"},
        {"another kind's config", [](EventWorld&) {},
         [](const EventWorld& w) -> std::optional<CalendarEventData> { return w.Run("mm_t", -1, 5, "run_foreign"); }, false, true,
         false, "[MiniMerge] run_foreign: unknown configId 'mm_t' for MiniMergeTokensSpecialEvent, the run is not started"},
        {"no time left", [](EventWorld&) {}, [](const EventWorld& w) -> std::optional<CalendarEventData> { return w.Run("mm_a", -5, 0); },
         false, true, false, nullptr},
        {"skin missing", [](EventWorld& w) { w.skins->skins.erase("skin_a"); },
         [](const EventWorld& w) -> std::optional<CalendarEventData> { return w.Run("mm_a", -1, 5, "run_noskin"); }, false, true, false,
         "[MiniMergeSpecialEventBase] Failed to load skin config 'skin_a' for event 'run_noskin'. Event stays inactive."},
        {"shared skin missing", [](EventWorld& w) { w.skins->skins.erase("MiniMergeSharedConfig"); }, live, true, true, false,
         "[MiniMergeSpecialEventBase] Shared config 'MiniMergeSharedConfig' resolved to null — shared consumables will not render on "
         "the board."},
        {"shared skin broken", [](EventWorld& w) { w.skins->throwing.insert("MiniMergeSharedConfig"); }, live, true, true, false,
         "[MiniMergeSpecialEventBase] Failed to load the shared config 'MiniMergeSharedConfig' — the bundle of "
         "'MiniMergeSharedConfig' is damaged"},
        {"skin load throws", [](EventWorld& w) { w.skins->throwing.insert("skin_a"); }, live, false, false, false,
         "[MiniMergeSpecialEventBase] the activation of 'MiniMergeTokensSpecialEvent_mm_a' failed: the bundle of 'skin_a' is damaged"},
        {"live", [](EventWorld&) {}, live, true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        // A new world per case also clears the recent log, so the line counts at the end of the
        // loop belong to this case alone.
        EventWorld world;
        c.arrange(world);
        auto event = world.Make();
        const auto run = c.run(world);
        event->TryActivate(run ? &*run : nullptr);
        world.time.Frames(1);
        EXPECT_EQ(event->isActivatedRx().Value(), c.active) << c.name;
        EXPECT_EQ(event->isActivated(), c.active) << c.name;
        EXPECT_EQ(event->isJudgedRx().Value(), c.judged) << c.name;
        EXPECT_EQ(event->isComingSoonActiveRx().Value(), c.comingSoon) << c.name;
        EXPECT_EQ(world.activations.size(), c.active ? 1u : 0u) << c.name;
        // Without an expected line the search falls back to the bare prefix and must find nothing,
        // so a new log line on a quiet path fails the case.
        EXPECT_EQ(LogLinesWith(c.logged ? c.logged : "[MiniMerge"), c.logged ? 1 : 0) << c.name;
    }
}

TEST(MiniMergeEventBase, ALiveRunStartsWithItsConfigSkinsTimerAndOneAnalyticsMessage) {
    EventWorld world;
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    ASSERT_TRUE(event->isActivated());
    EXPECT_EQ(event->configId(), "mm_a");
    EXPECT_EQ(event->eventId(), run.eventId);
    EXPECT_EQ(event->endDate(), run.endDate);
    EXPECT_EQ(event->skinConfig(), world.skins->skins.at("skin_a"));
    EXPECT_EQ(event->sharedSkinConfig(), world.skins->skins.at("MiniMergeSharedConfig"));
    EXPECT_NE(event->fieldData(), nullptr);
    // Run put the start one hour back; the tolerance absorbs the rounding between fractional hours
    // and clock ticks.
    EXPECT_NEAR(event->hoursFromStart(), 1.0, 1e-6);
    EXPECT_TRUE(event->timer().isRunningRx().Value());
    EXPECT_EQ(world.activations, std::vector<std::string>{"mm_a/MiniMergeTokensSpecialEvent"});
    // Activation writes the run's identity into the save. The zero cheatEndDate sets a calendar
    // run apart from the saved development run resumed in a later test.
    const auto& save = event->saveData();
    EXPECT_EQ(save.eventId, run.eventId);
    EXPECT_EQ(save.configId, "mm_a");
    EXPECT_EQ(save.endDate, run.endDate);
    EXPECT_TRUE(save.cheatEndDate.IsZero());

    // The calendar handing over the same run again changes nothing, not even the end.
    auto later = run;
    // Same eventId, other end: the id marks this as the run already held, so the end ten hours
    // later is ignored.
    later.endDate = run.endDate + std::chrono::hours(10);
    event->TryActivate(&later);
    EXPECT_TRUE(event->isActivated());
    EXPECT_EQ(event->endDate(), run.endDate);
    EXPECT_EQ(world.activations.size(), 1u);
}

TEST(MiniMergeEventBase, TheRunTimerEndsTheRunOnceAndTheSkinStaysForViews) {
    EventWorld world;
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 2);
    event->TryActivate(&run);
    std::vector<bool> flags;
    bool stillActiveWhenTold = false;
    // Subscribing delivers the current value at once, which accounts for the leading true in
    // flags. The handler samples isActivated inside the notification to pin down that the reactive
    // flag drops before the event stops calling itself active.
    auto watch = event->isActivatedRx().AsObservable().Subscribe([&](bool v) {
        flags.push_back(v);
        if (!v) stillActiveWhenTold = event->isActivated();
    });
    // The run ends two hours from now, and five seconds past that end let the timer fire. The
    // further 30 seconds would expose a second end notification.
    world.time.Seconds(2 * 3600 + 5);
    world.time.Seconds(30);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_TRUE(stillActiveWhenTold) << "listeners of the end still see the run as active";
    EXPECT_FALSE(event->isActivated());
    EXPECT_NE(event->skinConfig(), nullptr);
    EXPECT_EQ(event->configId(), "mm_a");
    watch.Dispose();
}

TEST(MiniMergeEventBase, ABelowLevelRunWaitsForTheFirstLateLevelUpThatReachesTheMinimum) {
    EventWorld world;
    // The player starts at 7, so 8 still falls short and 9 is the first level that meets the
    // minimum, equality included.
    world.remote->longs["mini_merge_tokens_min_level"] = 9;
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    // Waiting for a level counts as judged, unlike waiting for static data.
    EXPECT_TRUE(event->isJudgedRx().Value());
    world.progress->LevelUp(8);
    EXPECT_FALSE(event->isActivated()) << "a level-up below the minimum keeps waiting";
    world.progress->LevelUp(9);
    EXPECT_TRUE(event->isActivated());
    EXPECT_EQ(world.activations.size(), 1u);
    // A subscription left over from the wait would announce the run a second time here.
    world.progress->LevelUp(10);
    EXPECT_EQ(world.activations.size(), 1u) << "the wait ended with the run";
}

TEST(MiniMergeEventBase, AComingSoonRunStartsAtItsStartAndALaterCallForgetsIt) {
    EventWorld world;
    auto event = world.Make();
    const auto run = world.Run("mm_a", 1, 5);
    event->TryActivate(&run);
    EXPECT_TRUE(event->isComingSoonActiveRx().Value());
    // Two seconds past the start let the run begin with no further calendar call, and the
    // coming-soon flag has to drop as it goes live.
    world.time.Seconds(3600 + 2);
    EXPECT_FALSE(event->isComingSoonActiveRx().Value());
    EXPECT_TRUE(event->isActivated());

    auto other = world.Make();
    // Dated from the clock as already advanced, so mm_b starts an hour after this point, not an
    // hour after the world's initial time.
    const auto pending = world.Run("mm_b", 1, 5);
    other->TryActivate(&pending);
    // A null run cancels the pending start as well as the flag; stepping past the start time below
    // would reveal a timer left behind.
    other->TryActivate(nullptr);
    EXPECT_FALSE(other->isComingSoonActiveRx().Value());
    world.time.Seconds(3600 + 2);
    EXPECT_FALSE(other->isActivated()) << "the forgotten run never starts";
}

TEST(MiniMergeEventBase, AnActivationWaitsForStaticDataAndALaterCallOfTheSameRunStartsItOnce) {
    EventWorld world;
    // Set before the first call, since a stub that is already loaded would let that call go
    // straight through.
    world.data->state.SetValue(Core::ELoadingState::Loading);
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    // Both calls arrive during loading. The second must not queue another start, which would show
    // up as a second activation message.
    event->TryActivate(&run);
    world.time.Frames(3);
    EXPECT_FALSE(event->isJudgedRx().Value()) << "waiting for static data is not judged yet";
    EXPECT_FALSE(event->isActivated());
    world.data->state.SetValue(Core::ELoadingState::Loaded);
    world.time.Frames(2);
    EXPECT_TRUE(event->isActivated());
    EXPECT_TRUE(event->isJudgedRx().Value());
    EXPECT_EQ(world.activations.size(), 1u);
}

TEST(MiniMergeEventBase, SwitchingTheKindOffClosesTheRunAtTheNextCall) {
    EventWorld world;
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    world.remote->bools["mini_merge_tokens_enabled"] = false;
    // Handing over the run already held otherwise changes nothing, so this shows that the switch
    // is checked for that run too.
    event->TryActivate(&run);
    EXPECT_FALSE(event->isActivated());
}

TEST(MiniMergeEventBase, ASavedDevelopmentRunStillAheadResumesWhateverTheCalendarAndSwitchSay) {
    EventWorld world;
    // With the switches gone and a null calendar run, a normal start is ruled out on both counts;
    // the saved cheatEndDate keeps the run going.
    world.remote->bools.clear();
    MM::MiniMergeTokensEventSaveData record;
    record.eventId = "dev_run";
    record.configId = "mm_b";
    record.cheatEndDate = Core::ServerTime::UtcNow() + std::chrono::hours(3);
    record.endDate = record.cheatEndDate;
    // mm_b starts with 4 tokens, so reading 6 later proves that the saved amount was kept and not
    // reset.
    record.energyAmount = 6;
    auto event = world.Make(&record);
    event->TryActivate(nullptr);
    ASSERT_TRUE(event->isActivated());
    EXPECT_EQ(event->eventId(), "dev_run");
    EXPECT_EQ(event->configId(), "mm_b");
    EXPECT_EQ(event->hoursFromStart(), 0.0);
    EXPECT_EQ(event->saveData().cheatEndDate, record.cheatEndDate);
    EXPECT_EQ(event->energy()->amount(), 6) << "the same run resumed";
    EXPECT_TRUE(world.activations.empty());

    MM::MiniMergeTokensEventSaveData over = record;
    // endDate still lies three hours ahead in this copy, so it is cheatEndDate that decides the
    // run is over.
    over.cheatEndDate = Core::ServerTime::UtcNow() - std::chrono::hours(1);
    auto ended = world.Make(&over);
    ended->TryActivate(nullptr);
    EXPECT_FALSE(ended->isActivated()) << "a development run that is over is not resumed";
}

TEST(MiniMergeEventBase, ANewRunIdReplacesTheActiveRunAndIsAnnounced) {
    EventWorld world;
    auto event = world.Make();
    const auto first = world.Run("mm_a", -1, 5, "first");
    event->TryActivate(&first);
    // A different eventId is enough to replace the held run; no null call and no end of the first
    // run is needed in between.
    const auto second = world.Run("mm_b", -1, 5, "second");
    event->TryActivate(&second);
    EXPECT_TRUE(event->isActivated());
    EXPECT_EQ(event->eventId(), "second");
    // mm_a starts with 10 tokens, so 4 shows that the amount was set anew and not carried over.
    EXPECT_EQ(event->energy()->amount(), 4) << "mm_b's starting tokens";
    EXPECT_EQ(world.activations, (std::vector<std::string>{"mm_a/MiniMergeTokensSpecialEvent", "mm_b/MiniMergeTokensSpecialEvent"}));
}

} // namespace
