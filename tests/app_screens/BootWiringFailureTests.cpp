#include "InProcessApp.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "ui/boot/BootFailureView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Nothing in the game binds it.
struct ServiceNobodyBinds {};

// Made at the container's start, it needs the service nobody binds.
struct NeedsTheUnboundService {};

struct ErrorLines : platform::ILogSink {
    std::vector<std::string> lines;
    void Write(platform::LogLevel level, std::string_view line) override {
        if (level == platform::LogLevel::Error) lines.emplace_back(line);
    }
};

// The real boot over a project container one of whose services needs a
// binding nobody made: the start fails at once with the failure popup, and
// the log names the missing service, instead of the loading window waiting
// out the stall budget or the game starting with a feature switched off.
TEST(BootWiringFailure, AContainerMissingABindingFailsTheStartNamingTheService) {
    appscreens::InProcessApp app({540, 960});
    auto errors = std::make_shared<ErrorLines>();
    platform::Log::AddSink(errors);
    app.StartPlatform();
    app::GameBoot::Setup setup;
    setup.assetsDir = app.assetsDir;
    setup.resourcesDir = app.resourcesDir;
    setup.version = FENNWICK_VERSION;
    setup.deviceIdFolder = app.root / "config";
    app.boot = std::make_unique<app::GameBoot>(app.engine, setup);
    app.boot->container().Bind<NeedsTheUnboundService>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        r.Resolve<ServiceNobodyBinds>();
        return std::make_shared<NeedsTheUnboundService>();
    });
    app.boot->Start();
    platform::scene::Node* popup = nullptr;
    // Well inside the fifteen seconds a scene load that never attaches is given.
    for (int frame = 0; frame < 60 * 8 && !popup; ++frame) {
        app.StepFrames(1);
        platform::scene::Node* node = app.engine.scenes().persistentScene().Find("BootFailureView");
        auto* view = node ? node->GetComponent<Orchardy::Scripts::Core::BootFailureView>() : nullptr;
        if (view && node->activeInHierarchy() && view->header() && !view->header()->text().empty()) popup = node;
    }
    platform::Log::RemoveSink(errors);
    ASSERT_NE(popup, nullptr) << "the failed start shows the boot's failure popup";
    EXPECT_FALSE(app.InGameplay());
    const std::string named = "boot never started: the container build threw: [DI] no binding for "
                              "'(anonymous namespace)::ServiceNobodyBinds'";
    bool found = false;
    for (const auto& line : errors->lines) found = found || line.find(named) != std::string::npos;
    EXPECT_TRUE(found) << "no error line says: " << named;
    app.EndRun();
}

} // namespace
