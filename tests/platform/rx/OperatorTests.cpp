/*
 * Exercises the stream operators and factories by pushing values into subjects or properties and
 * comparing what a recorder at the far end received. Simple one-source operators go through a
 * shared helper that feeds a list and then completes the source; tests on timing, unsubscription
 * or several sources drive their subjects directly. Many also ask the source whether it still has
 * observers, because an operator that has finished or failed must release its upstream. The later
 * groups cover exceptions, disposal from inside a callback and dropping the handle.
 */
#include "Recorder.h"

#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using rxtest::Recorder;

// Pushes `values` through `apply(stream)` and returns what came out.
template <class Out, class In, class Apply>
Recorder<Out> Feed(const std::vector<In>& values, Apply apply, bool complete = true) {
    // Declaration order matters: s goes first on the way out, ending the subscription before the
    // recorder its callbacks point to and the source are destroyed.
    rx::Subject<In> source;
    Recorder<Out> r;
    auto s = r.Watch(apply(source.AsObservable()));
    for (const auto& v : values) source.OnNext(v);
    // Completion is sent even if the operator already ended the stream, as Take and First do,
    // which lets callers check that just one end comes out.
    if (complete) source.OnCompleted();
    return r;
}

TEST(Operators, FilteringAndMapping) {
    // The repeated values make a difference: DistinctUntilChanged has runs to collapse, and
    // Take(3) must count both 2s.
    const std::vector<int> input{1, 2, 2, 3, 4, 4, 4, 5};
    using Op = std::function<rx::Observable<int>(rx::Observable<int>)>;
    struct Case {
        const char* name;
        Op op;
        std::vector<int> expected;
    };
    // Each expected list follows from the input above. Skip(5) drops 1,2,2,3,4 and leaves 4,4,5;
    // Take(2) passes 1,2 and StartWith puts 0 in front.
    const std::vector<Case> cases{
        {"Where", [](auto o) { return o.Where([](int v) { return v % 2 == 0; }); }, {2, 2, 4, 4, 4}},
        {"Select", [](auto o) { return o.Select([](int v) { return v * 10; }); }, {10, 20, 20, 30, 40, 40, 40, 50}},
        {"Skip", [](auto o) { return o.Skip(5); }, {4, 4, 5}},
        {"Take", [](auto o) { return o.Take(3); }, {1, 2, 2}},
        {"First", [](auto o) { return o.First(); }, {1}},
        {"FirstMatching", [](auto o) { return o.First([](int v) { return v > 3; }); }, {4}},
        {"DistinctUntilChanged", [](auto o) { return o.DistinctUntilChanged(); }, {1, 2, 3, 4, 5}},
        {"StartWith", [](auto o) { return o.Take(2).StartWith(0); }, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        auto r = Feed<int>(input, c.op);
        EXPECT_EQ(r.values, c.expected) << c.name;
        EXPECT_EQ(r.completions, 1) << c.name;
        EXPECT_TRUE(r.errors.empty()) << c.name;
    }
}

TEST(Operators, TakeEndsItsUpstreamSubscription) {
    rx::Subject<int> source;
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().Take(1));
    // The first value fills the quota, so Take completes and releases the source within this call,
    // while s is still held.
    source.OnNext(1);
    EXPECT_FALSE(source.HasObservers());
    EXPECT_EQ(r.completions, 1);
}

TEST(Operators, TakeZeroEndsWithoutSubscribing) {
    rx::Subject<int> source;
    Recorder<int> r;
    // A quota of zero is already met, so the end comes during subscription and the source gains no
    // observer.
    auto s = r.Watch(source.AsObservable().Take(0));
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST(Operators, FirstOnAPropertyTakesTheCurrentValueAtOnce) {
    rx::ReactiveProperty<std::string> state("Loading");
    Recorder<std::string> r;
    // The property offers "Loading" on subscription. It fails the predicate, so First stays
    // subscribed until "Loaded" arrives, then ends and misses "Stale".
    auto s = r.Watch(state.AsObservable().First([](const std::string& v) { return v == "Loaded"; }));
    EXPECT_TRUE(r.values.empty());
    state.SetValue("Loaded");
    state.SetValue("Stale");
    EXPECT_EQ(r.values, std::vector<std::string>{"Loaded"});
    EXPECT_FALSE(state.HasObservers());

    Recorder<std::string> already;
    // The current value satisfies First while Watch is still subscribing, so the upstream has to
    // be released even though the end came before any handle was returned.
    auto a = already.Watch(state.AsObservable().First());
    EXPECT_EQ(already.values, std::vector<std::string>{"Stale"});
    EXPECT_FALSE(state.HasObservers()) << "a synchronous First must not stay subscribed";
}

TEST(Operators, FirstOfAnEmptyStreamIsAnError) {
    // The helper only completes the source here. First was promised a value and got none, so it
    // reports an error rather than a plain completion.
    auto r = Feed<int>(std::vector<int>{}, [](auto o) { return o.First(); });
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(r.values.empty());
}

TEST(Operators, PairwiseGivesPreviousAndCurrent) {
    auto r = Feed<rx::Pair<int>>(std::vector<int>{1, 2, 4}, [](auto o) { return o.Pairwise(); });
    // A pair needs a predecessor, so 1 alone yields nothing and three values give two pairs.
    EXPECT_EQ(r.values, (std::vector<rx::Pair<int>>{{1, 2}, {2, 4}}));
}

TEST(Operators, AsUnitObservableKeepsOneEventPerValue) {
    auto r = Feed<rx::Unit>(std::vector<int>{5, 6}, [](auto o) { return o.AsUnitObservable(); });
    EXPECT_EQ(r.values.size(), 2u);
}

TEST(Operators, CombineLatestWaitsForEverySourceThenCombinesTheLatest) {
    rx::Subject<int> a;
    rx::Subject<std::string> b;
    rx::ReactiveProperty<int> c(100);
    Recorder<std::string> two;
    Recorder<std::string> three;
    auto s2 = two.Watch(a.AsObservable().CombineLatest(b.AsObservable(), [](int x, const std::string& y) {
        return std::to_string(x) + y;
    }));
    // c is a property and delivers 100 on subscription, so only a and b are left to wait for.
    auto s3 = three.Watch(a.AsObservable().CombineLatest(b.AsObservable(), c.AsObservable(),
                                                         [](int x, const std::string& y, int z) {
                                                             return std::to_string(x + z) + y;
                                                         }));
    // This value is lost: a moves on to 2 before b has any. Then b="x" gives 2x and 102x, a=3
    // gives 3x and 103x, c=200 gives 203x in the three-way stream alone, and b="y" gives 3y and
    // 203y.
    a.OnNext(1);
    a.OnNext(2);
    b.OnNext("x");
    a.OnNext(3);
    c.SetValue(200);
    b.OnNext("y");
    EXPECT_EQ(two.values, (std::vector<std::string>{"2x", "3x", "3y"}));
    EXPECT_EQ(three.values, (std::vector<std::string>{"102x", "103x", "203x", "203y"}));

    // The last value of a, 3, stays usable after a ends, so the stream remains open until b has
    // ended too.
    a.OnCompleted();
    EXPECT_EQ(two.completions, 0) << "b can still change the result";
    b.OnCompleted();
    EXPECT_EQ(two.completions, 1);
}

TEST(Operators, CombineLatestEndsWhenASourceEndsWithoutAValue) {
    rx::Subject<int> a;
    rx::Subject<int> b;
    Recorder<int> r;
    auto s = r.Watch(a.AsObservable().CombineLatest(b.AsObservable(), [](int x, int y) { return x + y; }));
    a.OnNext(1);
    // b ended without a value, so no pair can form any more. The stream completes at once and lets
    // go of a, although a is still live.
    b.OnCompleted();
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(a.HasObservers());
}

TEST(Operators, MergeInterleavesAndEndsWhenAllHaveEnded) {
    rx::Subject<int> a;
    rx::Subject<int> b;
    Recorder<int> r;
    auto s = r.Watch(a.AsObservable().Merge(b));
    a.OnNext(1);
    b.OnNext(2);
    // The end of one source is held back; b can still deliver 3, and the merged stream completes
    // when b ends.
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_EQ(r.completions, 0);
    b.OnCompleted();
    EXPECT_EQ(r.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.completions, 1);

    Recorder<int> none;
    // With no sources there is no end to wait for, so completion comes on subscription.
    auto e = none.Watch(rx::Observable<int>::Merge(std::vector<rx::Observable<int>>{}));
    EXPECT_EQ(none.completions, 1);
}

TEST(Operators, FactorySources) {
    Recorder<int> ret;
    auto a = ret.Watch(rx::Observable<int>::Return(4));
    EXPECT_EQ(ret.values, std::vector<int>{4});
    EXPECT_EQ(ret.completions, 1);

    Recorder<int> empty;
    auto b = empty.Watch(rx::Observable<int>::Empty());
    EXPECT_TRUE(empty.values.empty());
    EXPECT_EQ(empty.completions, 1);

    Recorder<int> never;
    auto c = never.Watch(rx::Observable<int>::Never());
    EXPECT_TRUE(never.values.empty());
    EXPECT_EQ(never.completions, 0);
}

TEST(Operators, CreateRunsOncePerSubscriberAndDisposesWhatItReturned) {
    int subscribed = 0;
    int disposed = 0;
    // The function runs anew for each subscriber and emits the running count, so the first
    // recorder gets 1 and the second gets 2. A shared run would give both the same number.
    auto stream = rx::Observable<int>::Create([&](const rx::Observer<int>& o) {
        ++subscribed;
        o.OnNext(subscribed);
        return rx::Disposable::Create([&] { ++disposed; });
    });
    Recorder<int> first;
    Recorder<int> second;
    auto s1 = first.Watch(stream.Where([](int) { return true; }));
    auto s2 = second.Watch(stream);
    EXPECT_EQ(first.values, std::vector<int>{1});
    EXPECT_EQ(second.values, std::vector<int>{2});
    // This subscription goes through Where, so its disposal has to travel up the operator to reach
    // the handle the function returned.
    s1.Dispose();
    EXPECT_EQ(disposed, 1);
    s2.Dispose();
    EXPECT_EQ(disposed, 2);
}

TEST(Operators, DoSeesEachValueAndEndBeforeTheSubscriber) {
    rx::Subject<int> source;
    std::vector<std::string> log;
    auto s = source.AsObservable()
                 .Do([&](int v) { log.push_back("do" + std::to_string(v)); }, {}, [&] { log.push_back("do-end"); })
                 .Subscribe([&](int v) { log.push_back("sub" + std::to_string(v)); }, {}, [&] { log.push_back("end"); });
    source.OnNext(1);
    source.OnCompleted();
    EXPECT_EQ(log, (std::vector<std::string>{"do1", "sub1", "do-end", "end"}));
}

TEST(OperatorErrors, OperatorFunctionExceptionBecomesTheStreamsErrorAndUnsubscribes) {
    rx::Subject<int> source;
    Recorder<int> r;
    // The selector throws on 2. The exception is turned into the stream's error instead of leaving
    // OnNext, and the upstream is released, so 3 goes nowhere.
    auto s = r.Watch(source.AsObservable().Select([](int v) {
        if (v == 2) throw std::runtime_error("bad selector");
        return v;
    }));
    source.OnNext(1);
    source.OnNext(2);
    source.OnNext(3);
    EXPECT_EQ(r.values, std::vector<int>{1});
    EXPECT_EQ(r.errors, std::vector<std::string>{"bad selector"});
    EXPECT_FALSE(source.HasObservers());
}

TEST(OperatorErrors, SubscriberExceptionPassesThroughOperatorsToTheEmitter) {
    rx::Subject<int> source;
    std::vector<std::string> errors;
    auto s = source.AsObservable()
                 .Where([](int) { return true; })
                 .Select([](int v) { return v; })
                 .Subscribe([](int) { throw std::runtime_error("view failed"); },
                            [&](std::exception_ptr) { errors.push_back("routed to onError"); }, [] {});
    // The throw comes from the final subscriber, below the operators, so Where and Select must let
    // it through to the caller of OnNext. Turning it into a stream error would hide it from the
    // emitter and end the subscription, which is still in place afterwards.
    EXPECT_THROW(source.OnNext(1), std::runtime_error);
    EXPECT_TRUE(errors.empty()) << "a subscriber's own exception is not an operator error";
    EXPECT_TRUE(source.HasObservers());
}

TEST(OperatorErrors, SourceErrorsPassThroughEveryOperator) {
    rx::Subject<int> source;
    Recorder<int> r;
    // Skip(1) has not dropped anything yet; the quota counts values, so the error passes
    // regardless.
    auto s = r.Watch(source.AsObservable().Where([](int) { return true; }).Skip(1).DistinctUntilChanged());
    source.OnError(std::make_exception_ptr(std::runtime_error("source failed")));
    EXPECT_EQ(r.errors, std::vector<std::string>{"source failed"});
}

TEST(OperatorReentrancy, DisposingAChainFromItsOwnCallbackStopsItAtOnce) {
    rx::Subject<int> source;
    rx::Disposable chain;
    std::vector<int> seen;
    // chain is declared earlier so that the callback can dispose it. Disposal must take effect
    // before the nested OnNext: otherwise 2 would come back here, emit 3, and so on without end.
    chain = source.AsObservable().Select([](int v) { return v; }).Subscribe([&](int v) {
        seen.push_back(v);
        chain.Dispose();
        source.OnNext(v + 1); // re-entrant emission after unsubscribing
    });
    source.OnNext(1);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(source.HasObservers());
}

TEST(OperatorLifetime, DroppingTheHandleEndsTheWholeChain) {
    rx::Subject<int> a;
    rx::Subject<int> b;
    {
        // s is the only handle to the chain. Dropping it must reach both inputs of CombineLatest,
        // through Where on one side and directly on the other.
        auto s = a.AsObservable().Where([](int) { return true; }).CombineLatest(b.AsObservable(), [](int x, int y) {
            return x + y;
        }).Subscribe([](int) {});
        EXPECT_TRUE(a.HasObservers());
        EXPECT_TRUE(b.HasObservers());
    }
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

} // namespace
