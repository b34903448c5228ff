/*
 * Checks how one configuration text reads as a boolean, a whole number, a double and a string,
 * using a table in which nullopt means that the reading must be refused.
 */
#include "platform/remote_config/ConfigValue.h"

#include <gtest/gtest.h>

using platform::remote_config::ConfigValue;
using platform::remote_config::ValueSource;

TEST(ConfigValue, TypedReadingsAcceptOnlyWholeValues) {
    struct Case {
        const char* text;
        std::optional<bool> asBool;
        std::optional<int64_t> asLong;
        std::optional<double> asDouble;
    };
    // 9223372036854775807 is the largest int64_t. One more must be refused as a whole number
    // rather than wrap or clamp, yet still reads as a double. Empty text is false as a boolean but
    // is no number.
    const Case cases[] = {
        {"true", true, std::nullopt, std::nullopt},
        {"OFF", false, std::nullopt, std::nullopt},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"", false, std::nullopt, std::nullopt},
        {"-42", std::nullopt, -42, -42.0},
        {"9223372036854775807", std::nullopt, INT64_MAX, 9223372036854775807.0},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {" 7", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"maybe", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ConfigValue v(c.text, ValueSource::Remote);
        EXPECT_EQ(v.AsBool(), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(v.AsLong(), c.asLong) << '"' << c.text << '"';
        EXPECT_EQ(v.AsDouble(), c.asDouble) << '"' << c.text << '"';
        // The text comes back unchanged even when every typed reading refuses it.
        EXPECT_EQ(v.AsString(), c.text);
    }
    EXPECT_EQ(ConfigValue().source(), ValueSource::Static);
}
