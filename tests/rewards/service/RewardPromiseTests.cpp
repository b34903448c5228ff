/*
 * Pins down the reward promise as a state machine that goes from Registered through Granting and
 * Granted to Completed. Grant, ApplyGrant and Complete each request one step, while Skip fails the
 * promise and leaves it in the state it has reached. An interceptor is called before and after a
 * change, and may itself make requests, skip or throw. Tests that need these hooks attach a
 * Recorder and must hold it in a shared pointer of their own, because the promise does not keep it
 * alive.
 */
#include "RewardTestSupport.h"

#include "platform/rx/ReactiveProperty.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace rewardtest;

namespace {

// Records every hook call as "before:State" / "after:State".
class Recorder final : public IStateInterceptor {
public:
    // The entry is recorded before the callback runs, so it is there even when the callback skips
    // the promise or throws. The callback is tested first because calling an empty std::function
    // throws.
    void OnBeforeStateChanged(RewardPromise&, EPromiseState s) override {
        calls.push_back("before:" + std::string(PromiseStateName(s)));
        if (onBefore) onBefore(s);
    }
    void OnAfterStateChanged(RewardPromise&, EPromiseState s) override {
        calls.push_back("after:" + std::string(PromiseStateName(s)));
        if (onAfter) onAfter(s);
    }
    std::vector<std::string> calls;
    std::function<void(EPromiseState)> onBefore, onAfter;
};

enum class Op { Grant, ApplyGrant, Complete };

void Run(RewardPromise& p, Op op) {
    switch (op) {
    case Op::Grant: p.Grant(true); break;
    case Op::ApplyGrant: p.ApplyGrant(); break;
    case Op::Complete: p.Complete(); break;
    }
}

// Drives a fresh promise to `from`, then applies `op`.
EPromiseState After(EPromiseState from, Op op) {
    auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
    // The comparisons rely on the enum values rising in the order of the states. For a start of
    // Granted the first two steps run and the third does not. The check after them makes sure the
    // setup reached that state before op is judged.
    if (from >= EPromiseState::Granting) p->Grant(true);
    if (from >= EPromiseState::Granted) p->ApplyGrant();
    if (from >= EPromiseState::Completed) p->Complete();
    EXPECT_EQ(p->currentState(), from);
    Run(*p, op);
    return p->currentState();
}

TEST(RewardPromise, EveryRequestFromEveryState) {
    using S = EPromiseState;
    struct Case {
        S from;
        Op op;
        S to;
    };
    // Four states times three requests give twelve rows. Three of them move the promise on by one
    // state; in the other nine a request out of turn leaves the state as it was and does not
    // throw.
    const Case table[] = {
        {S::Registered, Op::Grant, S::Granting},      {S::Registered, Op::ApplyGrant, S::Registered},
        {S::Registered, Op::Complete, S::Registered}, {S::Granting, Op::Grant, S::Granting},
        {S::Granting, Op::ApplyGrant, S::Granted},    {S::Granting, Op::Complete, S::Granting},
        {S::Granted, Op::Grant, S::Granted},          {S::Granted, Op::ApplyGrant, S::Granted},
        {S::Granted, Op::Complete, S::Completed},     {S::Completed, Op::Grant, S::Completed},
        {S::Completed, Op::ApplyGrant, S::Completed}, {S::Completed, Op::Complete, S::Completed},
    };
    for (const Case& c : table)
        EXPECT_EQ(After(c.from, c.op), c.to) << PromiseStateName(c.from) << " op " << static_cast<int>(c.op);
}

TEST(RewardPromise, OnlyForwardSingleStepsAreLegal) {
    // Of the sixteen pairs, only 0 to 1, 1 to 2 and 2 to 3 are legal. Staying put, going back and
    // jumping ahead, such as 0 to 2, are refused.
    for (int from = 0; from <= 3; ++from)
        for (int to = 0; to <= 3; ++to)
            EXPECT_EQ(IsLegalPromiseTransition(EPromiseState(from), EPromiseState(to)), to == from + 1) << from << to;
}

TEST(RewardPromise, HooksWrapEachChangeAndCompletionDisposes) {
    auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
    auto recorder = std::make_shared<Recorder>();
    Recorder& rec = *recorder;
    p->SetInterceptor(recorder);
    std::vector<EPromiseState> seen;
    auto sub = p->onStateChanged().Subscribe([&](const std::shared_ptr<RewardPromise>& q) { seen.push_back(q->currentState()); });
    bool streamEnded = false;
    // Only the third handler matters. It runs when the skip stream ends, which shows that
    // completing closes the stream even though nothing was skipped.
    auto end = p->onSkipped().Subscribe([](const std::string&) {}, [](std::exception_ptr) {}, [&] { streamEnded = true; });
    // Taken before the first request, so this is a wait that completion has to release and not one
    // created already finished.
    auto wait = p->WaitUntilComplete();
    p->Grant(false).ApplyGrant().Complete();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"before:Granting", "after:Granting", "before:Granted", "after:Granted",
                                                   "before:Completed", "after:Completed"}));
    EXPECT_EQ(seen, (std::vector<EPromiseState>{EPromiseState::Granting, EPromiseState::Granted, EPromiseState::Completed}));
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_TRUE(streamEnded);
    EXPECT_EQ(p->stateRx().Value(), EPromiseState::Completed);
}

TEST(RewardPromise, RequestsFromHooksRunAfterTheCurrentStepInTheSameCall) {
    auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
    auto recorder = std::make_shared<Recorder>();
    Recorder& rec = *recorder;
    rec.onAfter = [&](EPromiseState s) {
        // Called while ApplyGrant is still on the stack. The request is carried out before that
        // outer call returns, so the caller finds Completed without asking for it.
        if (s == EPromiseState::Granted) p->Complete();
    };
    p->SetInterceptor(recorder);
    p->Grant(true).ApplyGrant();
    EXPECT_EQ(p->currentState(), EPromiseState::Completed);
}

TEST(RewardPromise, TwoApplyGrantsInOneDispatchReportTheSecond) {
    platform::Log::ClearRecent();
    auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
    auto recorder = std::make_shared<Recorder>();
    Recorder& rec = *recorder;
    rec.onBefore = [&](EPromiseState s) {
        // The nested request is accepted because the state has not changed yet. When its turn
        // comes the promise is already Granted, so it is refused with one log line and leaves the
        // state alone. The refusal does not call this hook again, otherwise it would queue another
        // request and log more than once.
        if (s == EPromiseState::Granted) p->ApplyGrant();   // still Granting here, so it queues
    };
    p->SetInterceptor(recorder);
    p->Grant(true).ApplyGrant();
    EXPECT_EQ(p->currentState(), EPromiseState::Granted);
    EXPECT_EQ(testsupport::LogLinesWith("Illegal reward promise transition Granted -> Granted"), 1);
}

TEST(RewardPromise, SkipFailsAtAnyStateOnceAndStopsTheTransition) {
    // The starts 0 to 2 are Registered, Granting and Granted. The wait is taken before the skip,
    // so failing has to release it even though the promise does not reach Completed. The second
    // Skip must add neither a reason nor a log line.
    for (int start = 0; start <= 2; ++start) {
        platform::Log::ClearRecent();
        auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
        if (start >= 1) p->Grant(true);
        if (start >= 2) p->ApplyGrant();
        auto wait = p->WaitUntilComplete();
        std::vector<std::string> reasons;
        auto sub = p->onSkipped().Subscribe([&](const std::string& r) { reasons.push_back(r); });
        p->Skip("gone");
        p->Skip("again");
        EXPECT_TRUE(p->isFailed());
        EXPECT_TRUE(wait.IsCompletedSuccessfully()) << start;
        EXPECT_EQ(reasons, std::vector<std::string>{"gone"});
        EXPECT_EQ(testsupport::LogLinesWith("Reward promise skipped. promise=[uid="), 1);
        p->Grant(true).ApplyGrant().Complete();
        EXPECT_EQ(p->currentState(), EPromiseState(start)) << "a failed promise never moves";
        // A wait asked for after the failure is finished too, so a late caller is not left
        // hanging.
        EXPECT_TRUE(p->WaitUntilComplete().IsCompleted());
    }

    // A skip in the before-hook keeps the promise where it was.
    auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
    auto recorder = std::make_shared<Recorder>();
    Recorder& rec = *recorder;
    rec.onBefore = [&](EPromiseState s) {
        if (s == EPromiseState::Granted) p->Skip("cannot apply");
    };
    p->SetInterceptor(recorder);
    p->Grant(true).ApplyGrant();
    EXPECT_EQ(p->currentState(), EPromiseState::Granting);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "after:Granted"), 0);
}

// A controller released while its promise still moves (replaced under the
// same uid, say) takes its hooks with it; the promise goes on without them.
TEST(RewardPromise, AnInterceptorReleasedBeforeThePromiseIsNoLongerCalled) {
    auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
    auto recorder = std::make_shared<Recorder>();
    p->SetInterceptor(recorder);
    p->Grant(true);
    // The weak pointer shows who owns the recorder. If SetInterceptor had taken a share, reset
    // would not destroy it and the ASSERT would stop the test here.
    const std::weak_ptr<Recorder> released = recorder;
    recorder.reset();
    ASSERT_TRUE(released.expired());
    p->ApplyGrant().Complete();
    EXPECT_EQ(p->currentState(), EPromiseState::Completed);
}

TEST(RewardPromise, EnqueueFlagFollowsTheParentAndIsWrittenInEveryState) {
    auto parent = RewardPromise::Create(RewardData("box", 1, "Container"));
    // The parent's flag is set to false first, and the child's own Grant(true) below then gives
    // way to it.
    parent->Grant(false);
    auto child = RewardPromise::Create(RewardData("a", 1, "Xp"));
    child->SetParent(parent);
    EXPECT_TRUE(child->isInnerPromise());
    child->Grant(true);
    EXPECT_FALSE(child->isToEnqueue());

    auto solo = RewardPromise::Create(RewardData("a", 1, "Xp"));
    solo->Grant(true).ApplyGrant();
    // The promise is already Granted, so this call changes no state, but its flag is still taken
    // over.
    solo->Grant(false);
    EXPECT_FALSE(solo->isToEnqueue());
    EXPECT_EQ(solo->currentState(), EPromiseState::Granted);
}

TEST(RewardPromise, HookExceptionReachesTheCallerAndClearsTheDispatch) {
    auto p = RewardPromise::Create(RewardData("a", 1, "Xp"));
    auto recorder = std::make_shared<Recorder>();
    Recorder& rec = *recorder;
    bool throwOnce = true;
    rec.onBefore = [&](EPromiseState) {
        // std::exchange returns the old value and stores false, so only the first hook call
        // throws.
        if (std::exchange(throwOnce, false)) throw std::runtime_error("hook broke");
    };
    p->SetInterceptor(recorder);
    // The hook throws before the state changes, which leaves the promise Registered. The later
    // Grant shows that the broken dispatch was closed: had it still counted as running, the new
    // request would have been queued and not carried out.
    EXPECT_THROW(p->Grant(true), std::runtime_error);
    EXPECT_EQ(p->currentState(), EPromiseState::Registered);
    p->Grant(true);   // a later request dispatches again
    EXPECT_EQ(p->currentState(), EPromiseState::Granting);
}

TEST(RewardPromise, UidsAreThirtyTwoHexDigitsAndTextNamesTheState) {
    const std::string uid = RewardPromise::NewUid();
    EXPECT_EQ(uid.size(), 32u);
    EXPECT_EQ(uid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(uid, RewardPromise::NewUid());
    // Passing a uid replaces the generated one, which makes the full text predictable.
    auto p = RewardPromise::Create(RewardData("a", 2, "Xp"), "u1");
    EXPECT_EQ(p->ToString(), "uid=u1, data=[id: a, count: 2, type: Xp], currentState=Registered");
}

} // namespace
