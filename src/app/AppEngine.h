#pragma once
#include "app/LocalPlatform.h"
#include "demo/DemoContent.h"
#include "platform/debug_console/OptionRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/SceneRenderer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class FrameLoop;
class IUtcClock;
class IMonotonicClock;
} // namespace platform
namespace platform::render {
class Renderer;
}
namespace Orchardy::Scripts::Core {
class GameTime;
}
namespace rx {
class MessageBroker;
class MessageBrokerBinding;
} // namespace rx

namespace app {

// The engine as every run of the app wires it, in a window or headless:
// tweens, scenes, the interface and the scene renderer. Only the devices
// (output, sound, input) differ between runs and stay with the shell.
class AppEngine {
public:
    // `outputSize`: pixels of the screen the interface lays out for at first.
    AppEngine(platform::FrameLoop& loop, platform::Vector2 outputSize);
    ~AppEngine();
    AppEngine(const AppEngine&) = delete;
    AppEngine& operator=(const AppEngine&) = delete;

    // Loads the demo art rasterised for an output `outputHeight` pixels high
    // and queues the demo scene for the next frame (the built-in scene until
    // the game's own boot exists).
    void LoadDemo(const std::filesystem::path& assetsDir, int outputHeight);

    platform::FrameLoop& loop() { return loop_; }
    platform::scene::SceneManager& scenes() { return scenes_; }
    platform::view::SceneRenderer& sceneRenderer() { return sceneRenderer_; }
    platform::ui::UiSystem& ui() { return ui_; }
    demo::DemoContent& content() { return content_; }
    // The game's messages: its container binds this broker and hands it to
    // every service it makes and every view it injects.
    rx::MessageBroker& broker() { return *broker_; }
    // What the debug console lists; services register their options here.
    platform::debug_console::OptionRegistry& debugOptions() { return debugOptions_; }

    // Makes every local stand-in over the data folder and lists their
    // switches and prompts in debugOptions(), and sets the engine's game time
    // (read from the engine's making to its end, on the system clocks until
    // here) on the same clocks. Once per engine; a second call keeps the
    // platform already made.
    LocalPlatform& StartPlatform(const platform::IUtcClock& utcClock, const platform::IMonotonicClock& monotonicClock,
                                 LocalPlatform::Setup setup);
    // Null until StartPlatform; what the game's installer will be handed.
    LocalPlatform* localPlatform() { return platform_.get(); }

    // The renderer that draws the frames and the name of the device under it
    // (the SDL renderer's, "software" off-screen); the loading-time warm-up
    // prepares that renderer's effects. A run that draws nothing has none.
    void UseRenderer(platform::render::Renderer* renderer, std::string deviceName);
    platform::render::Renderer* renderer() const { return renderer_; }
    const std::string& graphicsDeviceName() const { return graphicsDeviceName_; }

private:
    // First, so they go last: whatever the engine holds may still publish or
    // read the time as it goes.
    std::unique_ptr<rx::MessageBroker> broker_;
    std::unique_ptr<rx::MessageBrokerBinding> brokerBinding_;
    std::unique_ptr<Orchardy::Scripts::Core::GameTime> time_;
    platform::FrameLoop& loop_;
    // Content first: scenes drop their sprites before the art goes.
    demo::DemoContent content_;
    platform::tween::TweenManager tweens_;
    platform::scene::SceneManager scenes_;
    platform::ui::UiSystem ui_;
    platform::view::SceneRenderer sceneRenderer_;
    platform::debug_console::OptionRegistry debugOptions_;
    platform::render::Renderer* renderer_ = nullptr;
    std::string graphicsDeviceName_ = "none";
    // Last, so it goes first: its console options live in debugOptions_.
    std::unique_ptr<LocalPlatform> platform_;
};

} // namespace app
