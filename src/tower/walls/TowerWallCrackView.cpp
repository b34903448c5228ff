/*
 * Shows a crack in two steps that its owner times: PlayCrackAppear raises a shader value from 0 to
 * 1, and ShowClickHint then turns on the hint. Awake finds the parts and Setup resets them, so
 * both should have run before the reveal. Parts that were not found are skipped.
 */
#include "tower/walls/TowerWallCrackView.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SortingGroup.h"
#include "platform/view/SpriteRenderer.h"

#include <cmath>

namespace Orchardy::Scripts::Tower {

TowerWallCrackView::TowerWallCrackView() : _appearEdgeId(platform::render::MaterialProperty::Id("_AppearEdge")) {}

void TowerWallCrackView::Awake() {
    InnerView::Awake();
    // Each lookup runs only for a field still null, so references set beforehand win.
    if (!_sortingGroup) _sortingGroup = node().GetComponent<platform::view::SortingGroup>();
    if (!_crackSr) {
        if (platform::scene::Node* crack = node().Find("Crack"))
            _crackSr = crack->GetComponent<platform::view::SpriteRenderer>();
    }
    if (!_clickHint) _clickHint = node().Find("ClickHint");
}

void TowerWallCrackView::Setup(const TowerWallCrackViewData& data) {
    InnerView::Setup(data);
    const platform::Vector3 scale = node().localScale();
    // Removes a horizontal mirror from the node's own scale and keeps its size: (-2, 1, 1) becomes
    // (2, 1, 1). A mirror on a parent is not touched.
    if (scale.x < 0) node().setLocalScale({std::fabs(scale.x), scale.y, scale.z});
    if (_sortingGroup) _sortingGroup->setSortingOrder(data.sortingOrder);
    if (_crackSr) _crackSr->materialInstance().SetFloat(_appearEdgeId, 0);
}

float TowerWallCrackView::appearEdge() const {
    // Reads 0 when there is no renderer or it has no material instance.
    return _crackSr && _crackSr->sharedMaterialInstance() ? _crackSr->sharedMaterialInstance()->GetFloat(_appearEdgeId)
                                                          : 0.0f;
}

void TowerWallCrackView::PlayCrackAppear(float duration) {
    if (!_crackSr) return;
    platform::render::MaterialInstance& material = _crackSr->materialInstance();
    // The tween runs from the current value, so a replay would not move without this reset.
    material.SetFloat(_appearEdgeId, 0);
    platform::render::MaterialInstance* m = &material;
    const uint16_t id = _appearEdgeId;
    platform::tween::To<float>(
        this, [m, id] { return m->GetFloat(id); }, [m, id](float v) { m->SetFloat(id, v); }, 1.0f, duration)
        .SetLink(&node());
}

void TowerWallCrackView::ShowClickHint() {
    // Nothing in this class hides the hint, so it stays out of sight until now only if the
    // template has it inactive.
    if (_clickHint) _clickHint->SetActive(true);
}

} // namespace Orchardy::Scripts::Tower
