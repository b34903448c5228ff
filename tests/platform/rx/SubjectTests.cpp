/*
 * Pins down how the plain, behavior and replay subjects deliver values, above all when subscribers
 * act on the subject during an emission. Subscribers are called in subscription order, and the
 * tests log what each one saw to show who is still reached after one of them disposes, subscribes,
 * emits, completes, throws or destroys the subject. The lifetime tests let handles and streams
 * outlive their subject. The last tests show what a new subscriber receives first from the
 * subjects that remember values.
 */
#include "Recorder.h"

#include "platform/core/Log.h"
#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReplaySubject.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using rxtest::Recorder;

TEST(Subject, DeliversToSubscribersInOrderUntilTheyDispose) {
    rx::Subject<int> subject;
    std::vector<std::string> seen;
    auto a = subject.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(subject.HasObservers());

    subject.OnNext(1);
    a.Dispose();
    subject.OnNext(2);
    b.Dispose();
    subject.OnNext(3);

    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, EndsOnceAndTellsLateSubscribersTheEnd) {
    rx::Subject<int> completed;
    Recorder<int> early;
    auto e = early.Watch(completed);
    completed.OnNext(1);
    completed.OnCompleted();
    // The subject has ended, so neither this value nor the error after it is passed on.
    completed.OnNext(2);
    completed.OnError(std::make_exception_ptr(std::runtime_error("ignored")));
    EXPECT_EQ(early.values, std::vector<int>{1});
    EXPECT_EQ(early.completions, 1);
    EXPECT_TRUE(early.errors.empty());
    EXPECT_FALSE(completed.HasObservers()) << "completion must release the subscriptions";

    Recorder<int> late;
    // A late subscriber learns that the stream completed, but not the 1 emitted earlier.
    auto l = late.Watch(completed);
    EXPECT_EQ(late.completions, 1);

    rx::Subject<int> failed;
    failed.OnError(std::make_exception_ptr(std::runtime_error("boom")));
    Recorder<int> afterError;
    auto f = afterError.Watch(failed);
    EXPECT_EQ(afterError.errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(afterError.completions, 0);
}

TEST(SubjectReentrancy, SubscriberAddedDuringEmissionWaitsForTheNextValue) {
    rx::Subject<int> subject;
    Recorder<int> added;
    rx::Disposable late;
    auto adder = subject.Subscribe([&](int) {
        // A default-constructed handle counts as disposed, so this subscribes on the first value
        // only; from then on late is live.
        if (late.IsDisposed()) late = added.Watch(subject);
    });
    subject.OnNext(1);
    // The recorder joined while 1 was being delivered and must not receive it; its first value is
    // 2.
    EXPECT_TRUE(added.values.empty());
    subject.OnNext(2);
    EXPECT_EQ(added.values, std::vector<int>{2});
}

TEST(SubjectReentrancy, SubscriberDisposedDuringEmissionGetsNothingMoreEvenInThatEmission) {
    rx::Subject<int> subject;
    rx::Disposable second;
    std::vector<int> firstSaw;
    std::vector<int> secondSaw;
    // second is declared before this callback so it can be captured, and is filled in below. This
    // subscriber runs first, so it disposes second before its turn in the same emission.
    rx::Disposable first = subject.Subscribe([&](int v) {
        firstSaw.push_back(v);
        second.Dispose();
    });
    second = subject.Subscribe([&](int v) { secondSaw.push_back(v); });

    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(firstSaw, (std::vector<int>{1, 2}));
    EXPECT_TRUE(secondSaw.empty());
}

TEST(SubjectReentrancy, SubscriberMayDisposeItselfAndDropItsHandle) {
    rx::Subject<int> subject;
    // The handle lives on the heap so that the callback can destroy it while running. The function
    // being executed must stay alive until it returns, although its owner is gone.
    auto handle = std::make_unique<rx::Disposable>();
    int calls = 0;
    *handle = subject.Subscribe([&](int) {
        ++calls;
        handle.reset(); // destroys the handle, and with it the callback's owner
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectReentrancy, SelfDisposalDoesNotMakeLaterSubscribersMissTheValue) {
    rx::Subject<int> subject;
    std::vector<std::string> seen;
    rx::Disposable once;
    // Removing an entry in the middle of the round must not shift b out of its turn: 1 still
    // reaches b and c, and 2 reaches only those two.
    once = subject.Subscribe([&](int v) {
        seen.push_back("once" + std::to_string(v));
        once.Dispose();
    });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    auto c = subject.Subscribe([&](int v) { seen.push_back("c" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"once1", "b1", "c1", "b2", "c2"}));
}

TEST(SubjectReentrancy, EmittingFromInsideAnEmissionDeliversDepthFirst) {
    rx::Subject<int> subject;
    std::vector<std::string> seen;
    auto a = subject.Subscribe([&](int v) {
        seen.push_back("a" + std::to_string(v));
        // The nested emission runs to its end before the outer one resumes, giving a1, a2, b2, b1.
        // The later subscriber thus hears 2 before 1.
        if (v == 1) subject.OnNext(2);
    });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(SubjectReentrancy, CompletingFromInsideAnEmissionStopsTheRestOfIt) {
    rx::Subject<int> subject;
    Recorder<int> later;
    // The end overtakes the value: b is still waiting for 1 when the subject completes, so it gets
    // the completion and not the 1.
    auto a = subject.Subscribe([&](int) { subject.OnCompleted(); });
    auto b = later.Watch(subject);
    subject.OnNext(1);
    EXPECT_TRUE(later.values.empty());
    EXPECT_EQ(later.completions, 1);
}

TEST(SubjectLifetime, SubscriptionOutlivingItsSubjectIsSafeToDispose) {
    int calls = 0;
    rx::Disposable subscription;
    // Declared outside the block so that it outlives the subject; subscribing to it later delivers
    // neither a value nor an end.
    rx::Observable<int> stream;
    {
        rx::Subject<int> subject;
        stream = subject.AsObservable();
        subscription = subject.Subscribe([&](int) { ++calls; });
        subject.OnNext(1);
    }
    subscription.Dispose();
    EXPECT_EQ(calls, 1);

    Recorder<int> afterDeath;
    auto late = afterDeath.Watch(stream);
    EXPECT_TRUE(afterDeath.values.empty());
    EXPECT_EQ(afterDeath.completions, 0) << "a destroyed subject drops subscribers rather than completing them";
}

TEST(SubjectLifetime, SubscriberMayDestroyTheSubjectMidEmission) {
    auto subject = std::make_unique<rx::Subject<int>>();
    int laterCalls = 0;
    // The subject is destroyed inside its own OnNext. Unlike disposal or completion this does not
    // cut the round short, so b is still called once.
    auto a = subject->Subscribe([&](int) { subject.reset(); });
    auto b = subject->Subscribe([&](int) { ++laterCalls; });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    // The emission in flight finishes with the observers it started with.
    EXPECT_EQ(laterCalls, 1);
}

TEST(SubjectErrors, SubscriberExceptionReachesTheEmitterAndLeavesTheSubjectUsable) {
    rx::Subject<int> subject;
    std::vector<int> seen;
    // The throw on 1 leaves OnNext before other has its turn, so other misses that value. The
    // thrower stays subscribed and lets 2 pass.
    auto thrower = subject.Subscribe([](int v) {
        if (v == 1) throw std::runtime_error("subscriber failed");
    });
    auto other = subject.Subscribe([&](int v) { seen.push_back(v); });

    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    subject.OnNext(2);
    EXPECT_EQ(seen, std::vector<int>{2}) << "the throwing emission stops at the thrower";
    // Removal must still work after an emission unwound.
    thrower.Dispose();
    // Both removals must take effect even though an earlier round ended by exception; a subject
    // that still believed it was emitting could put them off for good.
    other.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectErrors, ErrorWithoutAHandlerIsLoggedNotLost) {
    // The recent lines are shared by the process, so they are cleared first to keep output from
    // other tests out of the check.
    platform::Log::ClearRecent();
    rx::Subject<int> subject;
    // Only a value callback is given, so the error below has no handler to go to.
    auto s = subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(std::runtime_error("save failed")));
    const auto lines = platform::Log::RecentLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("save failed"), std::string::npos) << lines.back();
}

TEST(BehaviorSubject, GivesTheCurrentValueFirstAndPublishesEveryValue) {
    rx::BehaviorSubject<int> subject(7);
    Recorder<int> r;
    auto s = r.Watch(subject);
    // Equal to the current value but published all the same, unlike in ReactiveProperty, hence 7,
    // 7, 8.
    subject.OnNext(7);
    subject.OnNext(8);
    EXPECT_EQ(r.values, (std::vector<int>{7, 7, 8}));
    EXPECT_EQ(subject.Value(), 8);

    subject.OnCompleted();
    Recorder<int> late;
    // After the end only the completion is given; the stored 8 is not replayed.
    auto l = late.Watch(subject);
    EXPECT_TRUE(late.values.empty());
    EXPECT_EQ(late.completions, 1);
}

TEST(ReplaySubject, ReplaysTheMostRecentValuesThenTheEnd) {
    // The buffer keeps two values: after 1, 2, 3 it holds 2 and 3, and after 4 it holds 3 and 4.
    rx::ReplaySubject<int> subject(2);
    for (int v : {1, 2, 3}) subject.OnNext(v);
    Recorder<int> r;
    auto s = r.Watch(subject);
    subject.OnNext(4);
    subject.OnCompleted();
    EXPECT_EQ(r.values, (std::vector<int>{2, 3, 4}));

    // The buffer survives completion, so a late subscriber gets 3 and 4 and then the end.
    Recorder<int> late;
    auto l = late.Watch(subject);
    EXPECT_EQ(late.values, (std::vector<int>{3, 4}));
    EXPECT_EQ(late.completions, 1);
}

TEST(ReplaySubject, ValuesEmittedWhileReplayingAreReplayedInOrder) {
    rx::ReplaySubject<int> subject;
    subject.OnNext(1);
    std::vector<int> seen;
    // While 1 is being replayed, the callback emits 2. It must arrive after 1 and just once, not
    // both from the buffer and live; 3 then comes as a normal emission.
    auto s = subject.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 1) subject.OnNext(2);
    });
    subject.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

} // namespace
