/*
 * Connects a flask on the merge field to its model, its animations and player input. Awake
 * resolves components from template paths, and Construct then subscribes to the tool's stage,
 * progress and feeding and to taps and triggers on the flask. SetState switches between locked and
 * open; only an open flask follows dragged items, opening its mouth and moving its eyes as they
 * pass. A trigger at a stage above zero, or a flask found broken at start, leads through the event
 * queue to the loot window, and that task lasts until the window closes. The remaining methods
 * report world bounds and lift the flask's renderers to another layer and back.
 */
#include "merge_screen/flask/FlaskView.h"

#include "merge_screen/flask/FlaskAnimationController.h"
#include "merge_screen/flask/FlaskLootWindowData.h"
#include "merge_screen/flask/FlaskSettings.h"
#include "merge_screen/input/IMergeFieldInteraction.h"
#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "merge_screen/tools/highlight/ToolLayering.h"
#include "merge_screen/views/LvlBlockerView.h"

#include "core/audio/ISoundService.h"
#include "core/input/IInteraction.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/model/FieldItem.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <typeindex>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

// A rectangle with neither width nor height counts as empty and yields the other one, so its
// origin doesn't stretch the result. One that is flat in a single direction still takes part.
platform::Rect Union(const platform::Rect& a, const platform::Rect& b) {
    if (a.width <= 0 && a.height <= 0) return b;
    if (b.width <= 0 && b.height <= 0) return a;
    return platform::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                  {std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)});
}

// The fill the player reads: every stage counts a hundred per cent.
constexpr float kPercentPerProgress = 300.0f;
// Far below any item's share of the flask.
constexpr float kNoProgress = 1e-6f;

} // namespace

// Only paths and numbers are read here; Awake looks the components up. The bounds come as centre
// and size and are kept as a corner and size, so the defaults, centre 0 and size 1 by 1, become x
// -0.5, y -0.5, width 1, height 1.
FlaskView::FlaskView(platform::scene::ComponentSettings& s)
    : _animationControllerPath(s.GetString("animationController", "")), _parentRendererPath(s.GetString("parentRenderer", "")),
      _flaskRendererPath(s.GetString("flaskRenderer", "")), _contourRendererPath(s.GetString("progressBarContourRenderer", "")),
      _progressBarRendererPath(s.GetString("progressBarRenderer", "")), _levelBlockerPath(s.GetString("levelBlocker", "")),
      _colliderPath(s.GetString("collider", "")), _openMouthRadius(s.GetFloat("openMouthRadius", 2.0f)),
      _openMouthAreaOffsetY(s.GetFloat("openMouthAreaOffsetY", 0.5f)), _hintMessagesOffset(s.GetVector3("hintMessagesOffset", {})) {
    const platform::Vector3 centre = s.GetVector3("graphicsBoundsCentre", {0, 0, 0});
    const platform::Vector3 size = s.GetVector3("graphicsBoundsSize", {1, 1, 0});
    _graphicsBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    FlaskSettings::Read(s, "tapPunch", _tapPunchSettings);
}

FlaskView::~FlaskView() = default;

// Any of these lookups may give null, which is why later methods check before use. The scale is
// captured here, before a tap can punch it, and OnTap returns to it.
void FlaskView::Awake() {
    _animationController = FlaskSettings::ComponentAt<FlaskAnimationController>(node(), _animationControllerPath);
    _parentRenderer = FlaskSettings::ComponentAt<platform::view::Drawable>(node(), _parentRendererPath);
    _flaskRenderer = FlaskSettings::ComponentAt<platform::view::Drawable>(node(), _flaskRendererPath);
    _contourRenderer = FlaskSettings::ComponentAt<platform::view::Drawable>(node(), _contourRendererPath);
    _progressBarRenderer = FlaskSettings::ComponentAt<platform::view::Drawable>(node(), _progressBarRendererPath);
    // For the other paths an empty string means the flask's own node; for the badge it means there
    // is none.
    _levelBlocker = _levelBlockerPath.empty() ? nullptr : FlaskSettings::ComponentAt<LvlBlockerView>(node(), _levelBlockerPath);
    _collider = FlaskSettings::ComponentAt<platform::input::Collider2D>(node(), _colliderPath);
    _restScale = node().localScale();
}

void FlaskView::Construct(Dependencies dependencies) {
    _d = dependencies;
    // A blocker passed in takes precedence over the one found through the template, so this has to
    // follow Awake's lookup.
    if (_d.levelBlocker) _levelBlocker = _d.levelBlocker;
    if (!_d.flaskTool) {
        platform::Log::Error("[FlaskView] no flask tool; the flask shows nothing of its own");
        return;
    }
    FlaskTool& flask = *_d.flaskTool;
    // Subscriptions that last as long as the view go to the collector. Those for capture, release
    // and movement are replaced during play, so they are held in their own fields.
    flask.stageRx().Subscribe([this](const uint8_t& stage) { SetStage(stage); }).AddTo(collector);
    flask.progressRx().Subscribe([this](const float& progress) { OnProgress(progress); }).AddTo(collector);
    flask.onFed()
        .Subscribe([this](const rx::Unit&) {
            if (_d.soundService) _d.soundService->Play("FlaskEatingClip");
            if (_animationController) _animationController->Feed();
        })
        .AddTo(collector);
    if (_d.flaskInteraction) {
        _d.flaskInteraction->onTrigger()
            .Subscribe([this](const rx::Unit&) {
                // At stage 0 there is no loot to show, so the trigger does nothing.
                if (_d.flaskTool->stageRx().Value() > 0) OpenLootWindow();
            })
            .AddTo(collector);
        _d.flaskInteraction->onTap().Subscribe([this](const rx::Unit&) { OnTap(); }).AddTo(collector);
    }
}

// A flask left broken by a restart finishes its break before anything else.
void FlaskView::Start() {
    if (_d.flaskTool && _d.flaskTool->state() == FlaskTool::ESate::Broken) OpenLootWindow();
}

void FlaskView::OnDestroy() {
    _captureSubscription.Dispose();
    _releaseSubscription.Dispose();
    _moveSubscription.Dispose();
    ReactiveBehavior::OnDestroy();
}

// Can be called repeatedly with the same state: the badge is destroyed only once, and the drag
// subscriptions are dropped before new ones are made.
void FlaskView::SetState(EToolLockState lockState) {
    _isLocked = lockState == EToolLockState::Locked;
    Tint(_isLocked ? kLockedTint : platform::Color::White());
    if (_isLocked) {
        if (LvlBlockerView* blocker = _levelBlocker.get()) {
            blocker->node().SetActive(true);
            blocker->Setup(std::string(kLevelText));
        }
    } else if (LvlBlockerView* blocker = _levelBlocker.get()) {
        // Once open the flask never locks again, so its badge goes for good.
        platform::scene::Object::Destroy(&blocker->node());
        // Clearing the reference makes later calls skip the badge.
        _levelBlocker = nullptr;
    }
    if (_d.flaskInteractionSwitch) _d.flaskInteractionSwitch->SetActive(!_isLocked, kInputSource);
    if (_collider) _collider->setEnabled(!_isLocked);
    // Disposed on both paths: a locked flask must not react to drags, and an open one must not
    // handle the same capture twice.
    _captureSubscription.Dispose();
    _releaseSubscription.Dispose();
    if (_isLocked) {
        if (_animationController) _animationController->StopAnimation();
        return;
    }
    if (!_d.fieldInteraction) return;
    _captureSubscription = _d.fieldInteraction->onCaptured().Subscribe(
        [this](const std::shared_ptr<MergeField::FieldItem>& item) { OnCaptured(item); });
    _releaseSubscription = _d.fieldInteraction->onReleased().Subscribe([this](IItemCatcher*) { OnReleased(); });
}

// The parent renderer may be a sprite or a skeleton, and each takes its colour differently. With
// no renderer both casts give null and nothing is tinted.
void FlaskView::Tint(platform::Color color) {
    if (auto* sprite = dynamic_cast<platform::view::SpriteRenderer*>(_parentRenderer)) sprite->setColor(color);
    else if (auto* skeleton = dynamic_cast<platform::skeleton::ISkeletonAnimation*>(_parentRenderer)) skeleton->player().color = color;
}

task::Task<void> FlaskView::Appear() {
    if (!_animationController) co_return;
    co_await _animationController->Appear();
}

void FlaskView::SetStage(uint8_t stage) {
    if (!_animationController) return;
    _animationController->SetStage(stage);
    _animationController->CloseMouth();
}

// Movement is followed only while an item of the plain Item type is held and the flask is neither
// broken nor full. Other captures leave the eyes and mouth alone.
void FlaskView::OnCaptured(const std::shared_ptr<MergeField::FieldItem>& item) {
    FlaskTool* flask = _d.flaskTool;
    if (!item || !flask || flask->state() == FlaskTool::ESate::Broken) return;
    if (item->descriptor().type != MergeField::EItemType::Item || flask->isFull()) return;
    if (_animationController) _animationController->SetActiveEyeControl(true);
    _moveSubscription.Dispose();
    _moveSubscription = _d.fieldInteraction->onMoved().Subscribe([this](const platform::Vector2& p) { OnMoved(p); });
}

// The offset is in world units and ignores the node's scale: with the default 0.5, a flask at y 3
// has its mouth at y 3.5.
platform::Vector3 FlaskView::mouthCentre() const {
    const platform::Vector3 at = node().position();
    return {at.x, at.y + _openMouthAreaOffsetY, at.z};
}

void FlaskView::OnMoved(platform::Vector2 position) {
    if (!_animationController) return;
    const platform::Vector3 mouth = mouthCentre();
    // Depth is ignored and the edge counts as outside. With radius 2 and the mouth at (0, 0.5), an
    // item at (0, 2.4) is 1.9 away and opens it, while one at (0, 2.5) closes it.
    if (platform::Vector2::Distance(position, mouth.xy()) < _openMouthRadius) _animationController->OpenMouth();
    else _animationController->CloseMouth();
    _animationController->UpdateEyes({position.x, position.y, 0});
}

void FlaskView::OnReleased() {
    _moveSubscription.Dispose();
    if (!_animationController) return;
    // A full flask keeps its eye control active after the release.
    if (!_d.flaskTool || !_d.flaskTool->isFull()) _animationController->SetActiveEyeControl(false);
    _animationController->CloseMouth();
}

void FlaskView::OnProgress(float progress) {
    if (_animationController) _animationController->SetProgressBar(progress);
    // The bar is updated even for zero, but no "0.00%" hint pops up. A progress of 0.5 shows as
    // "150.00%".
    if (std::abs(progress) <= kNoProgress) return;
    ShowHint(fmt::format("{:.2f}%", progress * kPercentPerProgress));
}

void FlaskView::ShowHint(const std::string& text) {
    if (!_d.hintMessageService) return;
    _d.hintMessageService->ShowMessage(
        Orders::HintMessageData::FromWorldPos(text, node().position() + _hintMessagesOffset, Orders::EHintMessageType::Error, -1));
}

void FlaskView::OnTap() {
    if (_d.soundService) _d.soundService->Play("GlassTapClip");
    // The running punch has to stop before the scale is reset, or it could go on writing its own
    // values over the reset.
    _tapTween.Kill(false);
    // The template sizes the flask for the screen; a punch starts from that size, not from 1.
    node().setLocalScale(_restScale);
    _tapTween = platform::tween::DOPunchScale(&node(), _tapPunchSettings.addScale, _tapPunchSettings.duration, _tapPunchSettings.vibrato,
                                              _tapPunchSettings.elasticity())
                    .SetEase(_tapPunchSettings.easeType)
                    .SetLink(&node());
    const bool hasStage = _d.flaskTool && _d.flaskTool->stageRx().Value() > 0;
    ShowHint(hasStage ? kTapToBreak : kFeedMe);
}

void FlaskView::OpenLootWindow() {
    // The queue may run the activator after the view is gone, so it holds a checked reference
    // instead of a bare this. In that case it returns a finished task and the queue has nothing to
    // wait for.
    platform::scene::Ref<FlaskView> self = this;
    auto activator = [self]() -> task::Task<void> {
        if (FlaskView* view = self.get()) return view->ShowLootWindow();
        return task::CompletedTask();
    };
    if (!_d.orchestrator) {
        Core::DebugExtension::ForgetWithReport(activator());
        return;
    }
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, activator, 0);
}

// The conditions are checked here, when the event runs, because the flask may have changed while
// it was queued. A broken flask gets through even at stage 0.
task::Task<void> FlaskView::ShowLootWindow() {
    FlaskTool* flask = _d.flaskTool;
    Core::IWindowService* windows = _d.windowService;
    if (!flask || !windows) co_return;
    if (flask->state() != FlaskTool::ESate::Broken && flask->stageRx().Value() == 0) co_return;
    const std::type_index key = Core::WindowKey<FlaskLootWindowData>();
    // Watching before the open, so a window that closes at once is not missed.
    task::Task<std::type_index> closed = Core::ReactiveEx::UntilAsync<std::type_index>(
        windows->onWindowCloseRx(), [key](const std::type_index& closedKey) { return closedKey == key; }, cts.Token());
    Core::DebugExtension::ForgetWithReport(
        windows->OpenFor(FlaskLootWindowData(this, flask->stageRx().Value(), _d.pendingRewardBox, _d.ordersPanelView), "unknown"));
    try {
        // Waits for the close rather than for the open call, so the task spans the window's whole
        // life. Cancellation ends it quietly, and nothing after this point touches the view.
        co_await closed;
    } catch (const task::OperationCanceledException&) {
    }
}

// Scales the template's rectangle about the node's position, without rotation. The default
// rectangle on a node at (3, 1) with scale 2 gives x 2, y 0, width 2, height 2.
platform::Rect FlaskView::graphicsBounds() const {
    const platform::Vector3 at = node().position();
    const platform::Vector3 scale = node().lossyScale();
    return {at.x + _graphicsBounds.x * scale.x, at.y + _graphicsBounds.y * scale.y, _graphicsBounds.width * scale.x,
            _graphicsBounds.height * scale.y};
}

// The contour and progress bar widen the area only when they are sprites; other drawables are
// passed over. The box has no depth and lies at the node's z.
platform::Bounds FlaskView::GetBounds() const {
    platform::Rect bounds = graphicsBounds();
    for (platform::view::Drawable* drawable : {_contourRenderer, _progressBarRenderer})
        if (auto* sprite = dynamic_cast<platform::view::SpriteRenderer*>(drawable)) bounds = Union(bounds, sprite->WorldBounds());
    const float z = node().position().z;
    return platform::Bounds::MinMax({bounds.x, bounds.y, z}, {bounds.x + bounds.width, bounds.y + bounds.height, z});
}

// The order of the list sets the stacking: a target of 10 asks for 10 for the flask, 11 for the
// progress bar and 12 for the contour. The returned data is what the other overload needs to undo
// the lift.
ILayerChangeable::SortingData FlaskView::SetSortingLayer(const std::string& layer, int targetHighlightSortingOrder) {
    SortingData saved;
    int offset = 0;
    for (platform::view::Drawable* drawable : {_flaskRenderer, _progressBarRenderer, _contourRenderer})
        ToolLayering::Lift(saved, drawable, layer, targetHighlightSortingOrder + offset++);
    return saved;
}

void FlaskView::SetSortingLayer(const SortingData& originalSortingData) {
    for (platform::view::Drawable* drawable : {_flaskRenderer, _progressBarRenderer, _contourRenderer})
        ToolLayering::PutBack(originalSortingData, drawable);
}

// All three renderers get the same layer, with no offset between them. Keep the result, since
// restoring depends on it.
ILayerChangeable::LayerData FlaskView::SetLayer(int layer) {
    LayerData saved;
    for (platform::view::Drawable* drawable : {_flaskRenderer, _progressBarRenderer, _contourRenderer})
        ToolLayering::Lift(saved, drawable, layer);
    return saved;
}

void FlaskView::SetLayer(const LayerData& layers) {
    for (platform::view::Drawable* drawable : {_flaskRenderer, _progressBarRenderer, _contourRenderer})
        ToolLayering::PutBack(layers, drawable);
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
