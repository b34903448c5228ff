/*
 * Runs HintService against scripted fakes, with time stepped by hand through a FrameLoop so that
 * nothing depends on a real clock. A test typically builds a service whose hints come from a fake
 * binder, prompts it with a cooldown or a direct request, steps frames and reads the counters kept
 * by the hints. Idle hints come from a timed pass over a priority list, requested ones appear at
 * once, and the cases pin down how the two hide, replace and delay each other. Saving, absent
 * collaborators and disposal close the set.
 */
#include "orders/hints/HintService.h"

#include "core/save/PersistentRegistry.h"
#include "platform/core/FrameLoop.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/PlayerProgressStateData.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orchardy::Scripts;
using Orders::HintService;
using Orders::IHint;

namespace {

// Keeps its properties as public members, so a test can change the day while a service is already
// following it. The data starts on day 1, which is why the frame counts below can rely on 0.5 s.
class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return chore; }
    const Progress::IPlayerProgressStateData& progressData() const override { return data; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> chore{false};
    Progress::PlayerProgressStateData data{"day_1", 1, 0};
};

// A hint whose situation the test switches; it counts what the service asks of it.
class ScriptedHint : public IHint {
public:
    bool TryShow() override {
        // Counted before the throw, so a hint that fails still shows that the pass reached it.
        ++asked;
        if (throws) throw std::runtime_error("no card to point at");
        visible = canShow;
        return canShow;
    }
    void Hide() override {
        ++hides;
        visible = false;
    }
    bool canShow = false;
    bool throws = false;
    bool visible = false;
    int asked = 0;
    int hides = 0;
};
// Distinct concrete types: the service keys hints by type.
class FirstHint final : public ScriptedHint {};
class SecondHint final : public ScriptedHint {};
class ThirdHint final : public ScriptedHint {};
class ContextA {};
class ContextB {};

// Hands out the same three hint objects it exposes, so a test can script a hint through the binder
// after the service was built. It also records the requests in order, each with its number of
// arguments.
class FakeBinder final : public Orders::IHintServiceBinder {
public:
    rx::Observable<rx::Unit> onHintCooldown() const override { return {}; }
    std::vector<std::shared_ptr<IHint>> CreateHintsFor(std::type_index context, const std::vector<std::any>& args) override {
        contexts.push_back(context);
        argCounts.push_back(args.size());
        if (context == std::type_index(typeid(ContextA))) return {first, second};
        if (context == std::type_index(typeid(ContextB))) return {third};
        return {};
    }
    std::shared_ptr<FirstHint> first = std::make_shared<FirstHint>();
    std::shared_ptr<SecondHint> second = std::make_shared<SecondHint>();
    std::shared_ptr<ThirdHint> third = std::make_shared<ThirdHint>();
    std::vector<std::type_index> contexts;
    std::vector<size_t> argCounts;
};

// Frames of 0.1 s; the day-1 quiet period is five of them.
class HintServiceTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    // The type list sets the priority, first to last, across contexts: ThirdHint comes from
    // ContextB and ranks after the two of ContextA. The service gets a raw pointer to the
    // fixture's loop, which outlives it because the service is a local of the test body. A test
    // that wants another binder must replace it before calling Make.
    std::unique_ptr<HintService> Make() {
        auto service = std::make_unique<HintService>(
            progress, binder,
            std::vector<std::type_index>{typeid(FirstHint), typeid(SecondHint), typeid(ThirdHint)}, &loop);
        service->CreateHintsFor<ContextA>();
        service->CreateHintsFor<ContextB>();
        return service;
    }
    // The counts stay a step away from each boundary, such as 4 and then 2 more frames around 0.5
    // s, because summed steps of 0.1 need not land exactly on it.
    void Frames(int n) { loop.Step(n, kFrame); }

    platform::FrameLoop loop;
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeBinder> binder = std::make_shared<FakeBinder>();
};

TEST_F(HintServiceTest, TheQuietPeriodGrowsWithTheStoryDayUpToTheFourth) {
    struct Case {
        int day;
        float cooldown;
    };
    // From day 1 the period gains 1.5 s a day until day 4, so day 3 gives 0.5 + 2 * 1.5 = 3.5 s.
    // Days 0 and 9 check that it stays flat outside that range.
    for (const Case c : {Case{0, 0.5f}, Case{1, 0.5f}, Case{2, 2.0f}, Case{3, 3.5f}, Case{4, 5.0f}, Case{9, 5.0f}}) {
        progress->data.dayRx.SetValue(c.day);
        auto service = Make();
        EXPECT_FLOAT_EQ(service->hintCooldown(), c.cooldown) << "day " << c.day;
        progress->data.dayRx.SetValue(1);
        EXPECT_FLOAT_EQ(service->hintCooldown(), 0.5f) << "the day is followed after " << c.day;
        // Gives the next service hints with zeroed counters; the last round leaves a fresh binder
        // for the timer part below.
        binder = std::make_shared<FakeBinder>();
    }

    // The timer waits the day's period: 3.5 s on day 3.
    progress->data.dayRx.SetValue(3);
    auto service = Make();
    service->CooldownHint(false);
    // 34 frames are 3.4 s, just short of the period; two more make 3.6 s and the first pass runs.
    // No hint can show, so that pass starts the next wait.
    Frames(34);
    EXPECT_EQ(binder->first->asked, 0);
    Frames(2);
    EXPECT_EQ(binder->first->asked, 1);
    // A day change while the timer runs counts from its next start: the
    // running 3.5 s wait ends first, the following one is the first day's.
    progress->data.dayRx.SetValue(1);
    // 3 s would hold several of the new 0.5 s periods, yet no pass runs until the 6 frames after
    // it complete the old wait.
    Frames(30);
    EXPECT_EQ(binder->first->asked, 1);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 2);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 3);
}

TEST_F(HintServiceTest, NoHintShowsBeforeTheFirstCooldownAndTheFirstAbleHintInPriorityWins) {
    auto service = Make();
    // FirstHint stays unable to show, so the pass has to ask it, move on to SecondHint and stop
    // there.
    binder->second->canShow = true;
    binder->third->canShow = true;
    Frames(20);
    EXPECT_EQ(binder->first->asked, 0) << "no timer runs until something cools the hints down";

    service->CooldownHint(false);
    Frames(4);
    EXPECT_EQ(binder->first->asked, 0);
    Frames(2);
    EXPECT_EQ(binder->first->asked, 1);
    EXPECT_TRUE(binder->second->visible);
    EXPECT_EQ(binder->third->asked, 0) << "a later hint is not asked once an earlier one shows";

    // A shown idle hint stays: no further pass until the player does something.
    Frames(100);
    EXPECT_EQ(binder->first->asked, 1);
    // The false argument spares requested hints; an idle hint is hidden either way.
    service->CooldownHint(false);
    EXPECT_FALSE(binder->second->visible);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 2);
    EXPECT_TRUE(binder->second->visible);
}

TEST_F(HintServiceTest, EveryCooldownRestartsTheWholeDelayAndAFailedPassTriesAgain) {
    auto service = Make();
    service->CooldownHint(false);
    // Ten rounds of 0.3 s add up to 3 s, but no gap between cooldowns reaches 0.5 s, so the timer
    // does not run out.
    for (int i = 0; i < 10; ++i) {
        Frames(3);
        service->CooldownHint(false);
    }
    EXPECT_EQ(binder->first->asked, 0) << "a steady stream of activity keeps hints away";
    Frames(6);
    EXPECT_EQ(binder->first->asked, 1);
    EXPECT_EQ(binder->third->asked, 1);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 2) << "nothing could show, so the quiet period starts again";
}

TEST_F(HintServiceTest, AFalseConditionBlocksIdleHintsButNotRequestedOnes) {
    auto service = Make();
    binder->first->canShow = true;
    bool strolling = true;
    // The condition holds the local by reference, so flipping strolling later changes its answer.
    // One false condition is enough to block, although the other one returns true.
    service->AddCondition("WhenOrdersPanelNotStrolling", [&strolling] { return !strolling; });
    service->AddCondition("Always", [] { return true; });
    service->CooldownHint(false);
    Frames(30);
    EXPECT_EQ(binder->first->asked, 0);

    service->ShowSpecificHint<FirstHint>();
    EXPECT_TRUE(binder->first->visible);

    strolling = false;
    // The requested hint is displayed for 2 s and the quiet period takes 0.5 s, so an idle pass
    // fits into these 3 s and asks the hint again.
    Frames(30);
    EXPECT_GE(binder->first->asked, 2);
    strolling = true;
    service->RemoveCondition("WhenOrdersPanelNotStrolling");
    service->RemoveCondition("never added");
    service->CooldownHint(false);
    // Read after the cooldown, so the one extra count comes from the next pass. strolling is true
    // again, so the condition would block that pass if it were still in place.
    const int asked = binder->first->asked;
    Frames(6);
    EXPECT_EQ(binder->first->asked, asked + 1) << "a removed condition no longer blocks";
}

TEST_F(HintServiceTest, ARequestedHintStaysTwoSecondsThenTheIdleTimerStarts) {
    auto service = Make();
    binder->third->canShow = true;
    service->ShowSpecificHint<ThirdHint>();
    EXPECT_TRUE(binder->third->visible);
    Frames(19);
    EXPECT_TRUE(binder->third->visible);
    Frames(2);
    EXPECT_FALSE(binder->third->visible);
    // No CooldownHint call is made in this test: the end of the requested display starts the idle
    // timer by itself.
    EXPECT_EQ(binder->first->asked, 0);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 1) << "the end of the display starts the quiet period";
    EXPECT_TRUE(binder->third->visible) << "the idle pass found the same hint able to show";
}

TEST_F(HintServiceTest, TheFieldAsksForAHintByItsClassNameThroughTheSharedFace) {
    auto service = Make();
    binder->third->canShow = true;
    Orders::IHintService& face = *service;
    face.ShowSpecificHint("ThirdHint");
    EXPECT_TRUE(binder->third->visible);
    binder->second->canShow = true;
    face.ShowSpecificHint("SecondHint");
    EXPECT_FALSE(binder->third->visible) << "the hint asked for by name replaces the previous one";
    EXPECT_TRUE(binder->second->visible);
    face.ShowSpecificHint("NoSuchHint");
    EXPECT_EQ(binder->first->asked, 0) << "an unknown name shows nothing";
}

TEST_F(HintServiceTest, RequestingTheSameHintKeepsItAndAnotherOneHidesThePrevious) {
    auto service = Make();
    binder->first->canShow = true;
    binder->second->canShow = true;
    service->ShowSpecificHint<FirstHint>();
    // A repeated request must leave the shown hint alone; hiding it and showing it again would
    // raise hides to 1.
    service->ShowSpecificHint<FirstHint>();
    EXPECT_EQ(binder->first->hides, 0);
    EXPECT_TRUE(binder->first->visible);
    service->ShowSpecificHint<SecondHint>();
    EXPECT_EQ(binder->first->hides, 1);
    EXPECT_TRUE(binder->second->visible);

    // Cool-downs hide the requested hint only when asked to.
    service->CooldownHint(false);
    EXPECT_TRUE(binder->second->visible);
    service->CooldownHint(true);
    EXPECT_FALSE(binder->second->visible);
}

TEST_F(HintServiceTest, AnUnregisteredOrRefusingRequestShowsNothingAndRestartsTheTimer) {
    auto service = Make();
    // ContextA is not a registered hint, so nothing shows, yet a pass runs 0.5 s later without any
    // CooldownHint call.
    service->ShowSpecificHint<ContextA>();
    Frames(6);
    EXPECT_EQ(binder->first->asked, 1);
    service->ShowSpecificHint<SecondHint>();
    EXPECT_FALSE(binder->second->visible);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 2);
}

TEST_F(HintServiceTest, AThrowingHintIsReportedAndThePassGoesOn) {
    auto service = Make();
    binder->first->throws = true;
    binder->second->canShow = true;
    service->CooldownHint(false);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 1);
    EXPECT_TRUE(binder->second->visible);

    // A requested hint's error is the caller's.
    EXPECT_THROW(service->ShowSpecificHint<FirstHint>(), std::runtime_error);
}

TEST_F(HintServiceTest, SwitchingOffHidesBothHintsAndStopsEverythingUntilSwitchedOn) {
    auto service = Make();
    binder->first->canShow = true;
    binder->third->canShow = true;
    service->CooldownHint(false);
    Frames(6);
    service->ShowSpecificHint<ThirdHint>();
    ASSERT_TRUE(binder->first->visible || binder->third->visible);

    service->SetActive(false);
    EXPECT_FALSE(binder->first->visible);
    EXPECT_FALSE(binder->third->visible);
    const int asked = binder->first->asked;
    service->CooldownHint(true);
    service->ShowSpecificHint<ThirdHint>();
    Frames(60);
    EXPECT_EQ(binder->first->asked, asked);
    EXPECT_FALSE(binder->third->visible);

    service->SetActive(true);
    Frames(6);
    EXPECT_EQ(binder->first->asked, asked + 1) << "switching on starts the quiet period";
    // A second switch-on must not restart the timer, or the 6 s that follow would bring another
    // pass.
    service->SetActive(true);
    Frames(60);
    EXPECT_EQ(binder->first->asked, asked + 1) << "switching on again changes nothing";
}

TEST_F(HintServiceTest, TheRepeatCooldownLengthensTheQuietPeriodOnlyOnceAHintHasShown) {
    auto service = Make();
    service->SetRepeatCooldown(2.0f);
    service->CooldownHint(false);
    Frames(6);
    EXPECT_EQ(binder->first->asked, 1) << "no hint has shown yet: the day's period holds";
    binder->first->canShow = true;
    Frames(6);
    ASSERT_TRUE(binder->first->visible);
    service->CooldownHint(false);
    // The repeat period takes the place of the day's period and is not added to it: 1.9 s is too
    // early and 2.1 s is enough, where a sum would need 2.5 s.
    Frames(19);
    EXPECT_EQ(binder->first->asked, 2);
    Frames(2);
    EXPECT_EQ(binder->first->asked, 3);
}

TEST_F(HintServiceTest, ContextsRegisterTheirHintsOnceAndTheSwitchIsSaved) {
    auto service = Make();
    EXPECT_EQ(binder->contexts.size(), 2u);
    EXPECT_THROW(service->CreateHintsFor<ContextA>(), std::logic_error);
    // The fixture class serves as a third context type, for which the binder has no hints. The
    // call must still succeed and pass its one argument on.
    service->CreateHintsFor<HintServiceTest>({std::any(1)});
    EXPECT_EQ(binder->argCounts.back(), 1u);

    EXPECT_EQ(service->GetSave(), std::optional<bool>(true));
    service->LoadSave(false, 1);
    EXPECT_FALSE(service->isActive());
    service->CooldownHint(false);
    binder->first->canShow = true;
    Frames(60);
    EXPECT_EQ(binder->first->asked, 0) << "a stored false keeps hints off";
    EXPECT_EQ(service->GetSave(), std::optional<bool>(false));
    service->LoadDefaults();
    EXPECT_TRUE(service->isActive());

    Core::PersistentRegistry registry;
    HintService::RegisterPersistence(registry);
    EXPECT_NE(registry.Find(std::type_index(typeid(HintService))), nullptr);
}

TEST_F(HintServiceTest, WithoutProgressOrBinderTheServiceRunsOnTheFirstDayWithoutHints) {
    // With no day to follow, the period is the first day's 0.5 s. With no binder, CreateHintsFor
    // has nothing to fetch and must still return normally, and RegisterHint remains the way to add
    // a hint.
    HintService service(nullptr, nullptr, {typeid(FirstHint)}, &loop);
    EXPECT_FLOAT_EQ(service.hintCooldown(), 0.5f);
    service.CreateHintsFor<ContextA>();
    service.CooldownHint(true);
    Frames(20);
    auto hint = std::make_shared<FirstHint>();
    hint->canShow = true;
    service.RegisterHint(hint);
    service.CooldownHint(false);
    Frames(6);
    EXPECT_TRUE(hint->visible);
    service.Dispose();
    // On a live service this would lead to another pass 0.5 s later and raise asked to 2.
    service.CooldownHint(false);
    Frames(20);
    EXPECT_EQ(hint->asked, 1) << "a disposed service starts no timer";
}

TEST_F(HintServiceTest, AfterDisposalACoolDownReachesNoHintNotEvenTheRequestedOne) {
    auto service = Make();
    binder->third->canShow = true;
    service->ShowSpecificHint<ThirdHint>();
    ASSERT_TRUE(binder->third->visible);
    // Taken before Dispose, so a Hide made during disposal itself would fail the test too.
    const int hides = binder->third->hides;
    service->Dispose();
    service->CooldownHint(true);
    service->ShowSpecificHint<ThirdHint>();
    EXPECT_EQ(binder->third->hides, hides) << "the scene's hints may be gone by then";
}

} // namespace
