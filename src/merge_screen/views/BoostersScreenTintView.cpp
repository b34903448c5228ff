/*
 * Spawns portals from a template over given hex cells, tags them and keeps a reference to each so
 * that they can be removed together. The constructor only reads paths and keys from the settings;
 * Awake resolves them to nodes, so the portal parent is null and the anchor map empty until it has
 * run. Setup passes the booster to the base view and then to the info box, if Construct supplied
 * one.
 */
#include "merge_screen/views/BoostersScreenTintView.h"

#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "orders/panels/IBoosterInfoBoxView.h"

#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateRegistry.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeScreen {

BoostersScreenTintView::BoostersScreenTintView(platform::scene::ComponentSettings& settings,
                                               const platform::scene::TemplateRegistry* templates)
    : _templates(templates), _cellPortalKey(settings.GetString("cellPortal", "")),
      _cellPortalsParentPath(settings.GetString("cellPortalsParent", "")) {
    // A missing or non-array setting leaves the view without anchors, and entries that are not
    // strings are skipped.
    const nlohmann::json* anchors = settings.GetRaw("anchors");
    if (!anchors || !anchors->is_array()) return;
    for (const auto& path : *anchors)
        if (path.is_string()) _anchorPaths.push_back(path.get<std::string>());
}

void BoostersScreenTintView::Construct(Orders::IBoosterInfoBoxView* boosterInfoBoxView) {
    _boosterInfoBoxView = boosterInfoBoxView;
}

void BoostersScreenTintView::Awake() {
    _cellPortalsParent = _cellPortalsParentPath.empty() ? &node() : node().Find(_cellPortalsParentPath);
    if (!_cellPortalsParent)
        platform::Log::Error("[BoostersScreenTintView] {}: no portal parent at \"{}\"", node().path(), _cellPortalsParentPath);
    for (const auto& path : _anchorPaths) {
        platform::scene::Node* anchor = node().Find(path);
        // Keyed by the node's own name, not its path, so of two anchors with the same name the
        // later one in the settings wins.
        if (anchor) _anchorsDictionary[anchor->name()] = anchor;
    }
}

void BoostersScreenTintView::Setup(const Booster& booster) {
    InnerView::Setup(booster);
    if (_boosterInfoBoxView) _boosterInfoBoxView->Setup(booster);
}

platform::input::Collider2D* BoostersScreenTintView::CreateCellPortal(const MergeField::HexCell& cell,
                                                                      const std::string& colliderTag) {
    if (!_templates || !_cellPortalsParent) {
        platform::Log::Error("[BoostersScreenTintView] {}: no portal template or parent", node().path());
        return nullptr;
    }
    platform::scene::Node* portal = _templates->Instantiate(_cellPortalKey, *_cellPortalsParent);
    if (!portal) return nullptr;
    const platform::Vector3 cellPosition = MergeField::HexCoordinates::ToPosition(cell.coordinates());
    // The cell gives x and y only; z comes from the parent, which keeps the portals at its depth.
    portal->setPosition({cellPosition.x, cellPosition.y, _cellPortalsParent->position().z});
    portal->setLocalRotation(0);
    // Keeps the template's size whatever the tint's scale.
    const float parentScale = _cellPortalsParent->lossyScale().x;
    // With a parent scale of 2, a template scale of 1 becomes 0.5 locally. Only the parent's x
    // scale is used, and zero is skipped because it cannot be divided by.
    if (parentScale != 0) portal->setLocalScale(portal->localScale() / parentScale);
    portal->setTag(colliderTag);
    // Recorded before the collider check, so a portal that yields null for lack of a collider is
    // still removed by RemovePortals.
    _cellPortals.push_back(portal);
    auto* collider = portal->GetComponent<platform::input::Collider2D>();
    if (!collider) platform::Log::Error("[BoostersScreenTintView] portal \"{}\" has no collider", _cellPortalKey);
    return collider;
}

void BoostersScreenTintView::CreateCellPortals(const std::vector<const MergeField::HexCell*>& cells,
                                               const std::string& colliderTag) {
    for (const MergeField::HexCell* cell : cells)
        if (cell) CreateCellPortal(*cell, colliderTag);
}

void BoostersScreenTintView::RemovePortals() {
    // Portals that are already gone are skipped, and clearing the list makes a second call
    // harmless.
    for (const auto& portal : _cellPortals)
        if (portal && !portal->destroyed()) platform::scene::Object::Destroy(portal.get());
    _cellPortals.clear();
}

} // namespace Orchardy::Scripts::MergeScreen
