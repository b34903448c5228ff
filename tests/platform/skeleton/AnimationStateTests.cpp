/*
 * Drives an animation state through time and checks which entry plays on a track, which
 * notifications fire, and what pose comes out. The fixture loads the arm skeleton, hooks the
 * state's callbacks to a text log and a list of event values, and offers helpers to step time and
 * read one bone. Tests queue or replace entries, step with Run, then look at the log, the entry or
 * the applied pose. Updating moves time and fires the notifications, while applying writes the
 * result into the skeleton, so a pose has to be applied again before it is read. The last tests
 * await an entry's completion as a task.
 */
#include "SkeletonFixture.h"

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/task/Task.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace platform::skeleton;

namespace {

// Records every notification of the state as "kind animation" lines.
class AnimationStateTest : public ::testing::Test {
protected:
    // The framework runs this before each test, and tests that loop over cases call it again to
    // get a new state with an empty log.
    void SetUp() override {
        log.clear();
        events.clear();
        data = skeletontest::LoadArm();
        mixes = std::make_shared<AnimationStateData>(data);
        state = std::make_unique<AnimationState>(mixes);
        skeleton = std::make_unique<Skeleton>(data);
        // Builds one callback per kind. The inner lambda copies the kind pointer, which stays
        // valid because it points to a string literal.
        const auto record = [this](const char* kind) {
            return [this, kind](TrackEntry& e) { log.push_back(std::string(kind) + " " + Name(e)); };
        };
        state->onStart = record("start");
        state->onInterrupt = record("interrupt");
        state->onEnd = record("end");
        state->onComplete = record("complete");
        // Events are kept by their integer value only, and tests use that number to tell the keys
        // apart.
        state->onEvent = [this](TrackEntry&, const Event& ev) { events.push_back(ev.intValue()); };
    }

    // The empty check comes first, so animation() is not asked of an entry that plays nothing.
    static std::string Name(const TrackEntry& e) { return e.IsEmptyAnimation() ? "<empty>" : e.animation().name; }

    // Steps like a frame loop would: many small updates.
    void Run(float seconds, float dt = 0.01f) {
        // Adding 0.5 rounds to the nearest step count. Without it a quotient such as 24.9999 would
        // be cut to 24 and the run would stop one step short.
        const int steps = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < steps; ++i) state->Update(dt);
    }

    float UpperX() {
        // Applies the state first, so the value reflects the current time and weights. It does not
        // advance time, so calling it twice in a row is harmless to the timing.
        state->Apply(*skeleton);
        return skeleton->pose().bones[1].x;
    }

    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::shared_ptr<const SkeletonData> data;
    // Shared with the state, so a test can still change mix durations after SetUp and have them
    // used by later calls.
    std::shared_ptr<AnimationStateData> mixes;
    std::unique_ptr<AnimationState> state;
    std::unique_ptr<Skeleton> skeleton;
    std::vector<std::string> log;
    std::vector<int> events;
};

// Waits for the entry to complete and then starts another animation on track 0. The name is taken
// by value so that it lives in the coroutine frame across the wait; the state and the flag are
// only referred to and must outlive the coroutine.
task::Task<void> PlayThenFollow(AnimationState& state, TrackEntry* entry, std::string next, bool* resumed) {
    co_await entry->WhenComplete();
    *resumed = true;
    state.SetAnimation(0, next, true);
}

} // namespace

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    TrackEntry* e = state->SetAnimation(0, "sweep", false);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->animationEnd, 1.0f);
    Run(0.5f);
    EXPECT_FALSE(e->IsComplete());
    // The sweep moves the bone from 0 to 10 in one second, so each 0.01 s step moves it by 0.1.
    // The tolerance is half a step.
    EXPECT_NEAR(UpperX(), 5, 0.05f);
    // This takes the total to 2.5 s, well past the end. The entry must neither complete again nor
    // leave the track.
    Run(2.0f);
    EXPECT_TRUE(e->IsComplete());
    EXPECT_EQ(Count("complete sweep"), 1);
    EXPECT_EQ(Count("end sweep"), 0); // still on its track
    EXPECT_NEAR(UpperX(), 10, 1e-4f);
    EXPECT_EQ(state->GetCurrent(0), e);
}

TEST_F(AnimationStateTest, LoopingEventsFireOncePerLoopWhateverTheStep) {
    // The steps range from far below the key spacing to one that crosses two loop ends in a single
    // update. A step of 0.3 stops at 2.7 s instead of 2.6, which changes no count because the next
    // key would come at 2.75.
    for (float dt : {0.01f, 0.1f, 0.3f, 2.6f}) {
        SetUp();
        TrackEntry* e = state->SetAnimation(0, "ticks", true);
        float elapsed = 0;
        // The small slack keeps rounding in the summed time from adding one more step.
        while (elapsed < 2.6f - 1e-4f) {
            state->Update(dt);
            elapsed += dt;
        }
        // Keys at 0, 0.25, 0.75 and 1 s over 2.6 s of a 1 s loop: three
        // loops started (0 fires three times), two finished.
        std::map<int, int> fired;
        for (int v : events) ++fired[v];
        EXPECT_EQ(fired[7], 3) << "dt " << dt;
        EXPECT_EQ(fired[1], 3) << "dt " << dt;
        EXPECT_EQ(fired[2], 2) << "dt " << dt;
        EXPECT_EQ(fired[3], 2) << "dt " << dt;
        EXPECT_EQ(Count("complete ticks"), 2) << "dt " << dt;
        EXPECT_EQ(e->completedLoops(), 2);
    }
}

TEST_F(AnimationStateTest, EventCallbacksCarryTheKeyValues) {
    TrackEntry* e = state->SetAnimation(0, "ticks", false);
    std::vector<std::string> seen;
    // This callback belongs to the single entry, unlike the one the fixture sets on the whole
    // state.
    e->onEvent = [&](TrackEntry&, const Event& ev) { seen.push_back(ev.name() + ":" + ev.stringValue()); };
    // Runs just past the end at 1 s, so the key lying exactly on the end fires too. Without
    // looping, each of the four keys fires once.
    Run(1.05f);
    EXPECT_EQ(seen, (std::vector<std::string>{"tick:default", "tick:default", "tick:late", "tick:default"}));
}

TEST_F(AnimationStateTest, AddAnimationStartsAfterThePreviousEndOrAfterADelay) {
    struct Case {
        float delay, mix;
        bool firstLoops;
        float startsAt; // seconds of the first entry's track time
    };
    // With a delay of zero or less, the switch comes at the first entry's length minus the mix
    // plus the delay: 1 - 0 - 0.25 = 0.75, and 1 - 0.2 + 0 = 0.8. A positive delay is used
    // directly as the start time.
    const Case cases[] = {
        {0, 0, false, 1.0f},     // after the end
        {-0.25f, 0, false, 0.75f}, // before the end by the delay
        {0, 0.2f, false, 0.8f},  // early by its own mix, so the fade ends with the animation
        {0.4f, 0, false, 0.4f},  // a positive delay counts from the previous start
        {0, 0, true, 1.0f},      // a looping one is followed after its first loop
    };
    for (const Case& c : cases) {
        SetUp();
        TrackEntry* first = state->SetAnimation(0, "sweep", c.firstLoops);
        TrackEntry* second = state->AddAnimation(0, "left", false, c.delay);
        second->mixDuration = c.mix; // read when the queue advances, as helpers set it after adding
        EXPECT_EQ(first->next(), second);
        // Looks 0.05 s before the expected switch and, after the next run, 0.05 s behind it. The
        // tolerance on the new entry's time allows for about one step.
        Run(c.startsAt - 0.05f);
        EXPECT_EQ(state->GetCurrent(0), first) << c.startsAt;
        Run(0.1f);
        ASSERT_EQ(state->GetCurrent(0), second) << c.startsAt;
        // The time past the switch carries over into the new entry.
        EXPECT_NEAR(second->trackTime, 0.05f, 0.011f) << c.startsAt;
        EXPECT_EQ(Count("interrupt sweep"), 1);
    }
}

TEST_F(AnimationStateTest, CompleteAndEndAreDifferentMoments) {
    TrackEntry* sweep = state->SetAnimation(0, "sweep", false);
    Run(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start sweep", "complete sweep"}));
    // The mix time is set on the returned entry, after the switch but before the next update, and
    // still governs the fade.
    state->SetAnimation(0, "left", false)->mixDuration = 0.2f;
    // The start is the newest line although the interrupt is logged too, so the interrupt comes
    // first. Both fire inside SetAnimation, without an update.
    EXPECT_EQ(log.back(), "start left");
    EXPECT_EQ(Count("interrupt sweep"), 1);
    EXPECT_EQ(Count("end sweep"), 0); // still fading out
    EXPECT_EQ(state->GetCurrent(0)->mixingFrom(), sweep);
    Run(0.25f);
    EXPECT_EQ(Count("end sweep"), 1);
    EXPECT_EQ(state->GetCurrent(0)->mixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, CrossFadeWeightsFollowMixTime) {
    state->SetAnimation(0, "left", true);
    // The first entry needs some updates before it is replaced; an entry replaced before any
    // update is dropped instead of being faded from.
    Run(0.1f);
    ASSERT_NEAR(UpperX(), -10, 1e-4f);
    TrackEntry* right = state->SetAnimation(0, "right", true);
    right->mixDuration = 0.4f;
    // Here t is the total time since the switch, while each pass runs only another 0.1 s. The
    // weights are 0.25, 0.5 and 0.75, which puts the bone at -5, 0 and 5.
    for (float t : {0.1f, 0.2f, 0.3f}) {
        Run(0.1f);
        const float w = right->MixWeight();
        EXPECT_NEAR(w, t / 0.4f, 1e-3f);
        EXPECT_NEAR(UpperX(), -10 + 20 * w, 1e-3f);
    }
    Run(0.2f);
    EXPECT_NEAR(UpperX(), 10, 1e-4f);
}

TEST_F(AnimationStateTest, DefaultMixesComeFromThePairThenTheDefault) {
    // A pair has a direction. Going from left to right uses 0.3, but the way back has no pair of
    // its own and falls to the default of 0.1.
    ASSERT_TRUE(mixes->SetMix("left", "right", 0.3f));
    EXPECT_FALSE(mixes->SetMix("left", "nope", 0.3f));
    mixes->defaultMix = 0.1f;
    state->SetAnimation(0, "left", false);
    Run(0.1f);
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "right", false)->mixDuration, 0.3f);
    Run(0.1f);
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "left", false)->mixDuration, 0.1f);
}

TEST_F(AnimationStateTest, EmptyAnimationFadesTheTrackBackToSetup) {
    state->SetAnimation(0, "right", true);
    Run(0.1f);
    // The empty entry has no length of its own; the 0.5 s is the time over which the old animation
    // loses its influence.
    TrackEntry* empty = state->SetEmptyAnimation(0, 0.5f);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    EXPECT_FLOAT_EQ(empty->animationEnd, 0.0f);
    Run(0.25f);
    EXPECT_NEAR(UpperX(), 5, 1e-3f); // half way from 10 back to the setup 0
    Run(0.3f);
    EXPECT_NEAR(UpperX(), 0, 1e-4f);
    EXPECT_EQ(Count("end right"), 1);
    EXPECT_TRUE(empty->IsComplete());
}

TEST_F(AnimationStateTest, NegativeMixIsKeptAsSetAndCutsAtOnce) {
    state->SetAnimation(0, "right", true);
    Run(0.1f);
    TrackEntry* empty = state->SetEmptyAnimation(0, -1);
    EXPECT_FLOAT_EQ(empty->mixDuration, -1);
    // The setup pose shows at once, before any update. The end of the old entry is only expected
    // after the next update.
    EXPECT_NEAR(UpperX(), 0, 1e-4f);
    Run(0.01f);
    EXPECT_EQ(Count("end right"), 1);
}

TEST_F(AnimationStateTest, AddEmptyAnimationFadesOutBeforeThePreviousEnds) {
    state->SetAnimation(0, "right", false);
    // With no delay, the switch comes one mix time before the previous animation ends, between the
    // checks at 0.75 and 0.85 s. By 1.05 s the fade is over.
    TrackEntry* empty = state->AddEmptyAnimation(0, 0.2f, 0);
    Run(0.75f);
    EXPECT_NE(state->GetCurrent(0), empty);
    Run(0.1f);
    EXPECT_EQ(state->GetCurrent(0), empty);
    Run(0.2f);
    EXPECT_EQ(Count("end right"), 1);
    EXPECT_NEAR(UpperX(), 0, 1e-4f);
}

TEST_F(AnimationStateTest, QueuedEntryOnAnEmptyTrackWaitsForItsDelay) {
    // With nothing to follow, the delay counts from the moment of adding. Until then the setup
    // pose shows and the entry's own time stands at 0, so after 0.6 s it has played for only 0.1
    // s.
    TrackEntry* e = state->AddAnimation(0, "right", false, 0.5f);
    Run(0.4f);
    EXPECT_NEAR(UpperX(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(e->trackTime, 0);
    Run(0.2f);
    EXPECT_NEAR(UpperX(), 10, 1e-4f);
    EXPECT_NEAR(e->trackTime, 0.1f, 0.011f);
}

TEST_F(AnimationStateTest, HigherTracksLayerOverLowerOnesWithAlpha) {
    state->SetAnimation(0, "left", true);
    TrackEntry* bend = state->SetAnimation(1, "bend", true);
    Run(0.1f);
    state->Apply(*skeleton);
    EXPECT_NEAR(skeleton->pose().bones[1].x, -10, 1e-4f); // track 1 does not key it
    EXPECT_NEAR(skeleton->pose().bones[2].rotation, 90, 1e-4f);
    // Alpha works on the next apply without an update, and takes the rotation half way from the
    // setup value of 0 to 90.
    bend->alpha = 0.5f;
    state->Apply(*skeleton);
    EXPECT_NEAR(skeleton->pose().bones[2].rotation, 45, 1e-4f);
    // Emptying the upper track with no fade gives bone 2 back to its setup value, while track 0
    // goes on driving bone 1.
    state->SetEmptyAnimation(1, 0);
    Run(0.01f);
    state->Apply(*skeleton);
    EXPECT_NEAR(skeleton->pose().bones[2].rotation, 0, 1e-4f);
    EXPECT_NEAR(skeleton->pose().bones[1].x, -10, 1e-4f);
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    state->timeScale = 0.5f;
    TrackEntry* e = state->SetAnimation(0, "sweep", false);
    e->timeScale = 4;
    // The entry advances by 0.25 * 0.5 * 4 = 0.5 s.
    Run(0.25f);
    EXPECT_NEAR(e->trackTime, 0.5f, 1e-3f);
}

TEST_F(AnimationStateTest, ClearTrackEndsCurrentFadingAndQueuedEntries) {
    state->SetAnimation(0, "left", true);
    Run(0.1f);
    // The long mix keeps left fading when the track is cleared, and the 5 s delay keeps sweep in
    // the queue, so all three kinds of entry are present.
    state->SetAnimation(0, "right", true)->mixDuration = 1;
    state->AddAnimation(0, "sweep", false, 5);
    Run(0.1f);
    // Emptying the log makes the counts below cover ClearTrack alone. Even the queued entry, which
    // never started, gets its end.
    log.clear();
    state->ClearTrack(0);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(Count("end left"), 1);
    EXPECT_EQ(Count("end right"), 1);
    EXPECT_EQ(Count("end sweep"), 1);
    // With no track left, applying puts the bone back to its setup value.
    EXPECT_NEAR(UpperX(), 0, 1e-4f);
}

TEST_F(AnimationStateTest, ReplacingBeforeAnyUpdateSkipsTheUnseenEntry) {
    state->SetAnimation(0, "left", true);
    Run(0.1f);
    TrackEntry* unseen = state->SetAnimation(0, "sweep", true);
    TrackEntry* last = state->SetAnimation(0, "right", true);
    // The skipped entry ends right away, and the new one fades from the animation that was really
    // showing.
    EXPECT_EQ(Count("end sweep"), 1);
    EXPECT_NE(last->mixingFrom(), unseen);
    EXPECT_EQ(last->mixingFrom()->animation().name, "left");
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreRefused) {
    EXPECT_EQ(state->SetAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(state->AddAnimation(0, "dance", false, 0), nullptr);
    EXPECT_EQ(state->SetAnimation(-1, "left", false), nullptr);
    EXPECT_EQ(state->FindAnimation("dance"), nullptr);
    EXPECT_NE(state->FindAnimation("left"), nullptr);
}

TEST_F(AnimationStateTest, WhenCompleteSucceedsOnCompletionAndCancelsOnInterrupt) {
    TrackEntry* oneShot = state->SetAnimation(0, "sweep", false);
    task::Task<void> done = oneShot->WhenComplete();
    Run(0.9f);
    EXPECT_FALSE(done.IsCompleted());
    Run(0.2f);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    // Asking after completion returns a task that is already finished, so a late caller does not
    // wait.
    EXPECT_TRUE(oneShot->WhenComplete().IsCompletedSuccessfully());

    TrackEntry* looping = state->SetAnimation(0, "ticks", true);
    task::Task<void> firstLoop = looping->WhenComplete();
    // A looping entry never finishes by itself, so its task completes with the first loop.
    Run(1.05f);
    EXPECT_TRUE(firstLoop.IsCompletedSuccessfully());

    TrackEntry* cut = state->SetAnimation(0, "sweep", false);
    task::Task<void> cutDone = cut->WhenComplete();
    Run(0.3f);
    state->SetAnimation(0, "left", false)->mixDuration = 0.5f;
    EXPECT_TRUE(cutDone.IsCanceled()); // at the interrupt, not at the end of the fade
    EXPECT_TRUE(cut->WhenComplete().IsCanceled());

    TrackEntry* cleared = state->SetAnimation(0, "sweep", false);
    task::Task<void> clearedDone = cleared->WhenComplete();
    state->ClearTrack(0);
    EXPECT_TRUE(clearedDone.IsCanceled());

    TrackEntry* orphan = state->SetAnimation(0, "sweep", false);
    task::Task<void> orphanDone = orphan->WhenComplete();
    // Destroying the state must settle the open wait as cancelled, or its awaiter would hang. This
    // has to come last, because the state is gone afterwards.
    state.reset();
    EXPECT_TRUE(orphanDone.IsCanceled());
}

TEST_F(AnimationStateTest, AwaitersMayChangeTheStateWhenResumed) {
    bool resumed = false;
    task::Task<void> chain = PlayThenFollow(*state, state->SetAnimation(0, "sweep", false), "right", &resumed);
    // Passes the end at 1 s, so the coroutine resumes during this run and replaces the current
    // entry while the state is being stepped.
    Run(1.05f);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(chain.IsCompletedSuccessfully());
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->animation().name, "right");
    // The entry set by the coroutine must start exactly once, even though the run goes on after
    // it.
    EXPECT_EQ(Count("start right"), 1);
}
