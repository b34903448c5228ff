/*
 * Gives the HUD tests a working top panel with faked data around it, and draws it off-screen when
 * a test needs pixels. PanelFixture owns the widget world and a real wallet, loads the shipped
 * panel in SpawnPanel and hands the views their services before calling Setup. The progress,
 * profile and sprite fakes keep their state in public fields, where a test changes values or reads
 * what was asked. PanelScreens adds a canvas, the sprite atlases and a software device; Shoot
 * draws, and Count and Area read that picture afterwards.
 */
#pragma once
#include "../widgets/WidgetWorld.h"
#include "rewards/grant/GrantRewardWindowComponents.h"

#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "ui/hud/HudComponents.h"
#include "ui/hud/PlayerAvatarView.h"
#include "ui/hud/TopPanelView.h"
#include "ui/hud/XpView.h"
#include "shop/views/ShopViewComponents.h"
#include "story/settings/SettingsComponents.h"

#include "data/sprites/ISpriteService.h"
#include "data/static_data/IStaticDataService.h"
#include "progress/IPlayerProgressService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "progress/tables/LevelConfigRepository.h"
#include "promotions/IOutOfEnergyWindowOpener.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/KitSprites.h"
#include "support/ScreenshotPixels.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hudtest {

using namespace Orchardy::Scripts;

// Levels 0..3; level L needs levels[L + 1].xpPerLvl to reach L + 1.
inline std::string LevelsTable() {
    // need[lvl] is the price of reaching lvl from the one before: at level 1 the next step costs
    // need[2] = 100. The numbers are written as quoted strings, and a comma goes before each row
    // but the first, so the rows join into a valid array.
    std::string rows;
    const int need[] = {0, 40, 100, 250};
    for (int lvl = 0; lvl < 4; ++lvl) {
        if (!rows.empty()) rows += ",";
        rows += R"({"lvl":")" + std::to_string(lvl) + R"(","xpPerLvl":")" + std::to_string(need[lvl]) +
                R"(","totalXp":"0","easyDifficultyOrders":"0","mediumDifficultyOrders":"0","hardDifficultyOrders":"0"})";
    }
    return "[" + rows + "]";
}

class FakeStaticData final : public testsupport::StaticDataStub {
public:
    // The table goes through the real repository's loading, so the fake's levels are read from
    // JSON and not built by hand.
    FakeStaticData() : _levels(testsupport::LoadTable<Progress::LevelConfigRepository>(LevelsTable())) {}
    const Progress::LevelConfigRepository& levelConfig() const override { return *_levels; }

private:
    std::unique_ptr<Progress::LevelConfigRepository> _levels;
};

class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return levelXp; }
    // Play starts at level 1 with no experience. A test sets these two fields directly, and
    // whoever subscribed through the getters above is told.
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<int> levelXp{0};
};

class FakeOutOfEnergyWindow final : public Promotions::IOutOfEnergyWindowOpener {
public:
    // Only the source is kept, one entry for each request, so the list's size is the number of
    // requests.
    void OpenOutOfEnergyWindow(const Promotions::OutOfEnergyWindowData& data) override { sources.push_back(data.source); }
    std::vector<std::string> sources;
};

// Two avatars to choose from; the profile window itself is not needed here.
class FakeProfile final : public Progress::IPlayerProfileService {
public:
    FakeProfile() {
        // The first id equals the starting value of avatarId, so the current avatar can be looked
        // up from the beginning.
        list.push_back({"Willow", false, Progress::ProfileAvatarConfig{"Willow", "Sprites/avatars/willow", true, false, ""}});
        list.push_back({"Acorn", false, Progress::ProfileAvatarConfig{"Acorn", "Sprites/avatars/acorn", false, false, ""}});
    }
    const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const override { return avatarId; }
    const std::string& playerName() const override { return name; }
    const std::vector<Progress::AvatarData>& avatars() const override { return list; }
    const Progress::AvatarData& GetAvatarById(const std::string& id) const override {
        // The result is a reference into list, so adding avatars later may leave it dangling. An
        // unknown id throws here, while SetCurrentAvatar takes an id without looking it up.
        for (const auto& avatar : list)
            if (avatar.id == id) return avatar;
        throw std::out_of_range("no avatar with id " + id);
    }
    void SetCurrentAvatar(const std::string& id) override { avatarId.SetValue(id); }
    void SetPlayerName(const std::string& newName) override { name = newName; }
    rx::ReactiveProperty<std::string> avatarId{"Willow"};
    std::string name = "Player";
    std::vector<Progress::AvatarData> list;
};

// Sprites by address, set at once; remembers what was asked and given back.
// Like the real service's, a handle may be given back after the service is gone.
class FakeSprites final : public Data::Sprites::ISpriteService, public std::enable_shared_from_this<FakeSprites> {
public:
    std::shared_ptr<rx::IDisposable> SetSpriteSingle(platform::ui::Image& image, const std::string& key) override {
        // The request is recorded even when no sprite is known for the key; the image is then left
        // as it was. Otherwise the image gets a pointer into the map, which stays valid while
        // other entries are added but not once its own is erased.
        requested.push_back(key);
        const auto found = sprites.find(key);
        if (found != sprites.end()) image.setSprite(&found->second);
        // The handle holds the fake weakly and the key by copy: disposing it notes the key in
        // released, or does nothing when the fake is gone. weak_from_this needs an object owned by
        // a shared_ptr, so the fake must be made with make_shared; otherwise no release would be
        // recorded.
        return std::make_shared<rx::Disposable>(rx::Disposable::Create([weak = weak_from_this(), key] {
            if (const auto self = weak.lock()) self->released.push_back(key);
        }));
    }
    void SetSprite(platform::ui::Image&, Data::Sprites::ECurrencyIconType) override {}
    bool IsMissingSprite(const platform::render::Sprite* sprite) override { return !sprite || !sprite->IsValid(); }

    std::map<std::string, platform::render::Sprite> sprites;
    std::vector<std::string> requested, released;
};

// The shipped top panel over a real wallet, with progress, levels and the profile faked.
struct PanelFixture {
    // The world and the broker are declared before the wallet, whose initializer takes the
    // addresses of both.
    widgettest::WidgetWorld world;
    rx::MessageBroker broker;
    std::shared_ptr<Rewards::CurrencyService> wallet = std::make_shared<Rewards::CurrencyService>(&world.loop, &broker);
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeStaticData> staticData = std::make_shared<FakeStaticData>();
    std::shared_ptr<FakeOutOfEnergyWindow> outOfEnergy = std::make_shared<FakeOutOfEnergyWindow>();
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
    std::shared_ptr<FakeSprites> avatarSprites = std::make_shared<FakeSprites>();
    platform::scene::Node* node = nullptr;
    UI::TopPanelView* panel = nullptr;
    UI::XpView* xp = nullptr;

    PanelFixture() {
        // The component types must be registered before a template that uses them is spawned, so
        // this is done in the constructor, ahead of any test's set-up.
        UI::RegisterHudComponents(world.components);
        Shop::RegisterShopViewComponents(world.components);
        Orchardy::Scripts::Story::Settings::RegisterSettingsComponents(world.components);
        // The panel's counters are where granted rewards land.
        Rewards::RegisterGrantRewardWindowComponents(world.components);
        wallet->Initialize();
    }

    // Loads the panel under `parent` (top level when null), wires and sets it up.
    void SpawnPanel(platform::scene::Node* parent = nullptr) {
        const auto file = testsupport::SourceDir() / "assets" / "ui" / "hud" / "TopPanel.json";
        const auto loaded = world.templates.LoadFile("TopPanel", file);
        // A failed ASSERT leaves this method only; the calling test runs on with whatever was set
        // so far.
        ASSERT_TRUE(loaded.ok()) << loaded.Describe();
        node = world.templates.Instantiate(*loaded.value, world.scene);
        if (parent) node->SetParent(parent, false);
        panel = node->GetComponent<UI::TopPanelView>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->coinCurrency() && panel->energyCurrency() && panel->gemCurrency() && panel->avatarView());
        ASSERT_EQ(panel->xpView(), nullptr) << "the shipped panel's experience sits with the avatar";
        xp = panel->avatarView()->experienceView();
        ASSERT_NE(xp, nullptr);
        // The views get their services first and Setup runs last, so that it finds them wired.
        panel->coinCurrency()->Construct(wallet);
        panel->gemCurrency()->Construct(wallet);
        panel->energyCurrency()->Construct(wallet, outOfEnergy);
        xp->Construct(progress, staticData);
        panel->avatarView()->Construct(profile, avatarSprites);
        panel->Setup();
    }

    std::string Text(const char* path) const {
        // The path is relative to the spawned panel. The node and its Text must exist, since
        // neither is checked.
        return node->Find(path)->GetComponent<platform::ui::Text>()->text();
    }
};

// The game's HUD canvas over a meadow-green backdrop, scaled from a 1080 x 1920 screen.
inline const nlohmann::json kHudCanvas = R"({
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

struct ScreenSize {
    int width, height;
};

// "1080x1920": the name of a phone-size test case.
inline std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    // Test names must be unique and hold only letters, digits and underscores, hence the plain x
    // between the numbers.
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The panel drawn off-screen on a phone screen with the kit, the currency
// icons and the shipped fonts; a test sets it up in this order: LoadKit,
// SpawnOnCanvas, its own wiring, HangFromTop.
class PanelScreens : public ::testing::TestWithParam<ScreenSize>, protected PanelFixture {
protected:
    // The screen's size, and the atlases at its scale (icons half as sharp again).
    void LoadKit() {
        const ScreenSize size = GetParam();
        world.ui.SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
        const auto assets = testsupport::SourceDir() / "assets" / "ui";
        // 1080 is the reference width of the canvas above: on a screen 720 wide the kit loads at
        // 720 / 1080 = 0.67 and the currency icons at 1.0.
        const float scale = size.width / 1080.0f;
        ASSERT_TRUE(sprites.kit.Load(assets / "kit" / "KitSpriteAtlas.json", textures, scale));
        ASSERT_TRUE(sprites.extra.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, scale * 1.5f));
        world.ui.SetSprites(&sprites);
        sceneRenderer.SetUi(&world.ui);
    }

    void SpawnOnCanvas() {
        canvas = world.Spawn(kHudCanvas);
        // A missing canvas must stop here: SpawnPanel takes null as top level, and the panel would
        // then have no canvas above it.
        ASSERT_NE(canvas, nullptr);
        SpawnPanel(canvas);
    }

    // Parented after it was made, so place it against the canvas again: along its top edge.
    void HangFromTop() {
        world.ui.UpdateLayout();
        auto* rect = node->GetComponent<platform::ui::RectTransform>();
        // Both anchors lie on the canvas's top edge, from x = 0 to x = 1, so the panel follows the
        // canvas's width; the position set below is measured from that edge.
        rect->setAnchorMin({0, 1});
        rect->setAnchorMax({1, 1});
        rect->setAnchoredPosition({0, 0});
        // At level 1 the next level needs 100, so this puts the experience at 60 of 100.
        progress->levelXp.SetValue(60);
    }

    // Draws after `frames` frames and keeps the picture as top_panel_<what>_<size>.png.
    void Shoot(const std::string& what, int frames) {
        // The frames run first, so changes the test has just made and tweens under way can reach
        // the picture.
        world.Step(frames);
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("top_panel_" + what + "_" + Name() + ".png")));
    }

    // Pixels of the colour inside the node's rect, on screen.
    int Count(const char* path, uint32_t rgb, int tolerance = 24) const {
        int n = 0;
        ForEachPixel(path, [&](platform::render::Rgba8 pixel) { n += testsupport::NearColor(pixel, rgb, tolerance); });
        return n;
    }
    // How many pixels of the node's rect are on screen.
    int Area(const char* path) const {
        int n = 0;
        // This is the same walk as in Count, so Count divided by Area is the share of the visible
        // rect that has a colour. A node wholly off-screen gives 0, which must not be divided by.
        ForEachPixel(path, [&](platform::render::Rgba8) { ++n; });
        return n;
    }

    // The presenter is built from the renderer and the device, so it is declared after them. The
    // device takes its size from the test's parameter.
    platform::render::TextureCache textures;
    testsupport::KitSprites sprites;
    platform::view::SceneRenderer sceneRenderer{world.scenes};
    platform::render::SoftwareDevice device{GetParam().width, GetParam().height};
    platform::view::FramePresenter presenter{world.loop, sceneRenderer, device};
    platform::scene::Node* canvas = nullptr;

private:
    // The format is the same as in SizeName, so a picture's file name matches its test case.
    std::string Name() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }

    // Walks the node's rect from the lower left corner, c[0], to the upper right one, c[2], upper
    // bounds excluded, and skips points beyond the screen. y counts up from the bottom while
    // device rows count down, so on a screen 1280 high y = 0 reads row 1279.
    template <class F>
    void ForEachPixel(const char* path, F&& visit) const {
        platform::Vector3 c[4];
        node->Find(path)->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        const int w = GetParam().width, h = GetParam().height;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x)
                if (x >= 0 && y >= 0 && x < w && y < h) visit(device.ReadPixel(x, h - 1 - y));
    }
};

} // namespace hudtest
