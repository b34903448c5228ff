/*
 * Shapes a set of particle systems to one piece and then starts them. Setup moves the wave and the
 * highlight to the piece's centre and hands the piece's mesh to the highlight's renderer and to
 * the stars' emission shape; PlayImpactVfx only starts what Setup has prepared, so Setup comes
 * first.
 */
#include "events/vitrage/views/VitragePieceImpactVfx.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/view/MeshRenderer.h"

namespace Orchardy::Scripts::Events::Vitrage {

using platform::particles::ParticleSystem;

VitragePieceImpactVfx::VitragePieceImpactVfx(platform::scene::ComponentSettings& settings)
    : _wavePath(settings.GetString("wave", "")), _highlightPath(settings.GetString("pieceHighlight", "")),
      _stars0Path(settings.GetString("stars0", "")), _stars1Path(settings.GetString("stars1", "")) {}

void VitragePieceImpactVfx::Awake() {
    InnerView::Awake();
    _wavePs = platform::scene::FindComponentAt<ParticleSystem>(node(), _wavePath);
    _pieceHighlightPs = platform::scene::FindComponentAt<ParticleSystem>(node(), _highlightPath);
    _stars0Ps = platform::scene::FindComponentAt<ParticleSystem>(node(), _stars0Path);
    _stars1Ps = platform::scene::FindComponentAt<ParticleSystem>(node(), _stars1Path);
}

void VitragePieceImpactVfx::Setup(const VitragePieceImpactVfxData& data) {
    // The base call goes first because both mesh helpers read the piece from _data.
    InnerView::Setup(data);
    platform::view::MeshRenderer* piece = data.meshRenderer.get();
    // Without a piece the systems keep the places and meshes they had.
    if (!piece) return;
    const platform::Vector3 centre = piece->bounds().center;
    if (ParticleSystem* wave = _wavePs.get()) wave->node().setPosition(centre);
    // The highlight draws the piece's own mesh, which is centred on the piece.
    if (ParticleSystem* highlight = _pieceHighlightPs.get()) highlight->node().setPosition(centre);
    SetMeshRenderMode(_pieceHighlightPs.get());
    SetShapeMesh(_stars0Ps.get());
    SetShapeMesh(_stars1Ps.get());
}

// Changes what each particle looks like: it is drawn as the piece's mesh.
void VitragePieceImpactVfx::SetMeshRenderMode(ParticleSystem* ps) {
    if (!ps || !_data) return;
    platform::view::MeshRenderer* piece = _data->meshRenderer.get();
    if (!piece) return;
    ps->renderer.renderMode = platform::particles::ParticleRendererSettings::RenderMode::Mesh;
    ps->renderer.mesh = piece->mesh();
}

// Changes where particles are born, not how they look: they are emitted from the piece's mesh. If
// the piece has no mesh, the system keeps its own shape.
void VitragePieceImpactVfx::SetShapeMesh(ParticleSystem* ps) {
    if (!ps || !_data) return;
    platform::view::MeshRenderer* piece = _data->meshRenderer.get();
    if (!piece || !piece->mesh()) return;
    ps->shape.enabled = true;
    ps->shape.type = platform::particles::ShapeModule::Type::Mesh;
    ps->shape.mesh = piece->mesh();
}

void VitragePieceImpactVfx::PlayImpactVfx() {
    // The stars get no call of their own, since they start with the wave.
    if (ParticleSystem* wave = _wavePs.get()) wave->Play();
    if (ParticleSystem* highlight = _pieceHighlightPs.get()) highlight->Play();
}

} // namespace Orchardy::Scripts::Events::Vitrage
