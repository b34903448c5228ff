/*
 * Runs the slice-and-drop effect with its timing kept apart from its drawing. PlaySliceDropEffect
 * builds a tween sequence that moves two numbers, the spread and the drop factor, and LateUpdate
 * copies them to the material each frame together with the target's current position. Nothing is
 * written until OnEnable has made the renderer's own material and a first play has set a target.
 */
#include "merge_screen/grid/CellSlicedItemView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/view/MeshRenderer.h"

namespace Orchardy::Scripts::MergeScreen {

namespace {

template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* at = path.empty() ? &root : root.Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

} // namespace

CellSlicedItemView::CellSlicedItemView(platform::scene::ComponentSettings& s)
    : _meshRendererPath(s.GetString("meshRenderer", "")), _sliceEffectPsPath(s.GetString("sliceEffectPs", "")),
      _sliceDelay(s.GetFloat("sliceDelay", 0.5f)), _spreadDuration(s.GetFloat("spreadDuration", 0.3f)),
      _spreadEndFactor(s.GetFloat("spreadEndFactor", 0.3f)), _dropDuration(s.GetFloat("dropDuration", 2.0f)) {}

void CellSlicedItemView::Awake() {
    _meshRenderer = ComponentAt<platform::view::MeshRenderer>(node(), _meshRendererPath);
    _sliceEffectPs = ComponentAt<platform::particles::ParticleSystem>(node(), _sliceEffectPsPath);
}

// The renderer's own material copy stands for the property block: the views share the template's material.
void CellSlicedItemView::OnEnable() {
    // The flag makes this happen only once and tells LateUpdate that the material it writes to is
    // this view's own.
    if (_meshRenderer && !_hasPropertyBlock) {
        _meshRenderer->materialInstance();
        _hasPropertyBlock = true;
    }
}

platform::tween::Sequence CellSlicedItemView::PlaySliceDropEffect(platform::scene::Node* target, const platform::render::Sprite& sprite,
                                                                  std::function<void(CellSlicedItemView&)> callback) {
    // A replay first kills the running sequence, which SetTarget below ties to this node;
    // otherwise two sequences would drive the same factors and the old callback would still fire.
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(&node());
    _target = target;
    _itemSprite = sprite;
    // Without a valid sprite the mesh gets no size, since LateUpdate then leaves the previous
    // texture in place.
    if (_meshRenderer) _meshRenderer->setSize(sprite.IsValid() ? sprite.Size() : platform::Vector2{0, 0});
    float particles = 0;
    if (_sliceEffectPs) {
        _sliceEffectPs->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
        _sliceEffectPs->Play(true);
        particles = _sliceEffectPs->main.duration;
    }
    platform::scene::Ref<CellSlicedItemView> self(this);
    auto sequence = platform::tween::Sequence::Create();
    // With particles of 1 s and the default settings the spread starts at 1.5 s, the drop at 1.8
    // s, and the callback runs at 3.8 s.
    sequence.AppendInterval(particles + _sliceDelay);
    // OutBack overshoots, so the factor passes its end value for a moment before it settles there.
    sequence.Append(platform::tween::To<float>([this] { return _spreadT; }, [this](float v) { _spreadT = v; }, _spreadEndFactor,
                                               _spreadDuration)
                        .From(0.0f)
                        .SetEase(platform::tween::Ease::OutBack, 1.7f));
    sequence.Append(platform::tween::To<float>([this] { return _dropT; }, [this](float v) { _dropT = v; }, 1.0f, _dropDuration)
                        .From(0.0f));
    sequence.AppendCallback([self, callback = std::move(callback)] {
        CellSlicedItemView* view = self.get();
        if (!view) return;
        // Called before the factors are reset, so the callback still sees the drop at its end
        // value of 1.
        if (callback) callback(*view);
        view->_spreadT = 0;
        view->_dropT = 0;
    });
    sequence.SetTarget(&node());
    sequence.SetLink(&node());
    return sequence;
}

void CellSlicedItemView::LateUpdate() {
    if (!_target || !_meshRenderer || !_hasPropertyBlock) return;
    static const uint16_t pos = platform::render::MaterialProperty::Id(kFractionDisplacePos);
    static const uint16_t mainTex = platform::render::MaterialProperty::Id(kMainTex);
    static const uint16_t posFactor = platform::render::MaterialProperty::Id(kFractionDisplacePosFactor);
    static const uint16_t factor = platform::render::MaterialProperty::Id(kFractionDisplaceFactor);
    platform::render::MaterialInstance& block = _meshRenderer->materialInstance();
    // Read each frame, so the pieces follow a target that moves.
    const platform::Vector3 at = _target->position();
    block.SetVector(pos, {at.x, at.y, at.z, 0});
    if (_itemSprite && _itemSprite->IsValid()) block.SetTexture(mainTex, _itemSprite->texture, _itemSprite->Uv());
    block.SetFloat(posFactor, _dropT);
    block.SetFloat(factor, _spreadT);
}

} // namespace Orchardy::Scripts::MergeScreen
