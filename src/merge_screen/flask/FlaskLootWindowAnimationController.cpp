/*
 * Moves the flask copy, flame, loot and bonus cards for the loot window, mostly around a circular
 * orbit measured from the copy's rectangle. The window awaits the tasks in order: the flame
 * reveals items slot by slot, they pop up, cards appear, and later everything is drawn to the top
 * of the orbit and flown off. Slot angles are counted from the bottom of the orbit and packing
 * angles from its top, both anticlockwise in degrees. The orbit is measured anew for each use, but
 * one reveal keeps a single snapshot for all its items. A missing flask copy, flame, card or star
 * is skipped rather than ending the sequence.
 */
#include "merge_screen/flask/FlaskLootWindowAnimationController.h"

#include "merge_screen/flask/FlaskLootAnimationController.h"
#include "merge_screen/flask/FlaskSettings.h"
#include "merge_screen/flask/LootCardView.h"
#include "merge_screen/flask/OrbitReveal.h"
#include "merge_screen/flask/OrbitingFlameAnimator.h"
#include "merge_screen/views/MergeFieldRewardView.h"

#include "core/reporting/DebugExtension.h"
#include "ui/reward_views/RewardViewWithRays.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/PathTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

using platform::Vector3;
using Core::RewardViewWithRays;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into the range from 0 up to 360: -90 becomes 270 and 360 becomes 0. std::fmod
// keeps the sign of its input, hence the correction for negative results.
float Wrap(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// (0, -1) or (0, 1) turned anticlockwise about z.
Vector3 Turned(Vector3 v, float degrees) {
    const float r = degrees / kDegrees;
    // The plain rotation formula: (0, -1) turned by 90 degrees gives (1, 0), so slot angles run
    // from the bottom towards the right. (0, 1) turned by 90 gives (-1, 0), from the top towards
    // the left.
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r), v.z};
}

// Array positions are kept, so an entry that is not a string leaves its own slot empty instead of
// shifting the later ones. Missing entries stay empty and extra ones are ignored.
std::array<std::string, 3> ReadPaths(platform::scene::ComponentSettings& s, const char* key) {
    std::array<std::string, 3> paths;
    if (const nlohmann::json* raw = s.GetRaw(key); raw && raw->is_array())
        for (size_t i = 0; i < paths.size() && i < raw->size(); ++i)
            if ((*raw)[i].is_string()) paths[i] = (*raw)[i].get<std::string>();
    return paths;
}

} // namespace

// State of one flame reveal, shared by the waiting coroutine and the tween's update callback, so
// it lives as long as either holds it. The position of an item in the list is also its slot number
// on the orbit.
struct FlaskLootWindowAnimationController::Reveal {
    std::vector<RewardViewWithRays*> items;
    Orbit orbit;
    OrbitReveal flame;
};

FlaskLootWindowAnimationController::FlaskLootWindowAnimationController(platform::scene::ComponentSettings& s)
    : _flaskCopyPath(s.GetString("flaskCopy", "")), _orbitingFlamePath(s.GetString("orbitingFlame", "")),
      _lootCardPathsOfNodes(ReadPaths(s, "lootCards")), _lootStarPaths(ReadPaths(s, "lootStars")),
      _itemsOrbitRadius(s.GetFloat("itemsOrbitRadius", 1.0f)), _itemsOrbitOffsetY(s.GetFloat("itemsOrbitOffsetY", 1.0f)),
      _punchExtraScale(s.GetFloat("punchExtraScale", 0.25f)), _startAngle(s.GetFloat("startAngle", 60.0f)),
      _flamePathToOrbitTolerance(s.GetFloat("flamePathToOrbitTolerance", 0.05f)) {
    FlaskSettings::Read(s, "flyLootItemsToPendingRewards", _flyLootItemsToPendingRewards);
    FlaskSettings::Read(s, "lootItemsPopping", _lootItemsPopping);
    FlaskSettings::Read(s, "lootItemsPacking", _lootItemsPacking);
    FlaskSettings::Read(s, "lootItemsPackingPunch", _lootItemsPackingPunch);
    FlaskSettings::Read(s, "bonusLootCardAppear", _bonusLootCardAppear);
    FlaskSettings::Read(s, "bonusLootCardDisappear", _bonusLootCardDisappear);
    FlaskSettings::Read(s, "bonusLootItemsPacking", _bonusLootItemsPacking);
    FlaskSettings::Read(s, "orbitingFlameAnimSettings", _orbitingFlameAnimSettings);
    // The outer array is indexed by card, so the first point list belongs to card 0. A card
    // without a list keeps an empty path and its reward is packed without travelling.
    if (const nlohmann::json* raw = s.GetRaw("lootCardPaths"); raw && raw->is_array())
        for (size_t i = 0; i < _lootCardPaths.size() && i < raw->size(); ++i) _lootCardPaths[i] = FlaskSettings::ReadPoints(&(*raw)[i]);
    _orbitingFlameWaypoints = FlaskSettings::ReadPoints(s.GetRaw("orbitingFlamePath"));
}

FlaskLootWindowAnimationController::~FlaskLootWindowAnimationController() = default;

void FlaskLootWindowAnimationController::Awake() {
    _flaskCopy = FlaskSettings::ComponentAt<FlaskLootAnimationController>(node(), _flaskCopyPath, false);
    _orbitingFlame = FlaskSettings::ComponentAt<OrbitingFlameAnimator>(node(), _orbitingFlamePath, false);
    for (size_t i = 0; i < 3; ++i) {
        _lootCards[i] = FlaskSettings::ComponentAt<LootCardView>(node(), _lootCardPathsOfNodes[i], false);
        _lootStars[i] = FlaskSettings::ComponentAt<platform::ui::Toggle>(node(), _lootStarPaths[i], false);
    }
    // Only logged: the steps check the pointer, and the orbit falls back to this node's position
    // with radius 1.
    if (!_flaskCopy) platform::Log::Error("[FlaskLootWindowAnimationController] no flask copy at '{}'", _flaskCopyPath);
}

// ---- geometry ----------------------------------------------------------------

float FlaskLootWindowAnimationController::SlotAngle(int index, int count, float startAngle) {
    // A lone item has no neighbour to share the arc with: it takes the first slot.
    if (count <= 1) return Wrap(startAngle);
    // A positive start angle leaves a gap of twice that angle at the bottom and spreads the items
    // over the rest, ends included: 60 degrees and 3 items give 60, 180 and 300. Otherwise the
    // full circle is shared: 0 degrees and 4 items give 0, 90, 180 and 270.
    const float sector = startAngle > 0 ? (360.0f - 2.0f * startAngle) / static_cast<float>(count - 1) : 360.0f / static_cast<float>(count);
    return Wrap(sector * static_cast<float>(index) + startAngle);
}

float FlaskLootWindowAnimationController::AngleFromTop(Vector3 point, Vector3 centre) {
    // The direction from the point to the centre, plus 90 degrees, is the anticlockwise angle from
    // the top. A point left of the centre looks along 0 degrees and gives 90; one straight above
    // looks along 270 and wraps to 0.
    const float toCentre = Wrap(std::atan2(centre.y - point.y, centre.x - point.x) * kDegrees);
    return Wrap(toCentre + 90.0f);
}

// Angles that lead an item to the top by the shorter way, in steps of one degree. 120 gives 120,
// 119 and so on down to 1; 240 gives 240, 241 and so on up to 359. An item already at the top gets
// an empty list.
std::vector<float> FlaskLootWindowAnimationController::PackingAngles(float angleFromTop) {
    std::vector<float> angles;
    if (angleFromTop <= 0 || angleFromTop >= 360) return angles;
    angles.push_back(angleFromTop);
    const float step = angleFromTop <= 180 ? -1.0f : 1.0f;
    // The exact start is already in the list, so this goes on from the nearest whole degree, one
    // step further: 2.4 is followed by 1. The bounds stop the walk short of the top itself.
    for (float a = std::round(angleFromTop) + step; a > 0 && a < 360; a += step) angles.push_back(a);
    return angles;
}

float FlaskLootWindowAnimationController::PackingTimeFactor(float angleFromTop) {
    // The share of a half circle still to travel: 0 at the top, 0.5 at 90 degrees, 1 at the bottom
    // and about 0.67 at 240. Scaling the duration by it keeps items at about the same speed.
    return 1.0f - std::abs(2.0f * angleFromTop / 360.0f - 1.0f);
}

// The duration enters twice, once through h. For 0.5 and two items, position 0 gets 0.25 and
// position 1 gets 0.125, so later items travel for less time. The count must be above zero, which
// holds because the caller counts the list it is looping over.
float FlaskLootWindowAnimationController::BonusPackingTime(float duration, int index, int count) {
    const float h = duration * static_cast<float>(count - index) / static_cast<float>(count);
    return duration * h;
}

FlaskLootWindowAnimationController::Orbit FlaskLootWindowAnimationController::GetOrbitWorldData() const {
    platform::ui::RectTransform* rect = _flaskCopy ? _flaskCopy->copyRect() : nullptr;
    if (!rect) return {node().position(), 1};
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Two opposite corners are enough while the rectangle is not rotated. They also carry the
    // copy's current scale, so the orbit grows and shrinks with the flask.
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    const Vector3 pivot{corners[0].x + width * rect->pivot().x, corners[0].y + height * rect->pivot().y, 0};
    // Offset and radius are fractions of the flask's height. With a height of 4, an offset of 0.5
    // and a radius of 0.75, the centre lies 2 above the pivot and the radius is 3.
    return {{pivot.x, pivot.y + height * _itemsOrbitOffsetY, pivot.z}, height * _itemsOrbitRadius};
}

Vector3 FlaskLootWindowAnimationController::SlotPosition(int index, int count) const {
    const Orbit orbit = GetOrbitWorldData();
    return orbit.centre + Turned({0, -1, 0}, SlotAngle(index, count, _startAngle)) * orbit.radius;
}

std::vector<Vector3> FlaskLootWindowAnimationController::GetFireWorldPath() const {
    std::vector<Vector3> path;
    // A cubic Bezier segment takes three points, so a shorter list can't form a path. The caller
    // reads an empty result as no flight.
    if (_orbitingFlameWaypoints.size() < 3 || !_orbitingFlame) return path;
    const Orbit orbit = GetOrbitWorldData();
    const float z = _orbitingFlame->node().position().z;
    // Waypoints are stored relative to a unit orbit, so they follow the flask's size and place.
    // The flame keeps its own depth instead of taking the orbit's.
    for (const Vector3& p : _orbitingFlameWaypoints) path.push_back({orbit.centre.x + orbit.radius * p.x, orbit.centre.y + orbit.radius * p.y, z});
    return path;
}

std::vector<Vector3> FlaskLootWindowAnimationController::GetCardLootWorldPath(int cardIndex) const {
    std::vector<Vector3> path;
    const auto& points = _lootCardPaths[static_cast<size_t>(cardIndex)];
    // Same three-point minimum as for the flame's path. The card index is not checked and must be
    // 0 to 2.
    if (points.size() <= 2) return path;
    const Orbit orbit = GetOrbitWorldData();
    for (const Vector3& p : points) path.push_back(orbit.centre + p * orbit.radius);
    return path;
}

// ---- sequence ----------------------------------------------------------------

void FlaskLootWindowAnimationController::Init(const FlaskView* flaskToolView, uint8_t stage, int tapsToBreak) {
    if (_flaskCopy) _flaskCopy->Init(flaskToolView, stage, tapsToBreak);
    for (platform::ui::Toggle* star : _lootStars)
        if (star) star->node().SetActive(false);
    // The stars are hidden but already set, so they are right when the cards appear. Stage 2 turns
    // on stars 0 and 1 and leaves star 2 off.
    UpdateStarsProgress(stage);
}

task::Task<void> FlaskLootWindowAnimationController::PlayFlaskMoveToCenter() {
    if (_flaskCopy) co_await _flaskCopy->PlayFlaskMoveToCenter();
}

void FlaskLootWindowAnimationController::CrackFlask(task::CancellationToken cancellation) {
    // Started without waiting, so the window can listen for the next tap at once; a failure inside
    // is still reported.
    if (_flaskCopy) Core::DebugExtension::ForgetWithReport(_flaskCopy->CrackFlask(cancellation));
}

void FlaskLootWindowAnimationController::UpdateStarsProgress(int rewardsLeft) {
    for (int i = 0; i < 3; ++i)
        if (platform::ui::Toggle* star = _lootStars[static_cast<size_t>(i)]) star->setIsOn(i < rewardsLeft);
}

task::Task<void> FlaskLootWindowAnimationController::PlayFlaskExplosion(uint8_t stage, std::vector<RewardViewWithRays*> rewardItemViews) {
    if (_flaskCopy) co_await _flaskCopy->PlayFlaskExplosion();
    const Orbit orbit = GetOrbitWorldData();
    // Counted before the list is moved into the reveal, after which the parameter can no longer be
    // relied on.
    const int count = static_cast<int>(rewardItemViews.size());
    auto reveal = std::make_shared<Reveal>(
        Reveal{std::move(rewardItemViews), orbit, OrbitReveal(orbit.centre, orbit.radius, count, _startAngle, _flamePathToOrbitTolerance)});
    _revealed = 0;
    PlayFireAnimation(stage, reveal);
    // There is no tween when the flame object or a usable path is missing. The wait is then
    // skipped and the loop below places all the items.
    if (_flameTween) {
        platform::tween::Tween flame = _flameTween;
        co_await platform::tween::AsTask(flame);
    }
    // Whatever the flame missed shows now, in slot order.
    if (!reveal->flame.done()) {
        platform::Log::Error("Fire animation completed, but not all items were revealed. Revealed: {}, Total: {}", reveal->flame.revealed(),
                             reveal->flame.count());
        while (!reveal->flame.done()) PlaceItem(*reveal, reveal->flame.RevealNext());
    }
    if (_flaskCopy) co_await _flaskCopy->PlayFireReborn();
}

void FlaskLootWindowAnimationController::PlayFireAnimation(uint8_t stage, const std::shared_ptr<Reveal>& reveal) {
    // A flame flight still running would move the same node against the new one and go on
    // revealing items for its old state. The handle is cleared as well, so an early return below
    // leaves nothing to wait for.
    _flameTween.Kill(false);
    _flameTween = {};
    if (!_orbitingFlame) return;
    const float duration = _orbitingFlameAnimSettings.duration;
    // The flame's own animation starts even when no path can be built.
    _orbitingFlame->Play(stage, duration);
    std::vector<Vector3> path = GetFireWorldPath();
    if (path.empty()) return;
    platform::scene::Node* flame = &_orbitingFlame->node();
    // The flame leaves from the flask's heart.
    flame->setPosition({reveal->orbit.centre.x, reveal->orbit.centre.y, flame->position().z});
    _flameTween = platform::tween::DOPath(flame, std::move(path), duration,
                                          {platform::tween::PathType::CubicBezier, platform::tween::PathMode::Sidescroller2D, 50, 0.01f})
                      .SetEase(_orbitingFlameAnimSettings.easeType, _orbitingFlameAnimSettings.overshoot);
    // The callback holds the shared reveal, so the state is still there if an update comes after
    // the coroutine has let go of it.
    _flameTween.SetOwner(this).OnUpdate([this, reveal] { RevealStep(*reveal); });
}

void FlaskLootWindowAnimationController::RevealStep(Reveal& reveal) {
    if (!_orbitingFlame || !reveal.flame.Step(_orbitingFlame->node().position())) return;
    // Step has already counted the new item, so its index is one less than the count: the first
    // hit makes it 1 and places item 0. At most one item is placed per update.
    PlaceItem(reveal, reveal.flame.revealed() - 1);
}

void FlaskLootWindowAnimationController::PlaceItem(Reveal& reveal, int index) {
    _revealed = reveal.flame.revealed();
    RewardViewWithRays* item = reveal.items[static_cast<size_t>(index)];
    // A null view still uses up its slot, so the items after it keep their positions.
    if (!item) return;
    // Uses the start angle and count that were given to OrbitReveal, so the item appears at the
    // slot being tracked.
    const float angle = SlotAngle(index, reveal.flame.count(), _startAngle);
    item->node().SetActive(true);
    item->node().setPosition(reveal.orbit.centre + Turned({0, -1, 0}, angle) * reveal.orbit.radius);
    item->PlayStarBorn();
}

task::Task<void> FlaskLootWindowAnimationController::PlayItemsPoppingUp(std::vector<RewardViewWithRays*> rewardItemViews) {
    std::vector<task::Task<void>> reveals;
    for (size_t i = 0; i < rewardItemViews.size(); ++i)
        if (RewardViewWithRays* item = rewardItemViews[i])
            reveals.push_back(platform::tween::AsTask(item->RevealItem(_lootItemsPopping.duration, _lootItemsPopping.delay * static_cast<float>(i),
                                                                       _lootItemsPopping.easeType, _lootItemsPopping.overshoot)));
    co_await task::WhenAll(std::move(reveals));
}

task::Task<void> FlaskLootWindowAnimationController::PlayBonusLootCardsAppear() {
    std::vector<task::Task<void>> cards;
    for (size_t i = 0; i < 3; ++i) {
        const float delay = _bonusLootCardAppear.delay * static_cast<float>(i);
        if (LootCardView* card = _lootCards[i]) {
            card->node().SetActive(true);
            // Scaled to zero before its delayed tween starts, or the card would stand at full size
            // until the delay is over.
            card->node().setLocalScale({0, 0, 0});
            cards.push_back(platform::tween::AsTask(platform::tween::DOScale(&card->node(), 1.0f, _bonusLootCardAppear.duration)
                                                        .SetDelay(delay)
                                                        .SetEase(_bonusLootCardAppear.easeType, _bonusLootCardAppear.overshoot)));
        }
        if (platform::ui::Toggle* star = _lootStars[i]) {
            star->node().SetActive(true);
            star->node().setLocalScale({0, 0, 0});
            // Stars are not awaited. Each has the delay and duration of the card with the same
            // index, so waiting for the cards normally covers them too.
            platform::tween::DOScale(&star->node(), 1.0f, _bonusLootCardAppear.duration)
                .SetDelay(delay)
                .SetEase(_bonusLootCardAppear.easeType, _bonusLootCardAppear.overshoot);
        }
    }
    co_await task::WhenAll(std::move(cards));
}

task::Task<void> FlaskLootWindowAnimationController::PlayBonusLootCardsDisappear() {
    std::vector<task::Task<void>> cards;
    for (size_t i = 0; i < 3; ++i)
        if (LootCardView* card = _lootCards[i])
            cards.push_back(platform::tween::AsTask(platform::tween::DOScale(&card->node(), 0.0f, _bonusLootCardDisappear.duration)
                                                        .SetDelay(_bonusLootCardDisappear.delay * static_cast<float>(i))
                                                        .SetEase(_bonusLootCardDisappear.easeType, _bonusLootCardDisappear.overshoot)));
    co_await task::WhenAll(std::move(cards));
}

task::Task<void> FlaskLootWindowAnimationController::Punch(RewardViewWithRays* item) {
    const Vector3 punch{_punchExtraScale, _punchExtraScale, _punchExtraScale};
    co_await platform::tween::AsTask(
        platform::tween::DOPunchScale(&item->node(), punch, _lootItemsPackingPunch.duration, 10, 1).SetEase(_lootItemsPackingPunch.easeType));
}

// Slides one item along the orbit to its top and ends with a punch. CollectRewards starts this for
// all items at once, so each works out its own angle, path and timing.
task::Task<void> FlaskLootWindowAnimationController::PackItem(RewardViewWithRays* item) {
    item->SetAuraActive(false);
    const Orbit orbit = GetOrbitWorldData();
    const float v = AngleFromTop(item->node().position(), orbit.centre);
    const std::vector<float> angles = PackingAngles(v);
    // An item already at the top has no way to go and only gets the punch.
    if (!angles.empty()) {
        std::vector<Vector3> path;
        for (float a : angles) path.push_back(orbit.centre + Turned({0, 1, 0}, a) * orbit.radius);
        // The factor scales both delay and duration. With a duration of 0.6, an item at the bottom
        // travels for 0.6 seconds and one at 240 degrees for 0.4, so items close to the top start
        // and arrive sooner.
        const float k = PackingTimeFactor(v);
        co_await platform::tween::AsTask(
            platform::tween::DOPath(&item->node(), std::move(path), _lootItemsPacking.duration * k,
                                    {platform::tween::PathType::Linear, platform::tween::PathMode::Full3D, 10})
                .SetDelay(_lootItemsPacking.delay * k)
                .SetEase(_lootItemsPacking.easeType, _lootItemsPacking.overshoot));
    }
    co_await Punch(item);
}

task::Task<void> FlaskLootWindowAnimationController::CollectRewards(std::vector<RewardViewWithRays*> items) {
    std::vector<task::Task<void>> packs;
    for (RewardViewWithRays* item : items)
        if (item) packs.push_back(PackItem(item));
    co_await task::WhenAll(std::move(packs));
}

// The position ranks the item among the opened cards and sets its timing, while the card index
// picks the path. If only cards 0 and 2 were opened, card 2's reward has position 1 but follows
// path 2.
task::Task<void> FlaskLootWindowAnimationController::PackBonusItem(RewardViewWithRays* item, int position, int count, int cardIndex) {
    std::vector<Vector3> path = GetCardLootWorldPath(cardIndex);
    const float time = BonusPackingTime(_bonusLootItemsPacking.duration, position, count);
    // The share used for the delay shrinks with the position: for two items, position 0 waits
    // twice as long as position 1.
    const float h = _bonusLootItemsPacking.duration * static_cast<float>(count - position) / static_cast<float>(count);
    if (!path.empty()) {
        // Brings the reward from its size on the card to scale 1 over the same delay and time as
        // the path, so the wait on the path below covers it.
        platform::tween::DOScale(&item->node(), 1.0f, time).SetDelay(_bonusLootItemsPacking.delay * h).SetEase(_bonusLootItemsPacking.easeType);
        co_await platform::tween::AsTask(platform::tween::DOPath(&item->node(), std::move(path), time,
                                                                 {platform::tween::PathType::CubicBezier, platform::tween::PathMode::Full3D, 10})
                                             .SetDelay(_bonusLootItemsPacking.delay * h)
                                             .SetEase(_bonusLootItemsPacking.easeType, _bonusLootItemsPacking.overshoot));
    }
    co_await Punch(item);
}

task::Task<void> FlaskLootWindowAnimationController::CollectBonusRewards(std::vector<BonusItem> items) {
    std::vector<task::Task<void>> packs;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i)
        if (RewardViewWithRays* item = items[static_cast<size_t>(i)].first) packs.push_back(PackBonusItem(item, i, count, items[static_cast<size_t>(i)].second));
    co_await task::WhenAll(std::move(packs));
}

// Starts all the tweens and returns without waiting, so the caller must keep the items alive until
// they are done. The items have to be outside the canvas group already, or they would fade along
// with the window.
void FlaskLootWindowAnimationController::FlyRewardsToStack(const std::vector<RewardViewWithRays*>& items, MergeFieldRewardView* rewardView,
                                                           platform::ui::CanvasGroup* canvasGroup) {
    const float duration = _flyLootItemsToPendingRewards.duration;
    const platform::tween::Ease ease = _flyLootItemsToPendingRewards.easeType;
    if (canvasGroup) platform::tween::DOFade(canvasGroup, 0.0f, duration).SetEase(ease);
    // Used when there is no reward view or it has no rectangle; the items then shrink into this
    // node's position.
    Vector3 target = node().position();
    if (rewardView)
        if (auto* rect = rewardView->node().GetComponent<platform::ui::RectTransform>()) {
            Vector3 corners[4];
            rect->GetWorldCorners(corners);
            // The middle between two opposite corners is the centre of the rectangle wherever its
            // pivot lies: corners (1, 1) and (3, 5) give (2, 3).
            target = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0};
        }
    for (RewardViewWithRays* item : items) {
        if (!item) continue;
        platform::tween::DOMove(&item->node(), target, duration).SetEase(ease);
        platform::tween::DOScale(&item->node(), 0.0f, duration).SetEase(ease);
    }
}

task::Task<void> FlaskLootWindowAnimationController::PlayFlaskMoveToCorner() {
    // Without a flask copy this finishes at once, and the window goes straight on to handing over
    // the loot.
    if (_flaskCopy) co_await _flaskCopy->PlayFlaskMoveToCorner();
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
