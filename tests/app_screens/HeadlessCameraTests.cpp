#include "InProcessApp.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"

#include <gtest/gtest.h>

#include <vector>

namespace appscreens {
namespace {

namespace ui = platform::ui;
using platform::Vector2;

// A headless app of 540 x 960 that nobody hands a size again: a field camera
// off the origin, and a camera canvas whose one image (a button) covers the
// whole screen, as a screen's tap catcher does.
struct HeadlessField {
    InProcessApp app{{540, 960}};
    platform::view::Camera* camera = nullptr;
    platform::scene::Node* image = nullptr;
    int clicks = 0;

    HeadlessField() {
        platform::scene::Scene& scene = app.engine.scenes().CreateScene("Field");
        platform::scene::Node* cameraNode = scene.CreateNode("Camera");
        cameraNode->setTag(std::string(platform::view::Camera::kMainCameraTag));
        cameraNode->setLocalPosition({3, -2, 0});
        camera = cameraNode->AddComponent<platform::view::Camera>();
        camera->camera().orthographicSize = 5;

        platform::scene::Node* root = scene.CreateNode("Canvas");
        root->AddComponent<ui::RectTransform>();
        auto* canvas = root->AddComponent<ui::Canvas>();
        canvas->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
        canvas->setWorldCamera(&camera->camera());
        root->AddComponent<ui::EventSystem>();
        image = root->CreateChild("Catcher");
        auto* rect = image->AddComponent<ui::RectTransform>();
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setSizeDelta({0, 0});
        image->AddComponent<ui::Image>();
        image->AddComponent<ui::Button>()->onClick().AddListener([this] { ++clicks; });
    }
};

// No frame has been drawn (a plain headless run draws none), yet the camera,
// the canvas hit test and a tap through the app's pointer path answer as a
// 540 x 960 window would.
TEST(HeadlessCamera, ConvertsAndHitsForTheOutputSizeWithoutAnyoneSettingIt) {
    HeadlessField f;
    EXPECT_EQ(f.camera->camera().ScreenToWorldPoint({270, 480}), Vector2(3, -2)) << "before the first frame";
    f.app.StepFrames(1);

    const platform::render::OrthographicCamera& cam = f.camera->camera();
    EXPECT_EQ(cam.ScreenToWorldPoint({270, 480}), Vector2(3, -2));
    // Half the height is 5 units, so the right edge is 5 * 540 / 960 units right of the centre.
    const Vector2 edge = cam.WorldToScreenPoint({3 + 5 * 540.0f / 960.0f, -2});
    EXPECT_NEAR(edge.x, 540, 1e-3);
    EXPECT_NEAR(edge.y, 480, 1e-3);

    const Vector2 cornersAndCentre[] = {{1, 1}, {539, 1}, {1, 959}, {539, 959}, {270, 480}};
    for (const Vector2 screen : cornersAndCentre) {
        std::vector<ui::RaycastResult> hits;
        f.app.engine.ui().RaycastAll(screen, hits);
        ASSERT_FALSE(hits.empty()) << "at " << screen.x << ", " << screen.y;
        EXPECT_EQ(hits.front().node, f.image);
    }

    f.app.backend.PressAt({530, 950}).NextFrame().Release().NextFrame();
    f.app.StepFrames(3);
    EXPECT_EQ(f.clicks, 1) << "a tap in the corner reaches the full-screen button";
}

} // namespace
} // namespace appscreens
