/*
 * Supplies what a board needs when no host is there, binding straight into the container it is
 * given and taking the event system from a scene node.
 */
#include "mini_merge/install/MiniMergeTestInstaller.h"

#include "mini_merge/install/NullSoundService.h"

#include "core/input/InteractionService.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "core/reporting/GlobalEventSystem.h"

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeTestInstaller::InstallBindings(di::Container& c, platform::scene::Node* eventSystemNode) {
    // Aliasing an empty shared_ptr gives a pointer that owns nothing, so the container never
    // deletes the component. A null node, or one without the component, leaves the interface
    // unbound here.
    if (Core::GlobalEventSystem* events = eventSystemNode ? eventSystemNode->GetComponent<Core::GlobalEventSystem>() : nullptr)
        c.Bind<Core::IGlobalEventSystem>().FromInstance(
            std::shared_ptr<Core::IGlobalEventSystem>(std::shared_ptr<void>(), static_cast<Core::IGlobalEventSystem*>(events)));
    c.BindInterfacesAndSelfTo<Core::Input::InteractionService>().AsSingle();
    c.Bind<Core::Audio::ISoundService>().FromMethod([](di::Resolver&) -> std::shared_ptr<Core::Audio::ISoundService> {
        return std::make_shared<NullSoundService>();
    });
}

} // namespace Orchardy::Scripts::MiniMerge
