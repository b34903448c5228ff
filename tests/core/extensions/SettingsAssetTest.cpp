/*
 * Feeds JSON text to the animation settings and checks what lands in their fields. Members in the
 * text replace the defaults, missing ones keep them, and a bad member makes Parse return false and
 * name it in the error. The last test takes the ease names, which easeType is written with, from
 * enum to text and back.
 */
#include "core/extensions/AnimationSettings.h"
#include "core/extensions/EaseName.h"
#include "core/extensions/MoveAnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "platform/tween/Ease.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Orchardy::Scripts::Core;
using platform::tween::Ease;

TEST(SettingsAsset, MembersOfTheFileOverrideTheDefaultsOfANewAsset) {
    ScaleAnimationSettings settings;
    ASSERT_TRUE(settings.Parse(R"({"duration": 0.6, "easeType": "OutBack", "overshoot": 2.5,
                                  "vibrato": 4, "addScale": [0.1, 0.3]})"));
    EXPECT_FLOAT_EQ(settings.duration, 0.6f);
    EXPECT_FLOAT_EQ(settings.delay, 0.0f) << "missing members keep the new asset's value";
    EXPECT_EQ(settings.easeType, Ease::OutBack);
    EXPECT_EQ(settings.vibrato, 4);
    // Two numbers are enough for addScale: they fill x and y, and z stays 0.
    EXPECT_FLOAT_EQ(settings.addScale.y, 0.3f);
    EXPECT_FLOAT_EQ(settings.addScale.z, 0.0f);
    // One stored value behind three names.
    EXPECT_FLOAT_EQ(settings.elasticity(), 2.5f);
    EXPECT_FLOAT_EQ(settings.randomness(), 2.5f);
}

TEST(SettingsAsset, ANewAssetStartsFromTheTweenLibrarysDefaults) {
    MoveAnimationSettings settings;
    ASSERT_TRUE(settings.Parse("{}"));
    EXPECT_FLOAT_EQ(settings.duration, AnimationSettings::DEFAULT_DURATION);
    EXPECT_EQ(settings.easeType, platform::tween::kDefaultEase);
    EXPECT_FLOAT_EQ(settings.overshoot, platform::tween::kDefaultOvershoot);
    EXPECT_FLOAT_EQ(settings.direction.x, 1.0f);
}

TEST(SettingsAsset, BrokenMembersAreNamedAndFallBack) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text breaks a different rule: an unknown ease name, text for a number, four numbers for
    // a vector, a fraction for a whole number, and JSON that stops too early.
    const Case cases[] = {
        {R"({"easeType": "Wobbly"})", "easeType"},
        {R"({"duration": "long"})", "duration"},
        {R"({"direction": [1, 2, 3, 4]})", "direction"},
        {R"({"vibrato": 2.5})", "vibrato"},
        {R"({"duration": )", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MoveAnimationSettings settings;
        std::string error;
        EXPECT_FALSE(settings.Parse(c.text, &error));
        EXPECT_THAT(error, testing::HasSubstr(c.problem));
        EXPECT_EQ(settings.easeType, AnimationSettings::DEFAULT_EASE);
        EXPECT_FLOAT_EQ(settings.duration, AnimationSettings::DEFAULT_DURATION);
        EXPECT_FLOAT_EQ(settings.direction.x, 1.0f);
    }
}

TEST(SettingsAsset, EveryEaseNameReadsBackAsItsEase) {
    // Walks the enum by number, so each value from Linear to InOutBounce needs a name, and an ease
    // added after InOutBounce would go unchecked.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        const std::string name(EaseName(ease));
        // Stops at once and prints the number, as there is no name to print.
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(ParseEaseName(name), ease) << name;
    }
    EXPECT_EQ(ParseEaseName("outquad"), std::nullopt) << "names are case-sensitive";
}

} // namespace
