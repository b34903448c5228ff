/*
 * Builds the demo scene in code: a camera, a hex board with three items, an optional chest and a
 * heads-up bar. Register stores a callback under the scene's name, and Build runs the helpers in
 * turn when that callback is invoked. The art comes from the shared DemoContent, and missing art
 * costs only the part that uses it. The board and its items share CellPosition, which keeps each
 * item centred on its tile.
 */
#include "demo/DemoScene.h"

#include "demo/DemoContent.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"

#include <string>

namespace demo {
namespace {

using platform::Color;
using platform::Vector3;
using platform::scene::Node;
using platform::scene::Scene;
using platform::view::SpriteRenderer;

constexpr int kBoardRows = 5;
constexpr int kBoardColumns = 5;
// Pointy-top hexes: the art's hexagon is 104 x 120 of its 128 pixels.
constexpr float kHexWidth = 104.0f / 128.0f;
// Neighbouring rows interlock, so the step is three quarters of a hexagon's height: 120 / 128 =
// 0.9375 units, times 0.75 = 0.703125.
constexpr float kRowStep = 0.75f * 120.0f / 128.0f;
constexpr float kBoardY = -0.2f;

const Color kBackground = Color::FromRgba8(0x2b, 0x4a, 0x3f);

// Sorting orders inside the default layer.
constexpr int kTileOrder = 0;
// The gap above the tiles leaves room for other layers; the sparkles use kItemOrder + 10 = 20.
constexpr int kItemOrder = 10;

// Returns null after a warning when the atlas lacks the name. The callers here ignore the result,
// so the node then stays in the scene without a picture.
SpriteRenderer* AddSprite(Node& node, const DemoContent& content, std::string_view name, int order) {
    const platform::render::Sprite* sprite = content.items().FindSprite(name);
    if (!sprite) {
        platform::Log::Warning("[Demo] no sprite \"{}\" in the demo atlas", name);
        return nullptr;
    }
    auto* renderer = node.AddComponent<SpriteRenderer>(*sprite);
    renderer->setSortingOrder(order);
    return renderer;
}

// Centre of a cell relative to the board node, with row 0 at the top. Odd rows shift right by half
// a hexagon, and the final quarter shifts all rows back left so the staggered board is centred:
// row 0, column 0 gives x = -1.828125 and row 1, column 4 gives x = +1.828125. The rows run from y
// = 1.40625 down to -1.40625.
platform::Vector2 CellPosition(int row, int column) {
    const float rowOffset = (row % 2 == 0) ? 0.0f : kHexWidth * 0.5f;
    const float x = (column - (kBoardColumns - 1) * 0.5f) * kHexWidth + rowOffset - kHexWidth * 0.25f;
    const float y = ((kBoardRows - 1) * 0.5f - row) * kRowStep;
    return {x, y};
}

void BuildCamera(Scene& scene) {
    Node* node = scene.CreateNode("Camera");
    auto* camera = node->AddComponent<platform::view::Camera>();
    camera->camera().orthographicSize = DemoScene::kCameraSize;
    camera->camera().clearColor = kBackground;
}

Node* BuildBoard(Scene& scene, const DemoContent& content) {
    Node* board = scene.CreateNode("Board");
    board->setLocalPosition({0, kBoardY, 0});
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            Node* tile = board->CreateChild("Tile_" + std::to_string(row) + "_" + std::to_string(column));
            const platform::Vector2 p = CellPosition(row, column);
            tile->setLocalPosition({p.x, p.y, 0});
            AddSprite(*tile, content, "hex", kTileOrder);
        }
    }
    return board;
}

constexpr float kItemScale = 0.72f;

// The item is a child of the board, as the tiles are, so the same cell gives the same spot and
// moving the board carries both.
Node* PlaceItem(Node& board, const DemoContent& content, std::string name, std::string_view sprite, int row, int column) {
    Node* item = board.CreateChild(std::move(name));
    const platform::Vector2 p = CellPosition(row, column);
    item->setLocalPosition({p.x, p.y, 0});
    item->setLocalScale({kItemScale, kItemScale, 1});
    AddSprite(*item, content, sprite, kItemOrder);
    return item;
}

// The item ready to merge breathes; the leaf sways in the wind.
void Animate(Node& berry, Node& leaf) {
    using platform::tween::Ease;
    using platform::tween::LoopType;
    // Starts from the scale PlaceItem has set, so each cycle goes from 0.72 to 0.8064 in 0.6 s and
    // back in another 0.6 s.
    platform::tween::DOScale(&berry, kItemScale * 1.12f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // The start angle is set before the tween so that the swing is even about upright, from -10 to
    // 10 degrees.
    leaf.setLocalRotation(-10);
    platform::tween::DOLocalRotate(&leaf, 10, 1.1f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// Sparkles bursting out of the chest every couple of seconds.
void BuildSparkles(Node& chest, const DemoContent& content) {
    namespace particles = platform::particles;
    Node* node = chest.CreateChild("Sparkles");
    // The offset is in the chest's space and is scaled with it: 0.9 * 1.15 = 1.035 units above the
    // chest's origin.
    node->setLocalPosition({0, 0.9f, 0});
    auto* system = node->AddComponent<particles::ParticleSystem>();
    system->main.duration = 2.0f;
    system->main.looping = true;
    system->main.startLifetime = particles::MinMaxFloat::Between(0.9f, 1.4f);
    system->main.startSpeed = particles::MinMaxFloat::Between(2.0f, 3.4f);
    system->main.startSize = particles::MinMaxFloat::Between(0.24f, 0.44f);
    system->main.startRotation = particles::MinMaxFloat::Between(0, 90);
    system->main.gravity = {0, -2.5f};
    system->main.simulationSpace = particles::SimulationSpace::World;
    // With no steady rate, the burst below is the only source of particles.
    system->emission.rateOverTime = 0;
    // A sparkle lives 1.4 s at most, so a burst at 0.3 s is gone by 1.7 s, before the 2 s cycle
    // starts again.
    system->emission.bursts.push_back({.time = 0.3f, .minCount = 18, .maxCount = 24});
    system->shape.type = particles::ShapeModule::Type::Cone;
    system->shape.radius = 0.25f;
    system->shape.angle = 40;
    system->colorOverLifetime.enabled = true;
    // Fully opaque for the first 60% of a sparkle's life, then fading to nothing, so it does not
    // vanish abruptly.
    system->colorOverLifetime.color.keys = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size.keys = {{0, 1}, {1, 0.4f}};
    system->setSortingOrder(kItemOrder + 10);
    system->sprite = content.items().FindSprite("sparkle");
    system->randomSeed = 7;
}

// A reward chest under the board that pops open, then idles.
void BuildChest(Scene& scene, DemoContent& content) {
    const auto* entry = content.skeletons().Find(DemoContent::kChestSkeleton);
    // DemoContent::Load succeeds even without the chest files, so a missing entry is a normal case
    // here.
    if (!entry) return;
    Node* node = scene.CreateNode("Chest");
    node->setLocalPosition({0, -4.25f, 0});
    node->setLocalScale({1.15f, 1.15f, 1});
    auto* chest = node->AddComponent<platform::skeleton::SkeletonAnimation>();
    chest->setSortingOrder(kItemOrder);
    // The animations below need an initialised player. On failure the node stays behind, with
    // neither animation nor sparkles.
    if (!chest->player().Initialize(entry->data, entry->mixes, entry->atlas)) return;
    chest->state()->SetAnimation(0, "open", false);
    // Queued on the same track 0, so the looping idle follows the single run of "open" rather than
    // replacing it.
    chest->state()->AddAnimation(0, "idle", true, 0);
    BuildSparkles(*node, content);
}

namespace ui = platform::ui;
using platform::Vector2;

// Adds a child laid out against its parent. Where the two anchors differ on an axis, size is added
// to the stretch between them, so a negative value is an inset; where they coincide, it is the
// plain size.
ui::RectTransform* AddRect(Node& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 size) {
    Node* node = parent.CreateChild(std::move(name));
    auto* rect = node->AddComponent<ui::RectTransform>();
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    rect->setPivot(pivot);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return rect;
}

void AddIcon(Node& row, const DemoContent& content, std::string_view sprite) {
    ui::RectTransform* slot = AddRect(row, std::string(sprite) + "Slot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {84, 84});
    auto* backdrop = slot->node().AddComponent<ui::Image>();
    backdrop->setSprite(content.items().FindSprite("hex"));
    backdrop->preserveAspect = true;
    // Stretched over the 84-unit slot and inset by 22 in total, which leaves 62 x 62 for the icon
    // and a rim of backdrop around it.
    ui::RectTransform* icon = AddRect(slot->node(), std::string(sprite), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-22, -22});
    auto* image = icon->node().AddComponent<ui::Image>();
    image->setSprite(content.items().FindSprite(sprite));
    image->preserveAspect = true;
}

// The heads-up bar: a title with an inline item icon over a row of the
// items this board can hold, laid out by a horizontal group.
void BuildHud(Scene& scene, const DemoContent& content) {
    Node* hud = scene.CreateNode("Hud");
    hud->AddComponent<ui::RectTransform>();
    hud->AddComponent<ui::Canvas>();
    auto* scaler = hud->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    // A match of 1 scales by height alone: a screen 1920 pixels high gives a factor of 2 whatever
    // its width. The width in canvas units therefore varies with the aspect ratio, which is why
    // the bar is anchored to both sides.
    scaler->matchWidthOrHeight = 1;
    hud->AddComponent<ui::EventSystem>();

    // Hangs 28 units below the top edge with 20 free on each side, so it is 500 wide on a 540-unit
    // canvas.
    ui::RectTransform* bar = AddRect(*hud, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-40, 206});
    bar->node().AddComponent<ui::Image>()->setColor(Color::FromRgba8(0x17, 0x2c, 0x25, 0xd8));

    ui::RectTransform* title = AddRect(bar->node(), "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-24, 60});
    auto* label = title->node().AddComponent<ui::Text>();
    label->setFontSize(42);
    label->setAlignment(platform::text::HorizontalAlignment::Center, platform::text::VerticalAlignment::Middle);
    label->setColor(Color::FromRgba8(0xff, 0xf1, 0xcf));
    label->setText("<b>Fennwick</b> <sprite name=\"berry\"> Tower");

    // Sits 18 units above the bar's bottom edge. With the title's 14 + 60 from the top and this
    // row's 18 + 100, 14 of the bar's 206 units remain between them.
    ui::RectTransform* row = AddRect(bar->node(), "ItemRow", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 18}, {430, 100});
    auto* group = row->node().AddComponent<ui::HorizontalLayoutGroup>();
    group->setSpacing(14);
    group->setChildAlignment(ui::TextAnchor::MiddleCenter);
    // With control and expansion off, the group only positions the slots and leaves their size
    // alone. Four slots of 84 and three gaps of 14 take 378 of the row's 430 units.
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    for (std::string_view sprite : {"leaf", "berry", "blossom", "sparkle"}) AddIcon(row->node(), content, sprite);
}

} // namespace

void DemoScene::Register(platform::scene::SceneManager& scenes, DemoContent& content) {
    // The callback holds content by reference, so the content must outlive the registration.
    scenes.Register(std::string(kName), [&content](Scene& scene) { Build(scene, content); });
}

void DemoScene::Build(Scene& scene, DemoContent& content) {
    BuildCamera(scene);
    Node* board = BuildBoard(scene, content);
    Node* leaf = PlaceItem(*board, content, "Leaf", "leaf", 1, 1);
    Node* berry = PlaceItem(*board, content, "Berry", "berry", 2, 2);
    PlaceItem(*board, content, "Blossom", "blossom", 3, 3);
    // Runs after PlaceItem, whose scale is the starting point of the berry's tween.
    Animate(*berry, *leaf);
    BuildChest(scene, content);
    BuildHud(scene, content);
}

} // namespace demo
