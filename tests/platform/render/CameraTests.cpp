/*
 * Checks how an orthographic camera maps points between world, viewport and screen space, and how
 * a renderer draws a DrawList through cameras. The conversion tests use the camera alone, giving
 * it a screen size before they convert anything. The pass tests render into a small SoftwareDevice
 * and read pixels back. World and screen space have y up, while pixel rows count down from the
 * top.
 */
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

// Allows 0.001 on each axis, because the conversions work in floats and need not hit the expected
// value exactly.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(OrthographicCamera, MapsWorldViewportAndScreen) {
    OrthographicCamera cam;
    cam.orthographicSize = 5; // 10 units tall
    cam.position = {10, -2};
    cam.SetScreenSize({200, 100}); // aspect 2: 20 units wide
    ExpectNear(cam.WorldToScreenPoint({10, -2}), {100, 50}, "centre");
    ExpectNear(cam.WorldToScreenPoint({0, -7}), {0, 0}, "bottom-left");
    ExpectNear(cam.WorldToScreenPoint({20, 3}), {200, 100}, "top-right");
    // The view spans x 0 to 20 and y -7 to 3, so this is 15 / 20 = 0.75 across and (0.5 + 7) / 10
    // = 0.75 up.
    ExpectNear(cam.WorldToViewportPoint({15, 0.5f}), {0.75f, 0.75f}, "viewport");
    ExpectNear(cam.ScreenToWorldPoint({50, 25}), {5, -4.5f}, "screen to world");
}

TEST(OrthographicCamera, ConversionsRoundTripWithASubViewport) {
    OrthographicCamera cam;
    cam.orthographicSize = 3;
    cam.position = {-4, 7};
    cam.viewport = {0.25f, 0.5f, 0.5f, 0.5f};
    cam.SetScreenSize({320, 240});
    // The view spans x -8 to 0 and y 4 to 10, so three of these points lie outside it: the
    // conversions must not clamp.
    const Vector2 points[] = {{0, 0}, {-4, 7}, {12.5f, -3}, {-100, 40}};
    for (Vector2 p : points) {
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, "screen round trip");
        ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, "viewport round trip");
        ExpectNear(cam.WorldToScreenMatrix().TransformPoint(p), cam.WorldToScreenPoint(p), "matrix agrees");
    }
    // The camera's centre lands in the middle of its own rectangle.
    ExpectNear(cam.WorldToScreenPoint(cam.position), {160, 180}, "centre of the sub-viewport");
    EXPECT_NEAR(cam.Aspect(), 160.0f / 120.0f, 1e-5f);
}

TEST(OrthographicCamera, DegenerateViewportDoesNotDivideByZero) {
    OrthographicCamera cam;
    // With a viewport of no size the result may be any point, as long as it is finite.
    cam.viewport = {0, 0, 0, 0};
    cam.SetScreenSize({100, 100});
    const Vector2 v = cam.ScreenToViewportPoint({10, 10});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST(CameraPasses, DrawWorldItemsThroughTheCamera) {
    SoftwareDevice device(40, 20);
    Renderer renderer(device);
    OrthographicCamera cam;
    cam.orthographicSize = 1; // 2 units tall, 4 wide
    cam.position = {0, 0};
    DrawList list;
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 1, 1}, Color(1, 0, 0)); // upper-right quarter of the view's centre
    renderer.Clear(Color::Black());
    renderer.Draw(list, cam);
    // At 10 pixels per unit the square covers columns 20 to 29 and rows 0 to 9; the black probes
    // lie just left of it and below it.
    EXPECT_PIXEL(device, 25, 5, kRed);
    EXPECT_PIXEL(device, 15, 5, kBlack);
    EXPECT_PIXEL(device, 25, 15, kBlack);
}

TEST(CameraPasses, CullingMasksAndDepthOrder) {
    SoftwareDevice device(20, 20);
    Renderer renderer(device);
    OrthographicCamera world, ui;
    world.depth = 0;
    // Bit n of the mask lets a camera see items on layer n.
    world.cullingMask = 1u << 0;
    world.clearColor = Color::Black();
    ui.depth = 1;
    ui.cullingMask = 1u << 5;
    ui.viewport = {0.5f, 0, 0.5f, 1}; // right half only
    ui.clearColor = Color(0, 0, 1);

    DrawList list;
    DrawItem& ground = list.AddRect(Affine2D::Identity(), Rect{-100, -100, 200, 200}, Color(1, 0, 0));
    ground.layer = 0;
    // The badge crosses both halves, so green on the left would mean the world camera ignored its
    // mask.
    DrawItem& badge = list.AddRect(Affine2D::Identity(), Rect{-100, -1, 200, 2}, Color(0, 1, 0));
    badge.layer = 5;

    // Given in the wrong order on purpose: depth decides.
    OrthographicCamera* cameras[] = {&ui, &world};
    renderer.Draw(list, cameras);
    EXPECT_PIXEL(device, 5, 10, kRed);    // world camera, left half: ground only
    EXPECT_PIXEL(device, 15, 2, kBlue);   // ui camera cleared its half and does not see the ground
    EXPECT_PIXEL(device, 15, 10, kGreen); // ui camera sees the badge
}

} // namespace
