#include "WindowWorld.h"

#include "core/audio/ISoundService.h"
#include "core/behaviour/GameBehaviour.h"
#include "core/behaviour/ProjectContainer.h"
#include "ui/toasts/IToastService.h"
#include "ui/views/ViewBehaviour.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Core;

// A view and a plain scene object of the game, showing what their injection gave them.
struct ViewProbe final : ViewBehaviour {
    using ViewBehaviour::soundService;
    using ViewBehaviour::toastService;
    using ViewBehaviour::windowService;
};
struct PlainProbe final : GameBehaviour {
    const std::shared_ptr<IWindowService>& windows() const { return _windowService; }
    const std::shared_ptr<IToastService>& toasts() const { return _toastService; }
    const std::shared_ptr<Audio::ISoundService>& sounds() const { return _soundService; }
};

// Views rest on GameBehaviour: waking inside the game they inject themselves
// from the project container, as any GameBehaviour does, and receive the
// window, sound and toast services; a container that ends is not used again.
TEST(GameBehaviourServices, ViewsAndPlainObjectsWakeWithTheProjectContainersServices) {
    windowtest::WindowWorld world;
    world.Start();
    ProjectContainer::Store(*world.container);
    const auto windows = world.container->Resolve<IWindowService>();
    const auto toasts = world.container->Resolve<IToastService>();

    auto* view = world.scene->CreateNode("View")->AddComponent<ViewProbe>();
    EXPECT_TRUE(view->isInitialized());
    EXPECT_EQ(view->windowService(), windows);
    EXPECT_EQ(view->toastService(), toasts);
    EXPECT_EQ(view->soundService(), nullptr) << "not bound in this container";

    auto* plain = world.scene->CreateNode("Plain")->AddComponent<PlainProbe>();
    EXPECT_EQ(plain->windows(), windows);
    EXPECT_EQ(plain->toasts(), toasts);

    world.service.reset();
    world.innerViews.reset();
    world.container.reset();
    EXPECT_EQ(ProjectContainer::Get(), nullptr) << "the slot forgets a container that ended";
    auto* late = world.scene->CreateNode("Late")->AddComponent<ViewProbe>();
    EXPECT_TRUE(late->isInitialized()) << "marked initialised, with nothing to inject from";
    EXPECT_EQ(late->windowService(), nullptr);
}

} // namespace
