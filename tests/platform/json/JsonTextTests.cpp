#include "platform/json/JsonText.h"
#include "platform/json/LimitedParse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    EXPECT_NE(error.find("line 3, column 7"), std::string::npos) << error;
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + " bytes)");
        std::string error;
        auto value = ParseJson(c.text, &error);
        EXPECT_EQ(value.has_value(), c.accepted) << error;
        EXPECT_EQ(ParseOrderedJson(c.text).has_value(), c.accepted);
        EXPECT_EQ(platform::json::ParseJsonOrDiscarded(c.text).is_discarded(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(DumpJson(*value), DumpJson(platform::json::ParseJsonOrThrow(c.text))) << "what is read can be written";
            continue;
        }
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
    nlohmann::json value = {{"name", std::string("ab\xff")}};
    std::string text = DumpJson(value);
    EXPECT_EQ(text, "{\"name\":\"ab\xEF\xBF\xBD\"}");
    // What is written reads back.
    EXPECT_TRUE(ParseJson(text).has_value());
}

} // namespace
