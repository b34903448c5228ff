#pragma once
#include "events/ruvara/IRuvaraFlightFxPool.h"

#include "platform/scene/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace platform::scene {
class Node;
class TemplateRegistry;
} // namespace platform::scene

namespace Orchardy::Scripts::Events::Ruvara {

// The merge screen's pool of flight effects (the queen's chest throws and the
// lucky flights). Each template keeps a ring of instances; a take moves the
// ring's cursor first, so a fresh ring of ten hands out 1, 2, ..., 9, 0. An
// instance is never handed back: once every other one was used, the next take
// reuses one that may still be playing.
class RuvaraFlightFxPool final : public IRuvaraFlightFxPool {
public:
    static constexpr const char* ROOT_NAME = "RuvaraFlightFxPool";

    // `sceneRoot` is where the pool's root goes on first need; it and the
    // templates outlive the pool (both are the merge screen's).
    RuvaraFlightFxPool(const platform::scene::TemplateRegistry* templates, platform::scene::Node* sceneRoot);

    void Prewarm(const std::string& templateAddress, int count) override;
    platform::particles::ParticleSystem* Take(const std::string& templateAddress) override;
    void Park(platform::particles::ParticleSystem* instance) override;

    size_t PoolSize(const std::string& templateAddress) const;
    int CursorOf(const std::string& templateAddress) const;

private:
    struct Pool {
        std::vector<platform::scene::Ref<platform::particles::ParticleSystem>> instances;
        int index = 0;
    };

    platform::scene::Node* Root();
    platform::particles::ParticleSystem* MakeInstance(const std::string& templateAddress);

    const platform::scene::TemplateRegistry* _templates;
    platform::scene::Ref<platform::scene::Node> _sceneRoot;
    platform::scene::Ref<platform::scene::Node> _root;
    std::map<std::string, Pool> _pools;
};

} // namespace Orchardy::Scripts::Events::Ruvara
