#pragma once
#include "platform/di/Interfaces.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "core/reporting/IGlobalEventSystem.h"

namespace Orchardy::Scripts::Core {

// The scene's UI event system and the input module feeding it, switched
// together. Either may be missing; a destroyed one counts as missing.
class GlobalEventSystem final : public platform::scene::Component, public IGlobalEventSystem {
public:
    using Interfaces = di::Interfaces<IGlobalEventSystem>;

    GlobalEventSystem() = default;

    void SetReferences(platform::scene::Component* eventSystem, platform::scene::Component* uiModule);

    // Off: the input module first, then the event system. On: the event
    // system first, then the input module. Nothing without an event system.
    void SetActive(bool isOn, std::string_view source) override;

private:
    platform::scene::Ref<platform::scene::Component> eventSystem_;
    platform::scene::Ref<platform::scene::Component> uiModule_;
};

} // namespace Orchardy::Scripts::Core
