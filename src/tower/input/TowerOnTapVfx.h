#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

namespace platform::particles {
class ParticleSystem;
}
namespace platform::view {
class Camera;
}

namespace Orchardy::Scripts::Tower {

class TowerInteraction;

// The small burst wherever the player touches the tower. It keeps its size
// on screen while the camera zooms: its scale follows the camera's size.
class TowerOnTapVfx : public Core::InnerView<> {
public:
    // Set in the scene. The camera can go before the effect (a scene torn
    // down in pieces), so both read as null once their objects are gone.
    platform::scene::Ref<platform::particles::ParticleSystem> _particleSystem;
    platform::scene::Ref<platform::view::Camera> _camera;
    float _referenceOrthoSize = 10;
    float _referenceScale = 1;
    TowerInteraction* _towerInteraction = nullptr;

    // Listens to the interaction's taps until the next set-up.
    void Setup() override;

protected:
    void LateUpdate() override;

private:
    void OnTap(platform::Vector2 screenPosition);
};

} // namespace Orchardy::Scripts::Tower
