/*
 * Tests three parts of the merge board's item display: the frame that follows the focused,
 * selected and pinged item, the indicator shown at a merge candidate, and the scale that makes an
 * icon's visible content fill it. The first two run in a SelectionWorld, a small grid world; a
 * test pushes a value into a stream or the field state, steps the world and reads the scene nodes
 * back. Showing and placing happen inside the push, so they are checked without a step, while
 * pulse and fade need steps. The scale is a plain table of inputs and results.
 */
#include "GridWorld.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_screen/selection/FieldItemSelection.h"
#include "merge_field/model/ItemIconScale.h"
#include "merge_screen/selection/MergeItemCandidateIndicator.h"
#include "platform/rx/Subject.h"
#include "platform/scene/ComponentSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace gridtest;
using Item = std::shared_ptr<Field::FieldItem>;

// A board's frame: its own sprite, pulse and item places, bound to plain streams.
class TestFrame final : public Screen::FieldItemSelectionBase<Field::FieldItem> {
public:
    // Neither pointer is owned: the test aims them at a sprite in the scene and at settings on its
    // own stack.
    platform::view::SpriteRenderer* frame = nullptr;
    const Core::ScaleAnimationSettings* pulse = nullptr;

protected:
    platform::view::SpriteRenderer* spriteRenderer() const override { return frame; }
    const Core::ScaleAnimationSettings* pingSelectorSetting() const override { return pulse; }
    Field::HexCoordinates CoordsOf(const Field::FieldItem& item) const override { return item.coordinates; }
};

struct SelectionWorld : GridWorld {
    SelectionWorld() : GridWorld(3, 3, fieldtest::OpenLayout(3, 3)) { field.Defaults(); }
    // The item is put in no cell; its coordinates are all the frame needs to find its place.
    Item MakeItem(int column, int row) {
        return std::make_shared<Field::FieldItem>(field.data->itemDescriptors()["Leaf1"],
                                                  Field::HexCoordinates::FromOffsetCoordinates(column, row));
    }
    // The two properties start out holding null, so binding finds no item to show, while a ping
    // has no stored value at all.
    rx::ReactiveProperty<Item> focused{nullptr}, selected{nullptr};
    rx::Subject<Item> pinged;
};

TEST(FieldItemSelection, FocusMovesTheFrameSelectionAndPingsPulseItFromItsOwnScaleAndEmptyHides) {
    SelectionWorld world;
    platform::scene::Node* node = world.root->CreateChild("Frame");
    auto* frameNode = node->CreateChild("Sprite");
    auto* sprite = frameNode->AddComponent<platform::view::SpriteRenderer>();
    auto* frame = node->AddComponent<TestFrame>();
    Core::ScaleAnimationSettings pulse;
    pulse.duration = 0.4f;
    pulse.addScale = {0.5f, 0.5f, 0};
    frame->frame = sprite;
    frame->pulse = &pulse;
    // Comes after the sprite is assigned and before any pulse, because the scale captured here is
    // the one each restart goes back to.
    frame->CaptureOriginalScale();
    frame->SubscribeTo(world.focused.AsObservable(), world.selected.AsObservable(), world.pinged.AsObservable());
    EXPECT_FALSE(sprite->enabled()) << "hidden after binding";

    const Item a = world.MakeItem(1, 1);
    world.focused.SetValue(a);
    EXPECT_TRUE(sprite->enabled());
    // The component's own node moves and the child sprite's node takes the pulse, so place and
    // scale are checked on different nodes.
    EXPECT_EQ(platform::Vector2(node->position().x, node->position().y),
              platform::Vector2(Field::HexCoordinates::ToPosition(a->coordinates).x, Field::HexCoordinates::ToPosition(a->coordinates).y));
    EXPECT_EQ(frameNode->localScale(), platform::Vector3(1, 1, 1)) << "a focus does not pulse";

    const Item b = world.MakeItem(2, 0);
    world.selected.SetValue(b);
    // Six steps stop inside the pulse, with scale and alpha both still on their way; the sixty
    // further down outlast it.
    world.Step(6);
    const float grown = frameNode->localScale().x;
    EXPECT_NE(grown, 1.0f) << "a selection pulses";
    EXPECT_LT(sprite->color().a, 1.0f) << "and fades the frame in";
    // No step follows the ping: the scale is reset within the call, so a pulse cut short cannot
    // hand its grown scale on to the next one.
    world.pinged.OnNext(b);
    EXPECT_EQ(frameNode->localScale(), platform::Vector3(1, 1, 1)) << "a second ping starts again from the captured scale";
    world.Step(60);
    EXPECT_NEAR(frameNode->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(sprite->color().a, 1.0f, 1e-3f);

    world.selected.SetValue(nullptr);
    EXPECT_FALSE(sprite->enabled());
}

TEST(MergeItemCandidateIndicator, ShowsAtTheCandidateLinksToTheDraggedItemAndFadesOutWhenThePairGoes) {
    SelectionWorld world;
    auto* captured = world.root->CreateChild("Captured");
    auto* candidate = world.root->CreateChild("Candidate");
    candidate->setPosition({1, 2, 0});
    const Item a = world.MakeItem(0, 0), b = world.MakeItem(1, 1);
    nlohmann::json settingsJson = {{"pairVfxRnd", "Glow"}};
    platform::scene::Node* node = world.root->CreateChild("Indicator");
    // The settings refer to this child by its name, so it exists with its renderer before the
    // indicator is added.
    node->CreateChild("Glow")->AddComponent<platform::view::SpriteRenderer>();
    platform::scene::ComponentSettings settings(settingsJson, "Indicator", nullptr);
    auto* indicator = node->AddComponent<Screen::MergeItemCandidateIndicator>(settings);
    // The lookup goes by identity, not by coordinates: a gives the dragged node, b the
    // candidate's, and another item would give null.
    indicator->Construct(world.field.state, [&](const Field::FieldItem& item) -> platform::scene::Node* {
        return &item == a.get() ? captured : &item == b.get() ? candidate : nullptr;
    });
    world.Step();
    EXPECT_FALSE(node->activeSelf()) << "no pair yet";

    world.field.state->capturedItem().SetValue(a);
    // The pair is complete only now; a captured item alone is not enough to show the indicator.
    world.field.state->mergedItemCandidate().SetValue(b);
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(node->position().x, 1.0f);
    EXPECT_EQ(node->position().y, 2.0f);
    // Moved after the pair was formed, so the vector must follow the drag: (3, 1) - (1, 2) = (2,
    // -1).
    captured->setPosition({3, 1, 0});
    world.Step(30);
    EXPECT_NEAR(indicator->alpha(), 1.0f, 1e-3f);
    EXPECT_NEAR(indicator->outerEdge(), 1.4f, 1e-3f);
    EXPECT_EQ(indicator->mergePairVector(), platform::Vector2(2, -1)) << "from the candidate to the dragged item";
    EXPECT_EQ(node->position().x, 1.0f) << "the indicator stays where it was placed";

    world.field.state->capturedItem().SetValue(nullptr);
    EXPECT_TRUE(node->activeSelf()) << "it fades first";
    // The pair returns partway through the fade, and the thirty steps after that give a fade still
    // running time to hide the node.
    world.Step(10);
    world.field.state->capturedItem().SetValue(a);
    world.Step(30);
    EXPECT_TRUE(node->activeSelf()) << "a new pair during the fade-out keeps it";
    // This time the candidate goes and the dragged item stays: losing either one ends the pair.
    world.field.state->mergedItemCandidate().SetValue(nullptr);
    world.StepSeconds(0.35f);
    EXPECT_FALSE(node->activeSelf()) << "gone 0.3 s after the pair";
}

TEST(ItemIconScale, TheVisibleContentFillsTheIcon) {
    platform::render::Sprite sprite;
    sprite.rect = {0, 0, 120, 90};
    struct Case {
        const platform::render::Sprite* sprite;
        platform::Vector2 content;
        platform::Vector3 expected;
    };
    // With the full sprite 120 / 60 = 2 and 90 / 30 = 3, and the smaller ratio is expected on both
    // axes. A null sprite, an empty rect and a zero content size each fall back to a scale of 1.
    platform::render::Sprite empty;
    for (const Case& c : {Case{&sprite, {60, 30}, {2, 2, 1}}, Case{nullptr, {60, 30}, {1, 1, 1}},
                          Case{&empty, {60, 30}, {1, 1, 1}}, Case{&sprite, {0, 0}, {1, 1, 1}}})
        EXPECT_EQ(Screen::ItemIconScale::EvaluateContentDerivedScaleForUi(c.sprite, c.content), c.expected);
}

} // namespace
