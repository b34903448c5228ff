/*
 * Hands out particle systems from one ring per template address and builds them when a ring is
 * short. Prewarm fills a ring ahead of time, Take moves the cursor and returns the instance it
 * lands on, and Park moves a used one back under the pool's root. The rings hold Refs, so an
 * instance destroyed elsewhere is noticed and replaced at its next turn.
 */
#include "events/ruvara/RuvaraFlightFxPool.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"

namespace Orchardy::Scripts::Events::Ruvara {

using platform::particles::ParticleSystem;
using platform::scene::Node;

RuvaraFlightFxPool::RuvaraFlightFxPool(const platform::scene::TemplateRegistry* templates, Node* sceneRoot)
    : _templates(templates), _sceneRoot(sceneRoot) {}

// Made on first need, and again if it was destroyed. Null once the scene root is gone, in which
// case MakeInstance fails and Park leaves the instance where it is.
Node* RuvaraFlightFxPool::Root() {
    if (Node* root = _root.get()) return root;
    Node* parent = _sceneRoot.get();
    if (!parent) return nullptr;
    _root = parent->CreateChild(ROOT_NAME);
    return _root.get();
}

ParticleSystem* RuvaraFlightFxPool::MakeInstance(const std::string& templateAddress) {
    Node* root = Root();
    if (!root || !_templates) return nullptr;
    Node* made = _templates->Instantiate(templateAddress, *root);
    if (!made) return nullptr;
    auto* particles = made->GetComponentInChildren<ParticleSystem>(true);
    if (!particles) {
        platform::Log::Error("[RuvaraFlightFxPool] the template \"{}\" has no particle system", templateAddress);
        platform::scene::Object::Destroy(made);
        return nullptr;
    }
    particles->node().SetActive(false);
    return particles;
}

void RuvaraFlightFxPool::Prewarm(const std::string& templateAddress, int count) {
    if (templateAddress.empty()) return;
    Pool& pool = _pools[templateAddress];
    // Counts what the ring already holds, so a repeated call only tops it up: 4 present and a
    // count of 10 make 6 more. A failed instance must end the loop, as the size would stop
    // growing.
    while (static_cast<int>(pool.instances.size()) < count) {
        ParticleSystem* made = MakeInstance(templateAddress);
        if (!made) return;
        pool.instances.emplace_back(made);
    }
}

ParticleSystem* RuvaraFlightFxPool::Take(const std::string& templateAddress) {
    if (templateAddress.empty()) return nullptr;
    Pool& pool = _pools[templateAddress];
    if (pool.instances.empty()) {
        ParticleSystem* made = MakeInstance(templateAddress);
        if (!made) return nullptr;
        pool.instances.emplace_back(made);
    }
    // A ring of one gives (0 + 1) % 1 = 0, so its single instance is handed out every time.
    pool.index = (pool.index + 1) % static_cast<int>(pool.instances.size());
    ParticleSystem* instance = pool.instances[pool.index].get();
    // The new instance takes the lost one's slot, which keeps the ring's size and order.
    if (!instance) {
        instance = MakeInstance(templateAddress);
        if (!instance) return nullptr;
        pool.instances[pool.index] = instance;
    }
    instance->node().SetActive(true);
    // The instance may come round while still playing, so particles of its last use are dropped.
    instance->Clear(true);
    return instance;
}

// Does not switch the instance off or free its slot; the cursor reaches it again in its turn.
void RuvaraFlightFxPool::Park(ParticleSystem* instance) {
    if (!instance || instance->destroyed()) return;
    if (Node* root = Root()) instance->node().SetParent(root, true);
}

size_t RuvaraFlightFxPool::PoolSize(const std::string& templateAddress) const {
    const auto it = _pools.find(templateAddress);
    return it == _pools.end() ? 0 : it->second.instances.size();
}

int RuvaraFlightFxPool::CursorOf(const std::string& templateAddress) const {
    const auto it = _pools.find(templateAddress);
    return it == _pools.end() ? 0 : it->second.index;
}

} // namespace Orchardy::Scripts::Events::Ruvara
