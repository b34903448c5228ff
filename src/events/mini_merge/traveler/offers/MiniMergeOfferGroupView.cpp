/*
 * Shows two offer badges on one spot and lets the player unfold them with an arrow. The parts are
 * looked up from the configured paths, the services come in through Construct, and SetupBadge
 * subscribes to both offers' active state and to the arrow's click. These signals end in Render,
 * which works out the whole layout again from the services and _isUnfolded, so the order in which
 * they arrive does not matter. Both services have to be in place before SetupBadge runs.
 */
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupView.h"

#include "core/time/IReadOnlyTimer.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/offers/IMiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;

namespace {

// The group stands on one badge's spot: the top badge keeps it, the rest grow leftwards.
void PlaceAtX(platform::scene::Node* node, float x) {
    // A missing node, or one without a RectTransform, is skipped, so callers can pass badges that
    // were not found. Only x changes; the y from the template stays.
    auto* rect = node ? node->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect) return;
    platform::Vector2 at = rect->anchoredPosition();
    at.x = x;
    rect->setAnchoredPosition(at);
}

} // namespace

MiniMergeOfferGroupView::MiniMergeOfferGroupView(platform::scene::ComponentSettings& settings)
    : _arrowButtonPath(settings.GetString("arrowButton", "")),
      _arrowGraphicPath(settings.GetString("arrowGraphic", "")),
      _offerBadgePath(settings.GetString("offerBadge", "")),
      _progressBadgePath(settings.GetString("progressBadge", "")),
      _spacing(settings.GetFloat("spacing", 178)) {}

void MiniMergeOfferGroupView::Awake() {
    BadgeView::Awake();
    FindParts();
}

// A holder sets badges up in an inactive staging node, before they wake.
void MiniMergeOfferGroupView::FindParts() {
    // Only parts still missing are looked up, so this can be called again from Awake, Construct
    // and SetupBadge, and what was found stays.
    if (!_arrowButton) _arrowButton = FindComponentAt<platform::ui::Button>(node(), _arrowButtonPath);
    if (!_arrowGraphic && !_arrowGraphicPath.empty()) _arrowGraphic = node().Find(_arrowGraphicPath);
    if (!_offerBadge) _offerBadge = FindComponentAt<MiniMergeOfferBadge>(node(), _offerBadgePath);
    if (!_progressBadge) _progressBadge = FindComponentAt<MiniMergeProgressOfferBadge>(node(), _progressBadgePath);
}

void MiniMergeOfferGroupView::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    // Construct may come before Awake, and a badge not found by now would miss its services below.
    FindParts();
    // The inner badges are not the holder's: the group hands them their services.
    if (_offerBadge) _offerBadge->Construct(resolver);
    if (_progressBadge) _progressBadge->Construct(resolver);
    Construct(resolver.Resolve<IMiniMergeOfferService>(), resolver.Resolve<IMiniMergeProgressOfferService>());
}

void MiniMergeOfferGroupView::Construct(std::shared_ptr<IMiniMergeOfferService> offerService,
                                        std::shared_ptr<IMiniMergeProgressOfferService> progressService) {
    _offerService = std::move(offerService);
    _progressService = std::move(progressService);
    // False while either service is missing: OnEnable then skips drawing and SetupBadge throws.
    _isConstructed = _offerService && _progressService;
}

void MiniMergeOfferGroupView::OnEnable() {
    BadgeView::OnEnable();
    _isUnfolded = false;
    if (_isConstructed) Render();
}

void MiniMergeOfferGroupView::SetupBadge() {
    if (!_isConstructed) throw std::logic_error("MiniMergeOfferGroupView: no offer services");
    FindParts();
    if (_offerBadge) _offerBadge->Setup();
    if (_progressBadge) _progressBadge->Setup();
    // After the badges' own subscriptions: the group decides last what shows.
    const auto render = Guard<bool>([this](bool) { Render(); }, "state");
    _offerService->isActiveRx().AsObservable().Subscribe(render).AddTo(collector());
    _progressService->isActiveRx().AsObservable().Subscribe(render).AddTo(collector());
    if (_arrowButton)
        Core::ReactiveEx::OnClickThrottleRx(_arrowButton->OnClickAsObservable(), CLICK_THROTTLE_SECONDS)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _isUnfolded = !_isUnfolded;
                    Render();
                },
                "click"))
            .AddTo(collector());
}

bool MiniMergeOfferGroupView::isProgressOnTop() {
    constexpr Core::TimeSpan never = Core::TimeSpan::max();
    const Core::IReadOnlyTimer* progressTimer = _progressService ? _progressService->timer() : nullptr;
    // Index 0 is the offer and 1 the progress offer. A missing service or timer counts as endless
    // and sorts last. With two hours left on the offer and one on the progress offer the order is
    // 1, 0 and the result is true; equal times give 0, 1 and false.
    _entries.clear();
    _entries.emplace_back(_offerService ? _offerService->timer().leftTimeRx().Value() : never, 0);
    _entries.emplace_back(progressTimer ? progressTimer->leftTimeRx().Value() : never, 1);
    return MiniMergeOfferGroupOrder::SortedIndices(_entries).front() == 1;
}

void MiniMergeOfferGroupView::Render() {
    if (!_offerService || !_progressService) return;
    const bool offerActive = _offerService->isActiveRx().Value();
    const bool progressActive = _progressService->isActiveRx().Value();
    platform::scene::Node* arrow = _arrowButton ? &_arrowButton->node() : nullptr;
    platform::scene::Node* offer = _offerBadge ? &_offerBadge->node() : nullptr;
    platform::scene::Node* progress = _progressBadge ? &_progressBadge->node() : nullptr;
    if (!offerActive || !progressActive) {
        // With fewer than two offers running there is nothing to unfold. Folding here means the
        // group begins folded when the second offer joins.
        _isUnfolded = false;
        if (arrow) arrow->SetActive(false);
        if (offer) offer->SetActive(offerActive);
        if (progress) progress->SetActive(progressActive);
        PlaceAtX(offer, 0);
        PlaceAtX(progress, 0);
        return;
    }
    const bool progressOnTop = isProgressOnTop();
    if (arrow) {
        arrow->SetActive(true);
        arrow->SetAsFirstSibling();
    }
    platform::scene::Node* top = progressOnTop ? progress : offer;
    platform::scene::Node* other = progressOnTop ? offer : progress;
    if (top) top->SetAsLastSibling();
    PlaceAtX(top, 0);
    // With the default spacing of 178 the second badge stands at -178, and the arrow's x below
    // comes to -124.6 when folded and -302.6 when unfolded.
    PlaceAtX(other, -_spacing);
    // Just left of the leftmost badge shown.
    PlaceAtX(arrow, -(_isUnfolded ? _spacing : 0) - _spacing * 0.7f);
    if (offer) offer->SetActive(_isUnfolded || !progressOnTop);
    if (progress) progress->SetActive(_isUnfolded || progressOnTop);
    if (_arrowGraphic) {
        platform::Vector3 scale = _arrowGraphic->localScale();
        // The sign is set from the absolute value rather than toggled, so repeated renders cannot
        // turn the arrow the wrong way, and its size is kept.
        scale.x = _isUnfolded ? -std::fabs(scale.x) : std::fabs(scale.x);
        _arrowGraphic->setLocalScale(scale);
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
