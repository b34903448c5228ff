#pragma once
#include "core/extensions/ScaleAnimationSettings.h"
#include "merge_screen/IItemCatcher.h"
#include "merge_screen/tools/IToolViews.h"
#include "merge_screen/tools/highlight/IHasBounds.h"
#include "merge_screen/tools/highlight/ILayerChangeable.h"
#include "ui/views/InnerView.h"

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/tween/Tween.h"

#include <array>
#include <string>

namespace platform::input {
class Collider2D;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class Drawable;
class SpriteRenderer;
}
namespace platform::skeleton {
class ISkeletonAnimation;
}
namespace Orchardy::Scripts::Core::Input {
class IInteraction;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}

namespace Orchardy::Scripts::MergeScreen {
class IMortarInteraction;
class LvlBlockerView;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class MortarAnimationController;

// The mortar beside the field: dimmed behind its level badge while locked,
// an appearance when it opens, a bounce with a hint when tapped, and a grind
// for every item dropped into it. The field view drives its states; drops
// reach it as the catcher of its collider.
//
// Template settings: "renderer" (path of the mortar's skeleton),
// "animationController" (path), "tapAnimationParams" (an object of
// "duration", "delay", "easeType", "overshoot", "vibrato", "addScale"),
// "hintMessagesOffset" [x, y, z], "lvlBlockerView" (path of the badge),
// "collider" (path; empty: this node), "decorRenderer" (optional path of a
// sprite tinted with the mortar).
class MortarView final : public Core::InnerView<>,
                         public IMortarView,
                         public IItemCatcher,
                         public ILayerChangeable,
                         public IHasBounds {
public:
    static constexpr const char* kTapHint = "Drag Item Here";
    static constexpr const char* kLockedBadge = "LV.4";
    static constexpr const char* kClip = "MortarClip";
    static constexpr platform::Color kLockedTint{0.31f, 0.12f, 0.4f, 1};

    struct Dependencies {
        IMortarInteraction* mortarInteraction = nullptr;
        // The same interaction as the input switch; absent: taps stay as the scene set them.
        Core::Input::IInteraction* interactionSwitch = nullptr;
        Orders::IHintMessageService* hintMessageService = nullptr;
    };

    explicit MortarView(platform::scene::ComponentSettings& settings);
    ~MortarView() override;

    using Core::InnerView<>::Construct;
    void Construct(Dependencies dependencies);

    platform::scene::Node& transform() override { return node(); }
    void SetState(EToolLockState lockState) override;
    task::Task<void> Appear() override;
    void Idle() override;
    void MillItem() override;

    // Tutorials raise the mortar (its skeleton and decor) over their dim and frame it.
    LayerData SetLayer(int layer) override;
    void SetLayer(const LayerData& layers) override;
    SortingData SetSortingLayer(const std::string& layer, int targetHighlightSortingOrder) override;
    void SetSortingLayer(const SortingData& originalSortingData) override;
    platform::Bounds GetBounds() const override;

    platform::Color tint() const { return _tint; }
    LvlBlockerView* lvlBlockerView() const { return _lvlBlockerView.get(); }
    platform::skeleton::ISkeletonAnimation* renderer() const { return _renderer; }
    const Core::ScaleAnimationSettings& tapAnimationParams() const { return _tapAnimationParams; }
    bool isBouncing() const { return _mortarScaleTweener.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleMortarTapped();
    task::Task<void> PlayOneShot(std::string animName);
    // What a tutorial lifts, in one list so the lifting and the restore agree.
    std::array<platform::scene::Component*, 2> sortingPieces() const;

    std::string _rendererPath, _animationControllerPath, _lvlBlockerViewPath, _colliderPath, _decorRendererPath;
    platform::skeleton::ISkeletonAnimation* _renderer = nullptr;
    MortarAnimationController* _animationController = nullptr;
    Core::ScaleAnimationSettings _tapAnimationParams;
    platform::Vector3 _hintMessagesOffset{};
    platform::scene::Ref<LvlBlockerView> _lvlBlockerView;
    platform::input::Collider2D* _collider = nullptr;
    platform::view::SpriteRenderer* _decorRenderer = nullptr;
    Orders::IHintMessageService* _hintMessageService = nullptr;
    Core::Input::IInteraction* _interactionSwitch = nullptr;
    task::CancellationTokenSource _animationCts;
    IMortarInteraction* _mortarInteraction = nullptr;
    platform::tween::Tween _mortarScaleTweener;
    rx::Disposable _tapSubscription;
    platform::Color _tint{1, 1, 1, 1};
    // Counts the one-shots, so one that was overtaken leaves the track to the newer.
    int _oneShots = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
