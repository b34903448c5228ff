/*
 * Runs the card for a bought pass as one coroutine: Play picks the golden or deluxe set of nodes,
 * then awaits the appearance, the continue tap and the ticket's flight in that order. The ticket
 * is borrowed from its card for the flight and put back afterwards, so the same nodes can serve
 * another Play. The waits carry the view's destroy token and the tweens are linked to its node,
 * which ties both to the view's lifetime. Awake must have resolved the node references before
 * Prepare or Play is of use.
 */
#include "events/season_pass/views/SeasonPassStatePayoutView.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <cmath>
#include <memory>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

SeasonPassStatePayoutView::SeasonPassStatePayoutView(platform::scene::ComponentSettings& settings)
    : _rootPath(settings.GetString("root", "")),
      _dimmerPath(settings.GetString("dimmer", "")),
      _goldenHolderPath(settings.GetString("goldenHolder", "")),
      _goldenTicketPath(settings.GetString("goldenTicket", "")),
      _goldenContinuePath(settings.GetString("goldenContinue", "")),
      _deluxeHolderPath(settings.GetString("deluxeHolder", "")),
      _deluxeTicketPath(settings.GetString("deluxeTicket", "")),
      _deluxeContinuePath(settings.GetString("deluxeContinue", "")),
      _flyingHolderPath(settings.GetString("flyingHolder", "")) {}

void SeasonPassStatePayoutView::Awake() {
    InnerView::Awake();
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _root = nodeAt(_rootPath);
    _goldenHolder = nodeAt(_goldenHolderPath);
    _goldenTicket = nodeAt(_goldenTicketPath);
    _deluxeHolder = nodeAt(_deluxeHolderPath);
    _deluxeTicket = nodeAt(_deluxeTicketPath);
    _flyingHolderRoot = nodeAt(_flyingHolderPath);
    _goldenContinue = FindComponentAt<platform::ui::Button>(node(), _goldenContinuePath);
    _deluxeContinue = FindComponentAt<platform::ui::Button>(node(), _deluxeContinuePath);
    _dimmerGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _dimmerPath);
}

// Clearing the button along with the root keeps shownContinueButton from having a card's button to
// return before the next Play chooses one.
void SeasonPassStatePayoutView::Prepare() {
    if (_root) _root->SetActive(false);
    _shownContinue = nullptr;
}

// Tests the whole hierarchy, so the overlay also counts as hidden while a parent of the root is
// inactive.
bool SeasonPassStatePayoutView::isShown() const { return _root && _root->activeInHierarchy(); }

platform::ui::Button* SeasonPassStatePayoutView::shownContinueButton() const {
    return isShown() ? _shownContinue.get() : nullptr;
}

// Deluxe is the only state tested for; every other value yields the golden ticket, the same split
// that Play makes.
platform::scene::Node* SeasonPassStatePayoutView::ticket(ESeasonPassState state) const {
    return state == ESeasonPassState::Deluxe ? _deluxeTicket.get() : _goldenTicket.get();
}

task::Task<void> SeasonPassStatePayoutView::Play(ESeasonPassState boughtState, platform::scene::Node* flyTarget) {
    const bool deluxe = boughtState == ESeasonPassState::Deluxe;
    platform::scene::Node* holder = deluxe ? _deluxeHolder.get() : _goldenHolder.get();
    platform::scene::Node* other = deluxe ? _goldenHolder.get() : _deluxeHolder.get();
    platform::scene::Node* ticket = deluxe ? _deluxeTicket.get() : _goldenTicket.get();
    // Stays set after the flight ends; shownContinueButton still returns null then, because it
    // asks isShown first and the root is off.
    _shownContinue = deluxe ? _deluxeContinue.get() : _goldenContinue.get();
    if (_root) _root->SetActive(true);
    // Both holders sit behind the same root, so the unused one is switched off explicitly; a
    // previous Play for the other pass may have left it active.
    if (other) other->SetActive(false);
    if (holder) holder->SetActive(true);
    // The target belongs to the caller and may be destroyed while the player looks at the card, so
    // it is held through a Ref across the waits and tested again before the flight.
    platform::scene::Ref<platform::scene::Node> target(flyTarget);
    co_await PlayAppear(holder);
    co_await WaitForContinue(_shownContinue.get());
    if (destroyed() || !target || !holder || !ticket) co_return;
    co_await PlayTicketFly(holder, ticket, target.get());
    if (_root) _root->SetActive(false);
}

// Shrinks the card to zero before the first wait, since the root is already active and the card
// would otherwise stand at full size during the 400 ms delay. The dimmer's 0.12 s fade is started
// but not awaited, so it is over well before the card pops in.
task::Task<void> SeasonPassStatePayoutView::PlayAppear(platform::scene::Node* holder) {
    if (holder) holder->setLocalScale(platform::Vector3::Zero());
    if (_dimmerGroup) {
        _dimmerGroup->alpha = 0;
        tw::DOFade(_dimmerGroup.get(), 1.0f, _DIMMER_FADE).SetLink(&node());
    }
    co_await task::Delay(_APPEAR_DELAY_MS, destroyCancellationToken());
    PlaySound("StarlightCupProgressClip");
    // Without a holder the delay and the sound still happen; only the pop-in is skipped.
    if (!holder) co_return;
    co_await tw::AsTask(
        tw::DOScale(holder, 1.0f, _APPEAR_DURATION).SetEase(tw::Ease::OutBack, _APPEAR_OVERSHOOT).SetLink(&node()),
        destroyCancellationToken());
}

// Polls a flag that the click handler sets. The flag is shared between the handler and the wait
// condition, so it lives as long as either of them, while the subscription is a local of the
// coroutine and lasts for this one wait. A null button means nothing to wait for, and Play moves
// on at once.
task::Task<void> SeasonPassStatePayoutView::WaitForContinue(platform::ui::Button* continueButton) {
    if (!continueButton) co_return;
    auto tapped = std::make_shared<bool>(false);
    rx::CompositeDisposable subscription;
    continueButton->OnClickAsObservable()
        .Subscribe([this, tapped](const rx::Unit&) {
            PlaySound("ClickClip");
            *tapped = true;
        })
        .AddTo(subscription);
    auto wasTapped = [tapped] { return *tapped; };
    co_await task::WaitUntil(wasTapped, destroyCancellationToken());
}

task::Task<void> SeasonPassStatePayoutView::PlayTicketFly(platform::scene::Node* holder, platform::scene::Node* ticket,
                                                          platform::scene::Node* flyTarget) {
    // The ticket's place is recorded before anything moves: parent, sibling index, local position
    // and scale are all lost or changed by the reparenting and the tweens below.
    platform::scene::Ref<platform::scene::Node> ticketRef(ticket);
    platform::scene::Ref<platform::scene::Node> parent(ticket->parent());
    const int siblingIndex = ticket->GetSiblingIndex();
    const platform::Vector3 localPosition = ticket->localPosition();
    const platform::Vector3 localScale = ticket->localScale();
    // Passing true keeps the ticket at its world position under the new parent. This comes before
    // the holder is hidden, because a ticket still below the holder would vanish with it.
    if (_flyingHolderRoot) ticket->SetParent(_flyingHolderRoot.get(), true);
    holder->SetActive(false);
    const platform::Vector3 end = flyTarget->position();
    const platform::Vector3 start = ticket->position();
    // The arc's height follows the flat distance, ignoring z: from (0, 0) to (300, 400) the
    // distance is 500 and the jump 500 * 0.45 = 225.
    const float distance = std::hypot(end.x - start.x, end.y - start.y);
    // Append starts a new step and Join runs beside the last one: 0.15 s of growing to 1.3, then
    // 0.45 s in which the jump, the shrink back to 1 and the dimmer's fade-out run together, about
    // 0.6 s in all. The sound comes as the ticket lands.
    auto sequence = tw::Sequence::Create();
    sequence.Append(tw::DOScale(ticket, _FLY_START_SCALE, _FLY_WINDUP).SetEase(tw::Ease::OutQuad));
    sequence.Append(tw::DOJump(ticket, end, distance * _FLY_ARC_FACTOR, 1, _FLY_DURATION).SetEase(tw::Ease::InOutQuad));
    sequence.Join(tw::DOScale(ticket, 1.0f, _FLY_DURATION).SetEase(tw::Ease::InQuad));
    if (_dimmerGroup) sequence.Join(tw::DOFade(_dimmerGroup.get(), 0.0f, _FLY_DURATION));
    sequence.AppendCallback([this] { PlaySound("PopCauldronClip"); });
    sequence.SetLink(&node());
    try {
        co_await tw::AsTask(sequence, destroyCancellationToken());
    } catch (...) {
        // A cancelled or failed flight must also return the ticket, or it would stay under the
        // flying holder; the exception then goes on to Play's caller.
        RestoreTicket(ticketRef.get(), parent.get(), siblingIndex, localPosition, localScale);
        throw;
    }
    RestoreTicket(ticketRef.get(), parent.get(), siblingIndex, localPosition, localScale);
}

// Works from its arguments alone and touches no member of the view. The parent goes first, because
// the sibling index and the local values are relative to it.
void SeasonPassStatePayoutView::RestoreTicket(platform::scene::Node* ticket, platform::scene::Node* parent, int siblingIndex,
                                              platform::Vector3 localPosition, platform::Vector3 localScale) {
    if (!ticket || !parent) return;
    ticket->SetParent(parent, false);
    ticket->SetSiblingIndex(siblingIndex);
    ticket->setLocalPosition(localPosition);
    ticket->setLocalScale(localScale);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
