#pragma once
#include "merge_screen/IItemCatcher.h"
#include "merge_screen/tools/EToolLockState.h"
#include "merge_screen/tools/IToolViews.h"
#include "merge_screen/tools/highlight/IHasBounds.h"
#include "merge_screen/tools/highlight/ILayerChangeable.h"

#include "core/extensions/ScaleAnimationSettings.h"
#include "core/behaviour/ReactiveBehavior.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform::input {
class Collider2D;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class Drawable;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}
namespace Orchardy::Scripts::Core::Input {
class IInteraction;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
class IOrdersPanelView;
}
namespace Orchardy::Scripts::MergeScreen {
class IFlaskInteraction;
class IMergeFieldInteraction;
class LvlBlockerView;
class MergeFieldRewardView;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class FlaskAnimationController;
class FlaskTool;

// The flask beside the field: dimmed with its level badge while locked; open,
// it watches a dragged item with its eyes, opens its mouth when the item
// comes near, eats what is fed, answers a tap with a hint and opens its loot
// window on a triple tap (or at once when the screen starts on a broken flask).
//
// Template settings: "animationController" (child path; empty: this node),
// "openMouthRadius", "openMouthAreaOffsetY", "graphicsBounds" ([x, y, w, h]
// about the node), "tapPunch" ({"addScale", "duration", "vibrato",
// "overshoot", "ease"}), renderer paths "parentRenderer", "flaskRenderer",
// "progressBarContourRenderer", "progressBarRenderer", "hintMessagesOffset",
// "levelBlocker" (path of the LvlBlockerView), "collider" (path of the collider).
class FlaskView final : public Core::ReactiveBehavior,
                        public IFlaskView,
                        public IItemCatcher,
                        public ILayerChangeable,
                        public IHasBounds {
public:
    static constexpr const char* kLevelText = "LV.2";
    static constexpr const char* kInputSource = "FlaskView.SetState";
    static constexpr const char* kTapToBreak = "Triple-Tap To Break";
    static constexpr const char* kFeedMe = "Feed Me!";
    static constexpr platform::Color kLockedTint{0.31f, 0.12f, 0.4f, 1.0f};

    // Each may be absent; an absent collaborator switches its part off.
    struct Dependencies {
        IFlaskInteraction* flaskInteraction = nullptr;
        // The same interaction as the scene's input groups switch it.
        Core::Input::IInteraction* flaskInteractionSwitch = nullptr;
        IMergeFieldInteraction* fieldInteraction = nullptr;
        FlaskTool* flaskTool = nullptr;
        Core::IWindowService* windowService = nullptr;
        Core::Audio::ISoundService* soundService = nullptr;
        Orders::IHintMessageService* hintMessageService = nullptr;
        Flow::Events::IGameEventsOrchestrator* orchestrator = nullptr;
        // Handed to the loot window: the box its loot flies to and the panel it hides.
        MergeFieldRewardView* pendingRewardBox = nullptr;
        Orders::IOrdersPanelView* ordersPanelView = nullptr;
        // The level badge made for the flask, when the template names none.
        LvlBlockerView* levelBlocker = nullptr;
    };

    explicit FlaskView(platform::scene::ComponentSettings& settings);
    ~FlaskView() override;

    void Construct(Dependencies dependencies);

    // IFlaskView
    platform::scene::Node& transform() override { return node(); }
    void SetState(EToolLockState lockState) override;
    task::Task<void> Appear() override;

    void SetStage(uint8_t stage);
    // IHasBounds: the flask's graphics and its bar, in world space.
    platform::Bounds GetBounds() const override;
    platform::Rect graphicsBounds() const;
    // ILayerChangeable: the flask, its bar's fill and contour, each one
    // order above the one before so the bar stays drawn over the flask.
    SortingData SetSortingLayer(const std::string& layer, int targetHighlightSortingOrder) override;
    void SetSortingLayer(const SortingData& originalSortingData) override;
    LayerData SetLayer(int layer) override;
    void SetLayer(const LayerData& layers) override;

    FlaskAnimationController* animationController() const { return _animationController; }
    bool isLocked() const { return _isLocked; }
    platform::Vector3 mouthCentre() const;
    LvlBlockerView* levelBlocker() const { return _levelBlocker.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCaptured(const std::shared_ptr<MergeField::FieldItem>& item);
    void OnMoved(platform::Vector2 position);
    void OnReleased();
    void OnProgress(float progress);
    void OnTap();
    void ShowHint(const std::string& text);
    void Tint(platform::Color color);
    void OpenLootWindow();
    task::Task<void> ShowLootWindow();

    std::string _animationControllerPath, _parentRendererPath, _flaskRendererPath, _contourRendererPath,
        _progressBarRendererPath, _levelBlockerPath, _colliderPath;
    float _openMouthRadius;
    float _openMouthAreaOffsetY;
    platform::Rect _graphicsBounds;
    platform::Vector3 _hintMessagesOffset;
    Core::ScaleAnimationSettings _tapPunchSettings;

    Dependencies _d;
    FlaskAnimationController* _animationController = nullptr;
    platform::view::Drawable* _parentRenderer = nullptr;
    platform::view::Drawable* _flaskRenderer = nullptr;
    platform::view::Drawable* _contourRenderer = nullptr;
    platform::view::Drawable* _progressBarRenderer = nullptr;
    platform::scene::Ref<LvlBlockerView> _levelBlocker;
    platform::input::Collider2D* _collider = nullptr;
    bool _isLocked = false;
    platform::Vector3 _restScale{1, 1, 1};
    rx::Disposable _captureSubscription, _releaseSubscription, _moveSubscription;
    platform::tween::Tween _tapTween;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
