/*
 * Puts a whole board scene into one object and drives it in frames of a fixed length. Pointer
 * methods write steps into the scripted backend and then run frames until the script is used up,
 * after which a test reads the model, the views or a picture. Frame time and server time are
 * separate: Step moves the first, and Pass jumps the second and adds a few long frames. The object
 * makes its loop, interface and clock the current ones for the program, so two of them must not be
 * alive at the same time.
 */
#pragma once
// The stand-alone board scene as a test runs it: the game's frame loop,
// tweens and tasks, the interface, scripted pointer input through the input
// system and its action map, the server clock, and an off-screen renderer
// for pictures of the board.
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/install/MiniMergeBoardContent.h"
#include "mini_merge/install/MiniMergeInstaller.h"
#include "mini_merge/install/MiniMergeTestScene.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/scene/MiniMergeCamera.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeGridView.h"
#include "mini_merge/views/MiniMergeItemView.h"

#include "core/time/ServerTime.h"
#include "merge_field/model/HexCoordinates.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/OutputSize.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/InputPointerFeed.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/ScreenshotPixels.h"
#include "support/ScreenshotWorld.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boardscene {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MiniMerge;
using MergeField::HexCoordinates;
using platform::Vector2;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

struct BoardScene {
    int width, height;
    // Declared before the members that take a reference to it, and thus destroyed after them.
    platform::FrameLoop loop;
    // A fixed starting time that moves only through Pass, so cooldowns do not depend on how long a
    // test takes to run.
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 56)}};
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::text::FontLibrary fonts;
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input;
    // The pointer reaches the interface as it does in the app.
    platform::ui::InputPointerFeed pointerFeed{input, loop};
    platform::render::TextureCache textures;
    std::unique_ptr<MiniMergeBoardContent> content;
    // A reference to a scene the scene manager made; it has to stay below `scenes` in this order
    // of members.
    platform::scene::Scene& scene = scenes.CreateScene(MiniMergeTestScene::kName);
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device;
    // Drawing makes the device's size the screen's; a test of window sizes runs without it.
    std::optional<platform::view::FramePresenter> presenter;
    MiniMergeTestScene::Built built;

    // With `build` off the scene stays empty until the test calls Build itself. With `draw` off
    // there is no presenter, so Shoot has no newly drawn frame to save.
    explicit BoardScene(int w = 1080, int h = 1920, const MiniMergeTestScene::HostHook& host = {}, bool build = true, bool draw = true)
        : width(w), height(h), input(backend, loop, {static_cast<float>(w), static_cast<float>(h)}), device(w, h) {
        if (draw) presenter.emplace(loop, sceneRenderer, device);
        // The current loop, the clocks and the screen size are set before the board is built,
        // because its parts may use them from their first frame.
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
        platform::render::OutputSize::Of(loop.world()).Set({static_cast<float>(w), static_cast<float>(h)});
        ui.MakeCurrent();
        ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        sceneRenderer.SetUi(&ui);
        content = MiniMergeBoardContent::Load(testsupport::SourceDir() / "assets", textures);
        // A constructor cannot use a fatal assertion, which returns from its function; a failed
        // load is noted here and the build is skipped below.
        EXPECT_NE(content, nullptr);
        if (build && content) Build(host);
    }
    ~BoardScene() {
        // The services go first; the scene's objects go with the scene manager.
        built.container.reset();
        // The clocks and the current loop point at members of this object, so both are reset
        // before those members are destroyed.
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }

    void Build(const MiniMergeTestScene::HostHook& host = {}) {
        built = MiniMergeTestScene::Build(scene, *content, nullptr, host);
        // Two frames let the new scene start up before a test looks at it.
        Step(2);
    }

    // Needs a built board: the container is empty before Build.
    template <class T>
    std::shared_ptr<T> Get() { return built.container->Resolve<T>(); }
    MiniMergeFieldState& state() { return *Get<MiniMergeFieldState>(); }
    MiniMergeFieldService& service() { return *Get<MiniMergeFieldService>(); }
    MiniMergeFieldView& field() { return *built.field; }
    MiniMergeGridView& grid() { return *built.grid; }

    // Takes cells that exist only. The look-up's pointer is dereferenced unchecked, so the hole at
    // (0, 8) or an offset outside the grid must not be passed.
    MiniMergeCell& Cell(int column, int row) { return *state().TryGetCellByOffset({column, row}); }
    std::string IdAt(int column, int row) {
        const auto& item = Cell(column, row).itemReactive();
        return item ? item->descriptor().id : "";
    }
    // Null while the cell has no item.
    MiniMergeItemView* ViewAt(int column, int row) { return field()[Cell(column, row).index()]; }

    void Step(int frames = 1) { loop.Step(frames, kFrame); }
    // Rounds down and adds one frame, so at least the given time passes: 0.06 s is 3.6 frames, cut
    // to 3, plus 1 makes 4 frames or about 0.067 s.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }
    // The server clock jumps by `s` at once, but the loop gets three frames of one second whatever
    // `s` is. Tweens therefore move on by 3 seconds even when a cooldown moves by 50.
    void Pass(std::chrono::seconds s) {
        clock.Advance(s);
        loop.Step(3, 1.0);
    }
    platform::view::Camera& camera() { return *built.camera->node().GetComponent<platform::view::Camera>(); }
    // The nudge is in world units and added before the projection, so it means the same spot on a
    // cell at any screen size.
    Vector2 Screen(int column, int row, Vector2 nudge = {}) {
        const Vector3 at = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(column, row));
        return camera().camera().WorldToScreenPoint(Vector2{at.x + nudge.x, at.y + nudge.y});
    }
    // Input is consumed frame by frame, so the loop has to run until the script is empty; two more
    // frames let the board react to the last step.
    void Run() {
        while (!backend.empty()) Step(1);
        Step(2);
    }
    void Tap(Vector2 screen) {
        // Move, press and release fall into separate frames, so the input system sees each as a
        // change of its own.
        backend.MoveTo(screen).NextFrame().PressAt(screen).NextFrame().Release().NextFrame();
        Run();
    }
    void Tap(int column, int row) { Tap(Screen(column, row)); }
    // Presses on `from` and moves there in steps; `release` lets go.
    void DragTo(Vector2 from, Vector2 to, bool release = true) {
        backend.MoveTo(from).NextFrame().PressAt(from).NextFrame();
        // Eight equal steps: from x = 0 to 80 the pointer visits 10, 20 and so on up to exactly
        // 80. Crossing the cells in between gives the drag its intermediate moves. Without
        // `release` the button stays down, and the test must let go itself.
        for (int i = 1; i <= 8; ++i) backend.MoveTo({from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8}).NextFrame();
        if (release) backend.Release().NextFrame();
        Run();
    }
    void Drag(int fromColumn, int fromRow, int toColumn, int toRow, bool release = true) {
        DragTo(Screen(fromColumn, fromRow), Screen(toColumn, toRow), release);
    }

    std::filesystem::path Shoot(const std::string& name) {
        // One frame more, so the picture shows the state as it is now.
        Step(1);
        const auto path = testsupport::ScreenshotPath(name);
        EXPECT_TRUE(device.SavePng(path)) << path;
        return path;
    }
};

} // namespace boardscene
