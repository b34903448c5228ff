/*
 * Checks that a particle system below a UI canvas is drawn by the UI pass, through a graphic on
 * the same node that finds the system by itself. The one test builds the nodes, emits, updates the
 * layout and only then submits, because the layout may still move or scale the holder. The drawn
 * quad is therefore compared with the holder's world matrix, not with fixed numbers.
 */
#include "ParticleFixture.h"

#include "platform/particles/ParticleSystemGraphic.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace platform;
using namespace platform::particles;
using particletest::ParticleTest;

TEST_F(ParticleTest, GraphicDrawsTheSystemWithItsCanvas) {
    ui::UiSystem uiSystem(loop);
    scene::Node* root = scene.CreateNode("Canvas");
    root->AddComponent<ui::RectTransform>();
    root->AddComponent<ui::Canvas>()->setSortingOrder(3);
    scene::Node* holder = root->CreateChild("Sparks");
    holder->AddComponent<ui::RectTransform>();
    holder->setLocalPosition({40, 30, 0});
    auto ps = std::make_unique<ParticleSystem>();
    ps->main.startSpeed = MinMaxFloat::Constant(0);
    ps->main.startSize = MinMaxFloat::Constant(10);
    ps->shape.type = ShapeModule::Type::Point;
    // With no steady rate, Emit(1) is the only source, so exactly one item is expected.
    ps->emission.rateOverTime = 0;
    ParticleSystem* system = static_cast<ParticleSystem*>(holder->AddComponent(std::move(ps)));
    auto* graphic = holder->AddComponent<ParticleSystemGraphic>();
    graphic->setColor(Color(1, 0, 1, 1));
    ASSERT_EQ(graphic->system(), system);

    system->Emit(1);
    uiSystem.UpdateLayout();
    render::DrawList list;
    uiSystem.Submit(list);
    ASSERT_EQ(list.Size(), 1u);
    const render::DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.order, 3);
    EXPECT_FLOAT_EQ(item.tint.g, 0);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the quad's centre.
    const Vector2 centre = (item.corners[0] + item.corners[2]) * 0.5f;
    const Vector2 expected = holder->worldMatrix().TransformPoint({0, 0});
    EXPECT_NEAR(centre.x, expected.x, 1e-3f);
    EXPECT_NEAR(centre.y, expected.y, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(item.corners[0], item.corners[1]), 10 * holder->lossyScale().x, 1e-3f);
}
