/*
 * Shows one of two plinths with an optional item picture, and supplies the world points that the
 * badge, the hints and the spawned items are placed by. Child nodes are looked up once from the
 * configured paths, by Awake or by the first SetFace, whichever comes first. The position getters
 * only read what that lookup found, so before it they use their fallbacks.
 */
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"

#include "mini_merge/input/MiniMergeWorldTapTargets.h"

#include "platform/math/Bounds.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using Orchardy::Scripts::MiniMerge::MiniMergeWorldTapTargets;

MiniMergePendingStackWorldView::MiniMergePendingStackWorldView(platform::scene::ComponentSettings& s)
    : _readyPath(s.GetString("readyRoot", "")),
      _lockedPath(s.GetString("lockedRoot", "")),
      _itemRendererPath(s.GetString("itemRenderer", "")),
      _itemAnchorPath(s.GetString("itemAnchor", "")),
      _badgeAnchorPath(s.GetString("badgeAnchor", "")) {}

void MiniMergePendingStackWorldView::Awake() { Resolve(); }

void MiniMergePendingStackWorldView::Resolve() {
    if (_resolved) return;
    // Set before the searches, so a path that finds nothing is not searched again on later calls.
    _resolved = true;
    const auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _readyRoot = find(_readyPath);
    _lockedRoot = find(_lockedPath);
    if (platform::scene::Node* item = find(_itemRendererPath)) _itemRenderer = item->GetComponent<platform::view::SpriteRenderer>();
    _itemAnchor = find(_itemAnchorPath);
    _badgeAnchor = find(_badgeAnchorPath);
}

void MiniMergePendingStackWorldView::SetFace(EPendingStackFace face, const platform::render::Sprite* nextItem) {
    // A face may be set before Awake has run, so the nodes are looked up here too.
    Resolve();
    node().SetActive(face != EPendingStackFace::Hidden);
    // Both plinths are switched on every call, so at most one is on; Hidden turns off both as well
    // as the prop itself.
    if (_readyRoot) _readyRoot->SetActive(face == EPendingStackFace::Ready);
    if (_lockedRoot) _lockedRoot->SetActive(face == EPendingStackFace::Locked);
    if (_itemRenderer) {
        // With no next item the renderer gets an empty sprite and is disabled, so the previous
        // picture cannot linger.
        _itemRenderer->setSprite(nextItem ? *nextItem : platform::render::Sprite{});
        _itemRenderer->setEnabled(nextItem != nullptr);
    }
}

platform::Vector3 MiniMergePendingStackWorldView::itemWorldPosition() const {
    return _itemAnchor ? _itemAnchor->position() : node().position();
}

platform::Vector3 MiniMergePendingStackWorldView::badgeWorldPosition() const {
    if (_badgeAnchor) return _badgeAnchor->position();
    platform::Bounds bounds;
    if (MiniMergeWorldTapTargets::TryEvaluateTapArea(*this, bounds)) return bounds.max();
    return node().position();
}

platform::Vector3 MiniMergePendingStackWorldView::hintWorldPosition() const { return MiniMergeWorldTapTargets::EvaluateTapAreaTop(*this); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
