#pragma once
#include "merge_screen/views/Behaviour2D.h"
#include "mini_merge/input/IMiniMergeWorldTapTarget.h"

#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::view {
class SpriteRenderer;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

enum class EPendingStackFace { Hidden = 0, Ready = 1, Locked = 2 };

// The pending stack as a prop standing on the traveler board: the next item
// on a ready or a locked plinth, tapped through its collider like any board
// prop.
//
// Template settings: "readyRoot", "lockedRoot", "itemRenderer", "itemAnchor",
// "badgeAnchor" (paths below the prop; the anchors are optional).
class MiniMergePendingStackWorldView final : public Orchardy::Scripts::MergeScreen::Behaviour2D,
                                             public Orchardy::Scripts::MiniMerge::IMiniMergeWorldTapTarget {
public:
    MiniMergePendingStackWorldView() = default;
    explicit MiniMergePendingStackWorldView(platform::scene::ComponentSettings& settings);

    void HandleTap() override { _tapped.OnNext(rx::Unit{}); }
    rx::Observable<rx::Unit> tapped() const { return _tapped.AsObservable(); }

    // `nextItem` may be null: the plinth shows without a preview.
    void SetFace(EPendingStackFace face, const platform::render::Sprite* nextItem);

    // Where the next item is drawn and where dropped items start their flight.
    platform::Vector3 itemWorldPosition() const;
    // The badge's corner: its anchor, else the top right of the first
    // collider's bounds, else the prop's position.
    platform::Vector3 badgeWorldPosition() const;
    platform::Vector3 hintWorldPosition() const;

    platform::scene::Node* readyRoot() const { return _readyRoot; }
    platform::scene::Node* lockedRoot() const { return _lockedRoot; }
    platform::view::SpriteRenderer* itemRenderer() const { return _itemRenderer; }

protected:
    void Awake() override;

private:
    void Resolve();

    std::string _readyPath, _lockedPath, _itemRendererPath, _itemAnchorPath, _badgeAnchorPath;
    platform::scene::Node* _readyRoot = nullptr;
    platform::scene::Node* _lockedRoot = nullptr;
    platform::view::SpriteRenderer* _itemRenderer = nullptr;
    platform::scene::Node* _itemAnchor = nullptr;
    platform::scene::Node* _badgeAnchor = nullptr;
    bool _resolved = false;
    rx::Subject<rx::Unit> _tapped;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
