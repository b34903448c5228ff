/*
 * Links two scene components and switches them as a pair, with the event system's presence
 * deciding whether SetActive does anything.
 */
#include "core/reporting/GlobalEventSystem.h"

namespace Orchardy::Scripts::Core {

void GlobalEventSystem::SetReferences(platform::scene::Component* eventSystem, platform::scene::Component* uiModule) {
    eventSystem_ = eventSystem;
    uiModule_ = uiModule;
}

void GlobalEventSystem::SetActive(bool isOn, std::string_view source) {
    (void)source;
    platform::scene::Component* eventSystem = eventSystem_.get();
    if (!eventSystem) return;
    platform::scene::Component* uiModule = uiModule_.get();
    // Within this call the input module is enabled only after the event system is on.
    if (!isOn && uiModule) uiModule->setEnabled(false);
    eventSystem->setEnabled(isOn);
    if (isOn && uiModule) uiModule->setEnabled(true);
}

} // namespace Orchardy::Scripts::Core
