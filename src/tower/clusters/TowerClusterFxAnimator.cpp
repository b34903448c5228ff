/*
 * Runs the visual effects on cluster styles by swapping their materials for shared effect
 * materials and tweening those materials' properties together with the sprites' alpha. Setup
 * stores the old and new style that the switch reads, while a hold uses the old slot alone and a
 * cleanup brings its own list of styles. A play method swaps materials, writes the starting values
 * and then starts a tween whose completion gives the styles their default materials back before
 * any release callback gets them. Switch and cleanup share one tween handle and the hold has its
 * own; cancelling either one completes it, so that restoring step still runs.
 */
#include "tower/clusters/TowerClusterFxAnimator.h"

#include "tower/clusters/ClusterStyleView.h"

#include "core/audio/AudioPaths.h"
#include "core/reporting/DebugExtension.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Node.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace Orchardy::Scripts::Tower {

using platform::Bounds;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using platform::render::MaterialProperty;
using platform::tween::Ease;
using platform::tween::Sequence;
using platform::tween::Tween;

namespace {

// Compared with a squared size: about 1e-10, so bounds with a diagonal under roughly 1e-5 units
// count as empty.
constexpr float kZeroSizeSqr = 9.9999994e-11f;

// A null style has no size either, so callers can read its bounds after this check without another
// null test.
bool HasSize(const ClusterStyleView* style) { return style && style->bounds().SqrSize() >= kZeroSizeSqr; }

Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

} // namespace

TowerClusterFxAnimator::TowerClusterFxAnimator()
    : _meshSizeKey(MaterialProperty::Id("_MeshSize")),
      _propagationKey(MaterialProperty::Id("_Propagation")),
      _epicenterPosKey(MaterialProperty::Id("_EpicenterPos")) {}

// Reset comes first because the switch's update callback reads the two fields: running tweens must
// finish while these still point at the earlier pair.
void TowerClusterFxAnimator::Setup(ClusterStyleView* oldStyle, ClusterStyleView* newStyle) {
    Reset();
    _oldStyle = oldStyle;
    _newStyle = newStyle;
}

// The single style goes into the old slot, the one PlayHoldFx and currentStyle() read.
void TowerClusterFxAnimator::Setup(ClusterStyleView* currentStyle) {
    Reset();
    _oldStyle = currentStyle;
    _newStyle = nullptr;
}

void TowerClusterFxAnimator::OnDestroy() {
    Reset();
    InnerView<>::OnDestroy();
}

// Finishes both tweens before clearing the pointers, then restores the materials even when no
// tween was active.
void TowerClusterFxAnimator::Reset() {
    if (_styleSwitchFxTween.IsActive()) _styleSwitchFxTween.Kill(true);
    if (_styleHoldFxTween.IsActive()) _styleHoldFxTween.Kill(true);
    if (_oldStyle) _oldStyle->SwitchMaterialsToDefault();
    _oldStyle = nullptr;
    if (_newStyle) _newStyle->SwitchMaterialsToDefault();
    _newStyle = nullptr;
}

// Covers the dissolve and condense materials only; PlayHoldFx writes the hold material itself.
void TowerClusterFxAnimator::SetOnFxMaterials(uint16_t property, Vector4 value) {
    if (_clusterDissolveFxMaterial) _clusterDissolveFxMaterial->SetVector(property, value);
    if (_clusterCondenseFxMaterial) _clusterCondenseFxMaterial->SetVector(property, value);
}

// A point inside the given bounds snaps to their centre; with no bounds, or a point outside them,
// the stored styles decide. The new style is tested first and the old one then tests the possibly
// moved point, so the old one has the last word. With 2-wide styles centred at x = 0 (old) and x =
// 10 (new), a start of 5 moves to 10 and then to 0.
void TowerClusterFxAnimator::ApplyEpicenter(Vector2 point, const Bounds* bounds) {
    if (bounds && bounds->Contains({point.x, point.y, 0})) {
        point = bounds->center.xy();
    } else {
        if (HasSize(_newStyle) && !_newStyle->bounds().Contains({point.x, point.y, 0}))
            point = _newStyle->bounds().center.xy();
        if (HasSize(_oldStyle) && !_oldStyle->bounds().Contains({point.x, point.y, 0}))
            point = _oldStyle->bounds().center.xy();
    }
    SetOnFxMaterials(_epicenterPosKey, {point.x, point.y, 0, 0});
}

// Without bounds, takes the larger extent per axis, so one size covers both styles: 4x1 and 2x3
// give 4x3. An absent style counts as zero.
void TowerClusterFxAnimator::ApplyBoundSize(const Bounds* bounds) {
    Vector3 size;
    if (bounds) {
        size = bounds->size();
    } else {
        const Vector3 oldSize = _oldStyle ? _oldStyle->bounds().size() : Vector3{};
        const Vector3 newSize = _newStyle ? _newStyle->bounds().size() : Vector3{};
        size = Max(oldSize, newSize);
    }
    SetOnFxMaterials(_meshSizeKey, {size.x, size.y, size.z, 0});
}

// The materials' range is 0 to 2, twice the tween's progress: 0.25 is written as 0.5, and anything
// above 1 as 2.
void TowerClusterFxAnimator::ApplyPropagationToFxMaterials(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (_clusterDissolveFxMaterial) _clusterDissolveFxMaterial->SetFloat(_propagationKey, 2 * v);
    if (_clusterCondenseFxMaterial) _clusterCondenseFxMaterial->SetFloat(_propagationKey, 2 * v);
}

// Cross-fade: at 0.25 the old style has alpha 0.75 and the new one 0.25. Either may be null, so a
// switch can start from nothing or end in nothing.
void TowerClusterFxAnimator::ApplyOppositePropagationToOldNewStyles(float value) {
    if (_oldStyle) {
        _oldStyle->SetExtraRenderersAlpha(1 - value);
        _oldStyle->SetNonColliderRenderersAlpha(1 - value);
    }
    if (_newStyle) {
        _newStyle->SetNonColliderRenderersAlpha(value);
        _newStyle->SetExtraRenderersAlpha(value);
    }
}

// Gives all listed styles the same alpha, unlike the cross-fade. A null entry is reported and
// skipped so that the rest still fade.
void TowerClusterFxAnimator::ApplyPropagationToStyles(float value, const std::vector<ClusterStyleView*>& styles) {
    for (ClusterStyleView* style : styles) {
        if (!style) {
            Core::DebugExtension::ReportErrorAsException("Style is null. Can't apply propagation to it.");
            continue;
        }
        style->SetNonColliderRenderersAlpha(value);
        style->SetExtraRenderersAlpha(value);
    }
}

void TowerClusterFxAnimator::PlayRoomUpdateSound() {
    PlaySound(Core::Audio::AudioPaths::TowerGroup::GetRoomUpdateClip(_random).c_str());
}

// Does nothing unless Setup has put a style in the old slot.
void TowerClusterFxAnimator::PlayHoldFx(Vector2 worldPosition) {
    ClusterStyleView* style = _oldStyle;
    if (!style) return;
    // Completing the earlier hold restores the default materials, so this has to precede the
    // switch to the effect material below.
    if (_styleHoldFxTween.IsActive()) _styleHoldFxTween.Kill(true);
    style->SwitchMaterialsToFx(_clusterHoldFxMaterial);
    auto material = _clusterHoldFxMaterial;
    if (material) {
        const Vector3 size = style->bounds().size();
        material->SetVector(_epicenterPosKey, {worldPosition.x, worldPosition.y, 0, 0});
        material->SetVector(_meshSizeKey, {size.x, size.y, size.z, 0});
        // The tween takes its starting value from this property, so without the reset a repeated
        // hold would begin at the 2 the last one ended on.
        material->SetFloat(_propagationKey, 0);
    }
    const uint16_t key = _propagationKey;
    _styleHoldFxTween =
        platform::tween::To<float>(
            this, [material, key] { return material ? material->GetFloat(key) : 0.0f; },
            [material, key](float v) {
                if (material) material->SetFloat(key, v);
            },
            2.0f, 2.0f)
            .SetEase(Ease::OutQuad)
            .OnComplete([style] { style->SwitchMaterialsToDefault(); });
}

void TowerClusterFxAnimator::CancelHoldFx() {
    if (_styleHoldFxTween.IsActive()) _styleHoldFxTween.Kill(true);
}

// Call Setup with the pair first: it supplies the styles and finishes an earlier switch, which
// this method does not do before it replaces the handle.
Tween TowerClusterFxAnimator::PlayStyleSwitch(float duration, StyleRelease onOldStyleRelease) {
    // The completion callback keeps these copies, so it restores and releases the pair this switch
    // began with; the update callback reads the fields instead.
    ClusterStyleView* oldStyle = _oldStyle;
    ClusterStyleView* newStyle = _newStyle;
    if (oldStyle) oldStyle->SwitchMaterialsToFx(_clusterDissolveFxMaterial);
    if (newStyle) newStyle->SwitchMaterialsToFx(_clusterCondenseFxMaterial);

    // Starts midway between the two centres, (0,0) and (4,2) giving (2,1). A style without size is
    // left out, and with neither the start stays at the origin.
    Vector2 start{0, 0};
    const bool oldCounts = HasSize(oldStyle), newCounts = HasSize(newStyle);
    if (oldCounts && newCounts)
        start = (oldStyle->bounds().center.xy() + newStyle->bounds().center.xy()) * 0.5f;
    else if (oldCounts)
        start = oldStyle->bounds().center.xy();
    else if (newCounts)
        start = newStyle->bounds().center.xy();
    ApplyEpicenter(start, nullptr);
    ApplyBoundSize(nullptr);
    // Sets the first frame by hand, old style opaque and new one transparent, before the tween's
    // first update.
    ApplyOppositePropagationToOldNewStyles(0);
    ApplyPropagationToFxMaterials(0);
    PlayRoomUpdateSound();

    // Shared by the getter, setter and update callback, which outlive this call.
    auto value = std::make_shared<float>(0.0f);
    _styleSwitchFxTween =
        platform::tween::To<float>(this, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, duration)
            .SetEase(Ease::OutQuad)
            .OnUpdate([this, value] {
                ApplyOppositePropagationToOldNewStyles(*value);
                ApplyPropagationToFxMaterials(*value);
            })
            .OnComplete([oldStyle, newStyle, release = std::move(onOldStyleRelease)] {
                // The new style is restored before the early return, so it gets its materials back
                // even with no old style. Release comes last and only for an existing old style,
                // which by then has its default materials.
                if (newStyle) newStyle->SwitchMaterialsToDefault();
                if (!oldStyle) return;
                oldStyle->SwitchMaterialsToDefault();
                if (release) release(oldStyle);
            });
    return _styleSwitchFxTween;
}

Tween TowerClusterFxAnimator::PlayCleanup(std::vector<ClusterStyleView*> styles, platform::Rect rectBounds,
                                          float duration, StylesRelease onOldStylesRelease) {
    // A switch or cleanup still running would otherwise store this cleanup's
    // dissolve material as its styles' default and never give theirs back.
    if (_styleSwitchFxTween.IsActive()) _styleSwitchFxTween.Kill(true);

    for (ClusterStyleView* style : styles) {
        if (style) style->SwitchMaterialsToFx(_clusterDissolveFxMaterial);
    }
    // Flat bounds at z = 0, the depth at which ApplyEpicenter tests its point.
    const Bounds rect(Vector3{rectBounds.center().x, rectBounds.center().y, 0},
                      Vector3{rectBounds.width, rectBounds.height, 0});
    ApplyEpicenter(rectBounds.center(), &rect);
    ApplyBoundSize(&rect);
    ApplyPropagationToStyles(1, styles);
    ApplyPropagationToFxMaterials(0);
    PlayRoomUpdateSound();

    auto value = std::make_shared<float>(0.0f);
    Tween fade =
        platform::tween::To<float>(this, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, duration)
            .SetEase(Ease::InQuad)
            .OnUpdate([this, value, styles] {
                ApplyPropagationToStyles(1 - *value, styles);
                ApplyPropagationToFxMaterials(*value);
            });

    std::vector<std::shared_ptr<platform::render::Mesh>> meshes;
    for (ClusterStyleView* style : styles) {
        if (!style) continue;
        if (auto mesh = style->GetCombinedSpriteMesh()) meshes.push_back(std::move(mesh));
    }
    auto merged = std::make_shared<platform::render::Mesh>();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const auto& mesh : meshes) {
        // Indices count from each mesh's own first vertex, so they shift by the vertices already
        // merged: after a 4-vertex mesh, 0, 1, 2 become 4, 5, 6.
        const int offset = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), mesh->vertices().begin(), mesh->vertices().end());
        uv.insert(uv.end(), mesh->uv().begin(), mesh->uv().end());
        for (int index : mesh->triangles()) triangles.push_back(offset + index);
    }
    merged->SetVertices(std::move(vertices));
    merged->SetUv(std::move(uv));
    merged->SetTriangles(std::move(triangles));
    merged->RecalculateBounds();

    Sequence sequence = Sequence::Create();
    sequence.Append(fade);
    // The particles start at 80% of the fade and may outlast it: a fade of 1 with a particle
    // duration of 3 makes the sequence 3.8 long. The styles are restored and released only at the
    // end of the whole sequence.
    sequence.Insert(duration * 0.8f, PlayAfterRenovationFx(rect, merged));
    sequence.SetOwner(this);
    sequence.OnComplete([styles, release = std::move(onOldStylesRelease)] {
        for (ClusterStyleView* style : styles) {
            if (style) style->SwitchMaterialsToDefault();
        }
        if (release) release(styles);
    });
    // Sharing the switch's handle lets CancelStyleSwitch, Reset and isSwitchRunning() cover a
    // cleanup too.
    _styleSwitchFxTween = sequence;
    return sequence;
}

// Grows linearly with the diagonal from 20 to a cap of 100, reached at length 8: a 3x4 area has
// diagonal 5 and gets 70.
float TowerClusterFxAnimator::AfterRenovationRate(Vector3 boundsSize) {
    const float c = std::clamp(boundsSize.Length() / 8.0f, 0.0f, 1.0f);
    return 20 + 80 * c;
}

// The bounds only set the emission rate; the mesh decides where particles appear. Without a
// particle system the sequence has zero length and its callback does nothing.
Tween TowerClusterFxAnimator::PlayAfterRenovationFx(Bounds bounds, std::shared_ptr<platform::render::Mesh> mesh) {
    Sequence sequence = Sequence::Create();
    platform::particles::ParticleSystem* fx = _afterRenovationFx;
    sequence.AppendCallback([fx, bounds, mesh] {
        if (!fx) return;
        // Clears what is left of an earlier run before the shape and rate change.
        fx->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
        // At the origin, the node adds no offset of its own to the mesh's vertex positions.
        fx->node().setPosition({0, 0, 0});
        fx->shape.enabled = true;
        fx->shape.type = platform::particles::ShapeModule::Type::Mesh;
        fx->shape.mesh = mesh;
        fx->emission.rateOverTime = AfterRenovationRate(bounds.size());
        fx->Play();
    });
    sequence.AppendInterval(fx ? fx->main.duration : 0.0f);
    sequence.SetOwner(this);
    return sequence;
}

// Completes the tween, so the release callback of the switch or cleanup fires here as well.
void TowerClusterFxAnimator::CancelStyleSwitch() {
    if (_styleSwitchFxTween.IsActive()) _styleSwitchFxTween.Kill(true);
}

} // namespace Orchardy::Scripts::Tower
