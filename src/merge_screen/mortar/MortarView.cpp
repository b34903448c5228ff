/*
 * Presents the mortar: its lock state, its one-shot clips with the idle loop after them, its
 * answer to a tap and its part in tool highlighting. Awake finds the scene parts by path and
 * Construct takes the services; each is checked before use, so a missing one switches off only
 * what depends on it. Taps and MillItem both go through PlayOneShot, where a shared counter
 * decides which clip may hand over to the idle loop.
 */
#include "merge_screen/mortar/MortarView.h"

#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/mortar/MortarAnimationController.h"
#include "merge_screen/tools/highlight/ToolLayering.h"
#include "merge_screen/views/LvlBlockerView.h"

#include "core/audio/ISoundService.h"
#include "core/input/IInteraction.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/json/Reader.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/tween/NodeTweens.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

// An empty path means the mortar's own node, so a part without a configured path is looked for
// there.
platform::scene::Node* NodeAt(platform::scene::Node& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// Null stands for a missing node as well as for a node without the component.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* at = NodeAt(root, path);
    return at ? at->GetComponent<T>() : nullptr;
}

} // namespace

MortarView::MortarView(platform::scene::ComponentSettings& settings)
    : _rendererPath(settings.GetString("renderer", "")),
      _animationControllerPath(settings.GetString("animationController", "")),
      _lvlBlockerViewPath(settings.GetString("lvlBlockerView", "")),
      _colliderPath(settings.GetString("collider", "")),
      _decorRendererPath(settings.GetString("decorRenderer", "")),
      _hintMessagesOffset(settings.GetVector3("hintMessagesOffset", {})) {
    // Without this entry the parameters keep their initial values; problems found while reading it
    // are passed on to the component's settings.
    if (const nlohmann::json* raw = settings.GetRaw("tapAnimationParams")) {
        platform::json::Reader reader(*raw, "tapAnimationParams");
        _tapAnimationParams.Read(reader);
        for (const std::string& problem : reader.problems()) settings.AddProblem("tapAnimationParams", problem);
    }
}

MortarView::~MortarView() = default;

void MortarView::Construct(Dependencies dependencies) {
    _mortarInteraction = dependencies.mortarInteraction;
    _interactionSwitch = dependencies.interactionSwitch;
    _hintMessageService = dependencies.hintMessageService;
    // Dropped before the null check, so a second Construct neither handles a tap twice nor stays
    // subscribed to the earlier interaction.
    _tapSubscription.Dispose();
    if (!_mortarInteraction) {
        platform::Log::Warning("[MortarView] no mortar interaction; taps on the mortar do nothing");
        return;
    }
    _tapSubscription = _mortarInteraction->onTap().Subscribe([this](const rx::Unit&) { HandleMortarTapped(); });
}

void MortarView::Awake() {
    InnerView::Awake();
    _renderer = ComponentAt<platform::skeleton::ISkeletonAnimation>(node(), _rendererPath);
    _animationController = ComponentAt<MortarAnimationController>(node(), _animationControllerPath);
    // The badge and the decor are optional: here an empty path means there is none, not the
    // mortar's own node, and no error is logged.
    _lvlBlockerView = _lvlBlockerViewPath.empty() ? nullptr : ComponentAt<LvlBlockerView>(node(), _lvlBlockerViewPath);
    _collider = ComponentAt<platform::input::Collider2D>(node(), _colliderPath);
    _decorRenderer = _decorRendererPath.empty() ? nullptr : ComponentAt<platform::view::SpriteRenderer>(node(), _decorRendererPath);
    if (!_renderer) platform::Log::Error("[MortarView] {}: no skeleton at '{}'", node().path(), _rendererPath);
    if (!_animationController) platform::Log::Error("[MortarView] {}: no animation controller at '{}'", node().path(), _animationControllerPath);
    if (!_collider) platform::Log::Error("[MortarView] {}: no collider at '{}'", node().path(), _colliderPath);
}

void MortarView::OnDestroy() {
    // The subscription's callback captures this view, so it has to end before the view does.
    _tapSubscription.Dispose();
    _mortarScaleTweener.Kill();
    // Disposed, not cancelled: a clip already playing finishes on its own.
    _animationCts.Dispose();
    InnerView::OnDestroy();
}

void MortarView::SetState(EToolLockState lockState) {
    // Every state other than Locked counts as open.
    const bool locked = lockState == EToolLockState::Locked;
    _tint = locked ? kLockedTint : platform::Color{1, 1, 1, 1};
    if (_renderer) _renderer->player().color = _tint;
    if (_decorRenderer) _decorRenderer->setColor(_tint);

    // The badge goes for good once the mortar opens; the mortar never locks again in play.
    if (LvlBlockerView* badge = _lvlBlockerView.get()) {
        if (locked) badge->Setup(kLockedBadge);
        else platform::scene::Object::Destroy(&badge->node());
    }
    // The interaction and the collider are switched together, so a locked mortar has both off.
    // Opening starts no clip by itself; that is left to Appear or Idle.
    if (_interactionSwitch) _interactionSwitch->SetActive(!locked, "MortarView.SetState");
    if (_collider) _collider->setEnabled(!locked);
    if (locked && _animationController) _animationController->StopAnimation(1, 0);
}

// The returned task completes only after the clip has ended and, if no newer one-shot took over,
// the idle loop has been started.
task::Task<void> MortarView::Appear() { return PlayOneShot(MortarAnimationController::Animations::APPEAR); }

void MortarView::Idle() {
    if (_animationController) _animationController->PlayAnimation(MortarAnimationController::Animations::IDLE_EMPTY, true, 0);
}

// Starts the clip without waiting for it, so the caller goes on at once.
void MortarView::MillItem() {
    Core::DebugExtension::ForgetWithReport(PlayOneShot(MortarAnimationController::Animations::ADD_INGREDIENT));
}

void MortarView::HandleMortarTapped() {
    PlaySound(kClip);
    MillItem();
    // A punch swings around the scale it starts from. Without the kill and the reset, a tap at
    // scale 1.1 in mid-bounce would leave the mortar resting at 1.1. This relies on the node's
    // resting scale being one.
    if (_mortarScaleTweener.IsActive()) _mortarScaleTweener.Kill(false);
    node().setLocalScale(platform::Vector3::One());
    const Core::ScaleAnimationSettings& bounce = _tapAnimationParams;
    _mortarScaleTweener = platform::tween::DOPunchScale(&node(), bounce.addScale, bounce.duration, bounce.vibrato, bounce.elasticity())
                              .SetEase(bounce.easeType)
                              .SetLink(&node());
    // The offset is added in world space, so the node's scale and rotation do not change it.
    if (_hintMessageService)
        _hintMessageService->ShowMessage(Orders::HintMessageData::FromWorldPos(kTapHint, node().position() + _hintMessagesOffset,
                                                                               Orders::EHintMessageType::Error, -1));
}

// The name is taken by value because the coroutine uses it after the caller may have moved on.
task::Task<void> MortarView::PlayOneShot(std::string animName) {
    // The earlier one-shot's clip is left to finish; only the track changes hands.
    _animationCts.Dispose();
    _animationCts = task::CancellationTokenSource();
    const task::CancellationToken token = _animationCts.Token();
    if (const auto& sound = soundService()) sound->Play(kClip, token);
    // Numbers this run so that an overtaken one can tell. If a second tap raises the counter from
    // 1 to 2, the first run wakes up with 1, sees 2 and returns; its Idle would otherwise cut the
    // second clip short.
    const int oneShot = ++_oneShots;
    platform::scene::Ref<MortarView> self = this;
    if (_animationController) co_await _animationController->PlayAnimationAsync(animName, false, 0, token);
    // The view may be destroyed during the wait, so self is tested before any member is read.
    if (!self || self->_oneShots != oneShot) co_return;
    self->Idle();
}

// Lifting and putting back both use this one order, so saved values can be matched to their
// pieces. Either entry may be null; the cast is needed because the skeleton is held by its
// interface, not as a component.
std::array<platform::scene::Component*, 2> MortarView::sortingPieces() const {
    return {dynamic_cast<platform::scene::Component*>(_renderer), _decorRenderer};
}

// The caller keeps the returned data and hands it to the other overload to restore the pieces.
ILayerChangeable::SortingData MortarView::SetSortingLayer(const std::string& layer, int targetHighlightSortingOrder) {
    return ToolLayering::LiftAll(sortingPieces(), layer, targetHighlightSortingOrder);
}

void MortarView::SetSortingLayer(const SortingData& originalSortingData) { ToolLayering::PutBackAll(originalSortingData, sortingPieces()); }

ILayerChangeable::LayerData MortarView::SetLayer(int layer) { return ToolLayering::LiftAll(sortingPieces(), layer); }

void MortarView::SetLayer(const LayerData& layers) { ToolLayering::PutBackAll(layers, sortingPieces()); }

// The collider is drawn to the mortar's outline, so it stands for the picture's box.
platform::Bounds MortarView::GetBounds() const {
    const platform::Vector3 centre = node().position();
    const auto* box = dynamic_cast<const platform::input::BoxCollider2D*>(_collider);
    // With no collider, or one that is not a box, the result is an empty box at the mortar's
    // position.
    if (!box) return platform::Bounds(centre, {});
    const platform::Vector3 scale = box->node().lossyScale();
    const platform::Vector2 offset = box->offset;
    // Offset and size are scaled to world units. With the mortar at (3, 1), scale 2, offset (0,
    // 0.5) and size (2, 1), the box is centred at (3, 2) and measures 4 by 2, with no depth.
    return platform::Bounds({centre.x + offset.x * scale.x, centre.y + offset.y * scale.y, centre.z},
                            {box->size.x * scale.x, box->size.y * scale.y, 0});
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
