/*
 * Runs an order's card from the order's status, the pot table's brewing events and the list of
 * extra rewards. Awake resolves the widgets from their configured paths and Construct stores the
 * services; Setup relies on both, fills the child views and subscribes. OnStatus then switches the
 * sections and hands on to the aura and the pot, where _lastPotStatus decides whether the finished
 * pot slides into place or is put there at once. The avatar comes separately through
 * BindClientView, before or after the order, and SetupAvatarForOrder joins the two. Widgets are
 * mostly optional, so methods test their pointers and skip what the template lacks.
 */
#include "orders/panel/OrderView.h"

#include "core/time/TimeConverter.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/OrderData.h"
#include "orders/OrderPanelConfig.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "orders/panel/IngredientView.h"
#include "orders/panel/OrderRewardBar.h"
#include "progress/avatars/AvatarAnimator.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "ui/layout/RectTransformUtils.h"
#include "ui/widgets/TimerView.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Orchardy::Scripts::Orders {

namespace {

using platform::scene::Node;
using platform::ui::RectTransform;

// An empty path means no node at all, not the root, so a setting left out gives a null widget.
Node* NodeAt(Node& root, const std::string& path) { return path.empty() ? nullptr : root.Find(path); }

template <class T>
T* FindOn(Node& root, const std::string& path) {
    Node* found = NodeAt(root, path);
    return found ? found->GetComponent<T>() : nullptr;
}

// Entries that aren't strings are dropped and later ones move up: ["a", 5, "b"] yields a and b, so
// b lands at index 1. A key that is absent or holds no array yields an empty list.
std::vector<std::string> PathList(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const auto& item : *raw)
            if (item.is_string()) paths.push_back(item.get<std::string>());
    return paths;
}

// A node waiting to be destroyed counts as dead too, so that animations and their callbacks leave
// it alone.
bool Alive(const Node* node) { return node && !node->destroyed() && !node->destroyPending(); }

// Not clamped: t outside 0 to 1 runs past the end points. From 10 to 30, t = 0.5 gives 20 and t =
// 1.5 gives 40.
platform::Vector2 Lerp(platform::Vector2 a, platform::Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

} // namespace

OrderView::OrderView(platform::scene::ComponentSettings& s, const platform::render::ISpriteSource* sprites)
    : _sprites(sprites), _contentWrapperPath(s.GetString("contentWrapper", "")),
      _avatarContainerPath(s.GetString("avatarContainer", "")), _completeOrderButtonPath(s.GetString("completeOrderButton", "")),
      _rewardBarPath(s.GetString("rewardBar", "")), _ingredientPaths(PathList(s, "ingredients")),
      _extraRewardSlotPaths(PathList(s, "extraRewardSlots")), _ingredientContainerPath(s.GetString("ingredientContainer", "")),
      _preparingContainerPath(s.GetString("preparingContainer", "")), _completedContainerPath(s.GetString("completedContainer", "")),
      _craftingTimeSectionPath(s.GetString("craftingTimeSection", "")), _completedTextPath(s.GetString("completedText", "")),
      _potContainerPath(s.GetString("potContainer", "")), _potSectionPath(s.GetString("potSection", "")),
      _potPreparingSpotPath(s.GetString("potPreparingSpot", "")), _potCompletedSpotPath(s.GetString("potCompletedSpot", "")),
      _potGraphicPath(s.GetString("potGraphic", "")), _completedCheckPath(s.GetString("completedCheck", "")),
      _preparingTimerViewPath(s.GetString("preparingTimerView", "")), _craftTimePath(s.GetString("craftTime", "")),
      _craftTimeBckPath(s.GetString("craftTimeBck", "")), _orderDecorFramePath(s.GetString("orderDecorFrame", "")),
      _completedAuraPath(s.GetString("completedAura", "")), _potSlideDuration(s.GetFloat("potSlideDuration", 0.3f)),
      _checkPopDuration(s.GetFloat("checkPopDuration", 0.2f)) {}

OrderView::~OrderView() = default;

void OrderView::Awake() {
    Node& root = node();
    _contentWrapper = FindOn<RectTransform>(root, _contentWrapperPath);
    _avatarContainer = FindOn<RectTransform>(root, _avatarContainerPath);
    _completeOrderButton = FindOn<CompleteOrderButtonView>(root, _completeOrderButtonPath);
    // Bounded by both lists: with fewer than three paths the remaining slots stay null, and paths
    // beyond the third are ignored.
    for (size_t i = 0; i < _ingredients.size() && i < _ingredientPaths.size(); ++i)
        _ingredients[i] = FindOn<IngredientView>(root, _ingredientPaths[i]);
    _rewardBar = FindOn<OrderRewardBar>(root, _rewardBarPath);
    // Only holders that were found are kept, so a slot index counts these and not the configured
    // paths. If the second of three paths leads nowhere, the third holder has index 1.
    for (const std::string& path : _extraRewardSlotPaths)
        if (auto* slot = FindOn<Rewards::RewardViewHolder>(root, path)) _extraRewardSlots.push_back(slot);
    _ingredientContainer = NodeAt(root, _ingredientContainerPath);
    _preparingContainer = NodeAt(root, _preparingContainerPath);
    _completedContainer = NodeAt(root, _completedContainerPath);
    _craftingTimeSection = NodeAt(root, _craftingTimeSectionPath);
    _completedText = NodeAt(root, _completedTextPath);
    _potContainer = NodeAt(root, _potContainerPath);
    _potSection = FindOn<RectTransform>(root, _potSectionPath);
    _potPreparingSpot = FindOn<RectTransform>(root, _potPreparingSpotPath);
    _potCompletedSpot = FindOn<RectTransform>(root, _potCompletedSpotPath);
    _potGraphic = FindOn<platform::ui::Image>(root, _potGraphicPath);
    _completedCheck = NodeAt(root, _completedCheckPath);
    _preparingTimerView = FindOn<Core::TimerView>(root, _preparingTimerViewPath);
    _craftTime = FindOn<platform::ui::Text>(root, _craftTimePath);
    _craftTimeBck = FindOn<platform::ui::Image>(root, _craftTimeBckPath);
    _orderDecorFrame = FindOn<platform::ui::Image>(root, _orderDecorFramePath);
    _completedAuraFx = FindOn<platform::ui::CanvasGroup>(root, _completedAuraPath);
    if (!_contentWrapper) platform::Log::Error("[OrderView] {}: no content wrapper at \"{}\"", root.path(), _contentWrapperPath);
}

// Only stores the pointers; the card doesn't own what they point to. Setup passes them on and
// subscribes through them, so this has to come first.
void OrderView::Construct(IOrdersService* orderService, const OrderPanelConfig* orderPanelConfig,
                          MergeScreen::Tools::IPotTableService* potTableService,
                          const MergeField::MergeFieldConfig* mergeFieldConfig,
                          const MergeScreen::Tools::PotTableRenderingConfig* potTableRenderingConfig) {
    _orderService = orderService;
    _orderPanelConfig = orderPanelConfig;
    _potTableService = potTableService;
    _mergeFieldConfig = mergeFieldConfig;
    _potTableRenderingConfig = potTableRenderingConfig;
}

// Null stands for no source, no name or no such sprite. Callers then leave the image with the
// picture it has.
const platform::render::Sprite* OrderView::FindSprite(const std::string& name) const {
    return _sprites && !name.empty() ? _sprites->FindSprite(name) : nullptr;
}

void OrderView::Setup(const std::shared_ptr<OrderData>& order) {
    InnerView::Setup(order);
    if (!order) return;
    for (size_t i = 0; i < _ingredients.size(); ++i) {
        IngredientView* slot = _ingredients[i];
        if (!slot) continue;
        // With two requirements, slots 0 and 1 are shown and slot 2 is switched off. Requirements
        // past the last slot are not shown.
        const bool used = order->requirements.size() > i;
        slot->node().SetActive(used);
        if (used) slot->Setup(IngredientSlot{order->requirements[i], _orderPanelConfig});
    }
    // Slots were just switched on or off, so the row is laid out now and not left at its old
    // arrangement.
    if (_ingredientContainer)
        if (auto* rect = _ingredientContainer->GetComponent<RectTransform>()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (_completeOrderButton) _completeOrderButton->Setup(order, _orderService);
    collector().Add(order->statusRx().Subscribe([this](const EOrderStatus& status) { OnStatus(status); }));
    // OnStatus looks up a brewing that is already in the table. This subscription covers the other
    // order of events, where the brewing is added after the status has turned to InProgress.
    if (_potTableService)
        collector().Add(_potTableService->potionCraftEventsRx().ObserveAdd().Subscribe([this](const auto& added) {
            // The table's brewings can belong to other orders, so only one whose order matches
            // this card's is taken.
            if (added.value && _data && added.value->orderData() == *_data) SetupInProgress(*added.value);
        }));
    // The bar receives a plain pointer to the order's own reward collection, so the order must
    // stay alive as long as the bar uses it.
    if (_rewardBar) _rewardBar->Setup(OrderRewardBarViewData{&order->reward(), _orderPanelConfig, _mergeFieldConfig});
    // Handles an avatar bound before this order came. One bound later gets the same setup from
    // BindClientView.
    if (_clientView) SetupAvatarForOrder();
    RenderExtraRewards();
    collector().Add(order->extraRewardsChanged().Subscribe([this](const auto&) { RenderExtraRewards(); }));
}

// The sections are set from the new status alone, whatever was shown before. Only the pot section
// at the end takes the previous status into account.
void OrderView::OnStatus(EOrderStatus status) {
    if (_ingredientContainer) _ingredientContainer->SetActive(status == EOrderStatus::Open);
    if (_preparingContainer) _preparingContainer->SetActive(status == EOrderStatus::InProgress);
    if (_completedContainer) _completedContainer->SetActive(status == EOrderStatus::Completed);
    if (_craftingTimeSection) _craftingTimeSection->SetActive(status == EOrderStatus::Open);
    // Hidden first and shown again further down only for an open order whose client has a frame
    // configured, so a frame from an earlier state or order doesn't linger.
    if (_orderDecorFrame) _orderDecorFrame->node().SetActive(false);
    UpdateCompletedAura(status == EOrderStatus::Completed);
    if (status == EOrderStatus::Open && _data && *_data) {
        const OrderData& order = **_data;
        if (_craftTime)
            _craftTime->setText(Core::TimeConverter::ToCountdown(order.EvaluateCraftTime()));
        if (_orderPanelConfig) {
            const auto bck = _orderPanelConfig->orderCraftTimeDecorBackgrounds.find(order.clientId());
            // A client with no entry, or an entry whose sprite isn't found, leaves the current
            // background in place.
            if (_craftTimeBck && bck != _orderPanelConfig->orderCraftTimeDecorBackgrounds.end())
                if (const auto* sprite = FindSprite(bck->second)) _craftTimeBck->setSprite(sprite);
            const auto frame = _orderPanelConfig->orderDecorFrames.find(order.clientId());
            if (_orderDecorFrame && frame != _orderPanelConfig->orderDecorFrames.end()) {
                _orderDecorFrame->node().SetActive(true);
                if (const auto* sprite = FindSprite(frame->second)) _orderDecorFrame->setSprite(sprite);
            }
        }
    }
    // Picks up a brewing that was already in the table, for instance when the card is set up for
    // an order in mid-brew.
    if (status == EOrderStatus::InProgress)
        if (const auto* brewing = FindBrewing()) SetupInProgress(*brewing);
    UpdatePotSection(status);
}

// Returns null when there is no pot table, no data or no matching brewing. The pointer refers to
// an event owned elsewhere, so callers use it at once and don't store it.
const MergeScreen::Tools::PotionCraftEvent* OrderView::FindBrewing() const {
    if (!_potTableService || !_data) return nullptr;
    for (const auto& brewing : _potTableService->potionCraftEventsRx())
        if (brewing && brewing->orderData() == *_data) return brewing.get();
    return nullptr;
}

// Reached both from a status change and from the table's add event, possibly for the same brewing.
// The second call just sets the same timer and skin again.
void OrderView::SetupInProgress(const MergeScreen::Tools::PotionCraftEvent& brewing) {
    if (_preparingTimerView) _preparingTimerView->Setup(brewing.timer());
    if (auto pot = brewing.potData()) ApplyPotSkin(pot->skinIdRx().Value());
}

void OrderView::ApplyPotSkin(const std::string& skinId) {
    if (!_potGraphic || !_potTableRenderingConfig) return;
    const auto* skin = _potTableRenderingConfig->TryGetConfig(skinId);
    // An id without a config falls back to kDefaultPotSkin; if that has none either, the pot keeps
    // its present picture.
    if (!skin) skin = _potTableRenderingConfig->TryGetConfig(kDefaultPotSkin);
    if (!skin) return;
    if (const auto* sprite = FindSprite(skin->skin)) _potGraphic->setSprite(sprite);
}

// The slide plays only on the step from InProgress to Completed with the claim lock on. The
// previous status is saved before the early returns, so the next call compares against the right
// one whichever branch ends this call.
void OrderView::UpdatePotSection(EOrderStatus status) {
    if (!_potContainer) return;
    const EOrderStatus previous = _lastPotStatus;
    _lastPotStatus = status;
    // A slide still running would go on moving the pot after it has been placed below, so it is
    // stopped first.
    if (_potCompletedSequence.IsActive()) _potCompletedSequence.Kill();
    const bool claimLock = _potTableService && _potTableService->isClaimLockEnabled();
    // Open hides the pot and InProgress shows it. Completed shows it only under the claim lock;
    // without the lock the completed text is switched on instead.
    _potContainer->SetActive(status != EOrderStatus::Open && (status != EOrderStatus::Completed || claimLock));
    if (_completedText) _completedText->SetActive(!claimLock);
    if (status == EOrderStatus::InProgress) {
        PlacePotSection(0);
        if (_completedCheck) _completedCheck->SetActive(false);
        return;
    }
    if (status != EOrderStatus::Completed || !claimLock) return;
    const auto* brewing = FindBrewing();
    const auto pot = brewing ? brewing->potData() : nullptr;
    // The brewing may no longer be in the table once the order is done, so the default skin stands
    // in for it.
    ApplyPotSkin(pot ? pot->skinIdRx().Value() : std::string(kDefaultPotSkin));
    if (_completedCheck) _completedCheck->SetActive(true);
    // _lastPotStatus starts as Open, so a card that first appears with a finished order skips the
    // animation: pot at its end spot, check mark at full size.
    if (previous != EOrderStatus::InProgress || !_potSection) {
        PlacePotSection(1);
        if (_completedCheck) _completedCheck->setLocalScale(platform::Vector3::One());
        return;
    }
    // Shrunk to nothing while the pot slides, so that the check can pop up afterwards.
    if (_completedCheck) _completedCheck->setLocalScale(platform::Vector3::Zero());
    // Both tween callbacks outlive this call, so the value they share lives on the heap. The
    // setter writes it and the getter reads it back.
    auto progress = std::make_shared<float>(0.0f);
    _potCompletedSequence = platform::tween::Sequence::Create();
    _potCompletedSequence.Append(platform::tween::To<float>([progress] { return *progress; },
                                                            [this, progress](float t) {
                                                                *progress = t;
                                                                PlacePotSection(t);
                                                            },
                                                            1.0f, _potSlideDuration)
                                     .SetEase(platform::tween::Ease::OutQuad));
    // Appended, not joined, so it starts when the slide has ended: with the default durations the
    // whole sequence takes 0.3 + 0.2 = 0.5 seconds.
    if (_completedCheck)
        _potCompletedSequence.Append(
            platform::tween::DOScale(_completedCheck, platform::Vector3::One(), _checkPopDuration).SetEase(platform::tween::Ease::OutBack));
    // The slide's setter captures a bare this, so the sequence is tied to the card's node and
    // owner.
    _potCompletedSequence.SetLink(&node()).SetOwner(this);
}

// t = 0 is the preparing spot and t = 1 the completed one. Anchors are blended along with position
// and size because an anchored position only has meaning relative to its anchors, and the two
// spots may use different ones. All three rects are needed; otherwise nothing moves.
void OrderView::PlacePotSection(float t) {
    if (!_potSection || !_potPreparingSpot || !_potCompletedSpot) return;
    const RectTransform& a = *_potPreparingSpot;
    const RectTransform& b = *_potCompletedSpot;
    _potSection->setAnchorMin(Lerp(a.anchorMin(), b.anchorMin(), t));
    _potSection->setAnchorMax(Lerp(a.anchorMax(), b.anchorMax(), t));
    _potSection->setAnchoredPosition(Lerp(a.anchoredPosition(), b.anchoredPosition(), t));
    _potSection->setSizeDelta(Lerp(a.sizeDelta(), b.sizeDelta(), t));
}

void OrderView::UpdateCompletedAura(bool isCompleted) {
    if (!_completedAuraFx) return;
    if (!isCompleted) {
        FadeOutCompletedAura();
        return;
    }
    Node* aura = &_completedAuraFx->node();
    // Stops a fade-out still in progress, which would otherwise pull the alpha the other way.
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(_completedAuraFx);
    // Alpha starts from 0 only if the aura was off. Caught halfway through a fade-out, say at 0.4,
    // it rises from there without a jump.
    if (!aura->activeSelf()) {
        _completedAuraFx->alpha = 0;
        aura->SetActive(true);
    }
    platform::tween::DOFade(_completedAuraFx, 1.0f, _AURA_FADE_DURATION).SetLink(aura);
}

void OrderView::FadeOutCompletedAura() {
    // OnStatus asks for this on any status but Completed, so an aura that is already off is left
    // as it is.
    if (!_completedAuraFx || !_completedAuraFx->node().activeSelf()) return;
    Node* aura = &_completedAuraFx->node();
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(_completedAuraFx);
    // The node is switched off only once the fade has finished, since an inactive aura would
    // vanish at once.
    platform::tween::DOFade(_completedAuraFx, 0.0f, _AURA_FADE_DURATION).SetLink(aura).OnComplete([aura] {
        if (Alive(aura)) aura->SetActive(false);
    });
}

void OrderView::RenderExtraRewards() {
    if (!_data || !*_data) return;
    const auto& extras = (*_data)->extraRewards();
    for (size_t i = 0; i < _extraRewardSlots.size(); ++i) {
        Rewards::RewardViewHolder* slot = _extraRewardSlots[i];
        // Slots are filled from the front: two extras in three slots leave the last one off, and
        // extras beyond the last slot are not shown.
        const bool active = extras.size() > i;
        slot->node().SetActive(active);
        if (!active) continue;
        slot->Setup(extras[i]);
        // A hidden slot stays active and is merely scaled to zero. RevealExtraRewardSlot relies on
        // this to tell it from a slot that has no reward.
        slot->node().setLocalScale(_hiddenExtraRewardSlots.count(static_cast<int>(i)) ? platform::Vector3::Zero()
                                                                                        : platform::Vector3::One());
    }
}

// The index is remembered until it is revealed, so the slot stays hidden through later renders,
// even if its reward only arrives afterwards.
void OrderView::HideExtraRewardSlot(int index) {
    _hiddenExtraRewardSlots.insert(index);
    RenderExtraRewards();
}

void OrderView::RevealExtraRewardSlot(int index) {
    // Nothing to erase means the slot wasn't hidden, so a repeated call doesn't play the pop
    // again.
    if (!_hiddenExtraRewardSlots.erase(index)) return;
    RenderExtraRewards();
    if (index < 0 || index >= static_cast<int>(_extraRewardSlots.size())) return;
    Node* slot = &_extraRewardSlots[static_cast<size_t>(index)]->node();
    if (!slot->activeSelf()) return;
    // The render above has just put the slot at full size, as it no longer counts as hidden. It is
    // set back to zero so the pop has somewhere to start.
    slot->setLocalScale(platform::Vector3::Zero());
    platform::tween::DOScale(slot, platform::Vector3::One(), _EXTRA_REVEAL_DURATION).SetEase(platform::tween::Ease::OutBack).SetLink(slot);
}

// The anchor is cleared first, so on false the caller holds null and not an older pointer. A slot
// that is inactive or hidden still yields its rect.
bool OrderView::TryGetExtraRewardSlotAnchor(int index, RectTransform*& anchor) const {
    anchor = nullptr;
    if (index < 0 || index >= static_cast<int>(_extraRewardSlots.size())) return false;
    anchor = _extraRewardSlots[static_cast<size_t>(index)]->node().GetComponent<RectTransform>();
    return anchor != nullptr;
}

platform::tween::Sequence OrderView::PlayClaimHide(float duration) {
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    // Without a wrapper or avatar the caller still gets a sequence, only an empty one.
    if (!_contentWrapper || !_avatarContainer) return sequence;
    Node& wrapper = _contentWrapper->node();
    const Node* avatar = &_avatarContainer->node();
    for (size_t i = 0; i < wrapper.childCount(); ++i) {
        Node* child = wrapper.GetChild(i);
        // Besides the avatar itself, any child that contains it is skipped, because scaling a
        // parent would shrink the avatar too.
        if (!Alive(child) || child == avatar || avatar->IsChildOf(child)) continue;
        // Joined, so the parts shrink together and the sequence lasts one duration however many
        // there are.
        sequence.Join(platform::tween::DOScale(child, platform::Vector3::Zero(), duration).SetEase(platform::tween::Ease::InBack));
    }
    sequence.SetLink(&node());
    return sequence;
}

platform::tween::Tween OrderView::PlayRemovalAnimation() {
    if (_rewardBar) _rewardBar->Hide();
    if (!_avatarContainer) return platform::tween::Sequence::Create();
    RectTransform* container = _avatarContainer;
    // The target is one container height below the present position: y = 20 with height 150 ends
    // at -130.
    const float y = container->anchoredPosition().y - container->rect().height;
    return platform::tween::DOAnchorPosY(container, y, kAvatarSlideSeconds)
        .SetEase(platform::tween::Ease::InBack, 2.0f)
        .OnComplete([node = &container->node()] {
            if (Alive(node)) node->SetActive(false);
        })
        .SetLink(&container->node());
}

// Null only forgets the current avatar: nothing is destroyed and no event is sent. Without a
// container the avatar is remembered but not placed or announced.
void OrderView::BindClientView(Progress::AvatarAnimator* avatar) {
    _clientView = avatar;
    if (!avatar || !_avatarContainer) return;
    Node& container = _avatarContainer->node();
    // Clears out whatever held the first place, such as an earlier avatar. The comparison keeps an
    // avatar that is bound again from being destroyed.
    if (container.childCount() > 0)
        if (Node* first = container.GetChild(0); first != &avatar->node()) platform::scene::Object::Destroy(first);
    avatar->node().SetParent(&container, false);
    // Stretches the avatar over the whole container, with its pivot at the bottom centre.
    if (auto* rect = avatar->node().GetComponent<RectTransform>()) {
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setPivot({0.5f, 0});
        rect->setOffsetMin({0, 0});
        rect->setOffsetMax({0, 0});
    }
    SetupAvatarForOrder();
    // The resting height is read before the container is moved down by its own height, and the
    // tween returns to it: at y = 0 and height 150 it starts at -150 and ends at 0.
    const float y = _avatarContainer->anchoredPosition().y;
    _avatarContainer->setAnchoredPosition({_avatarContainer->anchoredPosition().x, y - _avatarContainer->rect().height});
    platform::tween::DOAnchorPosY(_avatarContainer, y, kAvatarSlideSeconds).SetEase(platform::tween::Ease::OutBack, 2.0f).SetLink(&container);
    // Sent last, so that subscribers find the avatar already parented and set up.
    _onClientViewBoundRx.OnNext(avatar);
}

void OrderView::SetupAvatarForOrder() {
    // Both Setup and BindClientView come here, so the old status subscription is dropped first and
    // the avatar doesn't end up listening twice.
    _avatarSubscriptions.Clear();
    if (!_clientView || !_data || !*_data) return;
    // Seeded from the order, so a card's idles repeat from run to run whatever else rolled.
    uint64_t seed = static_cast<uint64_t>(static_cast<uint32_t>((*_data)->id())) + 0x9E3779B97F4A7C15ULL;
    // Shifts and a multiplication spread the id over the whole word, so neighbouring ids such as 7
    // and 8 get unlike seeds. Unsigned arithmetic wraps around, so overflow is well defined.
    seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    _clientView->SeedIdles(seed ^ (seed >> 27));
    // Hands over the state kept by SetOnScreen, which may have been called before there was an
    // avatar.
    _clientView->SetOnScreen(_onScreen);
    _clientView->Setup();
    Progress::AvatarAnimator* avatar = _clientView;
    _avatarSubscriptions.Add((*_data)->statusRx().Subscribe([this, avatar](const EOrderStatus& status) {
        // The avatar is captured and compared with the current one, so a status change arriving
        // after a swap doesn't animate the old avatar.
        if (status == EOrderStatus::Completed && _clientView == avatar) avatar->SwitchToCompleteAnimation();
    }));
}

void OrderView::SetOnScreen(bool onScreen) {
    // Stored even with no avatar bound, for SetupAvatarForOrder to apply later.
    _onScreen = onScreen;
    if (_clientView && !_clientView->destroyed()) _clientView->SetOnScreen(onScreen);
}

RectTransform* OrderView::rectTransform() { return node().GetComponent<RectTransform>(); }

RectTransform* OrderView::completeButton() {
    return _completeOrderButton ? _completeOrderButton->node().GetComponent<RectTransform>() : nullptr;
}

// Prefers the decor frame's parent and falls back to the content wrapper, which can itself be
// null.
RectTransform* OrderView::orderDecorContainer() {
    if (_orderDecorFrame)
        if (Node* parent = _orderDecorFrame->node().parent())
            if (auto* rect = parent->GetComponent<RectTransform>()) return rect;
    return _contentWrapper;
}

const std::shared_ptr<OrderData>& OrderView::order() const {
    // The method returns a reference, so a card without data needs a lasting empty pointer to
    // refer to.
    static const std::shared_ptr<OrderData> kNone;
    return _data ? *_data : kNone;
}

bool OrderView::TryClaim() { return _completeOrderButton && _completeOrderButton->TryClaim(); }

// The centre of the reward bar's world rect, with z = 0; without a bar rect, the position of the
// card's own node.
platform::Vector3 OrderView::currencySpawnPosition() {
    auto* rect = _rewardBar ? _rewardBar->node().GetComponent<RectTransform>() : nullptr;
    if (!rect) return node().position();
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*rect);
    return {world.x + world.width / 2, world.y + world.height / 2, 0};
}

bool OrderView::TryGetRewardPosition(std::type_index rewardType, platform::Vector3& position) const {
    if (_rewardBar) return _rewardBar->TryGetRewardPosition(rewardType, position);
    position = {0, 0, 0};
    return false;
}

// These getters return defaults when there is no order. Open is then also the answer for an empty
// card, so test order() where the difference matters.
EOrderStatus OrderView::status() const { return order() ? order()->status() : EOrderStatus::Open; }
Core::DateTime OrderView::statusUpdateTime() const { return order() ? order()->statusUpdateTimestamp() : Core::DateTime{}; }
std::string OrderView::clientId() const { return order() ? order()->clientId() : std::string(); }
std::string OrderView::orderName() const { return order() ? order()->name() : std::string(); }

// Valid indexes are 0 to 2. Null can mean an index out of range or a slot whose path found no
// view.
IngredientView* OrderView::ingredient(int index) const {
    return index >= 0 && index < static_cast<int>(_ingredients.size()) ? _ingredients[static_cast<size_t>(index)] : nullptr;
}

std::string OrderView::ToString() const { return order() ? order()->ToString() : "no order data"; }

} // namespace Orchardy::Scripts::Orders
