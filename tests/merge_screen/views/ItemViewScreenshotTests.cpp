/*
 * Draws eight item views into a software device and reads back single pixels to check the marks
 * their states add. Place has the factory produce a view, initialises it with the item's icon and
 * moves it to a slot; the test then lets game time pass, captures one frame through the presenter
 * and probes colours at world positions, which PixelAt turns into device pixels. The probes depend
 * on the capture, so they come after it.
 */
#include "ViewsWorld.h"

#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_screen/views/ItemGeneratorView.h"
#include "merge_screen/views/RadialFillRenderer.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"

#include <cstdlib>
#include <filesystem>
#include <list>

namespace {

using namespace viewstest;
using namespace std::chrono_literals;
using platform::render::Rgba8;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// About seven hex columns across the phone's width, as the field shows them.
constexpr float kPixelsPerUnit = 180.0f;
// Four slots at this spacing have centres from -1.95 to 1.95, inside the 6 units that 1080 pixels
// show at 180 per unit.
constexpr float kSpacing = 1.3f;

// The tolerance applies to each colour channel on its own, and alpha is not compared.
bool Near(Rgba8 pixel, Rgba8 expected, int tolerance) {
    return std::abs(pixel.r - expected.r) <= tolerance && std::abs(pixel.g - expected.g) <= tolerance &&
           std::abs(pixel.b - expected.b) <= tolerance;
}

// Creates the folder if needed, but not the file; the same name gives the same path on each run,
// so a new shot takes the old one's place.
std::filesystem::path ShotPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Every kind of item view in two strips of four, drawn at the phone's size.
class ItemViewStrip : public ::testing::Test {
protected:
    ItemViewStrip() {
        auto* cameraNode = world.scene.CreateNode("MainCamera");
        auto* camera = cameraNode->AddComponent<platform::view::Camera>();
        // The orthographic size is half the visible height in world units: 1920 / 2 / 180 is about
        // 5.33. PixelAt relies on this scale, so both must use kPixelsPerUnit.
        camera->camera().orthographicSize = kHeight / 2.0f / kPixelsPerUnit;
        camera->camera().clearColor = platform::Color(0.55f, 0.72f, 0.42f, 1.0f);
    }

    // The item's own icon at the resolution the screen shows it.
    platform::render::Sprite Icon(const std::string& id) {
        auto texture = world.textures.LoadSvg(testsupport::SourceDir() / "assets" / "items" / (id + ".svg"), 192, 192);
        EXPECT_NE(texture, nullptr) << id;
        return platform::render::Sprite::FromTexture(texture, 192);
    }

    ItemView* Place(const std::shared_ptr<FieldItem>& item, int slot) {
        ItemView* view = factory.Produce(item);
        EXPECT_NE(view, nullptr) << item->descriptor().id;
        if (!view) return nullptr;
        icons.push_back(Icon(item->descriptor().id));
        // The view gets a pointer into the icons list, so Icon has to be stored before Init is
        // called.
        view->Init(item, &icons.back());
        view->position2d(Slot(slot));
        return view;
    }
    // Slots 0 to 3 fill the upper row and 4 to 7 the lower, left to right. Slot 5 has column 1, so
    // it sits at (-0.65, -0.75).
    static platform::Vector2 Slot(int slot) {
        return {(static_cast<float>(slot % 4) - 1.5f) * kSpacing, slot < 4 ? 0.75f : -0.75f};
    }
    // Assumes a camera centred on the world origin. Slot 0 at (-1.95, 0.75) gives x 189 and y 1095
    // counted from the bottom.
    Rgba8 PixelAt(platform::Vector2 world) const {
        const int x = static_cast<int>(kWidth / 2.0f + world.x * kPixelsPerUnit);
        const int y = static_cast<int>(kHeight / 2.0f + world.y * kPixelsPerUnit);
        // World y grows upwards while device rows are counted from the top, so y 1095 is read from
        // row 824.
        return device.ReadPixel(x, kHeight - 1 - y);
    }

    ViewsWorld world{1.5f};
    ItemFactory factory = world.Factory();
    platform::view::SceneRenderer sceneRenderer{world.scenes};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{world.loop, sceneRenderer, device};
    // A list keeps its elements where they are as more are added, so pointers given to earlier
    // views stay valid; a growing vector would move them.
    std::list<platform::render::Sprite> icons;
};

TEST_F(ItemViewStrip, EveryItemTypeIsDrawnWithItsStateMarks) {
    world.AddCategory("BreadItem", EItemType::Item);
    world.AddCategory("KitchenGenerator", EItemType::Generator);
    world.AddCategory("TreasureChest", EItemType::Generator);
    world.AddCategory("FlowerItem", EItemType::Item);
    world.AddCategory("CoinCurrency", EItemType::Currency);
    world.AddCategory("DustItem", EItemType::Item);
    // The category is the id without its last character, so "KitchenGenerator1" gives
    // "KitchenGenerator"; this fits one-digit levels. The id is replaced because GeneratorWith
    // fills in "Basket".
    auto generator = [](const std::string& id, GeneratorConfig config) {
        config.id = id;
        return std::make_shared<GeneratorFieldItem>(nullptr, Desc(id, id.substr(0, id.size() - 1), 1, EItemType::Generator),
                                                    HexCoordinates{}, config);
    };
    BoosterConfig worksOnItems;
    worksOnItems.worksOnItemTypes = {EItemType::Item};

    auto ready = generator("KitchenGenerator1", GeneratorWith(3, 60, 1));
    auto cooling = generator("KitchenGenerator2", GeneratorWith(1, 100, 1));
    // Its single charge is spent here, which starts the 100 second cooldown before the view
    // exists.
    ASSERT_TRUE(cooling->TrySpendCharge(1));
    auto bubbled = std::make_shared<FieldItem>(Desc("FlowerItem3", "FlowerItem", 3), HexCoordinates{});
    bubbled->CreateBubble(60);

    Place(std::make_shared<FieldItem>(Desc("BreadItem4", "BreadItem", 4), HexCoordinates{}), 0);
    Place(ready, 1);
    Place(cooling, 2);
    Place(std::make_shared<SplitterBoosterFieldItem>(Desc("SplitterBooster1", "SplitterBooster"), HexCoordinates{},
                                                     worksOnItems), 3);
    ItemView* bubbleView = Place(bubbled, 4);
    bubbleView->BindBubble(factory.SpawnBubble());
    Place(generator("TreasureChest1", GeneratorWith(4, 0, 0)), 5);
    Place(std::make_shared<FieldItem>(Desc("CoinCurrency3", "CoinCurrency", 3), HexCoordinates{}), 6);
    Place(std::make_shared<FieldItem>(Desc("DustItem5", "DustItem", 5, EItemType::Item, /*isLvlMax*/ true),
                                      HexCoordinates{}), 7);

    world.Pass(40s); // the cooling generator's dial stands at 0.4
    const auto shot = ShotPath("merge_screen_item_views.png");
    // An ASSERT, because the pixel checks below would say nothing about the views if no frame had
    // been captured.
    ASSERT_TRUE(presenter.Capture(shot));

    // The ready generator's energy badge (purple ring) at its top-right.
    const auto energyCentre = Slot(1) + platform::Vector2{0.32f, 0.32f};
    // The probe lies 0.12 units, about 22 pixels, left of the badge's centre, so it hits the ring
    // and not the middle.
    EXPECT_TRUE(Near(PixelAt(energyCentre + platform::Vector2{-0.12f, 0}), {0x7e, 0x57, 0xc2, 255}, 40));
    // The cooling generator's dial: filled clockwise from the top, so up-right is lit and down-left is not.
    const auto dialCentre = Slot(2) + platform::Vector2{0, -0.05f};
    const Rgba8 lit{0x4f, 0xc3, 0xf7, 255};
    // At 0.4 the dial covers 144 degrees from the top. This point is at 45 degrees, inside the
    // fill, and the next one at 225 degrees, outside it.
    EXPECT_TRUE(Near(PixelAt(dialCentre + platform::Vector2{0.07f, 0.07f}), lit, 50));
    EXPECT_FALSE(Near(PixelAt(dialCentre + platform::Vector2{-0.07f, -0.07f}), lit, 50));
    // The chest costs no energy: no badge where the generator has one.
    EXPECT_FALSE(Near(PixelAt(Slot(5) + platform::Vector2{0.2f, 0.32f}), {0x7e, 0x57, 0xc2, 255}, 40));
    // The bubble's rim around the bubbled flower.
    const Rgba8 rim{0x2f, 0x8f, 0xd0, 255};
    EXPECT_TRUE(Near(PixelAt(Slot(4) + platform::Vector2{-0.48f, 0}), rim, 60));
}

} // namespace
