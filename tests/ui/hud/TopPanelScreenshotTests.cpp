#include "HudWorld.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

using namespace hudtest;
using platform::render::Rgba8;
namespace fs = std::filesystem;

struct KitSprites : platform::render::ISpriteSource {
    platform::render::SpriteAtlas kit, icons;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const platform::render::Sprite* found = kit.FindSprite(name);
        return found ? found : icons.FindSprite(name);
    }
};

const nlohmann::json kCanvas = R"({
  "name": "HudCanvas",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "Overlay", "sortingOrder": 100},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
     "matchWidthOrHeight": 0.5}
  ],
  "children": [
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#8DBF6A"}]}
  ]
})"_json;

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

bool Near(Rgba8 pixel, uint32_t rgb, int tolerance) {
    return std::abs(pixel.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

struct Size {
    int width, height;
};

// The panel drawn off-screen on a phone screen with the kit, the currency icons and the shipped fonts.
class TopPanelScreens : public ::testing::TestWithParam<Size>, protected PanelFixture {
protected:
    void SetUp() override {
        AddAvatarArt();
        const Size size = GetParam();
        world.ui.SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
        const fs::path assets = testsupport::SourceDir() / "assets" / "ui";
        const float scale = size.width / 1080.0f;
        ASSERT_TRUE(sprites.kit.Load(assets / "kit" / "KitSpriteAtlas.json", textures, scale));
        ASSERT_TRUE(sprites.icons.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, scale * 1.5f));
        world.ui.SetSprites(&sprites);
        sceneRenderer.SetUi(&world.ui);
        canvas = world.Spawn(kCanvas);
        ASSERT_NE(canvas, nullptr);
        SpawnPanel(canvas);
        // Parented after it was made, so place it against the canvas again.
        world.ui.UpdateLayout();
        auto* rect = node->GetComponent<platform::ui::RectTransform>();
        rect->setAnchorMin({0, 1});
        rect->setAnchorMax({1, 1});
        rect->setAnchoredPosition({0, 0});
        progress->levelXp.SetValue(60);
    }

    // The portraits at the picture's size on this screen, under the profile's addresses.
    void AddAvatarArt() {
        const int side = static_cast<int>(96 * GetParam().width / 1080.0f);
        for (const auto& [address, svg] : {std::pair{"Sprites/avatars/willow", kWillowSvg},
                                           std::pair{"Sprites/avatars/acorn", kAcornSvg}}) {
            const auto file = art / (std::string(address).substr(16) + ".svg");
            std::ofstream(file) << svg;
            auto texture = textures.LoadSvg(file, side, side);
            ASSERT_NE(texture, nullptr) << address;
            avatarSprites->sprites[address] = platform::render::Sprite::FromTexture(texture);
        }
    }

    void Shoot(const std::string& what) {
        world.Step(2);
        const Size size = GetParam();
        const auto dir = fs::temp_directory_path() / "fennwick-screens";
        fs::create_directories(dir);
        const auto file = dir / ("top_panel_" + what + "_" + std::to_string(size.width) + "x" +
                                 std::to_string(size.height) + ".png");
        ASSERT_TRUE(presenter.Capture(file));
    }

    // Pixels of the colour inside the node's rect.
    int Count(const char* path, uint32_t rgb, int tolerance = 24) const {
        platform::Vector3 c[4];
        node->Find(path)->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        const int h = GetParam().height;
        int n = 0;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x)
                if (x >= 0 && y >= 0 && x < GetParam().width && y < h &&
                    Near(device.ReadPixel(x, h - 1 - y), rgb, tolerance))
                    ++n;
        return n;
    }

    platform::render::TextureCache textures;
    testsupport::TempDir art;
    KitSprites sprites;
    platform::view::SceneRenderer sceneRenderer{world.scenes};
    platform::render::SoftwareDevice device{GetParam().width, GetParam().height};
    platform::view::FramePresenter presenter{world.loop, sceneRenderer, device};
    platform::scene::Node* canvas = nullptr;
};

TEST_P(TopPanelScreens, FullEnergy) {
    Shoot("full_energy");
    EXPECT_EQ(Text("Energy/Timer/Text"), "FULL");
    for (const char* counter : {"Coins", "Energy", "Gems"})
        EXPECT_GT(Count(counter, 0xF6E7B8), 500) << counter << " sits on a cream pill";
    EXPECT_GT(Count("Coins/Amount", 0x5B3F2A, 40), 30) << "the amount is drawn in bark";
    EXPECT_GT(Count("Energy/Timer/Text", 0xFFF6DC, 40), 20) << "the timer text is drawn";
    EXPECT_GT(Count("Avatar/Xp/Bar", 0x7BC043, 30), 200) << "the level bar is filled in sprout";
    platform::Vector3 c[4];
    node->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, GetParam().height, 1) << "the panel hangs from the top of the screen";
    EXPECT_GT(Count("Avatar/Frame/Picture", kWillowSky, 12), 400) << "the chosen avatar is drawn";
    EXPECT_GT(Count("Avatar/Xp/Level", 0x3F7D4E, 20), 300) << "the level badge sits on the green kit button";
}

TEST_P(TopPanelScreens, AnotherAvatar) {
    profile->avatarId.SetValue("Acorn");
    Shoot("acorn_avatar");
    EXPECT_GT(Count("Avatar/Frame/Picture", kAcornPeach, 12), 400) << "the picture follows the profile";
    EXPECT_EQ(Count("Avatar/Frame/Picture", kWillowSky, 12), 0) << "the first avatar is gone";
}

TEST_P(TopPanelScreens, EmptyEnergy) {
    ASSERT_TRUE(wallet->energyStorage().TrySpend(100, "test"));
    world.StepSeconds(1.05f);
    Shoot("empty_energy");
    EXPECT_EQ(Text("Energy/Amount"), "0");
    EXPECT_NE(Text("Energy/Timer/Text"), "FULL");
    EXPECT_GT(Count("Energy/Timer/Text", 0xFFF6DC, 40), 20) << "the countdown is drawn";
}

INSTANTIATE_TEST_SUITE_P(Phones, TopPanelScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
