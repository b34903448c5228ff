#include "platform/json/JsonText.h"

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

TEST(ParseJson, SurvivesDeeplyNestedInput) {
    const size_t depth = 100'000;
    std::string text = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_TRUE(ParseJson(text).has_value());
    EXPECT_FALSE(ParseJson(std::string(depth, '[')).has_value());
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
