/*
 * Turns a collected board item that pays a currency into pieces flying to the resource bar, and
 * raises the shown balance as they land. Initialize subscribes to the field's collect stream; each
 * collect goes to HandleCollected, which asks the collector for a payout and either settles it on
 * the spot or hands it to Fly. Payouts in flight sit in one list, so that Dispose can cancel the
 * flights and settle whatever has not landed. Initialize must run before collects are seen, and
 * after Dispose the presenter cannot be started up again for flights.
 */
#include "events/mini_merge/collect/MiniMergeCurrencyCollectPresenter.h"
#include "platform/math/Color.h"

#include "events/mini_merge/collect/MiniMergeCurrencyCollector.h"
#include "events/mini_merge/collect/MiniMergeCurrencyPayout.h"
#include "events/mini_merge/collect/MiniMergeOverlayResBar.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/ISoundService.h"
#include "events/mini_merge/tables/MiniMergeSharedData.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/presentation/RewardSpriteLookup.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/task/Forget.h"
#include "platform/task/Waits.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

constexpr float kPieceSide = 96.0f;

// An unlisted currency gives null, and HandleCollected then flies the pieces without a sound.
const char* CollectClipOf(const std::string& currencyName) {
    if (currencyName == "CoinCurrency") return Core::Audio::AudioPaths::MergeGroup::CoinCollectClip;
    if (currencyName == "GemCurrency") return Core::Audio::AudioPaths::MergeGroup::GemCollectClip;
    if (currencyName == "EnergyCurrency") return Core::Audio::AudioPaths::MergeGroup::EnergyCollectClip;
    return nullptr;
}

} // namespace

MiniMergeCurrencyCollectPresenter::MiniMergeCurrencyCollectPresenter(
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService, std::shared_ptr<MiniMergeCurrencyCollector> collector,
    Flights flights)
    : _fieldService(std::move(fieldService)), _collector(std::move(collector)), _flights(std::move(flights)) {}

// Dispose returns early on a second call, so an owner may have called it already.
MiniMergeCurrencyCollectPresenter::~MiniMergeCurrencyCollectPresenter() { Dispose(); }

void MiniMergeCurrencyCollectPresenter::Initialize() {
    if (!_fieldService) return;
    // Has to exist before the subscription below: HandleCollected takes a token from it without
    // checking.
    _flightCts.emplace();
    // If one of these is absent, the flight root and the animator stay null, and HandleCollected
    // settles its payouts without a flight.
    if (platform::scene::Node* parent = _flights.parent.get(); parent && _flights.resBar && _flights.animationConfig) {
        platform::scene::Node* root = parent->CreateChild(kFlightRootName);
        auto* rect = root->AddComponent<platform::ui::RectTransform>();
        // Anchors from 0 to 1 with a zero size delta stretch the root over its whole parent.
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setSizeDelta({0, 0});
        _flightRoot = root;
        // The animator is built from this config and _random. Both are declared ahead of it in the
        // class, so they are destroyed after it; keep that order.
        _collectablesConfig = std::make_unique<Rewards::FieldCollectablesAnimationConfig>(*_flights.animationConfig);
        _currencyAnimator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_collectablesConfig, root, _random);
    }
    _fieldService->itemCollectedRx()
        .Subscribe([this](const auto& collected) {
            const auto& item = std::get<1>(collected);
            // The cell goes on unchecked: a null one only rules out the flight, and the item is
            // still paid.
            if (item) HandleCollected(std::get<0>(collected), item->descriptor().id);
        })
        .AddTo(_subscriptions);
}

// The names match those in CollectClipOf. A currency missing here settles at once instead of
// flying.
UI::ICurrencyView* MiniMergeCurrencyCollectPresenter::TargetFor(const std::string& currencyName) const {
    MiniMergeOverlayResBar* bar = _flights.resBar.get();
    if (!bar) return nullptr;
    if (currencyName == "CoinCurrency") return bar->coinView();
    if (currencyName == "GemCurrency") return bar->gemView();
    if (currencyName == "EnergyCurrency") return bar->energyView();
    return nullptr;
}

void MiniMergeCurrencyCollectPresenter::HandleCollected(const Orchardy::Scripts::MiniMerge::MiniMergeCell* cell, const std::string& itemId) {
    // A returned payout is already promised to its storage, so every path below must settle it or
    // keep it in the list. Null means there is nothing to show: nothing was paid, or it was
    // handled as a reward.
    std::shared_ptr<MiniMergeCurrencyPayout> payout = _collector ? _collector->TryCollect(itemId) : nullptr;
    if (!payout) return;
    UI::ICurrencyView* target = TargetFor(payout->currencyName);
    platform::view::Camera* camera = _flights.camera.get();
    std::shared_ptr<const platform::render::Sprite> sprite = PieceSprite(payout->currencyName, itemId);
    if (!target || !target->animationAnchor() || !cell || !camera || !_currencyAnimator || !_flightRoot || !sprite) {
        // Nothing to fly to: the shown balance follows at once.
        payout->SettleAll();
        return;
    }
    // Settled payouts are swept out when the next flight begins, so the list may hold finished
    // ones in between.
    std::erase_if(_inFlightPayouts, [](const auto& p) { return p->isFullySettled(); });
    _inFlightPayouts.push_back(payout);
    if (const char* clip = CollectClipOf(payout->currencyName); clip && _flights.soundService) _flights.soundService->Play(clip);
    // Hex cell to board position, then through the camera to a screen point; the flight starts
    // there with z at 0.
    const platform::Vector3 at = MergeField::HexCoordinates::ToPosition(cell->coordinates());
    const platform::Vector2 screen = static_cast<const platform::view::Camera*>(camera)->camera().WorldToScreenPoint({at.x, at.y});
    // Not awaited, so collects in quick succession fly side by side. The payout is shared with the
    // list, which lets Dispose settle it while this task still holds it.
    task::Forget(Fly(_currencyAnimator.get(), _flights.resBar, payout, target, {screen.x, screen.y, 0}, std::move(sprite), _flightCts->Token()));
}

// Tries the sources in order and stops at the first picture found. A null result makes
// HandleCollected settle without a flight.
std::shared_ptr<const platform::render::Sprite> MiniMergeCurrencyCollectPresenter::PieceSprite(const std::string& currencyName,
                                                                                            const std::string& itemId) const {
    if (const auto& field = _flights.mergeFieldConfig) {
        // A matching item whose sprite lookup finds nothing does not end the search; the next
        // match is tried.
        for (const auto& [id, item] : field->itemConfigs())
            if (item && item->descriptor.categoryId == currencyName && item->descriptor.lvl == 1 && !item->sprite.empty())
                if (auto found = Rewards::LookUpRewardSprite(nullptr, item->sprite)) return found;
    }
    // A borrowed picture: the asset resolver outlives the board's flights.
    const auto borrowed = [](const platform::render::Sprite* sprite) {
        // An empty owner with a raw pointer gives a shared_ptr that never deletes the sprite, so
        // the caller must not keep it beyond the resolver.
        return sprite ? std::shared_ptr<const platform::render::Sprite>(std::shared_ptr<void>(), sprite) : nullptr;
    };
    const Orchardy::Scripts::MiniMerge::MiniMergeAssetResolver* resolver = _flights.assetResolver.get();
    if (!resolver) return nullptr;
    // The chain is matched by the collected item's own category, not by currencyName: a collected
    // level-3 item takes the picture of the level-1 item in its category, if the resolver has one.
    if (const MiniMergeSharedData* shared = _flights.sharedData ? _flights.sharedData() : nullptr)
        if (const MiniMergeSharedItem* collected = shared->TryGetItem(itemId))
            for (const MiniMergeSharedItem& item : shared->items())
                if (item.categoryId == collected->categoryId && item.lvl == 1)
                    if (const platform::render::Sprite* first = resolver->GetSprite(item.id)) return borrowed(first);
    return borrowed(resolver->GetSprite(itemId));
}

// Static, so it reaches the presenter's objects only through its arguments. The bar comes as a Ref
// because it may go away during the flight, and it is looked up again after the wait.
task::Task<void> MiniMergeCurrencyCollectPresenter::Fly(UI::CollectCurrencyAnimator<platform::ui::Image>* animator,
                                                         platform::scene::Ref<MiniMergeOverlayResBar> resBar,
                                                         std::shared_ptr<MiniMergeCurrencyPayout> payout, UI::ICurrencyView* target,
                                                         platform::Vector3 from, std::shared_ptr<const platform::render::Sprite> sprite,
                                                         task::CancellationToken ct) {
    // The pieces do not wait for the bar to finish showing.
    if (MiniMergeOverlayResBar* bar = resBar.get()) task::Forget(bar->ShowForCollect());
    UI::CollectCurrencyAnimationData<platform::ui::Image> data;
    data.fromPosition = from;
    data.target = target;
    data.amount = payout->amount;
    // The capture holds the sprite's shared_ptr for as long as the callback lives, since the image
    // is handed only the raw pointer.
    data.onSetup = [sprite](platform::ui::Image* image) {
        auto* rect = image->node().GetComponent<platform::ui::RectTransform>();
        if (!rect) rect = image->node().AddComponent<platform::ui::RectTransform>();
        rect->setSizeDelta({kPieceSide, kPieceSide});
        image->setSprite(sprite.get());
        // Keeps the flying pieces from catching input meant for what lies under them.
        image->raycastTarget = false;
    };
    data.spreadFactor = 4.0f;
    data.scale = 1.3f;
    data.speedMultiplier = 1.0f;
    data.endScale = 2.0f;
    data.collapseToSingleIcon = false;
    // The payout ignores parts that arrive once it is full, so a late piece after SettleAll adds
    // nothing.
    data.onAdded = [payout](int part) { payout->Settle(part); };
    data.ct = ct;
    // Cancellation is the expected end of a flight at teardown; swallowing it lets the hide below
    // still run.
    try {
        // The animator goes with the presenter, which cancels this token first.
        co_await animator->PlayFlyingCurrency(std::move(data));
    } catch (const task::OperationCanceledException&) {
    }
    if (MiniMergeOverlayResBar* bar = resBar.get()) task::Forget(bar->HideAfterCollect());
}

// Skips the settled payouts that have not been swept out of the list yet.
size_t MiniMergeCurrencyCollectPresenter::flightsInProgress() const {
    return static_cast<size_t>(std::count_if(_inFlightPayouts.begin(), _inFlightPayouts.end(), [](const auto& p) { return !p->isFullySettled(); }));
}

void MiniMergeCurrencyCollectPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // First, so that no new collect can add a payout while the rest is torn down.
    _subscriptions.Dispose();
    // Empty when Initialize returned early for lack of a field service.
    if (_flightCts && !_flightCts->IsCancellationRequested()) _flightCts->Cancel();
    // Pieces still in the air would take their share with them: pay it now.
    for (const auto& payout : _inFlightPayouts) payout->SettleAll();
    _inFlightPayouts.clear();
    platform::scene::Node* root = _flightRoot.get();
    if (!root || root->destroyPending()) return;
    // The delayed removal needs a running frame loop to wait on; without one the root is destroyed
    // right away.
    if (platform::FrameLoop::Current()) task::Forget(DestroyLater(_flightRoot));
    else platform::scene::Object::Destroy(root);
}

// Static and holding only a Ref, so it can finish after the presenter is gone. 0.25 s becomes 250
// ms of unscaled time, which a paused time scale does not stretch, and the node is checked again
// after the wait because something else may have destroyed it.
task::Task<void> MiniMergeCurrencyCollectPresenter::DestroyLater(platform::scene::Ref<platform::scene::Node> root) {
    co_await task::Delay(static_cast<int>(FLIGHT_ROOT_TEARDOWN_DELAY * 1000), task::CancellationToken::None(), task::DelayType::Unscaled);
    if (platform::scene::Node* node = root.get(); node && !node->destroyPending()) platform::scene::Object::Destroy(node);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
