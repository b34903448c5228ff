/*
 * Plays the race from the points last drawn to the points now held. Setup takes the current round
 * and lays out lanes and trophies, then OpeningFlow runs a first pass before it subscribes to
 * later changes and wires the buttons. A pass moves the lanes, claims the places of finished
 * racers, pays the player's trophy and then decides which closing panel shows. The flows are
 * static coroutines that hold the window through Self and test Exists after their waits, since the
 * window can close during any of them. Claims are written into the shared round data, which the
 * trophy and panel code reads.
 */
#include "events/starlight_cup/views/StarlightCupMainWindow.h"

#include "events/starlight_cup/IStarlightCupSpecialEvent.h"
#include "events/starlight_cup/views/StarlightCupPlayerView.h"
#include "events/starlight_cup/views/StarlightCupTrackView.h"
#include "events/starlight_cup/views/StarlightCupTrophyView.h"
#include "events/starlight_cup/views/StarlightCupViewSupport.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"

#include "core/time/ITimer.h"
#include "rewards/service/IGrantRewardService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;

namespace {
// Keeps one entry for each path, even where nothing is found, so that index i means the same lane
// in all the parallel lists.
template <class T>
std::vector<platform::scene::Ref<T>> FindAll(platform::scene::Node& root, const std::vector<std::string>& paths) {
    std::vector<platform::scene::Ref<T>> found;
    for (const auto& path : paths) found.emplace_back(FindComponentAt<T>(root, path));
    return found;
}

// Gives null both for an index past the end and for an empty reference, so callers need a single
// test.
template <class T>
T* At(const std::vector<platform::scene::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
} // namespace

// Only the paths are read here; Awake turns them into nodes and components.
StarlightCupMainWindow::StarlightCupMainWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _timerValuePath(settings.GetString("timerValue", "")),
      _roundTitlePath(settings.GetString("roundTitle", "")),
      _roundTargetTextPath(settings.GetString("roundTargetText", "")),
      _roundOverViewPath(settings.GetString("roundOverView", "")),
      _roundVictoryViewPath(settings.GetString("roundVictoryView", "")),
      _gotItButtonPath(settings.GetString("gotItButton", "")),
      _infoButtonPath(settings.GetString("infoButton", "")),
      _starlightInfoPopupPath(settings.GetString("starlightInfoPopup", "")),
      _confettiPath(settings.GetString("confettiParticleSystem", "")),
      _trophyViewPaths(ReadPaths(settings, "trophyViews")),
      _trackViewPaths(ReadPaths(settings, "trackViews")),
      _dividerPaths(ReadPaths(settings, "trackDividersViews")),
      _playerViewPaths(ReadPaths(settings, "playerViews")) {}

void StarlightCupMainWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timerValue = FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
    _roundTitle = FindComponentAt<platform::ui::Text>(node(), _roundTitlePath);
    _roundTargetText = FindComponentAt<platform::ui::Text>(node(), _roundTargetTextPath);
    _trophyViews = FindAll<StarlightCupTrophyView>(node(), _trophyViewPaths);
    _trackViews = FindAll<StarlightCupTrackView>(node(), _trackViewPaths);
    _trackDividersViews = FindAll<platform::ui::RectTransform>(node(), _dividerPaths);
    _playerViews = FindAll<StarlightCupPlayerView>(node(), _playerViewPaths);
    // An empty path means the template has no such part, so no search is made and the reference
    // stays empty.
    if (!_roundOverViewPath.empty()) _roundOverView = node().Find(_roundOverViewPath);
    if (!_roundVictoryViewPath.empty()) _roundVictoryView = node().Find(_roundVictoryViewPath);
    _gotItButton = FindComponentAt<platform::ui::Button>(node(), _gotItButtonPath);
    _infoButton = FindComponentAt<platform::ui::Button>(node(), _infoButtonPath);
    _starlightInfoPopup = FindComponentAt<StarlightInfoPopup>(node(), _starlightInfoPopupPath);
    _confettiParticleSystem = FindComponentAt<platform::particles::ParticleSystem>(node(), _confettiPath);
}

void StarlightCupMainWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: progress and its grants (they need the tables and the window inputs).
    Construct(resolver.Resolve<IStarlightCupSpecialEvent>(), resolver.TryResolve<Rewards::IGrantRewardService>());
}

// The grant service may be null. The race then still plays, but a trophy won by the player is
// logged as unpaid.
void StarlightCupMainWindow::Construct(std::shared_ptr<IStarlightCupSpecialEvent> starlightCupSpecialEvent,
                                       std::shared_ptr<Rewards::IGrantRewardService> grantRewardService) {
    _starlightCupSpecialEvent = std::move(starlightCupSpecialEvent);
    _grantRewardService = std::move(grantRewardService);
}

StarlightCupTrackView* StarlightCupMainWindow::trackView(size_t i) const { return At(_trackViews, i); }
StarlightCupTrophyView* StarlightCupMainWindow::trophyView(size_t i) const { return At(_trophyViews, i); }
StarlightCupPlayerView* StarlightCupMainWindow::playerView(size_t i) const { return At(_playerViews, i); }

// There is no range check: _roundData must be set and i must be below the number of its tracks.
std::shared_ptr<StarlightCupMainWindow::TrackData> StarlightCupMainWindow::TrackAt(size_t i) const {
    // The lane shares the round: the track lives as long as any pass that still moves it.
    return std::shared_ptr<TrackData>(_roundData, &_roundData->tracks[i]);
}

// A reference that still leads to an object is not enough, because the window may already be
// marked as destroyed.
bool StarlightCupMainWindow::Exists(const Self& self) {
    const StarlightCupMainWindow* window = self.get();
    return window && !window->destroyed();
}

void StarlightCupMainWindow::Setup(const StarlightCupMainWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (!_starlightCupSpecialEvent) {
        platform::Log::Error("[StarlightCup] the race window has no cup service");
        return;
    }
    SetupTimer();
    // The window stays with this round until it closes. Later passes ignore the published pointer
    // and read this object again, so they see only changes made inside it.
    _roundData = _starlightCupSpecialEvent->raceProgressDataRx().Value();
    if (!_roundData) {
        platform::Log::Warning("[StarlightCup] the race window opened without a round");
        return;
    }
    _playersCount = static_cast<int>(_roundData->tracks.size());
    if (_playersCount > static_cast<int>(_playerViews.size()))
        platform::Log::Warning("[StarlightCup] a round of {} racers in a window of {} lanes: the others are not shown", _playersCount,
                               _playerViews.size());
    SetupBaseProgress();
    // Setup does not wait for the flow, so it returns while the lanes are still to be animated.
    Core::DebugExtension::ForgetWithReport(OpeningFlow(Self(this)));
}

void StarlightCupMainWindow::SetupTimer() { ShowTimeLeft(_starlightCupSpecialEvent, _timerValue.get()).AddTo(collector()); }

void StarlightCupMainWindow::SetupBaseProgress() {
    // roundCount starts from zero, so a count of 0 reads "Round 1".
    if (auto* title = _roundTitle.get()) title->setText("Round " + std::to_string(_roundData->roundCount + 1));
    if (auto* target = _roundTargetText.get()) target->setText(std::to_string(_roundData->targetPoints));
    SetupPlayersAndTracks();
    SetupTrophies();
    TurnOffExtraPlayers();
}

// Racer i goes to lane i. For racers beyond the lanes the views are null, and they are passed
// over.
void StarlightCupMainWindow::SetupPlayersAndTracks() {
    for (int i = 0; i < _playersCount; ++i) {
        if (auto* player = playerView(i)) player->Setup(_roundData->tracks[i].playerData);
        if (auto* track = trackView(i)) track->Setup({TrackAt(i), _roundData->roundCount});
    }
}

// With five lanes and three racers, indices 0 to 2 are switched on and 3 and 4 off. Lanes are
// switched on as well as off, so the result does not depend on an earlier state.
void StarlightCupMainWindow::TurnOffExtraPlayers() {
    for (size_t i = 0; i < _playerViews.size(); ++i) {
        const bool shown = static_cast<int>(i) < _playersCount;
        if (auto* player = playerView(i)) player->node().SetActive(shown);
        if (auto* track = trackView(i)) track->node().SetActive(shown);
        if (auto* divider = At(_trackDividersViews, i)) divider->node().SetActive(shown);
        if (auto* trophy = trophyView(i)) trophy->node().SetActive(shown);
    }
    CenterShownLanes();
    // The divider after the last lane shown draws no line.
    if (_playersCount < 1) return;
    if (auto* last = At(_trackDividersViews, static_cast<size_t>(_playersCount - 1)))
        if (last->node().childCount() > 0) last->node().GetChild(0)->SetActive(false);
}

// A round of fewer racers than lanes keeps its lanes in the middle: their
// common parent moves by half the width of the lanes left out.
void StarlightCupMainWindow::CenterShownLanes() {
    auto* first = trackView(0);
    auto* second = trackView(1);
    // The distance between two lanes and the shift of their parent mean something only when both
    // lanes sit under the same parent; otherwise nothing is moved.
    if (!first || !second || first->node().parent() != second->node().parent() || !first->node().parent()) return;
    auto* lanes = first->node().parent()->GetComponent<platform::ui::RectTransform>();
    auto* a = first->node().GetComponent<platform::ui::RectTransform>();
    auto* b = second->node().GetComponent<platform::ui::RectTransform>();
    if (!lanes || !a || !b) return;
    // Stored on the first call only, so a later call shifts from the original place and does not
    // add to an earlier shift.
    if (!_lanesBaseX) _lanesBaseX = lanes->anchoredPosition().x;
    const int hidden = std::max(0, static_cast<int>(_trackViews.size()) - _playersCount);
    const float spacing = b->anchoredPosition().x - a->anchoredPosition().x;
    // With five lanes 200 apart and three racers, two lanes are hidden and the parent moves by 200
    // * 2 / 2 = 200, which puts lanes 0 to 2 where lanes 1 to 3 were.
    lanes->setAnchoredPosition({*_lanesBaseX + spacing * static_cast<float>(hidden) / 2, lanes->anchoredPosition().y});
}

void StarlightCupMainWindow::SetupTrophies() {
    // Each view is first set up with nothing, so a place that has passed to another lane leaves no
    // trophy behind on the old one.
    for (const auto& trophy : _trophyViews)
        if (trophy) {
            trophy->SetTooltipParent(node().GetComponent<platform::ui::RectTransform>());
            trophy->Setup(std::nullopt);
        }
    const auto& trophies = _roundData->trophies;
    // A single point scored by any racer ends this state; from then on the trophies follow the
    // racers who hold the places.
    const bool fresh = std::all_of(_roundData->tracks.begin(), _roundData->tracks.end(),
                                   [](const TrackData& t) { return t.currentPoints == 0; });
    if (fresh) {
        // 1st place above the middle lane, 2nd to its left, 3rd to its right.
        const int h = _playersCount / 2;
        // With five racers h is 2 and the slots are 2, 1 and 3. With one racer they are 0, -1 and
        // 1: the negative slot is skipped, and the last loop switches slot 1 off.
        const int slots[3] = {h, h - 1, h + 1};
        for (size_t k = 0; k < trophies.size() && k < 3; ++k)
            if (slots[k] >= 0)
                if (auto* view = trophyView(slots[k])) view->Setup(trophies[k]);
    } else {
        for (int i = 0; i < _playersCount; ++i) {
            const TrackData& track = _roundData->tracks[i];
            // Compares the points last drawn, not those now held. A racer who has reached the
            // target keeps the trophy above the lane until the lane itself has been animated
            // there, and the claim then hides it. The range test on the place protects the index
            // below, where place 1 reads trophies[0].
            if (track.animatedPoints < track.targetPoints && track.place >= 1 && track.place <= static_cast<int>(trophies.size()))
                if (auto* view = trophyView(i)) view->Setup(trophies[track.place - 1]);
        }
    }
    for (size_t i = 0; i < _trophyViews.size(); ++i)
        if (auto* view = trophyView(i)) view->node().SetActive(static_cast<int>(i) < _playersCount);
}

// Opponents are claimable at any place, the player only within the trophies. With three trophies,
// an opponent who finishes fourth is claimed, while the player finishing fourth is not.
bool StarlightCupMainWindow::IsClaimable(const TrackData& track) const {
    if (!track.isFinished() || track.isClaimed) return false;
    // A finished player beyond the trophies wins nothing and keeps out of every pass.
    return !track.isRealPlayer || (track.place >= 1 && track.place <= static_cast<int>(_roundData->trophies.size()));
}

bool StarlightCupMainWindow::IsAnyUpdateRequired() const {
    if (!_roundData) return false;
    return std::any_of(_roundData->tracks.begin(), _roundData->tracks.end(), [this](const TrackData& t) {
        // A finished but unclaimed track asks for a pass even if its points are fully drawn, which
        // covers a window closed before the claim. With a target of 100, a lane drawn at 40 for 60
        // points held needs a pass, while one drawn at 120 no longer moves.
        return IsClaimable(t) || (t.animatedPoints <= t.targetPoints && t.animatedPoints != t.currentPoints);
    });
}

bool StarlightCupMainWindow::IsAllTrophiesTaken() const {
    const auto finished = std::count_if(_roundData->tracks.begin(), _roundData->tracks.end(),
                                        [](const TrackData& t) { return t.isFinished(); });
    // Counts finished racers whether claimed or not, the player among them. With three trophies
    // the third finisher ends the round, and a round with no trophies counts as over at once.
    return static_cast<size_t>(finished) >= _roundData->trophies.size();
}

void StarlightCupMainWindow::TryCompleteRound() {
    if (!_roundData) return;
    const TrackData* player = _roundData->playerTrack();
    const bool claimed = player && player->isClaimed;
    // The player's claim comes first: once it is made, the victory panel shows and the round-over
    // panel stays hidden even when no trophy is left. A round without a player track is treated as
    // unclaimed.
    const bool over = !claimed && IsAllTrophiesTaken();
    if (auto* victory = _roundVictoryView.get()) victory->SetActive(claimed);
    if (auto* roundOver = _roundOverView.get()) roundOver->SetActive(over);
    if (auto* gotIt = _gotItButton.get()) gotIt->node().SetActive(claimed || over);
}

void StarlightCupMainWindow::SetButtonsInteractable(bool on) {
    if (auto* close = closeButton()) close->setInteractable(on);
    if (auto* info = _infoButton.get()) info->setInteractable(on);
}

task::Task<void> StarlightCupMainWindow::OpeningFlow(Self self) {
    const bool animated = co_await TryAnimateNewProgress(self);
    if (!Exists(self)) co_return;
    if (!animated) Core::DebugExtension::ForgetWithReport(ShowTrophyTooltip(self));
    StarlightCupMainWindow* window = self.get();
    // Subscribed only after the opening pass, so a change published during that pass does not
    // start a second one over the same lanes.
    window->SetupProgressUpdateSubscription();
    window->SetupGotItButton();
    window->SetupInfoButton();
    // Needed when the opening had nothing to animate. Otherwise only AnimatePlaceClaim calls this,
    // and a round that was already over would show neither its panel nor the button to leave it.
    window->TryCompleteRound();
}

// False means either that nothing needed drawing or that the window went away during a wait, so
// callers must test Exists before they touch it.
task::Task<bool> StarlightCupMainWindow::TryAnimateNewProgress(Self self) {
    if (!self->IsAnyUpdateRequired()) co_return false;
    // Close and info stay locked for the whole pass. The exits below that skip the unlocking are
    // taken only when the window no longer exists.
    self->SetButtonsInteractable(false);
    co_await task::Delay(PASS_DELAY_MS);
    if (!Exists(self)) co_return false;
    co_await AnimateTrackProgress(self);
    if (!Exists(self)) co_return false;
    co_await AnimatePlaceClaim(self);
    if (!Exists(self)) co_return false;
    self->SetButtonsInteractable(true);
    ++self->_completedPasses;
    co_return true;
}

task::Task<void> StarlightCupMainWindow::AnimateTrackProgress(Self self) {
    StarlightCupMainWindow* window = self.get();
    window->PlaySound("StarlightCupProgressClip");
    // The moves are gathered and awaited together, so claiming starts after the lanes have moved
    // and not lane by lane.
    std::vector<task::Task<void>> moves;
    for (int i = 0; i < window->_playersCount; ++i)
        if (auto* track = window->trackView(i)) moves.push_back(track->AnimateProgress(window->TrackAt(i)));
    try {
        co_await task::WhenAll(std::move(moves));
    } catch (const task::OperationCanceledException&) {
        // A lane that stopped with the window keeps its old points; the caller checks the window.
    }
}

task::Task<void> StarlightCupMainWindow::AnimatePlaceClaim(Self self) {
    StarlightCupMainWindow* window = self.get();
    // Own references to the round and the grant service let the payment go on after the window is
    // gone. Nothing after the first wait reads through `window`.
    auto round = window->_roundData;
    auto grants = window->_grantRewardService;
    std::vector<task::Task<void>> claims;
    bool isAnyClaimed = false, isPlayerClaimed = false;
    for (int i = 0; i < window->_playersCount; ++i) {
        TrackData& track = round->tracks[i];
        if (!window->IsClaimable(track)) continue;
        if (auto* trophy = window->trophyView(i)) trophy->AnimateHide();
        if (auto* lane = window->trackView(i)) claims.push_back(lane->AnimatePlaceClaim());
        // Claimed first: the promise's save then holds the claimed track with the rewards.
        track.isClaimed = true;
        isAnyClaimed = true;
        if (!track.isRealPlayer) continue;
        isPlayerClaimed = true;
        // The index is in range because IsClaimable lets the player through only with a place
        // between 1 and the number of trophies.
        const auto& rewards = round->trophies[track.place - 1].rewards;
        if (grants) grants->PromiseRewards(rewards);
        else platform::Log::Error("[StarlightCup] no grant flow: the trophy of place {} is not paid", track.place);
    }
    if (!isAnyClaimed) {
        if (Exists(self)) self->TryCompleteRound();
        co_return;
    }
    if (isPlayerClaimed) {
        window->PlaySound("StarlightCupWinClip");
        if (auto* confetti = window->_confettiParticleSystem.get()) confetti->Play();
    }
    // Lanes cancelled along with the window must not stop the payment below, so the cancellation
    // ends here; other exceptions pass on to the caller.
    try {
        co_await task::WhenAll(std::move(claims));
    } catch (const task::OperationCanceledException&) {
    }
    if (isPlayerClaimed && grants) {
        // Promised rewards are paid even when the window has gone meanwhile.
        co_await task::Delay(GRANT_DELAY_MS);
        co_await grants->GrantPromisedRewardsIfExist(true, std::string("StarlightCupSpecialEvent"), false, -1);
    }
    if (Exists(self)) self->TryCompleteRound();
}

task::Task<void> StarlightCupMainWindow::ShowTrophyTooltip(Self self) {
    co_await task::Delay(TOOLTIP_DELAY_MS);
    if (!Exists(self)) co_return;
    StarlightCupMainWindow* window = self.get();
    const auto& tracks = window->_roundData->tracks;
    // Stays 0 when all places are locked, and then no tooltip shows. With place 1 locked and place
    // 2 open, the loop stops at 2 and the tooltip goes to the trophy that shows place 2.
    int freePlace = 0;
    for (int p = 1; p <= static_cast<int>(window->_roundData->trophies.size()); ++p) {
        const bool locked = std::any_of(tracks.begin(), tracks.end(), [p](const TrackData& t) { return t.isPlaceLocked && t.place == p; });
        if (!locked) {
            freePlace = p;
            break;
        }
    }
    if (freePlace == 0) co_return;
    for (const auto& trophy : window->_trophyViews)
        if (trophy && trophy->shownPlace == freePlace) trophy->ShowTooltip();
}

// Each published change starts a pass that nobody waits for. The subscription ends with
// collector(), while a pass already under way goes on with its own Self and stops at its next
// Exists test, apart from a payment still due.
void StarlightCupMainWindow::SetupProgressUpdateSubscription() {
    _starlightCupSpecialEvent->raceProgressDataRx()
        .AsObservable()
        .Subscribe([this](const std::shared_ptr<RoundData>&) { Core::DebugExtension::ForgetWithReport(ProgressPass(Self(this))); })
        .AddTo(collector());
}

task::Task<void> StarlightCupMainWindow::ProgressPass(Self self) {
    co_await TryAnimateNewProgress(self);
    // The layout comes after the lanes have moved, and also when there was nothing to move, so
    // that the trophies match the current places.
    if (Exists(self)) self->SetupTrophies();
}

void StarlightCupMainWindow::SetupGotItButton() {
    auto* button = _gotItButton.get();
    if (!button) return;
    Core::ReactiveEx::OnClickOnceRx(button->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            PlaySound("CloseClickClip");
            // The local copy keeps the service within reach for ClaimRound, whatever closing does
            // to the window's own members.
            auto cup = _starlightCupSpecialEvent;
            // Closing first ends this window's subscriptions, so the claim's new round starts no pass here.
            Core::DebugExtension::ForgetWithReport(CloseWindow());
            cup->ClaimRound();
        })
        .AddTo(collector());
}

void StarlightCupMainWindow::SetupInfoButton() {
    auto* popup = _starlightInfoPopup.get();
    // Done before the button is tested, so the popup is set up even where the template has no info
    // button.
    if (popup) popup->Setup();
    auto* button = _infoButton.get();
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([this](const rx::Unit&) {
            PlaySound("CloseClickClip");
            // The popup is read at the click, not captured earlier. The broker is set only by the
            // resolver form of Construct, so a window given its services directly passes none.
            OpenRules(_starlightInfoPopup.get(), "StarlightCupMainWindow", _broker.get());
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Events::StarlightCup
