/*
 * Wires the shared engine parts together and starts the optional ones on request. The constructor
 * connects the interface to the demo content and the scene renderer; StartPlatform, UseRenderer
 * and LoadDemo then add the local services, the drawing device and the first scene. The frame loop
 * and renderer are borrowed, not owned.
 */
#include "app/AppEngine.h"

#include "core/time/GameTime.h"
#include "demo/DemoScene.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/MessageBrokerBinding.h"

#include <string>

namespace app {

AppEngine::AppEngine(platform::FrameLoop& loop, platform::Vector2 outputSize)
    : broker_(std::make_unique<rx::MessageBroker>()),
      brokerBinding_(std::make_unique<rx::MessageBrokerBinding>(*broker_)),
      time_(std::make_unique<Orchardy::Scripts::Core::GameTime>(nullptr, nullptr)),
      loop_(loop),
      tweens_(&loop), scenes_(loop), ui_(loop), sceneRenderer_(scenes_) {
    ui_.MakeCurrent();
    ui_.SetScreenSize(outputSize);
    // Fonts and sprites are handed over by address before any art is loaded; LoadDemo fills the
    // same content object later.
    ui_.SetFonts(&content_.fonts());
    ui_.SetSprites(&content_.items());
    sceneRenderer_.SetUi(&ui_);
}

// Defined here because the header only forward-declares types held by unique_ptr, and destroying
// them needs their full definitions.
AppEngine::~AppEngine() = default;

LocalPlatform& AppEngine::StartPlatform(const platform::IUtcClock& utcClock, const platform::IMonotonicClock& monotonicClock,
                                        LocalPlatform::Setup setup) {
    // A repeated call ignores its new clocks and setup, so game time stays on the clocks of the
    // first one.
    if (platform_) {
        platform::Log::Warning("[App] the local platform is already running; keeping it");
        return *platform_;
    }
    // Game time switches clocks before the platform is built, so both run on the same ones from
    // the platform's start.
    time_->UseClocks(&utcClock, &monotonicClock);
    platform_ = std::make_unique<LocalPlatform>(loop_, utcClock, monotonicClock, std::move(setup));
    platform_->ShowInConsole(debugOptions_);
    return *platform_;
}

void AppEngine::UseRenderer(platform::render::Renderer* renderer, std::string deviceName) {
    renderer_ = renderer;
    // Passing null also resets the name, so a stale device name can't outlast its renderer.
    graphicsDeviceName_ = renderer ? std::move(deviceName) : "none";
}

void AppEngine::LoadDemo(const std::filesystem::path& assetsDir, int outputHeight) {
    // Twice kCameraSize world units span the output height; with a size of 5, 960 pixels would
    // give 96 per unit.
    const float pixelsPerUnit = static_cast<float>(outputHeight) / (2.0f * demo::DemoScene::kCameraSize);
    if (!content_.Load(assetsDir, pixelsPerUnit)) platform::Log::Warning("[App] the demo scene runs without its art");
    // The scene must be registered before it can be loaded by name.
    demo::DemoScene::Register(scenes_, content_);
    scenes_.LoadScene(std::string(demo::DemoScene::kName));
}

} // namespace app
