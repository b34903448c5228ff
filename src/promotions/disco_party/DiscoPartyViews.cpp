/*
 * Draws the disco party on screen: the board window with its roll, the window shown after a full
 * board, the badge, the dancer and the star burst. Views keep setting paths from construction,
 * resolve them to components in Awake, and treat a missing component as something to skip. A press
 * goes from the window to IDiscoPartyService, which claims a slot before anything moves; the roll
 * schedule then hops highlights over the open slots, the drawn slot plays its claim, and the
 * reward is granted last. The window's _isRolling, _isBuying and _pressAfterEnd flags let the end
 * flow wait for a roll, a purchase or one last press before it closes. Coroutines hold the window
 * through a Ref and fetch it again after a wait, because it may be destroyed meanwhile.
 */
#include "promotions/disco_party/DiscoPartyViews.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "core/utils/ProcessRandom.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/math/Color.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "promotions/PromotionViewSupport.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/reward_views/ProbabilityWindowData.h"
#include "ui/rewards/ButtonShine.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Promotions {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

namespace {

platform::ui::CanvasGroup* Group(const platform::scene::Ref<platform::ui::CanvasGroup>& ref) { return ref.get(); }

// Templates may leave a group out, so a missing one is skipped without an error.
void SetAlpha(const platform::scene::Ref<platform::ui::CanvasGroup>& ref, float alpha) {
    if (platform::ui::CanvasGroup* group = ref.get()) group->alpha = alpha;
}

// A missing group reads as fully transparent. Roll therefore skips its free-text step without that
// group, and a slot lacking its dropped or checkmark group does not report the claimed look.
float AlphaOf(const platform::scene::Ref<platform::ui::CanvasGroup>& ref) {
    const platform::ui::CanvasGroup* group = ref.get();
    return group ? group->alpha : 0.0f;
}

// A fade of a group that may be missing from the template: an empty interval then.
tw::Tween Fade(const platform::scene::Ref<platform::ui::CanvasGroup>& ref, float alpha, float seconds) {
    if (platform::ui::CanvasGroup* group = Group(ref)) return tw::DOFade(group, alpha, seconds);
    return tw::Sequence::Create().AppendInterval(seconds);
}

// Exact, case-sensitive lookup: "out-quad" is found, while "OutQuad" or an empty name gives the
// fallback.
tw::Ease EaseNamed(const std::string& name, tw::Ease fallback) {
    static const std::pair<const char*, tw::Ease> names[] = {
        {"linear", tw::Ease::Linear},     {"in-quad", tw::Ease::InQuad},       {"out-quad", tw::Ease::OutQuad},
        {"in-out-quad", tw::Ease::InOutQuad}, {"in-back", tw::Ease::InBack},   {"out-back", tw::Ease::OutBack},
        {"out-cubic", tw::Ease::OutCubic}, {"out-quart", tw::Ease::OutQuart}, {"in-out-sine", tw::Ease::InOutSine},
    };
    for (const auto& [key, ease] : names)
        if (name == key) return ease;
    return fallback;
}

platform::Random& SharedRandom() { return *Core::Utils::ProcessRandom(); }

} // namespace

// --- star effect ---

StarParticles::StarParticles(platform::scene::ComponentSettings& settings)
    : _sharedCgPath(settings.GetString("sharedCg", "")),
      _rootPath(settings.GetString("root", "")),
      _particlePaths(ViewSupport::Paths(settings, "particles")),
      _colorHex(settings.GetString("color", "#FFE27A")),
      _minHueMult(settings.GetFloat("minHueMult", 0.9f)),
      _maxHueMult(settings.GetFloat("maxHueMult", 1.1f)),
      _minV(settings.GetFloat("minV", 0.85f)),
      _maxV(settings.GetFloat("maxV", 1.0f)),
      _minAlpha(settings.GetFloat("minAlpha", 0.6f)),
      _minScale(settings.GetFloat("minScale", 0.6f)),
      _maxScale(settings.GetFloat("maxScale", 1.2f)),
      _randomShapeRotation(settings.GetFloat("randomShapeRotation", 25)),
      _radius(settings.GetFloat("radius", 0.45f)),
      _jitter(settings.GetFloat("jitter", 0.05f)),
      _duration(settings.GetFloat("duration", 0.35f)),
      _startWidth(settings.GetFloat("startWidth", 60)),
      _endWidth(settings.GetFloat("endWidth", 240)),
      _secondEaseDuration(settings.GetFloat("secondEaseDuration", 0.3f)),
      _endScale(settings.GetFloat("endScale", 40)),
      _holdDuration(settings.GetFloat("holdDuration", 0.1f)),
      _fadeDuration(settings.GetFloat("fadeDuration", 0.25f)),
      _insertMult(settings.GetFloat("insertMult", 0.5f)),
      _animationEase(EaseNamed(settings.GetString("animationEase", "out-cubic"), tw::Ease::OutCubic)),
      _secondEase(EaseNamed(settings.GetString("secondEase", "out-quad"), tw::Ease::OutQuad)) {}

void StarParticles::Awake() {
    InnerView<>::Awake();
    _sharedCg = FindComponentAt<platform::ui::CanvasGroup>(node(), _sharedCgPath);
    _root = FindComponentAt<platform::ui::RectTransform>(node(), _rootPath);
    _particles.clear();
    // A path that finds no image still adds an empty entry, so indexes here stay in line with
    // _startScales.
    for (const auto& path : _particlePaths) _particles.emplace_back(FindComponentAt<platform::ui::Image>(node(), path));
}

void StarParticles::Setup() {
    InnerView<>::Setup();
    SetAlpha(_sharedCg, 0);
    RecordStartScales();
}

// Takes the stars' present size as their rest size, which the end of PlayAt restores. Reading x
// alone is enough for uniform scales, and a missing star is stored as 1 to keep both lists equally
// long.
void StarParticles::RecordStartScales() {
    _startScales.clear();
    for (const auto& star : _particles) _startScales.push_back(star ? star->node().localScale().x : 1.0f);
}

std::vector<float> StarParticles::currentScales() const {
    std::vector<float> scales;
    for (const auto& star : _particles) scales.push_back(star ? star->node().localScale().x : 1.0f);
    return scales;
}

float StarParticles::opacity() const { return AlphaOf(_sharedCg); }

// Moves the burst to the given node and plays it: the root widens, holds, widens a little more,
// and the stars shrink while the group fades. A duration of 0 or less takes the configured one,
// which is how a slot calls it.
void StarParticles::PlayAt(platform::scene::Node& rect, bool isRandomized, float duration) {
    node().setPosition(rect.position());
    if (isRandomized) {
        RandomizeScale();
        RandomizeAnchors();
        RandomizeRotation();
        RandomizeColor();
        RecordStartScales();
    }
    // A burst still playing is not restarted, but the move and any randomizing above have already
    // been applied to it.
    if (_sequence.IsActive()) return;
    if (duration <= 0) duration = _duration;
    SetAlpha(_sharedCg, 1);
    platform::ui::RectTransform* root = _root.get();
    auto width = [root] { return root ? root->sizeDelta().x : 0.0f; };
    auto setWidth = [root](float w) {
        if (root) root->setSizeDelta({w, w});
    };
    setWidth(_startWidth);
    _sequence = tw::Sequence::Create();
    _sequence.Append(tw::To<float>(this, width, setWidth, _endWidth, duration).SetEase(_animationEase));
    _sequence.AppendInterval(_holdDuration);
    _sequence.Append(tw::To<float>(this, width, setWidth, _endWidth + _endScale, _secondEaseDuration).SetEase(_secondEase));
    // The fade overlaps the second widening instead of following it. With the default settings it
    // starts at 0.35 + 0.1 + 0.3 * 0.5 = 0.6 s, while the second widening runs until 0.75 s and
    // the fade until 0.85 s.
    const float fadeAt = duration + _holdDuration + _secondEaseDuration * _insertMult;
    for (size_t i = 0; i < _particles.size(); ++i) {
        platform::ui::Image* star = _particles[i].get();
        if (!star) continue;
        const float start = i < _startScales.size() ? _startScales[i] : 1.0f;
        _sequence.Insert(fadeAt, tw::DOScale(&star->node(), start * 0.75f, _fadeDuration));
    }
    _sequence.Insert(fadeAt, Fade(_sharedCg, 0, _fadeDuration));
    // The stars end at 75% of their rest size. Restoring them here, after the group has faded out,
    // goes unseen and lets the next burst start at full size.
    _sequence.OnComplete([this] {
        for (size_t i = 0; i < _particles.size() && i < _startScales.size(); ++i)
            if (platform::ui::Image* star = _particles[i].get()) star->node().setLocalScale({_startScales[i], _startScales[i], _startScales[i]});
    });
    _sequence.SetLink(&node());
}

void StarParticles::RandomizeScale() {
    for (const auto& star : _particles) {
        if (!star) continue;
        const float s = SharedRandom().Range(_minScale, _maxScale);
        star->node().setLocalScale({s, s, s});
    }
    // Without this the completion step of PlayAt would bring back the sizes from before the
    // randomizing.
    RecordStartScales();
}

// Spreads the stars on a spiral around the centre of their parent: the angle advances by a fixed
// step per star, and the square root in the distance keeps density even instead of crowding the
// middle. With 4 stars and a radius of 0.45, the first lies about 0.16 from the centre and the
// last about 0.42, before jitter.
void StarParticles::RandomizeAnchors() {
    const size_t n = _particles.size();
    for (size_t i = 0; i < n; ++i) {
        platform::ui::Image* star = _particles[i].get();
        if (!star) continue;
        auto* rect = star->node().GetComponent<platform::ui::RectTransform>();
        if (!rect) continue;
        const float angle = static_cast<float>(i) * GOLDEN_ANGLE_RAD;
        const float distance = _radius * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        const auto [jx, jy] = SharedRandom().InsideUnitDisc();
        // Anchors are fractions of the parent rectangle, so clamping to 0..1 keeps each anchor
        // point inside it even with a large radius or jitter.
        const platform::Vector2 anchor{std::clamp(0.5f + std::cos(angle) * distance + jx * _jitter, 0.0f, 1.0f),
                                       std::clamp(0.5f + std::sin(angle) * distance + jy * _jitter, 0.0f, 1.0f)};
        // Equal minimum and maximum anchors make a single point, and the zero offset below puts
        // the star exactly on it.
        rect->setAnchorMin(anchor);
        rect->setAnchorMax(anchor);
        rect->setAnchoredPosition({0, 0});
    }
}

void StarParticles::RandomizeRotation() {
    for (const auto& star : _particles)
        if (star) star->node().setLocalRotation(SharedRandom().Range(-_randomShapeRotation, _randomShapeRotation));
}

// Varies the stars around one base colour, keeping its saturation. A colour string that cannot be
// parsed falls back to white.
void StarParticles::RandomizeColor() {
    const platform::Color base = platform::Color::FromHex(_colorHex).value_or(platform::Color::White());
    // The tolerance is relative to the larger of the two numbers. Two exact zeros still match,
    // because the comparison includes equality.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)); };
    for (const auto& star : _particles) {
        if (!star) continue;
        const float alpha = SharedRandom().Range(_minAlpha, 1.0f);
        float h, s, v;
        base.ToHsv(h, s, v);
        h = near(_minHueMult, _maxHueMult) ? _minHueMult : h * SharedRandom().Range(_minHueMult, _maxHueMult);
        // Brightness is drawn directly from the configured range and replaces that of the base
        // colour; it is not a multiplier.
        v = near(_minV, _maxV) ? _minV : SharedRandom().Range(_minV, _maxV);
        star->setColor(platform::Color::FromHsv(h, s, std::clamp(v, 0.0f, 1.0f), alpha));
    }
}

// --- slot ---

DiscoPartySlotView::DiscoPartySlotView(platform::scene::ComponentSettings& settings)
    : _holderPaths(ViewSupport::Paths(settings, "rewardViewHolders")),
      _idlePath(settings.GetString("idleCg", "")),
      _selectedPath(settings.GetString("selectedCg", "")),
      _glowPath(settings.GetString("glowCg", "")),
      _glowFlashPath(settings.GetString("glowFlashCg", "")),
      _glowCenterPath(settings.GetString("glowCenterCg", "")),
      _rewardsPath(settings.GetString("rewardsCg", "")),
      _droppedPath(settings.GetString("droppedCg", "")),
      _checkmarkPath(settings.GetString("checkmarkCg", "")),
      _fadeOutDuration(settings.GetFloat("fadeOutDuration", 0.01f)),
      _preLastDelay(settings.GetFloat("preLastDelay", 0.4f)),
      _squashDuration(settings.GetFloat("squashDuration", 0.15f)),
      _restoreDuration(settings.GetFloat("restoreDuration", 0.2f)),
      _flashCount(settings.GetInt("flashCount", 3)) {}

void DiscoPartySlotView::Awake() {
    InnerView::Awake();
    _holders = ViewSupport::Holders(node(), _holderPaths);
    auto group = [this](const std::string& path) { return FindComponentAt<platform::ui::CanvasGroup>(node(), path); };
    _idleCg = group(_idlePath);
    _selectedCg = group(_selectedPath);
    _glowCg = group(_glowPath);
    _glowFlashCg = group(_glowFlashPath);
    _glowCenterCg = group(_glowCenterPath);
    _rewardsCg = group(_rewardsPath);
    _droppedCg = group(_droppedPath);
    _checkmarkCg = group(_checkmarkPath);
}

// Puts the slot straight into its resting look, without animation. The claimed values (dropped and
// checkmark at 1, rewards at 0.75) must match what BuildClaimSequence ends on, or a slot would
// look different after the window is reopened.
void DiscoPartySlotView::Setup(const Core::RewardsWithProbabilityData& data) {
    InnerView::Setup(data);
    _data = data;
    ViewSupport::SetupRewards(_holders, Rewards::LegacyRewardDataConverter::FromLegacy(data.rewards));
    if (data.isClaimed) {
        SetAlpha(_idleCg, 1);
        SetAlpha(_droppedCg, 1);
        SetAlpha(_checkmarkCg, 1);
        SetAlpha(_rewardsCg, 0.75f);
    } else {
        SetAlpha(_droppedCg, 0);
        SetAlpha(_checkmarkCg, 0);
        SetAlpha(_rewardsCg, 1);
    }
    // Clears highlights that an earlier roll may have left lit on this view.
    SetAlpha(_selectedCg, 0);
    SetAlpha(_glowCg, 0);
    SetAlpha(_glowFlashCg, 0);
}

float DiscoPartySlotView::HoldDelay(float fadeDelay) const {
    // A hop length that is not a number (a roll of a single pulse) holds the shortest delay.
    return fadeDelay > _preLastDelay ? fadeDelay : _preLastDelay;
}

float DiscoPartySlotView::PulseFadeDuration(float fadeDelay) const { return HoldDelay(fadeDelay) * 0.875f + _fadeOutDuration; }

// Makes the animation for one hop of the roll on this slot: the last hop becomes the full claim,
// any other a flash with a fading trail. The window builds it at the moment the hop is due and
// ignores the returned sequence, which plays by itself.
tw::Sequence DiscoPartySlotView::BuildPulseSequence(float fadeDelay, bool isLast, bool isPreLast) {
    const float s = HoldDelay(fadeDelay);
    if (isLast) return BuildClaimSequence(s);
    // A roll of several loops can light the same slot again while its previous trail is still
    // fading. The old fade would keep pulling the same opacity down, so it is stopped without
    // jumping to its end.
    for (auto& tween : _selectedTweens) tween.Kill(false);
    _selectedTweens.clear();
    tw::Sequence pulse = tw::Sequence::Create();
    pulse.AppendCallback([this] {
        SetAlpha(_selectedCg, 1);
        if (!_selectClip.empty()) PlaySound(_selectClip.c_str());
    });
    // The slot before the target stays lit to bridge the wait that opens the claim. With a hop of
    // 0.01 s and a _preLastDelay of 0.4 s, the claim lights up 0.01 + 0.3 = 0.31 s after this
    // flash, and the hold lasts until 0.4 s, so the board does not go dark in between.
    if (isPreLast) pulse.AppendInterval(s);
    tw::Tween fade = Fade(_selectedCg, 0, PulseFadeDuration(fadeDelay)).SetEase(tw::Ease::InSine);
    pulse.Append(fade);
    pulse.SetLink(&node());
    _selectedTweens.push_back(pulse);
    return pulse;
}

// Plays the drawn slot's claim: a wait, the highlight with a squash and bounce, the star burst, a
// flash, then the change to the claimed look. RollAnimation waits for a length it computes
// separately, so a change to the timings here must be repeated there.
tw::Sequence DiscoPartySlotView::BuildClaimSequence(float startDelay) {
    // Zero means no hop came before, as when the last open slot is claimed without a roll; the
    // slot's own delay is used.
    if (startDelay == 0) startDelay = _preLastDelay;
    // Runs while the sequence is being built, not when it reaches a step, so the checkmark is
    // already hidden during the opening wait.
    SetAlpha(_checkmarkCg, 0);
    tw::Sequence claim = tw::Sequence::Create();
    claim.AppendInterval(startDelay * 0.75f);
    claim.AppendCallback([this] {
        SetAlpha(_selectedCg, 1);
        SetAlpha(_glowCg, 1);
        SetAlpha(_glowCenterCg, 0);
        PlaySound("DiscoFinalSlotClip");
    });
    claim.Append(tw::DOScale(&node(), 0.8f, _squashDuration));
    claim.Append(Fade(_glowCenterCg, 0, _restoreDuration).SetEase(tw::Ease::InSine));
    claim.Join(tw::DOScale(&node(), 1.0f, _restoreDuration));
    // Placed at an absolute time that equals the end of the bounce. With the default settings that
    // is 0.4 * 0.75 + 0.15 + 0.2 = 0.65 s.
    claim.InsertCallback(startDelay * 0.75f + _squashDuration + _restoreDuration, [this] {
        if (StarParticles* particles = _particles.get()) particles->PlayAt(node(), false, 0);
    });
    // Without a star effect the pause uses 0.35, the default duration in StarParticles. Limiting
    // the divisor to at least 1 keeps a flash count of 0 from dividing by zero; 0.35 s with a
    // count of 3 gives a pause of about 0.12 s.
    const float starDuration = _particles.get() ? _particles->duration() : 0.35f;
    claim.AppendInterval(starDuration / static_cast<float>(std::max(_flashCount, 1)));
    claim.AppendCallback([this] { SetAlpha(_glowFlashCg, 1); });
    claim.Append(Fade(_glowFlashCg, 0, 0.3f).SetEase(tw::FlashEase(3)));
    claim.Append(Fade(_glowCenterCg, 1, 0.1f));
    // From here the slot has its resting claimed look except for the checkmark, which the joined
    // fade below brings in while the glow goes out.
    claim.AppendCallback([this] {
        SetAlpha(_selectedCg, 0);
        SetAlpha(_droppedCg, 1);
        SetAlpha(_rewardsCg, 0.75f);
    });
    claim.Append(Fade(_glowFlashCg, 0, 0.1f));
    // Joined tweens start together with the one appended just before, so this closing group lasts
    // as long as its longest part, 0.2 s.
    claim.Join(Fade(_checkmarkCg, 1, 0.2f));
    claim.Join(Fade(_glowCg, 0, 0.15f));
    claim.SetLink(&node());
    return claim;
}

// The threshold sits just under 1 so that a fade ending a rounding error short still counts as
// finished.
bool DiscoPartySlotView::isClaimedLook() const { return AlphaOf(_droppedCg) >= 0.99f && AlphaOf(_checkmarkCg) >= 0.99f; }
float DiscoPartySlotView::selectedOpacity() const { return AlphaOf(_selectedCg); }
float DiscoPartySlotView::glowOpacity() const { return AlphaOf(_glowCg); }

// --- dancer and title ---

DiscoPartyAnimationController::DiscoPartyAnimationController(platform::scene::ComponentSettings& settings)
    : _idle(settings.GetString("idle", "idle")),
      _dance(settings.GetString("dance", "dance")),
      _clydePath(settings.GetString("clydeController", "")),
      _titlePath(settings.GetString("titleController", "")) {}

void DiscoPartyAnimationController::Awake() {
    _clyde = FindComponentAt<platform::skeleton::SkeletonGraphic>(node(), _clydePath);
    _title = FindComponentAt<platform::skeleton::SkeletonGraphic>(node(), _titlePath);
}

// Starts the same looping animation on the dancer and the title so that they move together. A
// graphic that is missing or has no animation state yet is skipped, but the name is remembered
// either way.
void DiscoPartyAnimationController::Play(const std::string& name) {
    _current = name;
    for (auto* graphic : {_clyde.get(), _title.get()}) {
        if (!graphic || !graphic->player().state()) continue;
        graphic->player().timeScale = 1;
        graphic->player().state()->SetAnimation(0, name, true);
    }
}

void DiscoPartyAnimationController::PlayIdleAnimation() { Play(_idle); }
void DiscoPartyAnimationController::PlayDanceAnimation() { Play(_dance); }

// --- roll schedule ---

std::vector<DiscoPartyRollStep> BuildDiscoPartyRollSchedule(const std::vector<int>& available, int target,
                                                            int claimedAfter, int slotsCount,
                                                            const DiscoPartyRollSettings& settings) {
    // Lays out the hops of a roll. `available` holds the view indexes still open, including the
    // target, and the hops cycle through them in order until they stop on the target after the
    // full loops. For {2, 5, 7} with target 5 and one loop, p is 1 and total is 1 + 3 = 4, so the
    // hops are 2, 5, 7, 2, 5.
    std::vector<DiscoPartyRollStep> steps;
    const int n = static_cast<int>(available.size());
    if (n == 0) return steps;
    const auto found = std::find(available.begin(), available.end(), target);
    const int p = found == available.end() ? -1 : static_cast<int>(found - available.begin());
    // A fuller board leaves fewer slots per loop, so loops are added to keep the roll from getting
    // too short. Integer division gives none up to 5 claims, 1 at 6 and 2 at 8, capped by
    // maxExtraLoops; the max with 0 below keeps a negative cap from removing loops.
    const int extra = claimedAfter <= 2 ? 0 : std::min(settings.maxExtraLoops, (claimedAfter - 4) / 2);
    const int total = p + n * (settings.loops + std::max(extra, 0));
    // Share of the board already claimed, bent by the curve power. The divisor is at least 1, so
    // an empty board does not divide by zero.
    const float fill = std::clamp(
        std::pow(static_cast<float>(claimedAfter) / static_cast<float>(std::max(slotsCount, 1)), settings.maxDelayCurvePower),
        0.0f, 1.0f);
    // Slows the whole roll as the board fills. With 6 of 12 slots claimed, a curve power of 1 and
    // a multiplier of 3, fill is 0.5 and both the shortest and longest delay are doubled.
    const float m = (settings.maxDelayMultiplier - 1) * fill + 1;
    float t = 0;
    for (int i = 0; i <= total; ++i) {
        // With a single pulse the quotient is not a number, and so is its hop: the slot then takes its own delay.
        const float ratio = static_cast<float>(i) / static_cast<float>(total);
        const float f = std::isnan(ratio) ? ratio : std::clamp(std::pow(ratio, settings.slotsDelayCurvePower), 0.0f, 1.0f);
        // Delays grow from the scaled minimum to the scaled maximum, so the roll slows towards the
        // target. With delays 0.05 to 0.25, m at 1, a linear curve and total 4, they are 0.05,
        // 0.10, 0.15, 0.20, 0.25, and the hops come at 0, 0.05, 0.15, 0.30 and 0.50 s.
        const float d = settings.minDelay * m + (settings.maxDelay * m - settings.minDelay * m) * f;
        steps.push_back({available[static_cast<size_t>(i % n)], t, d, i == total, i == total - 1});
        // Added after the step is stored, so a step's time is the sum of the delays before it and
        // the first hop comes at 0. A delay that is not a number is left out to keep the time
        // usable.
        if (!std::isnan(d)) t += d;
    }
    return steps;
}

// --- window ---

DiscoPartyWindow::DiscoPartyWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _slotViewPaths(ViewSupport::Paths(settings, "slotViews")),
      _timerTextPath(settings.GetString("timerText", "")),
      _rollButtonPath(settings.GetString("rollButton", "")),
      _infoButtonPath(settings.GetString("infoButton", "")),
      _freeTextCgPath(settings.GetString("freeTextCg", "")),
      _rollButtonCgPath(settings.GetString("rollButtonCg", "")),
      _timerCgPath(settings.GetString("timerCg", "")),
      _rollButtonTextPath(settings.GetString("rollButtonText", "")),
      _eventEndedTextPath(settings.GetString("eventEndedText", "")),
      _particlesPath(settings.GetString("particles", "")),
      _fingerPath(settings.GetString("finger", "")),
      _rollButtonImagePath(settings.GetString("rollButtonImage", "")),
      _rollButtonGlowPath(settings.GetString("rollButtonGlow", "")),
      _animationControllerPath(settings.GetString("animationController", "")),
      _clipPath(settings.GetString("clipPath", "DiscoSlotHitClip")) {
    // If the template sets none of these, the delays are equal and the multiplier is 1, so the
    // roll makes one loop at an even pace. Slowing down needs a maxDelay above minDelay.
    _roll.minDelay = settings.GetFloat("minDelay", 0.01f);
    _roll.maxDelay = settings.GetFloat("maxDelay", 0.01f);
    _roll.loops = settings.GetInt("loops", 1);
    _roll.maxDelayMultiplier = settings.GetFloat("maxDelayMultiplier", 1);
    _roll.maxDelayCurvePower = settings.GetFloat("maxDelayCurvePower", 1);
    _roll.slotsDelayCurvePower = settings.GetFloat("slotsDelayCurvePower", 1);
    _roll.maxExtraLoops = settings.GetInt("maxExtraLoops", 0);
}

void DiscoPartyWindow::Awake() {
    WindowWithCloseButton::Awake();
    _slotViews.clear();
    // Views that are not found keep their place as empty entries, because Setup pairs views with
    // the service's slots by index.
    for (const auto& path : _slotViewPaths) _slotViews.emplace_back(FindComponentAt<DiscoPartySlotView>(node(), path));
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    _rollButton = FindComponentAt<platform::ui::Button>(node(), _rollButtonPath);
    _infoButton = FindComponentAt<platform::ui::Button>(node(), _infoButtonPath);
    _freeTextCg = FindComponentAt<platform::ui::CanvasGroup>(node(), _freeTextCgPath);
    _rollButtonCg = FindComponentAt<platform::ui::CanvasGroup>(node(), _rollButtonCgPath);
    _timerCg = FindComponentAt<platform::ui::CanvasGroup>(node(), _timerCgPath);
    _rollButtonText = FindComponentAt<platform::ui::Text>(node(), _rollButtonTextPath);
    _eventEndedText = FindComponentAt<platform::ui::Text>(node(), _eventEndedTextPath);
    _particles = FindComponentAt<StarParticles>(node(), _particlesPath);
    _finger = _fingerPath.empty() ? nullptr : node().Find(_fingerPath);
    _rollButtonImage = FindComponentAt<platform::ui::Image>(node(), _rollButtonImagePath);
    _rollButtonGlow = FindComponentAt<platform::ui::Image>(node(), _rollButtonGlowPath);
    _animationController = FindComponentAt<DiscoPartyAnimationController>(node(), _animationControllerPath);
}

void DiscoPartyWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<IDiscoPartyService>());
}

void DiscoPartyWindow::SetLabel(const std::string& text) {
    if (platform::ui::Text* label = _rollButtonText.get()) label->setText(text);
}

void DiscoPartyWindow::ShowPrice() { SetLabel(_service ? _service->GetCurrentPrice() : ""); }

// Does nothing for an image without a material. The sweep runs on the button's own material
// instance, so other images sharing the material are unaffected.
void DiscoPartyWindow::SetShine(bool on) {
    platform::ui::Image* image = _rollButtonImage.get();
    if (!image || !image->material()) return;
    if (on) UI::ButtonShine::StartSweep(image->materialInstance());
    else UI::ButtonShine::Stop(image->materialInstance());
}

void DiscoPartyWindow::PlayFinger(bool on) {
    if (_finger) _finger->SetActive(on);
}

// Collects positions in _slotViews, not slot ids, since the roll schedule hops over views. It uses
// _service unchecked, so a caller must make sure there is one.
void DiscoPartyWindow::RebuildAvailable() {
    _available.clear();
    for (size_t i = 0; i < _slotViews.size(); ++i) {
        DiscoPartySlotView* view = _slotViews[i].get();
        if (view && !_service->IsSlotClaimed(view->slotId())) _available.push_back(static_cast<int>(i));
    }
}

void DiscoPartyWindow::Setup(const DiscoPartyWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    // Without a service the window gets no subscriptions or slot contents.
    if (!_service) return;
    // Its own copy, so the shine of this button never switches another's.
    if (platform::ui::Image* image = _rollButtonImage.get(); image && image->material()) image->materialInstance();
    SetShine(false);
    if (_rollButton)
        Core::ReactiveEx::OnClickThrottleRx(_rollButton->OnClickAsObservable(), 0.2)
            .Subscribe([this](const rx::Unit&) {
                OnRollPressed();
                PlaySound("ClickClip");
            })
            .AddTo(collector());
    // The dance label means that a press spins at once, with the free spin or one already held.
    // Otherwise a press buys, so the price is shown.
    if (_service->hasSpinRx().Value() || !_service->isFreeRewardClaimed()) SetLabel(kDance);
    else ShowPrice();
    if (_infoButton) {
        // Stays hidden until the free spin is claimed; Roll reveals it after that first spin.
        _infoButton->node().SetActive(_service->isFreeRewardClaimed());
        Core::ReactiveEx::OnClickThrottleRx(_infoButton->OnClickAsObservable(), 0.2)
            .Subscribe([this](const rx::Unit&) {
                if (auto windows = windowService())
                    Core::DebugExtension::ForgetWithReport(windows->OpenFor(
                        Core::ProbabilityWindowData(_service->slots(), _service->GetTotalWeight()), "unknown"));
                PlaySound("ClickClip");
            })
            .AddTo(collector());
    }
    const auto& slots = _service->slots();
    for (size_t i = 0; i < _slotViews.size(); ++i) {
        DiscoPartySlotView* view = _slotViews[i].get();
        if (!view || i >= slots.size()) continue;
        view->SetParticles(_particles.get());
        view->SetAudioClip(_clipPath);
        view->Setup(slots[i]);
    }
    // Comes after the loop that hands the views their data, since it asks them for their slot ids.
    RebuildAvailable();
    SetAlpha(_freeTextCg, _service->isFreeRewardClaimed() ? 0.0f : 1.0f);
    const bool active = _service->isActiveRx().Value();
    if (_timerText) _timerText->node().SetActive(active);
    if (_eventEndedText) _eventEndedText->node().SetActive(!active);
    if (active)
        _service->timer()
            .leftTimeRx()
            .AsObservable()
            .Subscribe([this](const Core::TimeSpan& left) {
                if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
            })
            .AddTo(collector());
    // On a board that has already ended, the player cannot close the window by hand; EndFlow
    // closes it.
    if (platform::ui::Button* close = closeButton()) close->node().SetActive(active);
    _service->hasSpinRx()
        .AsObservable()
        .Subscribe([this](bool held) {
            // Losing the spin is ignored on purpose of timing: Roll puts the price back after the
            // reward is granted, so the label does not change while the highlights are still
            // hopping.
            if (!held) return;
            SetLabel(kDance);
            PlayFinger(true);
        })
        .AddTo(collector());
    _service->isActiveRx()
        .AsObservable()
        .Subscribe([this](bool isActive) {
            // _endStarted keeps a repeated inactive report from starting a second end flow on the
            // same window.
            if (isActive || _endStarted) return;
            _endStarted = true;
            Core::DebugExtension::ForgetWithReport(EndFlow(this));
        })
        .AddTo(collector());
    if (StarParticles* particles = _particles.get()) particles->Setup();
}

void DiscoPartyWindow::OnShowed() {
    WindowWithCloseButton::OnShowed();
    StartBreathe();
    if (_rollButton) _rollButton->setInteractable(true);
    SetShine(true);
    PlayFinger(_service && (!_service->isFreeRewardClaimed() || _service->hasSpinRx().Value()));
}

// Stops the finger and the endless button animation before the base class starts closing.
task::Task<void> DiscoPartyWindow::CloseWindow() {
    PlayFinger(false);
    StopBreathe();
    return WindowWithCloseButton::CloseWindow();
}

// Swells and shrinks the roll button in an endless loop of 1.6 s. Any earlier loop is stopped
// first, so that two do not drive the same scale.
void DiscoPartyWindow::StartBreathe() {
    StopBreathe();
    if (!_rollButton) return;
    platform::scene::Node* button = &_rollButton->node();
    _breathe = tw::Sequence::Create();
    _breathe.Append(tw::DOScale(button, 1.035f, 0.8f).SetEase(tw::Ease::InOutSine));
    _breathe.Append(tw::DOScale(button, 1.0f, 0.8f).SetEase(tw::Ease::InOutSine));
    _breathe.SetLoops(-1);
    _breathe.SetLink(&node());
}

void DiscoPartyWindow::StopBreathe() {
    if (!_breathe.IsActive()) return;
    _breathe.Kill();
    // Killing the loop leaves the button at whatever size it had reached, so it is eased back to
    // 1.
    if (_rollButton) tw::DOScale(&_rollButton->node(), 1.0f, 0.25f).SetLink(&node());
}

// Blocks or frees the close, info and roll buttons together and dims the roll button to match. It
// does not touch _isRolling, which OnRollPressed and EndFlow check for themselves.
void DiscoPartyWindow::Lock(bool locked) {
    _isLocked = locked;
    if (platform::ui::Button* close = closeButton()) close->setInteractable(!locked);
    if (_infoButton) _infoButton->setInteractable(!locked);
    if (_rollButton) _rollButton->setInteractable(!locked);
    if (_rollButtonGlow) _rollButtonGlow->node().SetActive(!locked);
    if (_rollButtonText) _rollButtonText->setColor(locked ? platform::Color(0.75f, 0.72f, 0.8f) : platform::Color::White());
}

// Chooses what a press means, in order: the last press that EndFlow is waiting for, the free spin,
// a spin already held, and finally a purchase. Presses during a roll are dropped.
void DiscoPartyWindow::OnRollPressed() {
    if (!_service || _isRolling) return;
    if (_pressAfterEnd) {
        // The waiting source is copied out and the member emptied first, so another press cannot
        // complete it again. Roll starts before the source is completed: it sets _isRolling, so
        // the end flow resumes to find a roll running and waits for it.
        auto waiting = *_pressAfterEnd;
        _pressAfterEnd.reset();
        if (_service->hasSpinRx().Value()) Core::DebugExtension::ForgetWithReport(Roll(this, true));
        waiting.TrySetResult();
        return;
    }
    if (!_service->isFreeRewardClaimed()) {
        Core::DebugExtension::ForgetWithReport(Roll(this, false));
    } else if (_service->hasSpinRx().Value()) {
        Core::DebugExtension::ForgetWithReport(Roll(this, true));
    } else {
        // Set before the purchase starts, so that an end flow beginning in the meantime waits for
        // its outcome.
        _isBuying = true;
        Core::DebugExtension::ForgetWithReport(Buy(this, _service, _openSource));
    }
}

// Waits for the purchase without rolling. A spin that arrives shows up through hasSpinRx, which
// changes the label, and the player presses again to use it. The service is held by shared pointer
// because the window may be gone before the purchase returns.
task::Task<void> DiscoPartyWindow::Buy(platform::scene::Ref<DiscoPartyWindow> self, std::shared_ptr<IDiscoPartyService> service,
                                       std::string source) {
    co_await service->BuySpin(std::move(source));
    if (DiscoPartyWindow* window = self.get()) window->_isBuying = false;
}

// Runs one spin: draw, animation, reward, then unlocking. The slot is already claimed when the
// draw returns, so the animation merely reveals the result, and the promise is granted after the
// highlight has landed.
task::Task<void> DiscoPartyWindow::Roll(platform::scene::Ref<DiscoPartyWindow> self, bool isPaidSpin) {
    DiscoPartyWindow* window = self.get();
    if (!window) co_return;
    int slotId = -1;
    std::shared_ptr<Rewards::RewardPromise> reward;
    // Set before the draw: a draw that takes the last slot ends the board at once, and
    // the end flow must find this roll running.
    window->_isRolling = true;
    // A failed draw happens before anything is locked or stopped, so clearing the flag is all the
    // undoing needed.
    if (!window->_service->TryGetRandomReward(slotId, reward, isPaidSpin)) {
        window->_isRolling = false;
        co_return;
    }
    window->Lock(true);
    window->StopBreathe();
    if (DiscoPartyAnimationController* dancer = window->_animationController.get()) dancer->PlayDanceAnimation();
    window->PlayFinger(false);
    window->SetShine(false);
    // Errors are caught so that the code after the block still unlocks a living window.
    // Cancellation, such as the lifetime token ending the animation, passes silently; other errors
    // are reported.
    try {
        co_await RollAnimation(self, slotId);
        window = self.get();
        if (!window) co_return;
        if (DiscoPartyAnimationController* dancer = window->_animationController.get()) dancer->PlayIdleAnimation();
        // The free text is still visible just after the free spin, which makes this the moment to
        // fade it and reveal the info button.
        if (AlphaOf(window->_freeTextCg) > 0) {
            if (platform::ui::CanvasGroup* text = Group(window->_freeTextCg)) tw::DOFade(text, 0, 0.1f).SetLink(&window->node());
            if (window->_infoButton) window->_infoButton->node().SetActive(true);
        }
        if (reward) {
            // _isRolling stays set until the reward has completed, so EndFlow cannot close the
            // window in the middle of it.
            reward->Grant(false);
            co_await reward->WaitUntilComplete();
        }
        window = self.get();
        // A spin still held, for instance one delivered during the roll, keeps the dance label.
        if (window && !window->_service->hasSpinRx().Value()) window->ShowPrice();
    } catch (const task::OperationCanceledException&) {
    } catch (...) {
        Core::DebugExtension::ReportException(std::current_exception());
    }
    window = self.get();
    if (!window) co_return;
    window->_isRolling = false;
    window->Lock(false);
    window->StartBreathe();
    window->SetShine(true);
}

// Plays the hops and the claim for a slot the service has already drawn. If no view shows that
// slot it returns at once, and Roll goes on to grant the reward.
task::Task<void> DiscoPartyWindow::RollAnimation(platform::scene::Ref<DiscoPartyWindow> self, int slotId) {
    DiscoPartyWindow* window = self.get();
    if (!window) co_return;
    DiscoPartySlotView* drawn = nullptr;
    for (const auto& view : window->_slotViews)
        if (view && view->slotId() == slotId) drawn = view.get();
    if (!drawn) co_return;
    const task::CancellationToken token = window->lifetimeToken();
    // The claimed count already includes this draw. When it reaches the board size there was one
    // open slot left and nothing to hop over, so the claim plays directly.
    if (window->_service->claimedCount() >= static_cast<int>(window->_service->slots().size())) {
        co_await tw::AsTask(drawn->BuildClaimSequence(0), token);
        co_return;
    }
    // The schedule works with view positions, so the drawn view's position is looked up instead of
    // passing its slot id.
    const int target = static_cast<int>(std::find_if(window->_slotViews.begin(), window->_slotViews.end(),
                                                     [drawn](const auto& view) { return view.get() == drawn; }) -
                                        window->_slotViews.begin());
    // Uses the list from before this draw, which still contains the drawn slot. Rebuilding it
    // first would remove the target, and the hops would end on another slot; hence the rebuild
    // comes right after, ready for the next roll.
    const auto steps = BuildDiscoPartyRollSchedule(window->_available, target, window->_service->claimedCount(),
                                                   static_cast<int>(window->_service->slots().size()), window->_roll);
    window->RebuildAvailable();
    if (window->destroyed()) co_return;
    std::vector<platform::scene::Ref<DiscoPartySlotView>> views = window->_slotViews;
    tw::Sequence schedule = tw::Sequence::Create();
    for (const auto& step : steps) {
        auto view = views[static_cast<size_t>(step.viewIndex)];
        const float fadeDelay = step.fadeDelay;
        const bool isLast = step.isLast, isPreLast = step.isPreLast;
        // Built when its hop comes, so a slot passed twice stops its first trail then.
        schedule.InsertCallback(step.time, [view, fadeDelay, isLast, isPreLast] {
            if (DiscoPartySlotView* slot = view.get()) slot->BuildPulseSequence(fadeDelay, isLast, isPreLast);
        });
    }
    // The claim of the last hop runs past the schedule's own end.
    const DiscoPartyRollStep& last = steps.back();
    // Applies the same rule as the slot's HoldDelay, so this wait matches the delay with which the
    // claim is built.
    const float lead = std::isnan(last.fadeDelay) || last.fadeDelay <= drawn->preLastDelay() ? drawn->preLastDelay() : last.fadeDelay;
    const float starDuration = window->_particles.get() ? window->_particles->duration() : 0.35f;
    // Adds up the claim's steps: opening wait, squash, bounce, star pause, and 0.6 for the flash
    // (0.3), centre glow (0.1) and closing fades (0.2). With the default settings that is 0.3 +
    // 0.15 + 0.2 + 0.117 + 0.6, about 1.37 s. A shorter interval would let the reward appear
    // before the claim is finished.
    schedule.AppendInterval(lead * 0.75f + drawn->squashDuration() + drawn->restoreDuration() + starDuration / 3 + 0.6f);
    schedule.SetLink(&window->node());
    co_await tw::AsTask(schedule, token);
}

float DiscoPartyWindow::freeTextOpacity() const { return AlphaOf(_freeTextCg); }

// Winds the window down once the board is no longer active. It waits for a running purchase, lets
// a held spin be used, locks the buttons, closes the odds window, waits for a roll to finish and
// then closes, opening the completed window if the board is full.
task::Task<void> DiscoPartyWindow::EndFlow(platform::scene::Ref<DiscoPartyWindow> self) {
    DiscoPartyWindow* window = self.get();
    if (!window) co_return;
    if (platform::ui::CanvasGroup* timer = Group(window->_timerCg)) tw::DOFade(timer, 0, 0.25f).SetLink(&window->node());
    const task::CancellationToken token = window->lifetimeToken();
    if (window->_isBuying) {
        // The wait also ends when the window is destroyed, since _isBuying could then no longer be
        // read.
        std::function<bool()> bought = [self] { return !self.get() || !self->_isBuying; };
        co_await task::WaitUntil(std::move(bought), token);
        co_await task::Delay(100, token);
    }
    window = self.get();
    if (!window) co_return;
    // A held spin would be lost by closing, so the flow stops here until the player presses the
    // roll button. With a roll already running it goes on, and the wait further down covers that
    // roll.
    if (window->_service->hasSpinRx().Value() && !window->_isRolling) {
        window->_pressAfterEnd.emplace();
        // The task is taken before waiting because OnRollPressed empties the optional before
        // completing the source.
        auto pressed = window->_pressAfterEnd->task();
        co_await std::move(pressed);
    }
    window = self.get();
    if (!window) co_return;
    window->Lock(true);
    auto windows = window->windowService();
    // The odds window may be open on top of this one; it is closed first and given a moment to go.
    if (windows && windows->openWindowsRx().Contains(Core::WindowKey<Core::ProbabilityWindowData>())) {
        windows->CloseFor<Core::ProbabilityWindowData>("unknown");
        co_await task::Delay(300, token);
    }
    window = self.get();
    if (!window) co_return;
    if (platform::ui::CanvasGroup* button = Group(window->_rollButtonCg)) {
        tw::Tween fade = tw::DOFade(button, 0, 0.2f).SetEase(tw::Ease::InSine).SetLink(&window->node());
        co_await tw::AsTask(fade, token);
    }
    std::function<bool()> rolled = [self] { return !self.get() || !self->_isRolling; };
    // Roll clears _isRolling after the animation and the reward, so closing waits for both.
    co_await task::WaitUntil(std::move(rolled), token);
    window = self.get();
    if (!window) co_return;
    // Read before closing, because the window and its service pointer may be gone once CloseWindow
    // returns.
    const bool completed = window->_service->claimedCount() >= static_cast<int>(window->_service->slots().size());
    co_await window->CloseWindow();
    if (completed && windows)
        Core::DebugExtension::ForgetWithReport(windows->OpenFor(DiscoPartyCompletedWindowData{}, "unknown"));
}

// --- completed window ---

DiscoPartyCompletedWindow::DiscoPartyCompletedWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _okButtonPath(settings.GetString("okButton", "")) {}

void DiscoPartyCompletedWindow::Awake() {
    WindowWithCloseButton::Awake();
    _okButton = FindComponentAt<platform::ui::Button>(node(), _okButtonPath);
}

void DiscoPartyCompletedWindow::Setup(const DiscoPartyCompletedWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Reset on setup so that the same window object can be closed again when it is shown another
    // time; the flag makes a quick second tap on the button harmless.
    _closing = false;
    if (_okButton)
        _okButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                if (_closing) return;
                _closing = true;
                PlaySound("CloseClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
}

// --- badge ---

DiscoPartyBadge::DiscoPartyBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void DiscoPartyBadge::Awake() {
    BadgeView::Awake();
    _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    _redDot = _redDotPath.empty() ? nullptr : node().Find(_redDotPath);
}

void DiscoPartyBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IDiscoPartyService>());
}

bool DiscoPartyBadge::isRedDotShown() const { return _redDot && _redDot->activeSelf(); }

// The dot means that a spin can be used without paying now: the free one is unclaimed or a bought
// one is waiting.
void DiscoPartyBadge::UpdateRedDot() {
    const bool on = !_service->isFreeRewardClaimed() || _service->hasSpinRx().Value();
    if (_redDot) _redDot->SetActive(on);
}

// Connects the badge to the service: its visibility, red dot, countdown and the click that queues
// the main window. A missing service throws at once, as nothing here can work without it.
void DiscoPartyBadge::SetupBadge() {
    if (!_service) throw std::logic_error("DiscoPartyBadge: no disco party service");
    // A holder sets badges up in an inactive staging node, before they wake.
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot && !_redDotPath.empty()) _redDot = node().Find(_redDotPath);
    UpdateRedDot();
    _service->isActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool active) {
                node().SetActive(active);
                // A change of run can also change the free claim, so the dot is worked out again
                // together with the visibility.
                UpdateRedDot();
            },
            "state"))
        .AddTo(collector());
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.5)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _service->EnqueueMainWindow("badge_click");
                },
                "click"))
            .AddTo(collector());
    _service->onFreeClaimRx()
        .Subscribe(Guard<rx::Unit>(
            [this](const rx::Unit&) {
                // The free spin has just been taken, so the held spin alone decides. This way the
                // dot does not depend on whether isFreeRewardClaimed has already changed when the
                // signal arrives.
                if (_redDot) _redDot->SetActive(_service->hasSpinRx().Value());
            },
            "red dot"))
        .AddTo(collector());
    _service->hasSpinRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateRedDot(); }, "red dot"))
        .AddTo(collector());
    _service->timer()
        .leftTimeRx()
        .AsObservable()
        .Subscribe(Guard<Core::TimeSpan>(
            [this](const Core::TimeSpan& left) {
                if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
            },
            "timer"))
        .AddTo(collector());
}

// The names are the keys under which the component types are registered. Registration stops at the
// first one that fails and returns false, leaving the later types unregistered.
bool RegisterDiscoPartyComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<DiscoPartyWindow>("DiscoPartyWindow") &&
           registry.Register<DiscoPartyCompletedWindow>("DiscoPartyCompletedWindow") &&
           registry.Register<DiscoPartySlotView>("DiscoPartySlotView") &&
           registry.Register<StarParticles>("StarParticles") &&
           registry.Register<DiscoPartyAnimationController>("DiscoPartyAnimationController") &&
           registry.Register<DiscoPartyBadge>("DiscoPartyBadge");
}

} // namespace Orchardy::Scripts::Promotions
