/*
 * Checks that the window camera takes over the position and orthographic size of the main camera
 * on each frame, and keeps its own while there is none. The tests place cameras with distinct
 * values in a scene, step the loop by one frame and compare the follower with the camera tagged
 * MainCamera.
 */
#include "ui/windows/WindowCamera.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::Core::WindowCamera;
using platform::view::Camera;

struct WindowCameraFollow : testing::Test {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    // Bound to a scene that the manager above creates, so the order loop, manager, scene must
    // stay.
    platform::scene::Scene& scene = scenes.CreateScene("MainScene");

    Camera* AddCamera(const char* name, const char* tag, platform::Vector3 at, float size) {
        platform::scene::Node* node = scene.CreateNode(name);
        node->setTag(tag);
        node->setPosition(at);
        Camera* camera = node->AddComponent<Camera>();
        camera->camera().orthographicSize = size;
        return camera;
    }

    // The Camera goes on the node before the WindowCamera, which looks for it when it wakes. Its
    // size of 1 differs from the sizes the tests give other cameras, so a copied value can be told
    // from its own.
    WindowCamera* AddWindowCamera() {
        platform::scene::Node* node = scene.CreateNode("WindowCamera");
        Camera* own = node->AddComponent<Camera>();
        own->camera().orthographicSize = 1;
        return node->AddComponent<WindowCamera>();
    }
};

TEST_F(WindowCameraFollow, CopiesTheMainCamerasPositionAndSizeEveryFrame) {
    // Made first and enabled, so a follower that took the first camera it found would end up at 9,
    // 9 with size 2.
    AddCamera("Other", "Untagged", {9, 9, 0}, 2);
    Camera* main = AddCamera("Main", "MainCamera", {3, 4, 0}, 7);
    WindowCamera* follower = AddWindowCamera();
    ASSERT_NE(follower->camera(), nullptr) << "takes its camera on wake";
    ASSERT_EQ(Camera::main(), main) << "the tagged camera, not the first enabled one";

    loop.Step(1);
    EXPECT_EQ(follower->node().position().x, 3);
    EXPECT_EQ(follower->node().position().y, 4);
    EXPECT_EQ(follower->camera()->camera().orthographicSize, 7);

    // The main camera moves on: the window camera follows on the next frame.
    main->node().setPosition({-5, 1, 0});
    main->camera().orthographicSize = 4;
    loop.Step(1);
    EXPECT_EQ(follower->node().position().x, -5);
    EXPECT_EQ(follower->node().position().y, 1);
    EXPECT_EQ(follower->camera()->camera().orthographicSize, 4);
}

TEST_F(WindowCameraFollow, WithoutAnEnabledMainCameraItStaysWhereItIs) {
    Camera* main = AddCamera("Main", "MainCamera", {3, 4, 0}, 7);
    main->setEnabled(false);
    WindowCamera* follower = AddWindowCamera();
    // Moved away from the disabled camera's 3, 4, so that a wrong copy would show.
    follower->node().setPosition({1, 2, 0});
    EXPECT_EQ(Camera::main(), nullptr) << "a disabled camera is never the main one";

    loop.Step(1);
    EXPECT_EQ(follower->node().position().x, 1);
    EXPECT_EQ(follower->node().position().y, 2);
    EXPECT_EQ(follower->camera()->camera().orthographicSize, 1);

    // A second tagged camera that comes on later takes over.
    AddCamera("LateMain", "MainCamera", {6, 0, 0}, 3);
    // The previous frame found no main camera, yet this one follows the new one, so the main
    // camera has to be looked up per frame and not once on wake.
    loop.Step(1);
    EXPECT_EQ(follower->node().position().x, 6);
    EXPECT_EQ(follower->camera()->camera().orthographicSize, 3);
}

} // namespace
