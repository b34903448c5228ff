#include "HudWorld.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace {

using namespace hudtest;

// Two avatar portraits of the test's own: a sky-blue and a peach backdrop behind a face.
constexpr uint32_t kWillowSky = 0x9FD3E6, kAcornPeach = 0xF4B183;
const char* const kWillowSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <rect width="96" height="96" rx="18" fill="#9FD3E6"/>
  <path d="M14 60 Q48 4 82 60 Z" fill="#4E8A3A"/>
  <circle cx="48" cy="58" r="24" fill="#F2C9A0"/>
  <circle cx="40" cy="56" r="3" fill="#5B3F2A"/><circle cx="56" cy="56" r="3" fill="#5B3F2A"/>
  <path d="M40 68 Q48 74 56 68" stroke="#5B3F2A" stroke-width="3" fill="none" stroke-linecap="round"/>
</svg>)";
const char* const kAcornSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <rect width="96" height="96" rx="18" fill="#F4B183"/>
  <circle cx="48" cy="58" r="26" fill="#A0673A"/>
  <path d="M18 46 Q48 10 78 46 Z" fill="#5B3F2A"/>
  <circle cx="39" cy="60" r="3" fill="#FFF6DC"/><circle cx="57" cy="60" r="3" fill="#FFF6DC"/>
</svg>)";

// The panel with two portraits of the test's own under the profile's addresses.
class TopPanelScreens : public PanelScreens {
protected:
    // The portraits come first because the panel asks for one while it is being set up. A failed
    // ASSERT in a helper leaves only that helper, so the check after LoadKit also catches a
    // failure in AddAvatarArt.
    void SetUp() override {
        AddAvatarArt();
        LoadKit();
        if (HasFatalFailure()) return;
        SpawnOnCanvas();
        if (HasFatalFailure()) return;
        HangFromTop();
    }

    // The portraits at the picture's size on this screen, under the profile's addresses.
    void AddAvatarArt() {
        // Gives 96 pixels on the 1080-wide screen and 96 * 720 / 1080 = 64 on the 720-wide one.
        const int side = static_cast<int>(96 * GetParam().width / 1080.0f);
        for (const auto& [address, svg] : {std::pair{"Sprites/avatars/willow", kWillowSvg},
                                           std::pair{"Sprites/avatars/acorn", kAcornSvg}}) {
            // "Sprites/avatars/" is 16 characters long, so what is left of the first address is
            // "willow" and the file is willow.svg.
            const auto file = art / (std::string(address).substr(16) + ".svg");
            // The unnamed stream is closed at the end of this statement, so the whole file is on
            // disk before LoadSvg reads it.
            std::ofstream(file) << svg;
            auto texture = textures.LoadSvg(file, side, side);
            ASSERT_NE(texture, nullptr) << address;
            avatarSprites->sprites[address] = platform::render::Sprite::FromTexture(texture);
        }
    }

    testsupport::TempDir art;
};

TEST_P(TopPanelScreens, FullEnergy) {
    Shoot("full_energy", 2);
    EXPECT_EQ(Text("Energy/Timer/Text"), "FULL");
    for (const char* counter : {"Coins", "Energy", "Gems"})
        EXPECT_GT(Count(counter, 0xF6E7B8), 500) << counter << " sits on a cream pill";
    EXPECT_GT(Count("Coins/Amount", 0x5B3F2A, 40), 30) << "the amount is drawn in bark";
    EXPECT_GT(Count("Energy/Timer/Text", 0xFFF6DC, 40), 20) << "the timer text is drawn";
    EXPECT_GT(Count("Avatar/Xp/Bar", 0x7BC043, 30), 200) << "the level bar is filled in sprout";
    platform::Vector3 c[4];
    node->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
    // Heights count upward from the bottom of the screen, so a top corner lies at 1920 or 1280,
    // give or take one unit.
    EXPECT_NEAR(c[1].y, GetParam().height, 1) << "the panel hangs from the top of the screen";
    EXPECT_GT(Count("Avatar/Frame/Picture", kWillowSky, 12), 400) << "the chosen avatar is drawn";
    EXPECT_GT(Count("Avatar/Xp/Level", 0x3F7D4E, 20), 300) << "the level badge sits on the green kit button";
}

TEST_P(TopPanelScreens, AnotherAvatar) {
    profile->avatarId.SetValue("Acorn");
    Shoot("acorn_avatar", 2);
    EXPECT_GT(Count("Avatar/Frame/Picture", kAcornPeach, 12), 400) << "the picture follows the profile";
    EXPECT_EQ(Count("Avatar/Frame/Picture", kWillowSky, 12), 0) << "the first avatar is gone";
}

TEST_P(TopPanelScreens, EmptyEnergy) {
    ASSERT_TRUE(wallet->energyStorage().TrySpend(100, "test"));
    // Just over one second, so that the countdown has ticked before the shot; the extra 0.05 is a
    // margin for frame rounding.
    world.StepSeconds(1.05f);
    Shoot("empty_energy", 2);
    EXPECT_EQ(Text("Energy/Amount"), "0");
    EXPECT_NE(Text("Energy/Timer/Text"), "FULL");
    EXPECT_GT(Count("Energy/Timer/Text", 0xFFF6DC, 40), 20) << "the countdown is drawn";
}

INSTANTIATE_TEST_SUITE_P(Phones, TopPanelScreens, ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{720, 1280}),
                         SizeName);

} // namespace
