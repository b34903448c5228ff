/*
 * Runs the reactive list and dictionary through their mutating calls and compares the
 * notifications, as text lines in arrival order, with what each change should report. For the
 * list, a log object merges six event streams into one vector, so the order between streams is
 * checked along with the payloads. The dictionary test builds the same kind of log by hand with a
 * composite holding the handles. A log has to be attached before the changes it should see: values
 * given to the constructor beforehand produce no lines.
 */
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every event of a collection as one readable line, in the order they came.
class CollectionLog {
public:
    explicit CollectionLog(const rx::ReactiveCollection<std::string>& c) {
        subs_.Add(c.ObserveAdd().Subscribe([this](const auto& e) { Line("add", e.index, e.value); }));
        subs_.Add(c.ObserveRemove().Subscribe([this](const auto& e) { Line("remove", e.index, e.value); }));
        // Both values share the text part, so replacing a with A at index 1 reads "replace 1 a>A".
        subs_.Add(c.ObserveReplace().Subscribe(
            [this](const auto& e) { Line("replace", e.index, e.oldValue + ">" + e.newValue); }));
        // The old index takes the index slot and the new one leads the text: z going from 0 to 2
        // reads "move 0 2:z".
        subs_.Add(c.ObserveMove().Subscribe([this](const auto& e) {
            Line("move", e.oldIndex, std::to_string(e.newIndex) + ":" + e.value);
        }));
        subs_.Add(c.ObserveReset().Subscribe([this](rx::Unit) { lines.push_back("reset"); }));
        subs_.Add(c.ObserveCountChanged().Subscribe([this](size_t n) { lines.push_back("count " + std::to_string(n)); }));
    }
    std::vector<std::string> lines;

private:
    void Line(const char* what, size_t index, const std::string& text) {
        lines.push_back(std::string(what) + " " + std::to_string(index) + " " + text);
    }
    // Declared after lines, so it is destroyed first and the callbacks, which hold this, end
    // before the vector they write to is gone.
    rx::CompositeDisposable subs_;
};

std::vector<std::string> Contents(const rx::ReactiveCollection<std::string>& c) {
    return {c.begin(), c.end()};
}

TEST(ReactiveCollection, ReportsEachChangeAfterApplyingIt) {
    rx::ReactiveCollection<std::string> c;
    CollectionLog log(c);
    c.Add("a");
    c.Add("b");
    // From here the list goes z,a,b, then z,A,b after Set, then A,b,z after Move. Remove("b")
    // therefore reports index 1, and RemoveAt(0) takes A and leaves z.
    c.Insert(0, "z");
    c.Set(1, "A");
    c.Move(0, 2);
    EXPECT_TRUE(c.Remove("b"));
    EXPECT_FALSE(c.Remove("missing"));
    c.RemoveAt(0);

    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "add 0 a", "count 1", "add 1 b", "count 2", "add 0 z", "count 3", "replace 1 a>A",
                             "move 0 2:z", "remove 1 b", "count 2", "remove 0 A", "count 1"}));
    EXPECT_EQ(Contents(c), std::vector<std::string>{"z"});
}

TEST(ReactiveCollection, ClearReportsAResetAndACountOnlyWhenSomethingWasCleared) {
    rx::ReactiveCollection<std::string> c(std::vector<std::string>{"a", "b"});
    CollectionLog log(c);
    c.Clear();
    // Clearing an empty list still reports a reset, but the count stays at 0 and so is not
    // reported again.
    c.Clear();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"reset", "count 0", "reset"}));
    EXPECT_EQ(c.Count(), 0u);
}

TEST(ReactiveCollection, BadIndicesChangeNothingAndReportNothing) {
    rx::ReactiveCollection<std::string> c(std::vector<std::string>{"a"});
    CollectionLog log(c);
    // With one element, index 2 lies past the end even for an insertion.
    c.Insert(2, "x");
    c.RemoveAt(1);
    c.Set(1, "x");
    // The target index is out of range here and the source index in the next call; each alone is
    // enough to refuse the move.
    c.Move(0, 1);
    c.Move(1, 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Contents(c), std::vector<std::string>{"a"});
    // Reading is stricter than changing: a bad index throws here, while the mutators ignore it.
    EXPECT_THROW((void)c[1], std::out_of_range);
}

TEST(ReactiveCollection, SubscribersSeeTheNewStateAndMayChangeItAgain) {
    rx::ReactiveCollection<std::string> c;
    std::vector<size_t> countsSeen;
    auto trim = c.ObserveAdd().Subscribe([&](const auto& e) {
        countsSeen.push_back(c.Count());
        // The item is already in the list when the event arrives, so e.index can be used for
        // removal. For "temp" the count reads 2 before this nested removal brings it back to 1.
        if (e.value == "temp") c.RemoveAt(e.index);
    });
    c.Add("keep");
    c.Add("temp");
    EXPECT_EQ(countsSeen, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(Contents(c), std::vector<std::string>{"keep"});
}

TEST(ReactiveDictionary, ReportsAddReplaceRemoveAndReset) {
    rx::ReactiveDictionary<std::string, int> d;
    std::vector<std::string> log;
    rx::CompositeDisposable subs;
    d.ObserveAdd().Subscribe([&](const auto& e) { log.push_back("add " + e.key + "=" + std::to_string(e.value)); }).AddTo(subs);
    d.ObserveReplace()
        .Subscribe([&](const auto& e) {
            log.push_back("replace " + e.key + " " + std::to_string(e.oldValue) + ">" + std::to_string(e.newValue));
        })
        .AddTo(subs);
    d.ObserveRemove().Subscribe([&](const auto& e) { log.push_back("remove " + e.key + "=" + std::to_string(e.value)); }).AddTo(subs);
    d.ObserveReset().Subscribe([&](rx::Unit) { log.push_back("reset"); }).AddTo(subs);
    d.ObserveCountChanged().Subscribe([&](size_t n) { log.push_back("count " + std::to_string(n)); }).AddTo(subs);

    EXPECT_TRUE(d.Add("gold", 1));
    EXPECT_FALSE(d.Add("gold", 5)) << "Add never overwrites";
    // An existing key gives a replace without a count line; the new key in the next call gives an
    // add and a count.
    d.Set("gold", 2);
    d.Set("gems", 3);
    EXPECT_TRUE(d.Remove("gold"));
    EXPECT_FALSE(d.Remove("gold"));
    int gems = 0;
    EXPECT_TRUE(d.TryGet("gems", gems));
    EXPECT_EQ(gems, 3);
    EXPECT_FALSE(d.TryGet("gold", gems));
    EXPECT_TRUE(d.Contains("gems"));
    d.Clear();

    EXPECT_EQ(log, (std::vector<std::string>{"add gold=1", "count 1", "replace gold 1>2", "add gems=3", "count 2",
                                             "remove gold=2", "count 1", "reset", "count 0"}));
    EXPECT_EQ(d.Count(), 0u);
}

} // namespace
