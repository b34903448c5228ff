/*
 * Checks how Reader turns parsed JSON into C++ values and what it records when the JSON does not
 * fit. The tests build a JSON value, wrap it in a Reader with a context name, pull members out and
 * then compare both the output variables and the problem list. Reads do not throw on a mismatch:
 * they return false and add a line made of path and reason, so one pass can gather several
 * problems. Nested readers handed to callbacks add to the list of the root reader, which is why
 * the tests look at the root after the callbacks have run.
 */
#include "platform/json/Reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using platform::json::Reader;
using ::testing::ElementsAre;

namespace {

// Malformed text makes json::parse throw, so a typo in a fixture ends the test with an exception
// and never shows up as a Reader problem.
json Parse(const char* text) { return json::parse(text); }

TEST(Reader, ReadsEveryValueTypeWithoutProblems) {
    // The values are picked for their edges: 9000000000 does not fit in 32 bits, "di" is an
    // integer literal read as a double, and "vd" mixes an integer with a fraction. The fractions
    // are exact in binary, so plain equality works below.
    json j = Parse(R"({"b": true, "i": -7, "l": 9000000000, "d": 2.5, "di": 4, "f": 0.25, "s": "pear",
                       "vi": [1, 2], "vl": [9000000000], "vd": [1, 0.5], "vf": [0.5], "vs": ["a", "b"]})");
    Reader r(j, "sample");
    bool b = false;
    int i = 0;
    std::int64_t l = 0;
    double d = 0, di = 0;
    float f = 0;
    std::string s;
    std::vector<int> vi;
    std::vector<std::int64_t> vl;
    std::vector<double> vd;
    std::vector<float> vf;
    std::vector<std::string> vs;
    // The chain stops at the first read that returns false, so later outputs keep their initial
    // values and FirstProblem below names the member to blame.
    EXPECT_TRUE(r.Required("b", b) && r.Required("i", i) && r.Required("l", l) && r.Required("d", d) &&
                r.Required("di", di) && r.Required("f", f) && r.Required("s", s) && r.Required("vi", vi) &&
                r.Required("vl", vl) && r.Required("vd", vd) && r.Required("vf", vf) && r.Required("vs", vs));
    EXPECT_TRUE(r.ok()) << r.FirstProblem();
    EXPECT_TRUE(b);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(l, 9000000000);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(di, 4.0);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(s, "pear");
    EXPECT_THAT(vi, ElementsAre(1, 2));
    EXPECT_THAT(vl, ElementsAre(9000000000));
    EXPECT_THAT(vd, ElementsAre(1.0, 0.5));
    EXPECT_THAT(vf, ElementsAre(0.5f));
    EXPECT_THAT(vs, ElementsAre("a", "b"));
}

// Each row reads one member of {"v": <json>} as the given type.
struct MismatchCase {
    const char* value;
    const char* type;
    const char* problem;
};

// Reads "v" as T, expecting failure, and returns the recorded problems. T must be copyable and
// comparable, because the output is checked against a copy taken before the read.
template <typename T>
std::vector<std::string> ProblemsReading(const json& j) {
    Reader r(j, "row");
    // Value initialisation gives numbers a zero and bool a false, so the comparison after the
    // failed read never touches an indeterminate value.
    T out{};
    T before = out;
    bool ok = r.Required("v", out);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, before) << "a failed read must leave the field as it was";
    return r.problems();
}

// Maps the type name of a row to a template instantiation. The last return takes every name not
// matched above, so a new type needs its own branch here or it is read as a list of strings.
std::vector<std::string> ProblemsFor(const MismatchCase& c) {
    // A braced list of pairs whose first part is a string becomes a JSON object, here {"v":
    // value}.
    json j = {{"v", json::parse(c.value)}};
    std::string t = c.type;
    if (t == "bool") return ProblemsReading<bool>(j);
    if (t == "int") return ProblemsReading<int>(j);
    if (t == "int64") return ProblemsReading<std::int64_t>(j);
    if (t == "double") return ProblemsReading<double>(j);
    if (t == "float") return ProblemsReading<float>(j);
    if (t == "string") return ProblemsReading<std::string>(j);
    if (t == "ints") return ProblemsReading<std::vector<int>>(j);
    return ProblemsReading<std::vector<std::string>>(j);
}

TEST(Reader, ReportsTypeMismatchesWithPathAndBothKinds) {
    // The first column is JSON text, so a string value carries its own quotes inside the raw
    // literal. Where one read yields several problems they are joined with "|": [1, "x", 3, null]
    // as ints fails at index 1 and again at index 3, which shows that reading goes on after a bad
    // element.
    const MismatchCase cases[] = {
        {R"("3")", "int", "v: expected integer, got string"},
        {"3.5", "int", "v: expected integer, got number"},
        {"true", "int", "v: expected integer, got boolean"},
        {"null", "int", "v: expected integer, got null"},
        {"2147483648", "int", "v: 2147483648 is out of range"},
        {"-2147483649", "int", "v: -2147483649 is out of range"},
        {"18446744073709551615", "int64", "v: 18446744073709551615 is out of range"},
        {"1", "bool", "v: expected boolean, got integer"},
        {R"("1.5")", "double", "v: expected number, got string"},
        {"1e300", "float", "v: 1e+300 is out of range"},
        {"7", "string", "v: expected string, got integer"},
        {"{}", "string", "v: expected string, got object"},
        {"[1, \"x\", 3, null]", "ints", "v[1]: expected integer, got string|v[3]: expected integer, got null"},
        {R"({"a": 1})", "ints", "v: expected array, got object"},
        {R"(["a", 2])", "strings", "v[1]: expected string, got integer"},
    };
    for (const auto& c : cases) {
        auto problems = ProblemsFor(c);
        std::string joined;
        for (const auto& p : problems) joined += (joined.empty() ? "" : "|") + p;
        EXPECT_EQ(joined, c.problem) << c.value << " as " << c.type;
    }
}

TEST(Reader, IntegerLimitsThemselvesRead) {
    // The limits that must still be accepted, next to the rows above that lie one past the int
    // range. The LL suffix keeps the literals in a 64-bit type before they become JSON.
    json j = {{"max", 2147483647}, {"min", -2147483648LL}, {"big", 9223372036854775807LL}};
    Reader r(j, "limits");
    int max = 0, min = 0;
    std::int64_t big = 0;
    EXPECT_TRUE(r.Required("max", max) && r.Required("min", min) && r.Required("big", big));
    EXPECT_EQ(max, 2147483647);
    // Written as a subtraction because 2147483648 does not fit in int, and the minus sign is
    // applied only after the literal has its type.
    EXPECT_EQ(min, -2147483647 - 1);
    EXPECT_EQ(big, 9223372036854775807LL);
}

TEST(Reader, RequiredMemberMissingIsAProblem) {
    json j = json::object();
    Reader r(j, "balance");
    // A start value other than zero shows that a missing member leaves the output alone instead of
    // resetting it.
    int lvl = 5;
    EXPECT_FALSE(r.Required("lvl", lvl));
    EXPECT_EQ(lvl, 5);
    EXPECT_THAT(r.problems(), ElementsAre("lvl: missing"));
    EXPECT_FALSE(r.ok());
}

TEST(Reader, OptionalFallsBackAndReportsOnlyWrongTypes) {
    json j = Parse(R"({"present": "kiwi", "nothing": null, "wrong": 3})");
    Reader r(j, "balance");
    std::string present, absent, nothing, wrong;
    EXPECT_TRUE(r.Optional<std::string>("present", present, "dflt"));
    EXPECT_TRUE(r.Optional<std::string>("absent", absent, "dflt"));
    // An explicit null counts as absent for Optional: the default is stored and no problem is
    // added. Required reports null as a wrong type.
    EXPECT_TRUE(r.Optional<std::string>("nothing", nothing, "dflt"));
    // A wrong type gives false and a problem, yet the default is still stored, so the output is
    // usable either way.
    EXPECT_FALSE(r.Optional<std::string>("wrong", wrong, "dflt"));
    EXPECT_EQ(present, "kiwi");
    EXPECT_EQ(absent, "dflt");
    EXPECT_EQ(nothing, "dflt");
    EXPECT_EQ(wrong, "dflt");
    EXPECT_THAT(r.problems(), ElementsAre("wrong: expected string, got integer"));
}

TEST(Reader, NestedObjectsAndArraysNameTheFullPath) {
    json j = Parse(R"({
        "shop": {"offers": [
            {"price": {"amount": 5}},
            {"price": {}},
            {"price": {"amount": "five"}}
        ]},
        "items": [{"lvl": 1}, {"lvl": 2}, {"lvl": 3}, {"lvl": "4"}]
    })");
    Reader r(j, "balance");
    std::vector<int> amounts, levels;
    r.Object("shop", [&](Reader& shop) {
        shop.Array("offers", [&](Reader& offer) {
            offer.Object("price", [&](Reader& price) {
                // The value is pushed whether or not the read worked, so -1 stands for a failed
                // one. The result 5, -1, -1 proves that the callback ran for all three offers,
                // including those with a bad price.
                int amount = -1;
                price.Required("amount", amount);
                amounts.push_back(amount);
            });
        });
    });
    r.Array("items", [&](Reader& item) {
        int lvl = -1;
        // Here the push depends on the result, so the fourth item, whose level is a string, adds a
        // problem but no level.
        if (item.Required("lvl", lvl)) levels.push_back(lvl);
    });
    EXPECT_THAT(amounts, ElementsAre(5, -1, -1));
    EXPECT_THAT(levels, ElementsAre(1, 2, 3));
    EXPECT_THAT(r.problems(), ElementsAre("shop.offers[1].price.amount: missing",
                                          "shop.offers[2].price.amount: expected integer, got string",
                                          "items[3].lvl: expected integer, got string"));
    EXPECT_EQ(r.FirstProblem(), "shop.offers[1].price.amount: missing");
}

// A false result means that the callback was not run; it does not by itself mean an error. The
// optional forms return false silently for an absent or null member, but a member of the wrong
// kind is still a problem. Reading "list" twice records its problem twice, as equal entries are
// not merged.
TEST(Reader, ContainersOfTheWrongKindOrMissing) {
    json j = Parse(R"({"stats": [1], "list": {"a": 1}, "gone": null})");
    Reader r(j, "balance");
    int calls = 0;
    auto count = [&](Reader&) { ++calls; };
    EXPECT_FALSE(r.Object("stats", count));
    EXPECT_FALSE(r.Array("list", count));
    EXPECT_FALSE(r.Object("absent", count));
    EXPECT_FALSE(r.OptionalObject("absent", count));
    EXPECT_FALSE(r.OptionalArray("gone", count));
    EXPECT_FALSE(r.OptionalArray("list", count));
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(r.problems(), ElementsAre("stats: expected object, got array", "list: expected array, got object",
                                          "absent: missing", "list: expected array, got object"));
}

// Three reads on a root array leave a single problem, so a wrong root does not flood the list with
// one entry per member. The path is the context name, since there is no member to name, and
// Optional still stores its default.
TEST(Reader, RootThatIsNoObjectIsReportedOnceUnderTheContext) {
    json j = json::array({1, 2});
    Reader r(j, "energy_balance");
    int a = 0;
    std::string b;
    r.Required("a", a);
    r.Optional<std::string>("b", b, "x");
    r.Object("c", [](Reader&) {});
    EXPECT_THAT(r.problems(), ElementsAre("energy_balance: expected object, got array"));
    EXPECT_EQ(b, "x");
}

TEST(Reader, ValueReadsArrayElementsOfARootArray) {
    json j = Parse(R"({"ids": [4, "five", 6]})");
    Reader r(j, "ids");
    std::vector<int> ids;
    r.Array("ids", [&](Reader& item) {
        // Value reads the element itself, where Required would look for a member inside it. The
        // problem path therefore ends at the index, ids[1].
        int id = 0;
        if (item.Value(id)) ids.push_back(id);
    });
    EXPECT_THAT(ids, ElementsAre(4, 6));
    EXPECT_THAT(r.problems(), ElementsAre("ids[1]: expected integer, got string"));
}

TEST(Reader, ValidationProblemsJoinTheSameList) {
    json j = Parse(R"({"items": [{"lvl": 0}]})");
    Reader r(j, "balance");
    r.Array("items", [](Reader& item) {
        int lvl = 0;
        // The range check runs only after a successful read, so a missing or mistyped level is not
        // reported a second time as too small. With a member name the path becomes items[0].lvl;
        // without one it stays at items[0].
        if (item.Required("lvl", lvl) && lvl < 1) item.AddProblem("lvl", "must be at least 1");
        item.AddProblem("incomplete");
    });
    EXPECT_THAT(r.problems(), ElementsAre("items[0].lvl: must be at least 1", "items[0]: incomplete"));
}

TEST(Reader, HasSeesMembersOnlyOnObjects) {
    json object = Parse(R"({"a": null})");
    json array = json::array();
    // Has asks only whether the key exists, so a null member counts. On an array it answers false.
    EXPECT_TRUE(Reader(object, "o").Has("a"));
    EXPECT_FALSE(Reader(object, "o").Has("b"));
    EXPECT_FALSE(Reader(array, "a").Has("a"));
}

} // namespace
