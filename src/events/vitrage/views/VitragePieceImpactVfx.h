#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class MeshRenderer;
}

namespace Orchardy::Scripts::Events::Vitrage {

struct VitragePieceImpactVfxData {
    // The piece that lands: its mesh shapes the highlight and the stars.
    platform::scene::Ref<platform::view::MeshRenderer> meshRenderer;
};

// Where a piece lands: a wave from its centre, a flash in the piece's own
// shape, and stars rising off its glass.
//
// Template settings (node paths of ParticleSystems): "wave", "pieceHighlight",
// "stars0", "stars1". The stars are children of the wave, so they start with it.
class VitragePieceImpactVfx final : public Core::InnerView<VitragePieceImpactVfxData> {
public:
    explicit VitragePieceImpactVfx(platform::scene::ComponentSettings& settings);

    void Setup(const VitragePieceImpactVfxData& data) override;
    void PlayImpactVfx();

    platform::particles::ParticleSystem* wave() const { return _wavePs.get(); }
    platform::particles::ParticleSystem* pieceHighlight() const { return _pieceHighlightPs.get(); }
    platform::particles::ParticleSystem* stars(int index) const { return (index == 0 ? _stars0Ps : _stars1Ps).get(); }

protected:
    void Awake() override;

private:
    void SetMeshRenderMode(platform::particles::ParticleSystem* ps);
    void SetShapeMesh(platform::particles::ParticleSystem* ps);

    std::string _wavePath, _highlightPath, _stars0Path, _stars1Path;
    platform::scene::Ref<platform::particles::ParticleSystem> _wavePs, _pieceHighlightPs, _stars0Ps, _stars1Ps;
};

} // namespace Orchardy::Scripts::Events::Vitrage
