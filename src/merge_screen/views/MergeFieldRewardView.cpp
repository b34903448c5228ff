/*
 * Presents the top of the pending reward stack and hands it out on a tap. Setup draws what is
 * already waiting and then redraws on additions and removals, with UpdateView rereading the whole
 * stack each time. A tap goes by reward type to the field or to the sticker collection, and the
 * reward is dequeued only once it has been passed on. The removal event then brings the next
 * reward into view or hides the box. Construct and Awake must both have run before Setup.
 */
#include "merge_screen/views/MergeFieldRewardView.h"

#include "collections/service/IStickerCollectionService.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/service/IMergeFieldService.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "rewards/service/IPendingRewardService.h"
#include "ui/animations/RtPunchTwiceAnimation.h"
#include "ui/layout/RectTransformUtils.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/rx/Observable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <exception>

namespace Orchardy::Scripts::MergeScreen {

using Rewards::ERewardType;
using Rewards::PendingRewardData;

namespace {

// An empty path means the root itself. The result is null both when the node is missing and when
// it lacks the component, so callers test one pointer for either case.
template <class T>
T* FindOn(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* found = path.empty() ? &root : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

MergeFieldRewardView::MergeFieldRewardView(platform::scene::ComponentSettings& settings,
                                           const platform::render::ISpriteSource* sprites)
    : _sprites(sprites), _rewardImagePath(settings.GetString("rewardImage", "")),
      _rewardCountBackgroundPath(settings.GetString("rewardCountBackground", "")),
      _rewardsCountPath(settings.GetString("rewardsCount", "")),
      _receiveButtonPath(settings.GetString("receiveButton", "")),
      _backgroundPath(settings.GetString("background", "")),
      _itemAnimationPath(settings.GetString("itemAnimation", "")) {}

void MergeFieldRewardView::Construct(Rewards::IPendingRewardService* pendingRewardService,
                                     const MergeField::MergeFieldConfig* mergeFieldConfig,
                                     MergeField::IMergeFieldService* mergeFieldService,
                                     Orders::IHintMessageService* hintMessageService,
                                     const Data::IStaticDataService* staticDataService,
                                     Collections::IStickerCollectionService* stickerCollectionService) {
    // These pointers are borrowed and must stay valid as long as the view uses them.
    _pendingRewardService = pendingRewardService;
    _mergeFieldConfig = mergeFieldConfig;
    _mergeFieldService = mergeFieldService;
    _hintMessageService = hintMessageService;
    _staticDataService = staticDataService;
    _stickerCollectionService = stickerCollectionService;
}

void MergeFieldRewardView::Awake() {
    _rewardImage = FindOn<platform::ui::Image>(node(), _rewardImagePath);
    _rewardCountBackground = FindOn<platform::ui::Image>(node(), _rewardCountBackgroundPath);
    _rewardsCount = FindOn<platform::ui::Text>(node(), _rewardsCountPath);
    _receiveButton = FindOn<platform::ui::Button>(node(), _receiveButtonPath);
    _background = FindOn<platform::ui::RectTransform>(node(), _backgroundPath);
    // The path is tested first because FindOn would take an empty one as this node, while here it
    // means no animation.
    if (!_itemAnimationPath.empty()) _itemAnimation = FindOn<Core::RtPunchTwiceAnimation>(node(), _itemAnimationPath);
    if (!_rewardImage) platform::Log::Error("[MergeFieldRewardView] {}: no reward image at \"{}\"", node().path(), _rewardImagePath);
    if (!_receiveButton) platform::Log::Error("[MergeFieldRewardView] {}: no button at \"{}\"", node().path(), _receiveButtonPath);
}

void MergeFieldRewardView::Setup() {
    InnerView::Setup();
    // UpdateView and the reward handlers use the service without a null check, so setup stops here
    // when it is missing.
    if (!_pendingRewardService) {
        platform::Log::Error("[MergeFieldRewardView] {}: set up without a pending reward service", node().path());
        Hide();
        return;
    }
    UpdateView();
    // The reward carried by the event is ignored: either kind of change can alter both the count
    // and the top, and UpdateView reads both afresh.
    collector().Add(_pendingRewardService->onPendingRewardAddedRx()
                        .Merge(_pendingRewardService->onPendingRewardRemovedRx())
                        .Subscribe([this](const PendingRewardData&) { UpdateView(); }));
    if (_receiveButton)
        collector().Add(_receiveButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { ProcessRewards(); }));
}

platform::scene::Node* MergeFieldRewardView::animationAnchor() const {
    return _rewardImage ? &_rewardImage->node() : nullptr;
}

void MergeFieldRewardView::PlayOnCollectAnimation() {
    if (_itemAnimation) _itemAnimation->Play();
}

rx::Observable<PendingRewardData> MergeFieldRewardView::onPendingRewardAddedRx() const {
    // Without a service the caller gets a stream that emits nothing, so it can subscribe without a
    // special case.
    if (!_pendingRewardService) return rx::Observable<PendingRewardData>::Create([](const auto&) { return rx::Disposable{}; });
    return _pendingRewardService->onPendingRewardAddedRx();
}

void MergeFieldRewardView::UpdateView() {
    const auto& pending = _pendingRewardService->mergeFieldPendingRewards();
    const auto count = pending.size();
    _hasPendingRewardsRx.SetValue(count > 0);
    if (count == 0) {
        if (_itemAnimation) _itemAnimation->Stop();
        _currentReward.reset();
        Hide();
        return;
    }
    // A failure in the count badge is logged and contained here, so the picture, the click target
    // and the appear animation still get updated.
    try {
        if (_rewardsCount) _rewardsCount->setText(std::to_string(count));
    } catch (const std::exception& e) {
        platform::Log::Error("[MergeFieldRewardView] count badge failed: {}", e.what());
    }
    // The last element is the top of the stack: with A, B and C pending, the badge says 3 and C is
    // shown. The reward is copied, so it does not depend on the service's container afterwards.
    _currentReward = pending.back();
    UpdateRewardImage(*_currentReward);
    if (_itemAnimation) _itemAnimation->Play();
    Show();
    // A change during the appear animation restarts it from zero. The old tween is killed first,
    // or two tweens would drive the same scale.
    if (_scaleTweener.IsActive()) _scaleTweener.Kill();
    node().setLocalScale(platform::Vector3::Zero());
    _scaleTweener = platform::tween::DOScale(&node(), platform::Vector3::One(), kAppearSeconds)
                        .SetEase(platform::tween::Ease::OutBack)
                        .SetLink(&node());
}

void MergeFieldRewardView::UpdateRewardImage(const PendingRewardData& reward) {
    // This check also covers StickerPackIcon, which uses _sprites without testing it.
    if (!_rewardImage || !_sprites) return;
    const platform::render::Sprite* sprite = nullptr;
    if (reward.type == ERewardType::StickerPack) {
        sprite = StickerPackIcon(reward.id);
    } else if (reward.type == ERewardType::General) {
        const MergeField::ItemConfig* config = _mergeFieldConfig ? _mergeFieldConfig->TryGetItemConfig(reward.id) : nullptr;
        if (config) sprite = _sprites->FindSprite(config->sprite);
    } else {
        return;
    }
    // When no picture is found, the image keeps the one it had and the reward can still be
    // received.
    if (!sprite) {
        platform::Log::Warning("[MergeFieldRewardView] no picture for pending reward {}", reward.ToString());
        return;
    }
    _rewardImage->setSprite(sprite);
}

const platform::render::Sprite* MergeFieldRewardView::StickerPackIcon(const std::string& packId) const {
    if (!_staticDataService) return nullptr;
    try {
        const auto& assets = _staticDataService->stickerCollectionConfig().assetsConfig();
        if (!assets) return nullptr;
        // Uses find so that an unknown pack id gives null and adds no entry to the configuration.
        const auto pack = assets->packs.find(packId);
        return pack == assets->packs.end() ? nullptr : _sprites->FindSprite(pack->second.rewardIcon);
    } catch (const std::logic_error& e) {
        platform::Log::Error("[MergeFieldRewardView] no sticker collection config: {}", e.what());
        return nullptr;
    }
}

void MergeFieldRewardView::ProcessRewards() {
    if (!_currentReward) return;
    // A copy is needed because dequeuing can trigger UpdateView through the removal event, which
    // overwrites or resets _currentReward while the handler is still using the reward.
    const PendingRewardData reward = *_currentReward;
    if (reward.type == ERewardType::General) PlaceOnField(reward);
    else if (reward.type == ERewardType::StickerPack) OpenStickerPack(reward);
}

void MergeFieldRewardView::PlaceOnField(const PendingRewardData& reward) {
    if (!_mergeFieldService) {
        platform::Log::Error("[MergeFieldRewardView] no field service to place {}", reward.ToString());
        return;
    }
    // The item starts from the reward picture, or from the view's own position when there is no
    // image.
    const platform::Vector3 from = _rewardImage ? _rewardImage->node().position() : node().position();
    const auto status = _mergeFieldService->TryPlacePendingRewardItem(reward.id, from, std::nullopt);
    // The reward leaves the stack only after the field has accepted it. On any other status it
    // stays pending, and the player can tap again.
    if (status == MergeField::EActionStatus::Success) {
        _pendingRewardService->DequeueFirstReward();
        return;
    }
    ShowRefusal("Board Full");
}

void MergeFieldRewardView::OpenStickerPack(const PendingRewardData& reward) {
    // A missing service and an inactive collection are handled alike: the pack stays unopened and
    // the refusal is shown.
    if (_stickerCollectionService && _stickerCollectionService->isStickerCollectionActive().Value()) {
        _stickerCollectionService->OpenStickerPack(reward.id);
        _pendingRewardService->DequeueFirstReward();
        return;
    }
    ShowRefusal("Album locked");
    // Moving the locked pack down lets the rewards beneath it be reached. The redraw is explicit
    // because Setup listens only for additions and removals, and it is skipped when nothing was
    // moved.
    if (_pendingRewardService->TryMoveFirstRewardToBottom()) UpdateView();
}

void MergeFieldRewardView::ShowRefusal(const std::string& message) {
    if (!_hintMessageService) return;
    // The view's own position is the fallback for a template without a background rectangle.
    platform::Vector3 position = node().position();
    if (_background) Core::RectTransformUtils::AlignmentToPosition(*_background, Core::RectTransformAlignment::Top, position, true);
    // Cleared last, so the hint is placed at depth 0 whichever position was chosen.
    position.z = 0;
    _hintMessageService->ShowMessage(
        Orders::HintMessageData::FromWorldPos(message, position, Orders::EHintMessageType::Error, -1));
}

} // namespace Orchardy::Scripts::MergeScreen
