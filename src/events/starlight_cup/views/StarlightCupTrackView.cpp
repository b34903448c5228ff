/*
 * Plays a racer's lane from a shared track: Setup stores the track and puts the lane at rest,
 * climbing or finished, AnimateProgress tweens balloon and counter to new points, and
 * AnimatePlaceClaim brings in the win look. Both animations end in static coroutines that hold the
 * lane through a Ref, since it can go away while they wait. _progressGeneration and _isStopping
 * tell FinishProgress why a climb ended, and so whether its points count as shown. Setup has to
 * come first, as it finds the balloon's rect and stores the track that SetPlace reads.
 */
#include "events/starlight_cup/views/StarlightCupTrackView.h"

#include "events/starlight_cup/views/StarlightCupBalloonView.h"
#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;
namespace tw = platform::tween;

namespace {
// GetBGSpriteBy finds its sprite by position in this order: entries 0 to 2 for the first round, 3
// and 4 for the second, then one each. Moving a key changes which background a place gets.
constexpr const char* kWinSpriteKeys[7] = {"winSpriteRound1Place1", "winSpriteRound1Place2", "winSpriteRound1Place3",
                                           "winSpriteRound2Place1", "winSpriteRound2Place2", "winSpriteRound3Place1",
                                           "winSpriteRound4Place1"};

// A marker that was not found counts as the origin, so the callers need no null check.
platform::Vector2 AnchoredOf(const platform::scene::Ref<platform::ui::RectTransform>& rect) {
    return rect ? rect->anchoredPosition() : platform::Vector2{0, 0};
}
} // namespace

// Only reads settings; the components behind the paths are looked up in Awake. An absent setting
// becomes an empty string.
StarlightCupTrackView::StarlightCupTrackView(platform::scene::ComponentSettings& settings)
    : _balloonViewPath(settings.GetString("balloonView", "")),
      _balloonProgressTextPath(settings.GetString("balloonProgressText", "")),
      _winBackgroundImagePath(settings.GetString("winBackgroundImage", "")),
      _trophyImagePath(settings.GetString("trophyImage", "")),
      _trophyCGPath(settings.GetString("trophyCanvasGroup", "")),
      _winPlaceTextPath(settings.GetString("winPlaceText", "")),
      _startPositionPath(settings.GetString("startPosition", "")),
      _endPositionPath(settings.GetString("endPosition", "")),
      _completePositionPath(settings.GetString("completePosition", "")),
      _movingStarsPsPath(settings.GetString("movingStarsPs", "")) {
    // The bound must match the length of both kWinSpriteKeys and _winSprites.
    for (int i = 0; i < 7; ++i) _winSprites[i] = settings.GetString(kWinSpriteKeys[i], "");
    _winTrophyPlace[0] = settings.GetString("winTrophyPlace1", "");
    _winTrophyPlace[1] = settings.GetString("winTrophyPlace2", "");
    _winTrophyPlace[2] = settings.GetString("winTrophyPlace3", "");
}

// Lookups may leave a Ref empty, which is why the methods below test each component before using
// it.
void StarlightCupTrackView::Awake() {
    InnerView::Awake();
    _balloonView = FindComponentAt<StarlightCupBalloonView>(node(), _balloonViewPath);
    _balloonProgressText = FindComponentAt<platform::ui::Text>(node(), _balloonProgressTextPath);
    _winBackgroundImage = FindComponentAt<platform::ui::Image>(node(), _winBackgroundImagePath);
    _trophyImage = FindComponentAt<platform::ui::Image>(node(), _trophyImagePath);
    _trophyCG = FindComponentAt<platform::ui::CanvasGroup>(node(), _trophyCGPath);
    _winPlaceText = FindComponentAt<platform::ui::Text>(node(), _winPlaceTextPath);
    _startPosition = FindComponentAt<platform::ui::RectTransform>(node(), _startPositionPath);
    _endPosition = FindComponentAt<platform::ui::RectTransform>(node(), _endPositionPath);
    _completePosition = FindComponentAt<platform::ui::RectTransform>(node(), _completePositionPath);
    _movingStarsPs = FindComponentAt<platform::particles::ParticleSystem>(node(), _movingStarsPsPath);
}

void StarlightCupTrackView::OnDisable() {
    // A lane switched off or closed with its window keeps the points it had
    // shown, so the next opening plays the climb again.
    _isStopping = true;
    // FinishProgress can resume inside this kill. The flag raised above makes it return before it
    // touches the effects or animatedPoints, and it is lowered afterwards so that later climbs can
    // finish normally.
    if (_progressTween.IsActive()) _progressTween.Kill(false);
    _isStopping = false;
    InnerView::OnDisable();
}

platform::Vector2 StarlightCupTrackView::startPosition() const { return AnchoredOf(_startPosition); }
platform::Vector2 StarlightCupTrackView::endPosition() const { return AnchoredOf(_endPosition); }
platform::Vector2 StarlightCupTrackView::completePosition() const { return AnchoredOf(_completePosition); }

// The time grows with the share of the target covered: 20 to 90 of 100 is 0.7 of 3 s, so 2.1 s,
// while 20 to 30 would be 0.3 s and is raised to 1.5 s. Falling points give a negative share and
// also take the minimum. A target of zero or less counts as a full climb.
float StarlightCupTrackView::ProgressDuration(int from, int to, int target) {
    const float share = target > 0 ? static_cast<float>(to - from) / static_cast<float>(target) : 1.0f;
    return std::max(MIN_PROGRESS_DURATION, share * FULL_PROGRESS_DURATION);
}

// Only y moves; x stays that of the start marker. With start y 0, end y 400 and 30 of 120 points
// the share is 0.25 and y is 100. The clamp keeps points beyond the target at the end marker, and
// a target of zero or less also puts the balloon there.
platform::Vector2 StarlightCupTrackView::PositionFor(platform::Vector2 start, platform::Vector2 end, float points, int target) {
    const float share = target > 0 ? std::clamp(points / static_cast<float>(target), 0.0f, 1.0f) : 1.0f;
    return {start.x, start.y + (end.y - start.y) * share};
}

// Rounds count from 0 here but from 1 in the setting names: round 1, place 2 reads index 3 + 2 - 1
// = 4, which is "winSpriteRound2Place2". A round outside 0 to 2 is treated as the last one.
std::string StarlightCupTrackView::GetBGSpriteBy(int round, int place) const {
    // The rounds pay three, two, then one trophy, so the later rounds have fewer backgrounds.
    switch (round) {
    case 0: return place >= 1 && place <= 3 ? _winSprites[place - 1] : std::string();
    case 1: return place >= 1 && place <= 2 ? _winSprites[3 + place - 1] : std::string();
    case 2: return place == 1 ? _winSprites[5] : std::string();
    default: return place == 1 ? _winSprites[6] : std::string();
    }
}

// A place outside 1 to 3 gives an empty name, for which FindUiSprite returns null.
std::string StarlightCupTrackView::GetTrophySpriteBy(int place) const {
    return place >= 1 && place <= 3 ? _winTrophyPlace[place - 1] : std::string();
}

// The track is shared, not copied, so points written by FinishProgress are seen by its other
// holders. _balloonRT is null until this runs, and moves are skipped while it is.
void StarlightCupTrackView::Setup(const Model& data) {
    InnerView::Setup(data);
    _trackData = data.first;
    _roundData = data.second;
    _balloonRT = _balloonView ? _balloonView->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    SetupBase();
}

void StarlightCupTrackView::SetProgressText(int points) {
    if (auto* text = _balloonProgressText.get()) text->setText(std::to_string(points));
}

void StarlightCupTrackView::SetupBase() {
    if (!_trackData) return;
    if (auto* balloon = _balloonView.get()) balloon->Setup(_trackData->playerData.playerBalloonId);
    // Decided by the points already shown, not by the current ones: a racer who has reached the
    // target but whose climb has not been shown still opens as climbing.
    const bool underWay = _trackData->animatedPoints < _trackData->targetPoints;
    if (auto* background = _winBackgroundImage.get()) background->node().SetActive(!underWay);
    if (auto* text = _balloonProgressText.get()) text->node().SetActive(underWay);
    if (underWay) {
        SetProgressText(_trackData->animatedPoints);
        if (_balloonRT) {
            const platform::Vector2 start = startPosition(), end = endPosition();
            // The points shown are below the target here, so with non-negative points the target
            // is above zero and the division is defined. For 40 of 160 the balloon stands a
            // quarter of the way up.
            const float share = static_cast<float>(_trackData->animatedPoints) / static_cast<float>(_trackData->targetPoints);
            _balloonRT->setAnchoredPosition({start.x, start.y + share * (end.y - start.y)});
        }
        return;
    }
    if (_balloonRT) _balloonRT->setAnchoredPosition(completePosition());
    SetPlace();
}

// Without a track the place is 0, which yields null sprites and an empty label.
void StarlightCupTrackView::SetPlace() {
    const int place = _trackData ? _trackData->place : 0;
    if (auto* background = _winBackgroundImage.get()) background->setSprite(FindUiSprite(node(), GetBGSpriteBy(_roundData, place)));
    if (auto* trophy = _trophyImage.get()) {
        const auto* sprite = FindUiSprite(node(), GetTrophySpriteBy(place));
        trophy->setSprite(sprite);
        // The image is switched off without a sprite, and on again once a later place has one.
        trophy->setEnabled(sprite != nullptr);
    }
    if (auto* label = _winPlaceText.get()) label->setText(GetTrophyTextBy(place));
}

task::Task<void> StarlightCupTrackView::AnimateProgress(std::shared_ptr<TrackData> newTrackData) {
    if (!newTrackData) return task::CompletedTask();
    const int a = newTrackData->animatedPoints, c = newTrackData->currentPoints, target = newTrackData->targetPoints;
    // Nothing to do when the target has already been shown or the points are unchanged. Leaving
    // before the generation is counted also means a running climb is not disturbed.
    if (a >= target || a == c) return task::CompletedTask();
    // Counted before the kill: the movement it replaces ends inside it and must see that it was replaced.
    const int generation = ++_progressGeneration;
    if (auto* balloon = _balloonView.get()) balloon->StopFloating();
    if (_progressTween.IsActive()) _progressTween.Kill(false);
    const platform::Vector2 start = startPosition(), end = endPosition();
    _progressValue = static_cast<float>(a);
    // The markers and target are captured by value, so this climb keeps the path it started with.
    // The setter moves the number and the balloon from the same value, which keeps them in step.
    _progressTween = tw::To(
                         this, [this] { return _progressValue; },
                         [this, start, end, target](float v) {
                             _progressValue = v;
                             // Rounds to the nearest whole number instead of cutting off: 12.6
                             // shows as 13.
                             SetProgressText(static_cast<int>(std::lrint(v)));
                             if (_balloonRT) _balloonRT->setAnchoredPosition(PositionFor(start, end, v, target));
                         },
                         static_cast<float>(c), ProgressDuration(a, c, target))
                         .SetEase(tw::Ease::InOutQuad);
    // The effects start after the kill above, because a replaced climb switches them off as it
    // ends; started earlier, they would be stopped at once.
    if (auto* balloon = _balloonView.get()) balloon->PlayBoostFx();
    if (auto* stars = _movingStarsPs.get()) stars->Play();
    // The tween is handed over as its own handle, since _progressTween may refer to a newer climb
    // by the time this one ends.
    return FinishProgress(platform::scene::Ref<StarlightCupTrackView>(this), _progressTween, generation,
                          std::move(newTrackData), c);
}

// Parameters are taken by value because the coroutine runs on after AnimateProgress has returned,
// when references to its locals would dangle.
task::Task<void> StarlightCupTrackView::FinishProgress(platform::scene::Ref<StarlightCupTrackView> self, tw::Tween tween,
                                                       int generation, std::shared_ptr<TrackData> track, int endPoints) {
    try {
        co_await tw::AsTask(tween);
    } catch (const task::OperationCanceledException&) {
        // Replaced by a newer movement or stopped with the lane: the end step still runs while the lane lives.
    }
    StarlightCupTrackView* view = self.get();
    // The lane is looked up again after the wait and tested before use; the null test must come
    // first, as the other two read through the pointer.
    if (!view || view->destroyed() || view->_isStopping) co_return;
    // Only an arrival, or a climb a newer one replaced, counts as shown; a lane stopped with its window does not.
    if (!tween.IsComplete() && view->_progressGeneration == generation) co_return;
    if (auto* balloon = view->_balloonView.get()) balloon->StopBoostFx();
    if (auto* stars = view->_movingStarsPs.get()) stars->Stop();
    // Records the end of this climb rather than currentPoints, which may have changed during the
    // wait. With unchanged points the next AnimateProgress then returns at once.
    track->animatedPoints = endPoints;
    if (auto* balloon = view->_balloonView.get()) balloon->StartFloating();
}

// Sets the starting look straight away, then leaves the timed part to RunPlaceClaim. The place
// comes from the track stored by Setup.
task::Task<void> StarlightCupTrackView::AnimatePlaceClaim() {
    if (auto* background = _winBackgroundImage.get()) {
        background->node().SetActive(true);
        // The fill tween runs from the present amount to 1, so without this reset a full
        // background would show no sweep.
        background->setFillAmount(0);
    }
    if (auto* text = _balloonProgressText.get()) text->node().SetActive(false);
    if (auto* group = _trophyCG.get()) group->alpha = 0;
    if (auto* trophy = _trophyImage.get()) trophy->node().setLocalScale({0, 0, 0});
    SetPlace();
    return RunPlaceClaim(platform::scene::Ref<StarlightCupTrackView>(this));
}

// Runs in two stages: the balloon's move and the background's fill share one duration, and the
// trophy follows when the fill has ended.
task::Task<void> StarlightCupTrackView::RunPlaceClaim(platform::scene::Ref<StarlightCupTrackView> self) {
    StarlightCupTrackView* view = self.get();
    if (view->_balloonRT)
        tw::DOAnchorPos(view->_balloonRT, view->completePosition(), CLAIM_MOVE_DURATION).SetEase(tw::Ease::InOutSine).SetOwner(view);
    // Stays inactive without a background image; the wait below is then skipped and the trophy
    // steps start at once.
    tw::Tween fill;
    if (auto* background = view->_winBackgroundImage.get())
        fill = tw::To(
                   view, [background] { return background->fillAmount(); }, [background](float f) { background->setFillAmount(f); },
                   1.0f, CLAIM_MOVE_DURATION)
                   .SetEase(tw::Ease::OutQuad);
    // A cancelled fill is not treated as a failure: the trophy steps still follow if the lane is
    // alive.
    try {
        if (fill.IsActive()) co_await tw::AsTask(fill);
    } catch (const task::OperationCanceledException&) {
    }
    // The lane may have gone during the wait, so the pointer taken before it must not be reused.
    view = self.get();
    if (!view || view->destroyed()) co_return;
    auto sequence = tw::Sequence::Create();
    if (auto* group = view->_trophyCG.get()) sequence.Append(tw::DOFade(group, 1, 0.5f));
    if (auto* trophy = view->_trophyImage.get()) {
        // The trophy grows from the zero scale set in AnimatePlaceClaim past its full size to 1.2
        // alongside the fade, then settles at 1.0.
        sequence.Join(tw::DOScale(&trophy->node(), 1.2f, 0.6f));
        sequence.Append(tw::DOScale(&trophy->node(), 1.0f, 0.25f));
    }
    sequence.SetOwner(view);
    try {
        co_await tw::AsTask(sequence);
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace Orchardy::Scripts::Events::StarlightCup
