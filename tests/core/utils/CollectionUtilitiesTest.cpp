/*
 * Pins down how the collection and text helpers treat ordinary, empty, null and out-of-range
 * input. Most tests call the static helpers on small local lists and compare both the result and
 * the list left behind. Several run as a sequence in which each step works on what the step before
 * it left, so inserting or reordering calls changes the expected values further down. Text can be
 * null, which is kept apart from an empty string where the two give different results.
 */
#include "core/utils/CollectionUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orchardy::Scripts::Core::Utils;
using CU = CollectionUtilities;

namespace {

TEST(CollectionUtilitiesTest, NullAndEmptyChecks) {
    std::vector<int> empty, one{1};
    // The cast gives the null a type, from which the template can deduce the list.
    EXPECT_TRUE(CU::IsNullOrEmpty(static_cast<std::vector<int>*>(nullptr)));
    EXPECT_TRUE(CU::IsNullOrEmpty(&empty));
    EXPECT_FALSE(CU::IsNullOrEmpty(one));
    EXPECT_TRUE(CU::IsNullOrEmpty(Text{}));
    EXPECT_TRUE(CU::IsNullOrEmpty(""));
    EXPECT_FALSE(CU::IsNullOrEmpty("x"));
    EXPECT_EQ(CU::NullIfEmpty(&empty), nullptr);
    EXPECT_EQ(CU::NullIfEmpty(&one), &one);
    EXPECT_EQ(CU::CountToString(static_cast<std::vector<int>*>(nullptr)), "NULL");
    EXPECT_EQ(CU::CountToString(&one), "1");
    EXPECT_EQ(CU::TotalCount({{1, 2}, {}, {3}}), 3u);
}

TEST(CollectionUtilitiesTest, GetRandomOfAnEmptyListDrawsNothingAndOtherwiseStaysInRange) {
    // Both generators start from the same seed, so they agree on their next number only if the
    // call on the empty list took nothing from the first.
    platform::Random random(7), twin(7);
    EXPECT_EQ(CU::GetRandom(std::vector<int>{}, random), 0);
    EXPECT_EQ(random.NextU64(), twin.NextU64()); // no number was drawn

    const std::vector<std::string> names{"Ada", "Bo", "Cy"};
    std::vector<int> hits(3);
    for (int i = 0; i < 300; ++i) {
        const std::string pick = CU::GetRandom(names, random);
        auto it = std::find(names.begin(), names.end(), pick);
        ASSERT_NE(it, names.end());
        ++hits[static_cast<size_t>(it - names.begin())];
    }
    // With 300 draws over three names about 100 hits each are expected. The bound of 50 is some
    // six standard deviations below that, and the fixed seed makes the outcome repeatable.
    for (int h : hits) EXPECT_GT(h, 50); // every element is reachable
}

TEST(CollectionUtilitiesTest, SafeAccessorsReturnDefaultsOutsideTheList) {
    std::vector<int> list{1, 2, 3};
    std::vector<int>* none = nullptr;
    EXPECT_EQ(CU::TryGet(&list, 2), 3);
    EXPECT_EQ(CU::TryGet(&list, 3), 0);
    EXPECT_EQ(CU::TryGet(&list, -1, 9), 9);
    EXPECT_EQ(CU::TryGet(none, 0, 9), 9);
    EXPECT_EQ(CU::TryGetLast(none), 0);
    EXPECT_EQ(CU::Last(std::vector<int>{}), 0);

    EXPECT_EQ(CU::TryTake(&list, 5), 0);
    // A take outside the list must leave it untouched, not just return the default.
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CU::TryTake(&list, 1), 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));

    std::vector<std::shared_ptr<int>> pointers{std::make_shared<int>(1)};
    EXPECT_EQ(CU::TryGetIndex(&pointers, std::shared_ptr<int>{}), -1);
    // A null pointer is neither looked up nor added, so the list keeps its single element.
    EXPECT_EQ(CU::TryGetIndexOrAdd(&pointers, std::shared_ptr<int>{}), -1);
    EXPECT_EQ(pointers.size(), 1u);
    // The list is {1, 3} after the take above: 7 is new and lands at index 2, while 3 is found at
    // index 1.
    EXPECT_EQ(CU::TryGetIndexOrAdd(&list, 7), 2);
    EXPECT_EQ(CU::TryGetIndexOrAdd(&list, 3), 1);
}

TEST(CollectionUtilitiesTest, ListEdits) {
    std::vector<int> list;
    // Writing to index 4 of an empty list grows it to five elements, with zeros filling the gap.
    // 9.7 is truncated to 9.
    CU::ForceSet(&list, 4, 9.7); // converted to the element type
    EXPECT_EQ(list, (std::vector<int>{0, 0, 0, 0, 9}));
    CU::ForceSet(&list, -1, 5);
    EXPECT_EQ(list.size(), 5u);

    // The argument is the size to cut down to, so with five elements there is nothing to remove.
    EXPECT_FALSE(CU::TryRemoveTill(&list, 5));
    EXPECT_TRUE(CU::TryRemoveTill(&list, 2));
    EXPECT_EQ(list.size(), 2u);

    std::vector<int> seq{1, 2, 3, 4, 5};
    // The removed tail comes back in its original order. The next call asks for ten of the
    // remaining three and gets just those, which leaves the list empty for the call that must
    // throw.
    EXPECT_EQ(CU::RemoveLast(seq, 2), (std::vector<int>{4, 5}));
    EXPECT_EQ(CU::RemoveLast(seq, 10), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(CU::RemoveLast(seq), std::out_of_range);

    std::vector<char> letters{'a', 'b', 'c', 'd'};
    // The target index counts after the removal: taking out 'a' leaves b, c, d, and inserting at 2
    // gives b, c, a, d.
    CU::Move(letters, 0, 2);
    EXPECT_EQ(letters, (std::vector<char>{'b', 'c', 'a', 'd'}));
    EXPECT_EQ(CU::MoveFirstToLast(letters), 'b');
    EXPECT_EQ(letters, (std::vector<char>{'c', 'a', 'd', 'b'}));
    // 'd' is moved to the front, not swapped with 'c': the other letters keep their order.
    CU::SetFirst(letters, 'd');
    EXPECT_EQ(letters, (std::vector<char>{'d', 'c', 'a', 'b'}));
    // A value not in the list is inserted, giving z, d, c, a, b. The checks below depend on it:
    // swapping the first two puts 'd' at index 0, where overwriting the front would have left 'c'.
    CU::SetFirst(letters, 'z');
    EXPECT_EQ(letters.front(), 'z');
    // With one index given, that element changes places with the next one.
    CU::Swap(letters, 0);
    EXPECT_EQ(letters[1], 'z');
    CU::Swap(&letters, 0, 99); // out of range: nothing
    EXPECT_EQ(letters[0], 'd');

    std::vector<std::string> tags;
    CU::TryAddIfNewAndNotAmpty(tags, "a");
    CU::TryAddIfNewAndNotAmpty(tags, "a");
    CU::TryAddIfNewAndNotAmpty(tags, "");
    CU::TryAddIfNewAndNotAmpty(tags, Text{});
    EXPECT_EQ(tags, std::vector<std::string>{"a"});
    EXPECT_FALSE(CU::AddIfNew(tags, std::string("a")));
}

TEST(CollectionUtilitiesTest, ArrayReshaping) {
    std::vector<int>* none = nullptr;
    const std::vector<int> three{1, 2, 3};
    EXPECT_EQ(CU::Resize(&three, 2), (std::vector<int>{1, 2}));
    // A null list is treated as an empty one, so the result consists of default values alone.
    EXPECT_EQ(CU::Resize(none, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(CU::ExpandBy(&three, 1), (std::vector<int>{1, 2, 3, 0}));

    std::vector<std::shared_ptr<std::string>> slots;
    // Index 2 lies beyond the empty list, so it is filled up through that index.
    CU::InsertAfterAndInit(slots, 2);
    ASSERT_EQ(slots.size(), 3u);
    for (const auto& s : slots) EXPECT_TRUE(s); // new instances, not nulls
    *slots[0] = "first";
    // Here the index exists: the new element goes in at 1 and the later ones move up.
    CU::InsertAfterAndInit(slots, 0);
    EXPECT_EQ(slots.size(), 4u);
    EXPECT_EQ(*slots[0], "first");
    EXPECT_TRUE(slots[1] && slots[1]->empty());
    // Returns a reference to the added element, so the assignment replaces the instance just
    // created.
    CU::AddAndInit(slots) = std::make_shared<std::string>("last");
    EXPECT_EQ(*slots.back(), "last");
    EXPECT_TRUE(CU::IsDefaultOrNull(std::shared_ptr<int>{}));
    EXPECT_TRUE(CU::IsDefaultOrNull(0));
    EXPECT_FALSE(CU::IsDefaultOrNull(3));
}

TEST(CollectionUtilitiesTest, Dictionaries) {
    std::map<int, std::string> names{{1, "one"}};
    EXPECT_EQ(CU::TryGet(names, 2), "");
    CU::GetOrCreate(names, 2) = "two";
    EXPECT_EQ(CU::TryGet(names, 2), "two");
    EXPECT_FALSE(CU::TryChangeKey(names, 1, 2)); // target taken
    EXPECT_FALSE(CU::TryChangeKey(names, 5, 6)); // source missing
    EXPECT_TRUE(CU::TryChangeKey(names, 1, 3));
    // Shows too that the refused changes altered nothing: had key 1 been moved onto 2, "two" would
    // be lost.
    EXPECT_EQ(names, (std::map<int, std::string>{{2, "two"}, {3, "one"}}));
}

TEST(CollectionUtilitiesTest, TextHelpers) {
    struct Case {
        std::string got, want;
    };
    const std::string twelve = "abcdefghijkl", thirteen = "abcdefghijklm";
    // The near pairs mark the limits. A last part of three characters keeps the full type name,
    // one of four replaces it. With a limit of 10, twelve characters stay as they are and thirteen
    // are cut to ten plus the ellipsis. "Assets" at the start keeps what follows it, but deeper in
    // the path it keeps what comes before.
    const Case cases[] = {
        {CU::SimplifyTypeName("A.Bcd"), "A.Bcd"},
        {CU::SimplifyTypeName("A.Bcde"), "Bcde"},
        {CU::SimplifyTypeName("Outer+Inner"), "Inner"},
        {CU::SimplifyTypeName("A.Bcdef+Gh"), "A.Bcdef+Gh"},
        {CU::RemoveAssetsPart("Assets/Art/x"), "/Art/x"},
        {CU::RemoveAssetsPart("/Assets/Art/x"), "/Art/x"},
        {CU::RemoveAssetsPart("/Users/p/Assets/Art"), "/Users/p/"},
        {CU::RemoveAssetsPart("no/part"), "no/part"},
        {CU::SimplifyDirectory("a/b/c"), "c"},
        {CU::SimplifyDirectory("a/b/"), "a/b/"},
        {CU::ToElipsisString(twelve, 10), twelve},
        {CU::ToElipsisString(thirteen, 10), "abcdefghij\u2026"},
        {CU::ToElipsisString("abcdefghijklmno\nrest", 20), "abcdefghijklmno"},
        {CU::ToElipsisString(Text{}, 10), "null"},
        {CU::ReplaceLastOccurrence("a-b-c", "-", "+"), "a-b+c"},
        {CU::ReplaceLastOccurrence("abc", "x", "+"), "abc"},
        {CU::RemoveFirst("prefix_name", 7), "name"},
        {*CU::FirstLine("one\r\ntwo"), "one"},
        {CU::GetUniqueName("Item", {"Item", "Item1"}), "Item2"},
        {CU::GetUniqueName("Fresh", {"Item"}), "Fresh"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    // An empty text has no first line at all, so the result is absent and must be tested before it
    // is dereferenced.
    EXPECT_FALSE(CU::FirstLine(""));
    EXPECT_TRUE(CU::SameAs(Text{}, Text{}));
    EXPECT_FALSE(CU::SameAs(Text{}, ""));
    EXPECT_FALSE(CU::SameAs("a", "A"));
    EXPECT_EQ(CU::ToIntFromTextSafe("  -42 ", 0), -42);
    EXPECT_EQ(CU::ToIntFromTextSafe("+7", 0), 7);
    // The text has to be a number as a whole: a valid beginning is not enough, and a value too
    // large for an int also gives the fallback.
    EXPECT_EQ(CU::ToIntFromTextSafe("4x", -1), -1);
    EXPECT_EQ(CU::ToIntFromTextSafe("99999999999", -1), -1);
    EXPECT_EQ(CU::ToIntFromTextSafe(Text{}, 3), 3);
    EXPECT_EQ(CU::CharToInt('7'), 7);
}

TEST(CollectionUtilitiesTest, LevenshteinAndClosestMatch) {
    // Drop the f and append an n. For kitten, replace k and e, then append g.
    EXPECT_EQ(CU::LevenshteinDistance("flaw", "lawn"), 2);
    EXPECT_EQ(CU::LevenshteinDistance("abc", "ABC"), 3);
    EXPECT_EQ(CU::LevenshteinDistance("", "abc"), 3);
    EXPECT_EQ(CU::LevenshteinDistance("kitten", "sitting"), 3);
    // Null gets a fixed large distance, not the 3 an empty text would give.
    EXPECT_EQ(CU::LevenshteinDistance(Text{}, "abc"), 999);
    EXPECT_EQ(CU::FindMostSimilarFrom("cat", {"dog", "cut", "cot"}), 1); // ties: the first
    EXPECT_EQ(CU::FindMostSimilarFrom("cat", {}), -1);
    EXPECT_EQ(CU::FindMostSimilarFrom(Text{}, {"cat"}), -1);
}

TEST(CollectionUtilitiesTest, PatternMatchingOfTexts) {
    EXPECT_TRUE(CU::IsSubstringOf("gen.*tor", "big_generator_3"));
    EXPECT_FALSE(CU::IsSubstringOf("GEN", "generator"));
    EXPECT_TRUE(CU::IsSubstringOf("GEN", "generator", TextMatchOptions::IgnoreCase));
    EXPECT_TRUE(CU::IsIncludedIn("Pot", "the pot table"));
    EXPECT_FALSE(CU::IsSubstringOf("(unclosed", "(unclosed")); // not a valid pattern: no match
    EXPECT_TRUE(CU::AreSubstringsOf("", "anything"));
    EXPECT_TRUE(CU::AreSubstringsOf("POT", "pot table")); // no blank: case ignored
    // A blank splits the text into parts, and these are matched with case unless told otherwise,
    // unlike the single word above.
    EXPECT_FALSE(CU::AreSubstringsOf("POT table", "pot table"));
    EXPECT_TRUE(CU::AreSubstringsOf("pot  table", "pot table")); // the empty part matches
    EXPECT_TRUE(CU::AreSubstringsOf("POT TABLE", "pot table", TextMatchOptions::IgnoreCase));
}

TEST(CollectionUtilitiesTest, RoundingHalvesGoToEven) {
    EXPECT_EQ(CU::RoundTo(2.5f, 0), 2.0f);
    EXPECT_EQ(CU::RoundTo(3.5f, 0), 4.0f);
    EXPECT_FLOAT_EQ(CU::RoundTo(1.2345f, 2), 1.23f);
    // 2.5 millionths go to 2 and -3.5 to -4. The tolerance is a thousandth of one step, so
    // rounding the other way would fail.
    EXPECT_NEAR(CU::RoundTo6Dec(0.0000025f), 0.000002f, 1e-9);
    EXPECT_NEAR(CU::RoundTo6Dec(-0.0000035f), -0.000004f, 1e-9);
    EXPECT_NEAR(CU::RoundTo6Dec(1.23456789f), 1.234568f, 1e-6);
}

} // namespace
