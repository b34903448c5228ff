#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::render {
class MaterialInstance;
struct Sprite;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class RectTransform;
} // namespace platform::ui
namespace platform::view {
class MeshRenderer;
class SortingGroup;
} // namespace platform::view

namespace Orchardy::Scripts::Events::Vitrage {

class IVitrageSpecialEvent;
class VitragePieceImpactVfx;

struct VitrageViewData {
    std::shared_ptr<IVitrageSpecialEvent> service;
    // The owning window's group: the pieces are meshes and copy its fade themselves.
    platform::scene::Ref<platform::ui::CanvasGroup> windowCanvasGroup;
};

// The stained-glass picture: one glass mesh per mission, all drawn with the
// first piece's material, shown once its mission has set it. A won piece
// flies in from the window, grows over the picture and drops into its slot;
// the finished picture lights up from its last piece outwards.
//
// Template settings: "pieces" (node paths of MeshRenderers, in piece order),
// "icons" (sprite names of the pieces' icons, in piece order),
// "background" (a MeshRenderer), "impactVfx" (a VitragePieceImpactVfx),
// "glass" and "backing" (sprite names: the whole window's leaded glass, which
// the pieces share, and the backdrop's mottled sheet), "pieceUv" (per piece its
// part of the glass as [u0, v0, u1, v1], v up from the window's bottom),
// "activePieceSortingLayer", "activePieceSortingOrder".
class ConcreteVitrage final : public Core::InnerView<VitrageViewData> {
public:
    explicit ConcreteVitrage(platform::scene::ComponentSettings& settings);

    void Setup(const VitrageViewData& data) override;

    int pieceCount() const { return static_cast<int>(_pieces.size()); }
    platform::view::MeshRenderer* pieceAt(int index) const;
    bool IsPieceShown(int index) const;
    // The icon of a piece; null (logged) for an index outside the icons or a sprite the interface lacks.
    const platform::render::Sprite* GetIconAt(int index) const;
    const std::shared_ptr<platform::render::MaterialInstance>& sharedMaterial() const { return _sharedMaterial; }
    const std::shared_ptr<platform::render::MaterialInstance>& backgroundMaterial() const { return _shareBgMaterial; }
    platform::scene::Node* tempPieceWrapper() const { return _tempPieceWrapper.get(); }
    // How often the fade was copied into the materials: only frames where it moved.
    int alphaWrites() const { return _alphaWrites; }

    // 2.7 s whatever the distance; an index outside the pieces is logged and skipped.
    task::Task<void> PlayNewShardAnimation(int pieceIndex, platform::ui::RectTransform* animRoot);
    task::Task<void> PlayVitrageCompleteAnimation();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowUsedPieces();
    // Each piece's grid samples its own part of the shared glass.
    void MapPieceUvs();
    void ApplyArt();
    void ApplyPropagation(float value);

    std::vector<std::string> _piecePaths, _iconNames;
    std::string _backgroundPath, _impactVfxPath, _activePieceSortingLayer, _glassSprite, _backingSprite;
    std::vector<std::array<float, 4>> _pieceUvs;
    int _activePieceSortingOrder = 0;
    int32_t _restingSortingLayer = 0, _restingSortingOrder = 0;

    std::vector<platform::scene::Ref<platform::view::MeshRenderer>> _pieces;
    platform::scene::Ref<platform::view::MeshRenderer> _background;
    platform::scene::Ref<VitragePieceImpactVfx> _impactVfx;
    std::shared_ptr<platform::render::MaterialInstance> _sharedMaterial, _shareBgMaterial;
    platform::scene::Ref<platform::scene::Node> _vitrageContainer, _tempPieceWrapper;
    platform::scene::Ref<platform::view::SortingGroup> _tempPieceSortingGroup;
    float _lastAppliedAlphaValue = -1;
    int _alphaWrites = 0;
    uint16_t _meshSizeKey, _propagationKey, _epicenterPosKey, _alpha;
};

} // namespace Orchardy::Scripts::Events::Vitrage
