/*
 * Lays the pots out around a ring and turns it by drag, by arrow input or on request. One value,
 * _angle, holds the ring's state, and SetAngle derives each pot's place, scale and tint from it.
 * The streams wired up in Begin lead to the turning methods, which animate through _tweener and
 * report the landing pot to the pot selector; a new active pot arrives through activePotRx and
 * sets the angle at once. Begin needs both Construct and Start, in either order. Taps go to the
 * pot table service, whose answer becomes a message or an order claim.
 */
#include "merge_screen/pot_table/PotTableRenderer.h"

#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"

#include "core/utils/MathUtils.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "orders/OrderData.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/hints/IHintService.h"
#include "orders/panel/IOrdersPanelView.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Object.h"

#include <nlohmann/json.hpp>
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/SpriteRenderer.h"
#include "story/service/IStoryService.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

using Core::Utils::MathUtils;
constexpr float kPi = 3.14159265358979f;

bool IsBrewSkipper(const std::shared_ptr<MergeField::FieldItem>& item) {
    return item && dynamic_cast<const MergeField::BrewSkipperBoosterFieldItem*>(item.get()) != nullptr;
}

// Entries that are not strings are skipped, and a missing key or a value that is no array gives an
// empty list.
std::vector<std::string> ReadPaths(platform::scene::ComponentSettings& s, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* raw = s.GetRaw(key); raw && raw->is_array())
        for (const auto& entry : *raw)
            if (entry.is_string()) paths.push_back(entry.get<std::string>());
    return paths;
}

} // namespace

PotTableRenderer::PotTableRenderer(platform::scene::ComponentSettings& s)
    : _angle(s.GetFloat("angle", 0)), _anglePerDelta(s.GetFloat("anglePerDelta", 1)),
      _anglePerInertia(s.GetFloat("anglePerInertia", 1)), _inertiaDurationSec(s.GetFloat("inertiaDurationSec", 1)),
      _angleToSnap(s.GetFloat("angleToSnap", 30)), _snapInertiaDurationSec(s.GetFloat("snapInertiaDurationSec", 0.2f)),
      _maxInertiaAngle(s.GetFloat("maxInertiaAngle", 180)), _switchToTargetPotSec(s.GetFloat("switchToTargetPotSec", 0.2f)),
      _switchToSidePotSec(s.GetFloat("switchToSidePotSec", 0.2f)), _offset(s.GetVector3("offset", {0, 0, 0})),
      _radius(s.GetFloat("radius", 1)), _verticalSpreadFactor(s.GetFloat("verticalSpreadFactor", 1)),
      _horizontalSpreadFactor(s.GetFloat("horizontalSpreadFactor", 1)), _scaleFactor(s.GetFloat("scaleFactor", 1)),
      _startAngle(s.GetFloat("startAngle", 0)), _minScale(s.GetFloat("minScale", 0.6f)), _maxScale(s.GetFloat("maxScale", 1)),
      _easeFactor(s.GetFloat("easeFactor", 0.5f)), _potsContainerPath(s.GetString("potsContainer", "")),
      _tableSpritePaths(ReadPaths(s, "tableSpriteRenderers")), _hintMessagesOffset(s.GetVector3("hintMessagesOffset", {0, 0, 0})),
      _potTintColor(s.GetColor("potTintColor", platform::Color::White())) {}

PotTableRenderer::~PotTableRenderer() = default;

// Throws without the service, the selector or the factory, which later code uses unchecked; the
// other dependencies are tested where they are used. The hints are created before Begin, because
// its subscriptions can call the hint service.
void PotTableRenderer::Construct(Dependencies dependencies) {
    _d = std::move(dependencies);
    if (!_d.potTableService || !_d.potSelector || !_d.potFactory)
        throw std::invalid_argument("[PotTableRenderer] needs the pot table service, the pot selector and the pot factory");
    if (_d.createHints) _d.createHints();
    Begin();
}

void PotTableRenderer::Awake() {
    _potsContainer = _potsContainerPath.empty() ? &node() : node().Find(_potsContainerPath);
    // A path that finds nothing falls back to this node, so _potsContainer is not null after
    // Awake. In that case the children are kept, since they may be more than placeholders.
    if (!_potsContainer) _potsContainer = &node();
    // The scene's placeholders make way for the pots of the player's table.
    if (_potsContainer != &node())
        for (size_t i = _potsContainer->childCount(); i-- > 0;) {
            platform::scene::Node* child = _potsContainer->GetChild(i);
            child->SetActive(false);
            platform::scene::Object::Destroy(child);
        }
    for (const std::string& path : _tableSpritePaths)
        if (platform::scene::Node* at = node().Find(path))
            if (auto* sprite = at->GetComponent<platform::view::SpriteRenderer>()) _tableSpriteRenderers.push_back(sprite);
}

// The scene may start the renderer before or after its container constructs it.
void PotTableRenderer::Start() {
    _startCalled = true;
    Begin();
}

// Called from both Construct and Start; the later of the two gets past the guard, and _started
// keeps a further call from subscribing twice.
void PotTableRenderer::Begin() {
    if (_started || !_startCalled || !_d.potTableService) return;
    _started = true;
    if (IPotTableInteraction* in = _d.interaction.get()) {
        in->onSelected().Subscribe([this](const rx::Unit&) { TriggerActivePot(true); }).AddTo(collector);
        in->onRotateToLeft().Subscribe([this](const rx::Unit&) { HandleRotateTableToDirection(-1); }).AddTo(collector);
        in->onRotateToRight().Subscribe([this](const rx::Unit&) { HandleRotateTableToDirection(1); }).AddTo(collector);
        in->onTableRotating().Subscribe([this](float delta) { HandleTableRotating(delta); }).AddTo(collector);
        in->onTableRotated().Subscribe([this](float velocity) { HandleTableRotated(velocity); }).AddTo(collector);
    }
    for (const auto& [index, pot] : _d.potTableService->potsRx()) CreatePot(pot);
    // Pots added later arrive here. CreatePot ignores a position that is already filled, so a pot
    // reported twice gets one view.
    _d.potTableService->potsRx()
        .ObserveAdd()
        .Subscribe([this](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<PotData>>& added) { CreatePot(added.value); })
        .AddTo(collector);
    // The angle is set without a turn. When a finished turn has just selected this pot, the ring
    // already stands there and nothing visibly moves.
    _d.potTableService->activePotRx()
        .Subscribe([this](const std::shared_ptr<PotData>& pot) {
            if (pot) SwitchToPot(pot->posIndex(), true);
        })
        .AddTo(collector);
    _d.potTableService->switchToPotRequest().Subscribe([this](int32_t index) { SwitchToPot(index, false); }).AddTo(collector);
}

void PotTableRenderer::CreatePot(const std::shared_ptr<PotData>& pot) {
    if (!pot || pot->posIndex() < 0 || pot->posIndex() >= kPotsCount || _pots[pot->posIndex()]) return;
    _pots[pot->posIndex()] = _d.potFactory->Create(pot, *_potsContainer);
    // Lays out the whole ring again at the unchanged angle, which gives the new pot its position,
    // scale and tint.
    SetAngle(_angle);
}

IPotView* PotTableRenderer::Item(int posIndex) { return PotAt(posIndex); }

PotView* PotTableRenderer::PotAt(int posIndex) const {
    return posIndex >= 0 && posIndex < kPotsCount ? _pots[posIndex] : nullptr;
}

// Covers the inertia phase and the snap after it, since both are kept in _tweener.
bool PotTableRenderer::isRotating() const { return _tweener.valid() && _tweener.IsActive(); }

// Accepts angles outside one turn, as the wrap comes first. Were kDegreesPerPot 90, 200 would give
// floor(2.22) = 2. A result past the last pot becomes -1.
int PotTableRenderer::AngleToIndex(float angle) {
    const int index = static_cast<int>(std::floor(MathUtils::WrapAngle(angle) / kDegreesPerPot));
    return index >= kPotsCount ? -1 : index;
}

// Rounds to the nearest pot and leaves the result unwrapped, so a turn past the full circle keeps
// its direction. With 90 degrees per pot, 400 gives 4.44, then 4, then 360.
float PotTableRenderer::RestAngle(float angle) { return std::nearbyint(angle / kDegreesPerPot) * kDegreesPerPot; }

int PotTableRenderer::ActiveIndex() const {
    const auto& active = _d.potTableService->activePotRx().Value();
    return active ? active->posIndex() : -1;
}

// A position without a pot, -1 included, counts as locked.
bool PotTableRenderer::IsUnlockedAt(int index) const {
    const auto& pots = _d.potTableService->potsRx().Items();
    const auto found = pots.find(index);
    return found != pots.end() && found->second && found->second->isUnlocked();
}

void PotTableRenderer::CooldownHint() {
    if (_d.hintService) _d.hintService->CooldownHint(true);
}

// With complete set, the turn jumps to its end; otherwise it stops where it is. A turn from
// RotateToFixedPotAngle still selects its target when killed, while the inertia and snap tweens of
// HandleTableRotated have no kill callback and select nothing.
void PotTableRenderer::KillTurn(bool complete) {
    if (isRotating()) _tweener.Kill(complete);
}

// An index out of range leads to angle 0, the place of pot 0. The immediate form does not call the
// selector; the animated one does so when its turn ends.
void PotTableRenderer::SwitchToPot(int index, bool isImmediate) {
    const float target = index >= 0 && index < kPotsCount ? kDegreesPerPot * index : 0;
    if (isImmediate) SetAngle(target);
    else RotateToFixedPotAngle(target, _switchToTargetPotSec, true);
    CooldownHint();
}

// The target may lie outside one turn: going from 0 to -90, SetAngle stores wrapped values on the
// way, while the tween still runs the short way back. AngleToIndex wraps the target again for the
// selection.
void PotTableRenderer::RotateToFixedPotAngle(float target, float duration, bool isKillPrevious) {
    if (isKillPrevious) KillTurn(false);
    // Completed or killed, the turn has chosen its pot.
    auto select = [this, target] { _d.potSelector->SetActivePot(AngleToIndex(target)); };
    _tweener = platform::tween::To<float>([this] { return _angle; }, [this](float a) { SetAngle(a); }, target, duration)
                   .SetEase(_inertiaEase)
                   .SetLink(&node())
                   .OnComplete(select)
                   .OnKill(select);
}

void PotTableRenderer::HandleTableRotating(float delta) {
    // Killing a turn can select a pot, and the activePotRx subscription may then move _angle. The
    // drag is added afterwards, to the settled value.
    KillTurn(false);
    SetAngle(_angle + _anglePerDelta * delta);
    CooldownHint();
}

// Finishes a drag in two phases: an inertia run towards a pot, then a shorter snap once the ring
// is near it. With the default factors a velocity of 250 is clamped to 180 degrees.
void PotTableRenderer::HandleTableRotated(float velocity) {
    const float inertia = std::clamp(_anglePerInertia * velocity, -_maxInertiaAngle, _maxInertiaAngle);
    float rest = RestAngle(_angle + inertia);
    // Steps on in the direction of the throw until the pot at rest is unlocked. With 90 degrees
    // per pot, a rest of 90 on a locked pot 1 moves to 180. The count limits the search when no
    // pot is unlocked.
    for (int i = 0; i < kPotsCount && !IsUnlockedAt(AngleToIndex(rest)); ++i) rest += inertia >= 0 ? kDegreesPerPot : -kDegreesPerPot;
    KillTurn(false);
    const float from = _angle;
    auto snapped = std::make_shared<bool>(false);
    // This tween serves as a clock: its setter does nothing, and OnUpdate computes the angle and
    // applies it.
    _tweener = platform::tween::To<float>([from] { return from; }, [](float) {}, rest, _inertiaDurationSec).SetEase(_inertiaEase).SetLink(&node());
    // Read each step's value off the tween's own progress, so the snap can take over mid-way.
    platform::tween::Tween inertiaTween = _tweener;
    _tweener.OnUpdate([this, from, rest, snapped, inertiaTween]() mutable {
        if (*snapped) return;
        const float duration = std::max(inertiaTween.Duration(false), 1e-6f);
        const float t = std::clamp(inertiaTween.Elapsed() / duration, 0.0f, 1.0f);
        const float f = from + (rest - from) * platform::tween::EvaluateEase(_inertiaEase, t);
        // From 20 to 90 with a snap angle of 30, an eased 0.5 gives 55, which is 35 away and still
        // inertia; 0.6 gives 62, 28 away, and starts the snap. The snap angle must be above zero,
        // as the pot is selected at the end of the snap.
        if (std::fabs(rest - f) >= _angleToSnap) {
            SetAngle(f);
            return;
        }
        *snapped = true;
        inertiaTween.Kill(false);
        _tweener = platform::tween::To<float>([f] { return f; }, [this](float a) { SetAngle(a); }, rest, _snapInertiaDurationSec)
                       .SetEase(_inertiaEase)
                       .SetLink(&node())
                       .OnComplete([this, rest] { _d.potSelector->SetActivePot(AngleToIndex(rest)); });
    });
    CooldownHint();
}

void PotTableRenderer::HandleRotateTableToDirection(int side) {
    // Completing the running turn selects its pot first, so quick presses each count from the pot
    // the last one reached.
    KillTurn(true);
    const int active = ActiveIndex();
    if (active < 0) return;
    int i = active;
    float target = kDegreesPerPot * active;
    bool found = false;
    // Looks at each other pot once, leaving out the active one. From pot 0 with side 1, i becomes
    // -1 and the target one pot below zero; the double remainder turns -1 into the last index,
    // because % keeps the sign in C++.
    for (int step = 0; step < kPotsCount - 1; ++step) {
        i -= side;
        target -= kDegreesPerPot * side;
        if (IsUnlockedAt(((i % kPotsCount) + kPotsCount) % kPotsCount)) {
            found = true;
            break;
        }
    }
    CooldownHint();
    // Every other pot is still locked: the arrow says what opens the next one.
    if (!found) ShowLockedPotMessage();
    // The previous turn was already completed above, so no kill is asked for here.
    if (found) RotateToFixedPotAngle(target, _switchToSidePotSec, false);
}

// While a brew skipper is the triggered item, the service is not called and the tap just explains
// why the pot can't use it: already brewed, or empty. A busy pot gets no message.
void PotTableRenderer::TriggerActivePot(bool isTap) {
    const auto& active = _d.potTableService->activePotRx().Value();
    if (_d.fieldState && IsBrewSkipper(_d.fieldState->triggeredItemRx().Value())) {
        if (active && active->isCompleted()) ShowMessage(kAlreadyBrewed);
        else if (active && !active->isBusy()) ShowMessage(kPotIsEmpty);
        CooldownHint();
        return;
    }
    switch (_d.potTableService->TriggerActivePot()) {
    case EPotInteractionStatus::PotIsBusy: ShowMessage(kPotIsBusy); break;
    case EPotInteractionStatus::NothingToCraft: ShowMessage(kNothingToCraft); break;
    case EPotInteractionStatus::PotIsLocked: ShowLockedPotMessage(); break;
    case EPotInteractionStatus::WrongIngredientsPlacement:
        if (_d.hintService) _d.hintService->ShowSpecificHint(kPrepareOrderHint);
        ShowMessage(kIncorrectPlacement);
        // Returns ahead of CooldownHint, which would otherwise act on the hint that has just been
        // shown.
        return;
    case EPotInteractionStatus::ClaimOrder:
        if (isTap && active) TryClaimFromPot(*active);
        break;
    case EPotInteractionStatus::None:
    case EPotInteractionStatus::TriggerCraft: break;
    }
    CooldownHint();
}

// Claims through the orders panel by order id. A running story chapter, a pot without a craft
// event or order, or an absent panel ends it without a claim.
void PotTableRenderer::TryClaimFromPot(const PotData& pot) {
    if (!pot.isCompleted()) return;
    if (_d.storyService && _d.storyService->isChapterRunning()) {
        platform::Log::Info("[PotTable] Claim from pot {} skipped: a story chapter is running.", pot.posIndex());
        return;
    }
    const auto& brewing = pot.potionCraftEventRx().Value();
    if (!brewing || !brewing->orderData() || !_d.ordersPanelView) return;
    _d.ordersPanelView->ClaimFromPot(brewing->orderData()->id());
}

void PotTableRenderer::ShowLockedPotMessage() {
    const std::string hint = _d.lockedPotHint ? _d.lockedPotHint() : std::string();
    // The local string outlives the call, so the pointer from c_str stays valid while the message
    // is built.
    ShowMessage(hint.empty() ? kNoPot : hint.c_str());
}

void PotTableRenderer::ShowMessage(const char* message) {
    if (!_d.hintMessageService) return;
    const platform::Vector3 at = _potsContainer->position() + _hintMessagesOffset;
    _d.hintMessageService->ShowMessage(Orders::HintMessageData::FromWorldPos(message, at, Orders::EHintMessageType::Error, -1));
}

// Returns the values from before the change, which the other overload needs to undo it. Keep the
// result of the first call: a second one records the raised values and adds the order again.
IPotTableRenderer::SortingData PotTableRenderer::SetSortingLayer(const std::string& layerName, int order) {
    SortingData original;
    for (PotView* pot : _pots)
        if (pot) original.merge(pot->SetSortingLayer(layerName, order + 1));
    const int32_t layer = platform::view::SortingLayers::ValueOf(layerName).value_or(0);
    for (platform::view::SpriteRenderer* sprite : _tableSpriteRenderers) {
        // Recorded before the setters run. The order is then added to the sprite's own, so 3
        // raised by 100 becomes 103 and the table's sprites keep their order among themselves.
        original.emplace(sprite, std::make_pair(std::string(platform::view::SortingLayers::NameOf(sprite->sortingLayer())),
                                                sprite->sortingOrder()));
        sprite->setSortingLayer(layer);
        sprite->setSortingOrder(sprite->sortingOrder() + order);
    }
    return original;
}

void PotTableRenderer::SetSortingLayer(const SortingData& originalSortingData) {
    for (PotView* pot : _pots)
        if (pot) pot->SetSortingLayer(originalSortingData);
    for (platform::view::SpriteRenderer* sprite : _tableSpriteRenderers) {
        const auto found = originalSortingData.find(sprite);
        // Sprites that the saved data does not name are left as they are.
        if (found == originalSortingData.end()) continue;
        sprite->setSortingLayer(platform::view::SortingLayers::ValueOf(found->second.first).value_or(0));
        sprite->setSortingOrder(found->second.second);
    }
}

// The one place that writes _angle after construction, so the pots and the stored angle can't
// drift apart.
void PotTableRenderer::SetAngle(float a) {
    _angle = MathUtils::WrapAngle(a);
    const float easeFactor = std::clamp(_easeFactor, 0.0f, 1.0f);
    for (int i = 0; i < kPotsCount; ++i) {
        PotView* pot = _pots[i];
        if (!pot) continue;
        const float linear = MathUtils::WrapAngle(_angle - kDegreesPerPot * i);
        // A pot at the ring's angle has linear 0 and t 1, so it is drawn untinted. At 180 t is 0
        // and the tint is full; at 90 it is 0.5, and a tint channel of 0.4 becomes 0.7.
        const float t = std::min(std::fabs(linear - 180) / 180, 1.0f);
        const platform::Color c = _potTintColor;
        pot->SetColor({c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a + (1 - c.a) * t});
        const float u = MathUtils::WrapAngle(linear + 180);
        const float e = platform::tween::EvaluateEase(_depthEase, u / 360);
        // Blends the even spacing with the eased one: factor 0 gives u - 180, factor 1 gives 360 *
        // e - 180. For u 90, e 0.125 and factor 0.5 the result is 90 - 22.5 - 180 = -112.5.
        const float eased = u + (360 * e - u) * easeFactor - 180;
        const float theta = (eased + _startAngle) * kPi / 180;
        pot->node().setLocalPosition({_radius * _horizontalSpreadFactor * std::cos(theta) + _offset.x,
                                      _radius * _verticalSpreadFactor * std::sin(theta) + _offset.y,
                                      _radius * std::sin(theta) + _offset.z});
        // The lower a pot sits, the larger it is. With the default limits of 0.6 and 1, a sine of
        // -1 gives 1, 0 gives 0.8 and 1 gives 0.6, each then times _scaleFactor.
        const float scale = (_minScale + (_maxScale - _minScale) * std::clamp(0.5f - 0.5f * std::sin(theta), 0.0f, 1.0f)) * _scaleFactor;
        pot->node().setLocalScale({scale, scale, scale});
    }
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
