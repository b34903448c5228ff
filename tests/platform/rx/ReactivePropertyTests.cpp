/*
 * Tests values that can be both read and observed: the writable property and the read-only one
 * built from a stream. A subscriber first gets the current value, if there is one, and then the
 * changes, with equal values dropped unless a notification is forced. Several tests set the
 * property from inside a subscriber, where the order of nested deliveries decides what other
 * subscribers end up believing. The rest cover ends of streams, moves and destruction.
 */
#include "Recorder.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReadOnlyReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rxtest::Recorder;

// How a service is meant to expose its state: owns the writable property,
// hands out the read-only view.
class LevelService {
public:
    // Callers get a reference to the member, so it must not be used after the service is gone.
    const rx::IReadOnlyReactiveProperty<int>& levelRx() const { return level_; }
    void LevelUp() { level_.SetValue(level_.Value() + 1); }

private:
    rx::ReactiveProperty<int> level_{1};
};

TEST(ReactiveProperty, GivesTheCurrentValueThenOnlyChanges) {
    rx::ReactiveProperty<std::string> name("ann");
    Recorder<std::string> r;
    auto s = r.Watch(name.AsObservable());
    // Equal to the current value, so nothing is published; of the three sets only the first "bob"
    // gets through.
    name.SetValue("ann");
    name.SetValue("bob");
    name.SetValue("bob");
    EXPECT_EQ(r.values, (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(name.Value(), "bob");
}

TEST(ReactiveProperty, ForceNotifyPublishesAnEqualValue) {
    rx::ReactiveProperty<int> p(3);
    Recorder<int> r;
    auto s = r.Watch(p.AsObservable());
    // The equal value is published anyway, so 3 shows up twice: once on subscription and once from
    // this call.
    p.SetValueAndForceNotify(3);
    EXPECT_EQ(r.values, (std::vector<int>{3, 3}));
}

TEST(ReactiveProperty, ReadOnlyViewFollowsTheOwnersChanges) {
    LevelService service;
    const auto& level = service.levelRx();
    std::vector<int> seen;
    auto s = level.Subscribe([&](int v) { seen.push_back(v); });
    service.LevelUp();
    service.LevelUp();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(level.Value(), 3);
}

TEST(ReactiveProperty, ValueSetFromInsideAnEmissionSupersedesTheOlderOne) {
    // A clamp written as a subscriber: the later subscriber must never be left
    // believing the unclamped value is current.
    rx::ReactiveProperty<int> p(0);
    // The clamp has to subscribe before the view. It then sees 15 first and sets 10 inside that
    // delivery, the view hears 10, and the outer delivery of 15 is not passed on to it.
    auto clamp = p.Subscribe([&](int v) {
        if (v > 10) p.SetValue(10);
    });
    std::vector<int> seen;
    auto view = p.Subscribe([&](int v) { seen.push_back(v); });
    p.SetValue(15);
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(seen, (std::vector<int>{0, 10}));
}

TEST(ReactiveProperty, SubscriberSettingAValueOnItsFirstDeliveryHearsTheNewValue) {
    rx::ReactiveProperty<int> p(0);
    std::vector<int> seen;
    // The set happens during the delivery of 0, while Subscribe is still running. The subscriber
    // must already be registered for changes by then, or 1 would be lost.
    auto s = p.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 0) p.SetValue(1);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(ReactiveProperty, SubscriberArgumentStaysStableWhenItSetsANewValue) {
    // Both on subscription (current value) and on a change, the argument must
    // not alias the stored value the subscriber is overwriting.
    rx::ReactiveProperty<std::string> p("first");
    std::vector<std::string> argumentsAfterSet;
    // Setting "second" calls this function again, and that inner call returns at the else. The
    // outer call then records v, which must still read "first". The same happens later with
    // "third" and "fourth".
    auto s = p.Subscribe([&](const std::string& v) {
        if (v == "first") p.SetValue("second");
        else if (v == "third") p.SetValue("fourth");
        else return;
        argumentsAfterSet.push_back(v);
    });
    p.SetValue("third");
    EXPECT_EQ(argumentsAfterSet, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(p.Value(), "fourth");
}

TEST(ReactiveProperty, DestroyedPropertyDropsSubscribersAndTheirHandlesStaySafe) {
    rx::Disposable subscription;
    int calls = 0;
    {
        rx::ReactiveProperty<int> p(1);
        // The handle is kept outside the block and disposed after the property is gone; the one
        // call is the delivery of 1 on subscription.
        subscription = p.Subscribe([&](int) { ++calls; });
    }
    subscription.Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(ReadOnlyReactiveProperty, FollowsAStreamDistinctly) {
    rx::Subject<int> source;
    // Without an initial value the property starts empty, so HasValue is false and a subscriber
    // gets nothing until the source emits.
    auto prop = source.AsObservable().ToReadOnlyReactiveProperty();
    EXPECT_FALSE(prop.HasValue());
    Recorder<int> r;
    auto s = r.Watch(prop.AsObservable());
    EXPECT_TRUE(r.values.empty()) << "no value yet, so nothing to give";

    // The second 4 equals the stored value and is dropped, leaving 4 and 5.
    for (int v : {4, 4, 5}) source.OnNext(v);
    EXPECT_EQ(r.values, (std::vector<int>{4, 5}));
    EXPECT_EQ(prop.Value(), 5);
}

TEST(ReadOnlyReactiveProperty, InitialValueAndEndOfTheStream) {
    rx::Subject<int> source;
    // The 9 stands in until the source emits, so the early subscriber sees 9 and then 2.
    auto prop = source.AsObservable().ToReadOnlyReactiveProperty(9);
    Recorder<int> early;
    auto e = early.Watch(prop.AsObservable());
    source.OnNext(2);
    source.OnCompleted();
    EXPECT_EQ(early.values, (std::vector<int>{9, 2}));
    EXPECT_EQ(early.completions, 1);

    Recorder<int> late;
    // The stream has ended, yet the stored 2 is delivered before the completion.
    auto l = late.Watch(prop.AsObservable());
    EXPECT_EQ(late.values, std::vector<int>{2}) << "a late subscriber still learns the last value";
    EXPECT_EQ(late.completions, 1);
}

TEST(ReadOnlyReactiveProperty, DestroyingItEndsItsSubscriptionToTheSource) {
    rx::Subject<int> source;
    {
        auto prop = source.AsObservable().ToReadOnlyReactiveProperty(0);
        // The property subscribes to its source when created, not when somebody first observes it.
        EXPECT_TRUE(source.HasObservers());
    }
    EXPECT_FALSE(source.HasObservers());
    source.OnNext(1); // must not reach the destroyed property
}

TEST(ReadOnlyReactiveProperty, SurvivesBeingMoved) {
    rx::Subject<int> source;
    auto first = source.AsObservable().ToReadOnlyReactiveProperty(0);
    std::vector<int> seen;
    auto s = first.Subscribe([&](int v) { seen.push_back(v); });
    // Both the link to the source and the existing subscriber were set up through first. They must
    // carry on after the move, so neither may depend on that object's address.
    rx::ReadOnlyReactiveProperty<int> moved = std::move(first);
    source.OnNext(6);
    EXPECT_EQ(moved.Value(), 6);
    EXPECT_EQ(seen, (std::vector<int>{0, 6}));
}

} // namespace
