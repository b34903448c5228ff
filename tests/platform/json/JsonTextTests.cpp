/*
 * Checks the JSON text layer over nlohmann::json: parsing that returns an empty optional and a
 * message, a nesting limit, and writing that copes with invalid UTF-8. The parse variants are run
 * on the same texts so that they accept and refuse alike. DumpJson then serves as the reference
 * for CompactJsonWriter, which Replay drives call by call.
 */
#include "platform/json/JsonText.h"
#include "platform/json/LimitedParse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

using platform::json::DumpJson;
using platform::json::ParseJson;
using platform::json::ParseOrderedJson;

namespace {

TEST(ParseJson, ReturnsTheValueOfValidText) {
    std::string error = "untouched";
    auto value = ParseJson(R"({"lvl": 3, "items": [1, 2]})", &error);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["lvl"], 3);
    EXPECT_EQ((*value)["items"].size(), 2u);
}

TEST(ParseJson, ReportsBrokenTextInsteadOfThrowing) {
    // In the raw string, \x80 is a backslash and three characters, so it tests an illegal escape
    // and not a stray byte. Content after the first value and comments are refused as well.
    const char* broken[] = {"", "{", R"({"a": 1,})", "[1 2]", "nul", R"({"a": "\x80"})", "{} {}", "// c\n{}"};
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
        // The library's exception id is noise in a log line.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
        EXPECT_FALSE(ParseOrderedJson(text).has_value()) << text;
    }
}

TEST(ParseJson, ErrorGivesTheLineAndColumn) {
    std::string error;
    ASSERT_FALSE(ParseJson("{\n  \"a\": 1,\n  \"b\" 2\n}", &error));
    // Column 7 of the third line is the 2, the first token that can't follow the key without a
    // colon; both counts start at 1.
    EXPECT_NE(error.find("line 3, column 7"), std::string::npos) << error;
}

// Wraps the inner text in the given number of levels, arrays at even levels and objects at odd
// ones: depth 3 gives [{"k":[1]}]. The closing loop runs from the innermost level outwards, and
// its test-then-decrement lets the unsigned index reach 0 and stop there.
std::string Nested(size_t depth, std::string_view inner = "1") {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += inner;
    for (size_t i = depth; i-- > 0;) text += i % 2 ? "}" : "]";
    return text;
}

// Deep documents used to be read and then overflow the stack when copied or written.
TEST(ParseJson, RefusesDocumentsNestedDeeperThanTheLimitWithAClearError) {
    constexpr size_t kLimit = platform::json::kMaxJsonDepth;
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {Nested(kLimit), true},
        {Nested(kLimit + 1), false},
        {Nested(100'000), false},
        {std::string(100'000, '['), false},
        {Nested(kLimit, "\"[[[{{{\\\"[[[\""), true}, // brackets inside a string, after an escaped quote
        {"[" + std::string(kLimit, '{'), false},
    };
    // The last case breaks the grammar at its third character, long before the limit, yet must
    // give the nesting message; so depth has to be judged ahead of the grammar. The unclosed run
    // of brackets must be refused for its depth too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + " bytes)");
        std::string error;
        auto value = ParseJson(c.text, &error);
        EXPECT_EQ(value.has_value(), c.accepted) << error;
        EXPECT_EQ(ParseOrderedJson(c.text).has_value(), c.accepted);
        // This variant has no optional and no exception; a refusal shows as a discarded value,
        // which callers must test for.
        EXPECT_EQ(platform::json::ParseJsonOrDiscarded(c.text).is_discarded(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(DumpJson(*value), DumpJson(platform::json::ParseJsonOrThrow(c.text))) << "what is read can be written";
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix of the message.
        EXPECT_EQ(error.rfind("parse error at line 1, column ", 0), 0u) << error;
        EXPECT_NE(error.find(": syntax error: nesting deeper than 256 levels"), std::string::npos) << error;
        EXPECT_THROW(platform::json::ParseJsonOrThrow(c.text), nlohmann::json::parse_error);
        EXPECT_THROW(platform::json::ParseOrderedJsonOrThrow(c.text), nlohmann::json::parse_error);
    }
}

TEST(ParseOrderedJson, KeepsMemberOrder) {
    auto value = ParseOrderedJson(R"({"z": 1, "a": 2, "m": 3})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(DumpJson(*value), R"({"z":1,"a":2,"m":3})");
}

TEST(DumpJson, WritesInvalidUtf8WithoutThrowing) {
    // The byte 0xFF never occurs in UTF-8, and the library's default dump throws on it. Here it
    // becomes U+FFFD, the three bytes EF BF BD.
    nlohmann::json value = {{"name", std::string("ab\xff")}};
    std::string text = DumpJson(value);
    EXPECT_EQ(text, "{\"name\":\"ab\xEF\xBF\xBD\"}");
    // What is written reads back.
    EXPECT_TRUE(ParseJson(text).has_value());
}

// Drives the piecewise writer through a value as its own writer would take it.
void Replay(platform::json::CompactJsonWriter& w, const nlohmann::json& value) {
    // Dispatch follows the stored number kind. The cases use signed integers, which the library
    // keeps as number_integer; an unsigned one has a kind of its own and would fall to the default
    // as null.
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        w.BeginObject();
        // The library iterates object members in key order, the same order its dump uses, so the
        // replayed members line up with the expected text. No commas or colons are passed on; the
        // writer has to place them itself, also after nested and empty containers.
        for (auto it = value.begin(); it != value.end(); ++it) {
            w.Key(it.key());
            Replay(w, it.value());
        }
        w.EndObject();
        return;
    case nlohmann::json::value_t::array:
        w.BeginArray();
        for (const auto& item : value) Replay(w, item);
        w.EndArray();
        return;
    case nlohmann::json::value_t::string: w.String(value.get_ref<const std::string&>()); return;
    case nlohmann::json::value_t::boolean: w.Bool(value.get<bool>()); return;
    case nlohmann::json::value_t::number_integer: w.Int(value.get<int64_t>()); return;
    // NaN and infinity are stored as floats too, so they arrive here and not at Null; the writer
    // must turn them into null itself, as the library does.
    case nlohmann::json::value_t::number_float: w.Float(value.get<double>()); return;
    default: w.Null(); return;
    }
}

// In these brace lists the library makes an object when every element is a pair starting with a
// string, and an array otherwise. Keep that in mind when adding a case, or it may test the other
// container.
TEST(CompactJsonWriter, WritesTheBytesDumpJsonWritesForTheSameValue) {
    const nlohmann::json cases[] = {
        nlohmann::json::object(),
        nlohmann::json::array(),
        nullptr,
        {{"a", nlohmann::json::object()}, {"b", nlohmann::json::array()}, {"c", {nlohmann::json::array(), nullptr}}},
        {{"cells", {nullptr, {{"x", -3}, {"y", 0}}, nullptr}}},
        {{"n", std::numeric_limits<int64_t>::min()}, {"m", std::numeric_limits<int32_t>::max()}, {"t", true}, {"f", false}},
        // Floats as a float member widens them, whole ones, huge, tiny, negative zero and what is not a number.
        {0.0, static_cast<double>(0.1f), 3.0, 1e20, 1.5e-7, -0.0, -2.5, std::numeric_limits<double>::quiet_NaN(),
         std::numeric_limits<double>::infinity(), static_cast<double>(59.999996f)},
        // Quotes, backslashes, control characters, multi-byte text, and bytes that are not UTF-8.
        {{"s", "a\"b\\c\nd\te\x01\x1f"}, {"u", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x8E"}, {"bad", std::string("ab\xff")},
         {"cut", std::string("\xE2\x82")}, {"key \"quoted\"\n", 1}},
        {{"deep", {{"deeper", {{"deepest", {1, {2, {3, nlohmann::json::object()}}}}}}}}},
    };
    for (const nlohmann::json& value : cases) {
        // The text already in the string must survive, which shows that the writer appends and
        // neither clears nor overwrites.
        std::string out = "kept|";
        platform::json::CompactJsonWriter writer(out);
        Replay(writer, value);
        // The failure message needs the replacing error handler as well, since some cases hold
        // bytes that a plain dump would throw on.
        EXPECT_EQ(out, "kept|" + DumpJson(value)) << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

} // namespace
