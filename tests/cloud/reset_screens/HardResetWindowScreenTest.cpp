/*
 * Drives the real reset window without the game around it: loads its template, opens it with
 * rewards, then judges it by its texts, by rendered pixels and by the calls it makes. ResetScreen
 * builds the scene, atlases and container, and keeps hold of the fakes it binds, so a test reads
 * the same objects that the window calls. Construction comes first, then Open to fill the window,
 * then clicks or a capture. The pixel checks run at two screen sizes; the checks of shorter lists
 * and failing views run at one.
 */
#include "cloud/reset/HardResetComponents.h"
#include "cloud/reset/HardResetService.h"
#include "cloud/reset/HardResetWindow.h"
#include "cloud/reset/IHardResetService.h"
#include "core/audio/ISoundService.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/IPotSkinIcons.h"
#include "ui/reward_views/RewardView.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/views/ViewKey.h"
#include "ui/widgets/WidgetWorld.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/TempDir.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts;
using HardReset::HardResetWindow;
using HardReset::HardResetWindowData;
using platform::render::Rgba8;

// Colours are packed as 0xRRGGBB, the layout Near unpacks: kBark is red 91, green 63, blue 42.
constexpr uint32_t kBark = 0x5B3F2A;
constexpr uint32_t kCream = 0xF6E7B8;
constexpr uint32_t kLeaf = 0x3F7D4E;
// Must stay equal to the "Game" image's colour in the canvas JSON below. If the two drift apart,
// the check that no undimmed game shows would count zero pixels whatever is on the screen.
constexpr uint32_t kBackdrop = 0x8DBF6A;
constexpr uint32_t kGem = 0x3FB5E8;
constexpr uint32_t kHeart = 0xE8505B;
constexpr uint32_t kTigerPot = 0xE8872B;

// Counts the starts of the reset and does nothing else, so a test can tell one start from several.
struct FakeHardReset final : HardReset::IHardResetService {
    bool CheckForReset() override { return false; }
    void CompleteResetFlow() override { ++resets; }
    task::Task<bool> DeletePlayerDataAsync() override { return task::FromResult(false); }
    int resets = 0;
};

// Each Play overload writes to the same list, so the sound checks hold whichever one the window
// calls.
struct FakeSounds final : Core::Audio::ISoundService {
    void SetVolume(float) override {}
    void Play(const std::string& path) override { played.push_back(path); }
    void Play(const std::string& path, const task::CancellationToken&) override { played.push_back(path); }
    void Play(const std::string& path, bool, const task::CancellationToken&) override { played.push_back(path); }
    void Preload(const std::string&) override {}
    std::vector<std::string> played;
};

struct FakeWindows final : Core::IWindowService {
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Core::WindowData>, std::string) override {
        return task::CompletedTask();
    }
    // Only notes the key and reports success; the window's node stays in the scene. That is what
    // lets a test click the button again after the close and see that nothing more happens.
    bool CloseFor(std::type_index key, std::string) override {
        closed.push_back(key);
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    rx::Subject<std::type_index> subject;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<std::type_index> closed;
};

// The game has no pot skins yet; the tiger pot's icon is this test's own.
struct FakePotSkins final : Core::IPotSkinIcons {
    // For the skin "tiger" this gives the sprite name "pot_tiger".
    std::string GetIcon(const std::string& skinId) const override { return "pot_" + skinId; }
};

// The kit, the currency icons and the pot icons as one sprite source, as the
// windows see them.
struct KitSprites : platform::render::ISpriteSource {
    platform::render::SpriteAtlas kit, icons, pots;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        // The first atlas with the name wins, in the order kit, icons, pots, so a pot sprite that
        // shares a name with a kit sprite would never be found.
        for (const platform::render::SpriteAtlas* atlas : {&kit, &icons, &pots})
            if (const platform::render::Sprite* found = atlas->FindSprite(name)) return found;
        return nullptr;
    }
};

// Compares each channel on its own, limits included, and ignores alpha. With tolerance 6, kCream's
// red of 246 accepts 240 to 252. The casts to int matter: subtracting an unsigned value would wrap
// round instead of going negative, and abs would not give the distance.
bool Near(Rgba8 pixel, uint32_t rgb, int tolerance) {
    return std::abs(pixel.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// Screen pixels with y growing upwards from the bottom edge. Count treats right and top as
// exclusive.
struct PixelRect {
    int left, bottom, right, top;
};

// Takes corner 0 as bottom left and corner 2 as top right, and drops the fractions, so an edge can
// be off by up to a pixel. The node must have a RectTransform.
PixelRect BoundsOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y), static_cast<int>(corners[2].x),
            static_cast<int>(corners[2].y)};
}

// The shipped reset window on a phone screen, drawn by the software renderer
// with the kit, the shipped fonts and fakes of the services it calls.
struct ResetScreen : widgettest::WidgetWorld {
    ResetScreen(int width, int height) : width(width), height(height), device(width, height), presenter(loop, renderer, device) {
        ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        const fs::path assets = testsupport::SourceDir() / "assets" / "ui";
        // Atlases are loaded at the size they are shown: 1.0 on a 1080 wide screen, about 0.67 on
        // a 720 wide one. The icons and pots take half as much again, 1.5 and 1.0.
        const float scale = static_cast<float>(width) / 1080.0f;
        EXPECT_TRUE(sprites.kit.Load(assets / "kit" / "KitSpriteAtlas.json", textures, scale));
        EXPECT_TRUE(sprites.icons.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, scale * 1.5f));
        EXPECT_TRUE(sprites.pots.Load(testsupport::SourceDir() / "tests" / "cloud" / "reset_screens" / "PotIconsAtlas.json",
                                      textures, scale * 1.5f));
        ui.SetSprites(&sprites);
        renderer.SetUi(&ui);
        HardReset::RegisterHardResetComponents(components);
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
        Core::RegisterCommonRewardViewComponents(components);
        // Bindings come before container.Start and before the template is instantiated, because
        // the injector below hands this container to each view.
        container.Bind<HardReset::IHardResetService>().FromInstance(reset);
        container.Bind<Core::IPotSkinIcons>().FromInstance(potSkins);
        container.Bind<Core::Audio::ISoundService>().FromInstance(sounds);
        container.Bind<Core::IWindowService>().FromInstance(windows);
        container.Start(loop);
        // As the window factory does: every view of the template from the container.
        templates.SetInjector([this](platform::scene::Component& c) {
            // Components that are not views give a null cast and are passed over.
            if (auto* view = dynamic_cast<Core::ViewBehaviour*>(&c)) view->Construct(container);
        });

        // The "Game" child is stretched over the whole canvas and stands for the game behind the
        // window. Both test sizes have the reference's 9:16 shape, so width and height ask for the
        // same canvas scale: 720 / 1080 and 1280 / 1920 are both two thirds.
        canvas = Spawn(nlohmann::json::parse(R"({"name": "WindowCanvas", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "Overlay", "sortingOrder": 100},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 0.5}],
          "children": [{"name": "Game", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#8DBF6A"}]}]})"));
        const auto loaded = templates.LoadFile("cloud/HardResetWindow", assets / "cloud" / "HardResetWindow.json");
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        // A template that fails to load leaves root and window null, and the constructor still
        // finishes. Each test therefore asserts window before calling Open, which uses it
        // unchecked.
        root = loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
        if (root && canvas) root->SetParent(canvas, false);
        window = root ? root->GetComponent<HardResetWindow>() : nullptr;
    }

    void Open() { Open(HardReset::HardResetService::GetResetRewards()); }
    // May be called again on the same window with another list; the slot test relies on that. The
    // two steps let the new content settle before anything is read.
    void Open(std::vector<Rewards::PendingRewardData> rewards) {
        HardResetWindowData data;
        data.rewards = std::move(rewards);
        window->Setup(data);
        Step(2);
    }

    std::string TextAt(const std::string& path) const {
        return root->Find("Content/Panel/" + path)->GetComponent<platform::ui::Text>()->text();
    }
    // An empty path stands for the panel itself. The node must exist, since the result of Find is
    // used unchecked.
    PixelRect Bounds(const std::string& path) const { return BoundsOf(*root->Find("Content/Panel/" + path)); }
    // Layout counts y from the bottom and the device counts rows from the top, so y is flipped: on
    // a 1280 high screen y 0 reads row 1279.
    Rgba8 At(int x, int y) const { return device.ReadPixel(x, height - 1 - y); }
    // The rectangle is cut to the screen first, so a box that hangs over an edge never reads
    // outside the image, and one wholly outside counts 0.
    int Count(const PixelRect& r, uint32_t rgb, int tolerance) const {
        int n = 0;
        for (int y = std::max(r.bottom, 0); y < std::min(r.top, height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
                if (Near(At(x, y), rgb, tolerance)) ++n;
        return n;
    }
    // Kept in the system's temporary folder, to be looked at.
    bool Capture(const std::string& name) {
        const fs::path dir = fs::temp_directory_path() / "fennwick-screens";
        fs::create_directories(dir);
        // The size in the name keeps the two runs from overwriting each other, as in
        // hard_reset_720x1280.png.
        return presenter.Capture(dir / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
    }

    int width, height;
    platform::render::TextureCache textures;
    KitSprites sprites;
    // Members are built in the order declared here, not in the order of the constructor's list.
    // The renderer and the device must stay above the presenter, which is given both.
    platform::view::SceneRenderer renderer{scenes};
    platform::render::SoftwareDevice device;
    platform::view::FramePresenter presenter;
    std::shared_ptr<FakeHardReset> reset = std::make_shared<FakeHardReset>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
    std::shared_ptr<FakePotSkins> potSkins = std::make_shared<FakePotSkins>();
    di::Container container;
    platform::scene::Node* canvas = nullptr;
    platform::scene::Node* root = nullptr;
    HardResetWindow* window = nullptr;
};

struct Size {
    int width, height;
};

// Each test at each size gets a fresh screen, so counts in the fakes start from zero.
class HardResetWindowScreen : public ::testing::TestWithParam<Size> {
protected:
    ResetScreen screen{GetParam().width, GetParam().height};
};

} // namespace

TEST_P(HardResetWindowScreen, ShowsTheFreshStartWithItsCompensationOnTheKit) {
    ASSERT_NE(screen.window, nullptr);
    screen.Open();
    // Comes before the pixel checks below, which read the image from the device.
    ASSERT_TRUE(screen.Capture("hard_reset"));

    EXPECT_EQ(screen.TextAt("Header"), HardResetWindow::_HEADER_FALLBACK);
    EXPECT_EQ(screen.TextAt("Description"), HardResetWindow::_DESCRIPTION_FALLBACK);
    EXPECT_EQ(screen.TextAt("Buttons/Submit/Label"), HardResetWindow::_BUTTON_FALLBACK);
    ASSERT_EQ(screen.window->rewardViews().size(), 3u);
    EXPECT_EQ(screen.window->rewardViews()[0]->id(), "GemCurrency1");
    EXPECT_EQ(screen.window->rewardViews()[1]->id(), "EnergyCurrency1");
    EXPECT_EQ(screen.window->rewardViews()[2]->id(), "tiger");
    EXPECT_EQ(screen.TextAt("Rewards/Reward1/Amount"), "300");
    EXPECT_EQ(screen.TextAt("Rewards/Reward2/Amount"), "700");
    EXPECT_EQ(screen.TextAt("Rewards/Reward3/Amount"), "x1");

    const PixelRect panel = screen.Bounds("");
    const int w = screen.width, h = screen.height;
    // Two pixels of slack cover the fractions dropped by BoundsOf and by the halving.
    EXPECT_NEAR((panel.left + panel.right) / 2, w / 2, 2);
    EXPECT_NEAR((panel.bottom + panel.top) / 2, h / 2, 2);
    EXPECT_LE(panel.right - panel.left, w * 0.9) << "the panel keeps a margin to the screen's sides";
    // Samples the middle of the panel a little below its top edge: 160 pixels down at 1080 wide,
    // 106 at 720.
    EXPECT_TRUE(Near(screen.At(w / 2, panel.top - 160 * w / 1080), kCream, 6)) << "the kit's cream panel";
    // x 4 lies in the margin beside the panel. The tolerance still tells dimmed from undimmed: red
    // may be 36 to 64, while the bare backdrop has 141.
    EXPECT_TRUE(Near(screen.At(4, h / 2), 0x324B2B, 14)) << "the game behind is dimmed edge to edge";
    EXPECT_EQ(screen.Count({0, 0, w, h}, kBackdrop, 6), 0) << "nothing of the game shows undimmed";

    // Text is judged by its ink inside its own box; a size that does not
    // fit would leave the box empty or spill over the rewards.
    const int scale2 = w * w / (1080 * 1080 / 100);  // area scale in hundredths
    // Ink grows with the square of the width, so scale2 is 100 at 1080 wide and 44 at 720. The
    // header thus needs more than 3000 matching pixels on the large screen and more than 1320 on
    // the small one.
    EXPECT_GT(screen.Count(screen.Bounds("Header"), kBark, 50), 30 * scale2) << "the header";
    EXPECT_GT(screen.Count(screen.Bounds("Description"), kBark, 50), 80 * scale2) << "the description";
    EXPECT_GT(screen.Count(screen.Bounds("Buttons/Submit"), kLeaf, 12), 400 * scale2) << "the green submit button";
    EXPECT_GT(screen.Count(screen.Bounds("Buttons/Submit/Label"), 0xFFFFFF, 40), 20 * scale2) << "its white label";
    for (const char* slot : {"Reward1", "Reward2", "Reward3"})
        EXPECT_GT(screen.Count(screen.Bounds(std::string("Rewards/") + slot + "/Amount"), kBark, 50), 2 * scale2)
            << slot << " shows its amount";
    // Each icon's own colour inside its own slot, and not in the others.
    const struct {
        const char* slot;
        uint32_t rgb;
        const char* what;
    } icons[] = {{"Reward1", kGem, "the gem"}, {"Reward2", kHeart, "the energy heart"}, {"Reward3", kTigerPot, "the tiger pot"}};
    for (const auto& icon : icons) {
        // The colour must be found inside the icon's own box, but the check below searches the
        // whole of each other slot, so an icon that spills into a neighbour fails too.
        EXPECT_GT(screen.Count(screen.Bounds(std::string("Rewards/") + icon.slot + "/Icon"), icon.rgb, 20), 30 * scale2)
            << icon.what << " shows in " << icon.slot;
        for (const char* other : {"Reward1", "Reward2", "Reward3"}) {
            if (std::string(other) == icon.slot) continue;
            EXPECT_EQ(screen.Count(screen.Bounds(std::string("Rewards/") + other), icon.rgb, 20), 0)
                << icon.what << " is not in " << other;
        }
    }

    // No way to decline: the one button is the only control on the window.
    EXPECT_EQ(screen.root->Find("Content/Panel/Close"), nullptr);
}

TEST_P(HardResetWindowScreen, TheFirstClickStartsTheResetAndClosesLaterOnesDoNothing) {
    ASSERT_NE(screen.window, nullptr);
    screen.Open();
    ASSERT_NE(screen.window->submitButton(), nullptr);

    widgettest::Click(*screen.window->submitButton());
    // The window shrinks away before it is closed.
    screen.Step(60);
    EXPECT_EQ(screen.reset->resets, 1);
    EXPECT_EQ(screen.sounds->played, std::vector<std::string>{"CloseClickClip"});
    ASSERT_EQ(screen.windows->closed.size(), 1u);
    // Windows are keyed by the type of their data, not by the window class.
    EXPECT_EQ(screen.windows->closed[0], Core::WindowKey<HardResetWindowData>());

    // The fake left the window in place, so these clicks still reach the same button.
    widgettest::Click(*screen.window->submitButton());
    widgettest::Click(*screen.window->submitButton());
    screen.Step(2);
    EXPECT_EQ(screen.reset->resets, 1) << "the reset starts once";
    EXPECT_EQ(screen.sounds->played.size(), 1u);
    EXPECT_EQ(screen.windows->closed.size(), 1u) << "the window is closed once";
}

TEST(HardResetWindowRewards, SlotsBeyondTheListHideAndComeBackFilledByALongerOne) {
    ResetScreen screen(720, 1280);
    ASSERT_NE(screen.window, nullptr);
    const auto rewards = HardReset::HardResetService::GetResetRewards();
    // A reference to the window's own list, so both Open calls below are checked on the same three
    // views.
    const auto& views = screen.window->rewardViews();
    ASSERT_EQ(views.size(), 3u);

    screen.Open({rewards[0]});
    // activeSelf looks at the slot's own switch. The second half asks for activeInHierarchy, which
    // also fails if a parent is hidden.
    EXPECT_TRUE(views[0]->node().activeSelf());
    EXPECT_FALSE(views[1]->node().activeSelf());
    EXPECT_FALSE(views[2]->node().activeSelf());

    screen.Open(rewards);
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_TRUE(views[i]->node().activeInHierarchy()) << i;
        EXPECT_EQ(views[i]->id(), rewards[i].id) << i;
    }
    EXPECT_EQ(screen.TextAt("Rewards/Reward3/Amount"), "x1");
    EXPECT_TRUE(views[2]->rewardSprite()->enabled()) << "the pot's icon was found once the slot showed again";
}

TEST(HardResetWindowRewards, AFailingRewardViewLeavesTheOthersAndTheButtonWorking) {
    ResetScreen screen(720, 1280);
    ASSERT_NE(screen.window, nullptr);
    // A copy, so the middle reward can be swapped for one that fails, with a working view on
    // either side of it.
    auto rewards = HardReset::HardResetService::GetResetRewards();
    // Without static data a sticker pack's view throws.
    rewards[1] = Rewards::PendingRewardData(Rewards::ERewardType::StickerPack, "pack1", 1);

    screen.Open(rewards);
    EXPECT_EQ(screen.TextAt("Rewards/Reward1/Amount"), "300");
    EXPECT_EQ(screen.window->rewardViews()[2]->id(), "tiger") << "the views after the failing one are set up";

    widgettest::Click(*screen.window->submitButton());
    // Two steps are enough here because only the start of the reset is checked, not the close that
    // follows the shrinking.
    screen.Step(2);
    EXPECT_EQ(screen.reset->resets, 1) << "the window's only way out still works";
}

INSTANTIATE_TEST_SUITE_P(Phones, HardResetWindowScreen, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // Names each run by its size, such as 1080x1920, in place of a bare
                             // index; test names may hold only letters, digits and underscores.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
