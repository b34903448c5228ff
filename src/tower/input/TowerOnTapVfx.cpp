/*
 * Moves one particle effect to the tapped world point and restarts it there, while LateUpdate
 * scales the node with the camera's zoom.
 */
#include "tower/input/TowerOnTapVfx.h"

#include "tower/input/TowerInteraction.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/view/Camera.h"

namespace Orchardy::Scripts::Tower {

void TowerOnTapVfx::Setup() {
    InnerView::Setup();
    if (!_towerInteraction) return;
    _towerInteraction->onTap().Subscribe([this](const platform::Vector2& p) { OnTap(p); }).AddTo(collector());
}

void TowerOnTapVfx::OnTap(platform::Vector2 screenPosition) {
    if (!_camera || !_particleSystem) return;
    const platform::Vector2 world = _camera->camera().ScreenToWorldPoint(screenPosition);
    platform::scene::Node& effect = _particleSystem->node();
    if (_particleSystem->isPlaying()) _particleSystem->Stop();
    // Only x and y follow the tap; the effect keeps its own z.
    effect.setPosition({world.x, world.y, effect.position().z});
    _particleSystem->Play();
}

void TowerOnTapVfx::LateUpdate() {
    if (!_camera || _referenceOrthoSize == 0) return;
    // With the defaults 10 and 1, a camera size of 5 gives scale 0.5 and 20 gives 2.
    const float scale = _camera->camera().orthographicSize / _referenceOrthoSize * _referenceScale;
    node().setLocalScale({scale, scale, scale});
}

} // namespace Orchardy::Scripts::Tower
