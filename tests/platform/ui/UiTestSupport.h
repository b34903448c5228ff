/*
 * Shared ground for the UI tests: a fixture with a scene, a UI system and a canvas, along with
 * helpers that build rects, compare them and make pointer input. Nothing happens until Frame steps
 * the loop, which drives the scene and the UI. Rects are placed from their parent's anchors, while
 * pointer input uses screen points, and Center converts between the two for the 800 x 600 screen.
 */
#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using platform::scene::Node;
using namespace platform::ui;

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = {}) {
    constexpr float kEps = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kEps) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kEps) << what << " y";
    EXPECT_NEAR(actual.width, expected.width, kEps) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, kEps) << what << " height";
}

inline void ExpectVec(Vector2 actual, Vector2 expected, const std::string& what = {}, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, eps) << what << " y";
}

// A scene with one UiSystem on an 800 x 600 screen and an overlay canvas.
struct UiFixture {
    // The loop comes first because the manager and the UI system are both constructed from it, and
    // members are built in the order they are declared.
    platform::FrameLoop loop;
    platform::scene::SceneManager manager{loop};
    platform::scene::Scene& scene = manager.CreateScene("Ui");
    UiSystem ui{loop};
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;

    UiFixture() {
        ui.MakeCurrent();
        // Center relies on this size: its (400, 300) is half of it, so the two must change
        // together.
        ui.SetScreenSize({800, 600});
        canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvas = canvasNode->AddComponent<Canvas>();
    }

    RectTransform* CanvasRect() const { return canvasNode->GetComponent<RectTransform>(); }

    // A rect under `parent` with the given anchors, pivot, position and size.
    static RectTransform* MakeRect(Node* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
        Node* node = parent->CreateChild(name);
        auto* rt = node->AddComponent<RectTransform>();
        rt->setAnchorMin(anchorMin);
        rt->setAnchorMax(anchorMax);
        rt->setPivot(pivot);
        // The size is added to the span between the anchors. With equal anchors it is the size
        // itself; with anchors (0, 0) and (1, 1) a zero size fills the parent.
        rt->setSizeDelta(sizeDelta);
        rt->setAnchoredPosition(position);
        return rt;
    }
    // A centred fixed-size rect with an image that takes hits.
    static Image* Box(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
        RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt->node().AddComponent<Image>();
    }

    void Frame(int frames = 1) { loop.Step(frames); }
};

// Screen point of a point given in canvas pixels from the screen centre.
inline Vector2 Center(Vector2 offset = {}) { return Vector2{400, 300} + offset; }

// Unless a test passes an id, the input belongs to the mouse, so successive calls describe one
// pointer's movement.
inline PointerInput Pointer(PointerInput::Phase phase, Vector2 position, int id = PointerInput::kMouse) {
    PointerInput input;
    input.pointerId = id;
    input.phase = phase;
    input.position = position;
    return input;
}

} // namespace uitest
