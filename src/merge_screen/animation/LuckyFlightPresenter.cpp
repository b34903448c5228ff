/*
 * Flies a lucky item from its start to its cell, either covered by a gift sprite that is unwrapped
 * after landing or plainly in view. Initialize builds what the covered form needs and then enters
 * both flavors in the flight registry; PlayFlight picks the form, and one tween sequence carries
 * the flight through to landing, arrival and hint. The steps of a covered flight share a
 * LuckyFlight record, so that landing, unwrapping and an early kill do not repeat each other's
 * work. Callbacks may run after the presenter is gone, so they test the _alive token before
 * touching it, and _isDisposed holds back effects after Dispose.
 */
#include "merge_screen/animation/LuckyFlightPresenter.h"

#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/views/ItemView.h"
#include "merge_screen/views/RenderingConfig.h"

#include "core/audio/HapticTap.h"
#include "core/audio/IHapticService.h"
#include "core/extensions/AnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "events/ruvara/IRuvaraFlightFxPool.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

namespace tw = platform::tween;
using platform::Vector3;
using platform::particles::ParticleSystem;
using platform::particles::StopBehavior;
using platform::scene::Node;
using platform::scene::Ref;
using platform::view::SpriteRenderer;

namespace {

// The most idle gifts or bursts a pool keeps; Release destroys an effect only when this many
// already wait.
constexpr size_t kGiftPoolMax = 10000;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool Alive(const Node* node) { return node && !node->destroyed() && !node->destroyPending(); }

void SetUniformScale(Node* node, float s) { node->setLocalScale({s, s, s}); }

} // namespace

// Reports the arrival at most once. The callback is taken out of the flight before it runs, so a
// second call, even one made from inside the callback, finds nothing to do.
void LuckyFlightPresenter::LuckyFlight::Arrive() {
    if (!_onArrived) return;
    auto callback = std::move(_onArrived);
    _onArrived = nullptr;
    callback();
}

namespace {

// Called while _config is initialised, so that a missing collaborator throws before its pointer is
// turned into a reference. This relies on _config being declared ahead of the reference members.
LuckyFlightPresenter::Dependencies& Checked(LuckyFlightPresenter::Dependencies& d) {
    if (!d.animationConfig || !d.renderingConfig || !d.registry)
        throw std::invalid_argument("LuckyFlightPresenter needs the field's animation settings, rendering config and "
                                    "flight registry");
    return d;
}

} // namespace

LuckyFlightPresenter::LuckyFlightPresenter(Dependencies d)
    : _config(std::move(Checked(d).config)),
      _animationConfig(*d.animationConfig),
      _renderingConfig(*d.renderingConfig),
      _fxPool(d.fxPool),
      _registry(*d.registry),
      _hintMessageService(d.hintMessageService),
      _hapticService(d.hapticService),
      _sprites(d.sprites),
      _materials(d.materials),
      _templates(d.templates),
      _parent(d.parent) {
    if (!_config.giftSprite.empty() && _sprites) _giftSprite = _sprites->FindSprite(_config.giftSprite);
}

LuckyFlightPresenter::~LuckyFlightPresenter() { Dispose(); }

// Zero or fewer lucky levels give no flavor, one gives the first, and two or more share the
// second, so 3 is treated like 2.
std::optional<std::string> LuckyFlightPresenter::FlavorFor(int luckyLevels) {
    if (luckyLevels < 1) return std::nullopt;
    return luckyLevels == 1 ? _PLUS_ONE_FLAVOR : _PLUS_TWO_FLAVOR;
}

float LuckyFlightPresenter::ScaleAt(float t, float scaleInPart, float peakScale) {
    const float grow = scaleInPart > 0 ? Clamp01(t / scaleInPart) : 1.0f;
    return grow * ((peakScale - 1.0f) * std::sin(std::numbers::pi_v<float> * Clamp01(t)) + 1.0f);
}

void LuckyFlightPresenter::Initialize() {
    if (_fxPool) {
        if (!_config.flightTrailTemplate.empty()) _fxPool->Prewarm(_config.flightTrailTemplate, _config.fxPoolSize);
        if (!_config.landingFxTemplate.empty()) _fxPool->Prewarm(_config.landingFxTemplate, _config.fxPoolSize);
    }
    if (isCovered()) CreateCoveredResources();
    // Registered last, so a flight found through the registry meets pools that are already built.
    _registry.Set(_PLUS_ONE_FLAVOR, &_plusOne);
    _registry.Set(_PLUS_TWO_FLAVOR, &_plusTwo);
}

// If the parent node is gone nothing is built and the pools stay null, which the code using them
// checks for.
void LuckyFlightPresenter::CreateCoveredResources() {
    Node* parent = _parent.get();
    if (!Alive(parent)) return;
    Node* root = parent->CreateChild("LuckyFxPool");
    _root = root;
    // A negative size from the settings counts as zero; converted directly to size_t it would
    // become a huge number.
    const size_t start = static_cast<size_t>(std::max(0, _config.unpackPoolSize));
    const uint16_t material = _materials && !_config.giftMaterial.empty() ? _materials->Find(_config.giftMaterial)
                                                                          : platform::render::MaterialLibrary::kDefault;
    _giftPool = std::make_unique<EffectPool<SpriteRenderer>>(
        [this, material]() -> SpriteRenderer* {
            Node* owner = _root.get();
            // Returning null makes the pool's Get return null as well, and the flight then goes on
            // without a gift.
            if (!Alive(owner)) return nullptr;
            Node* gift = owner->CreateChild("LuckyGift");
            gift->SetActive(false);
            auto* renderer = gift->AddComponent<SpriteRenderer>(*_giftSprite);
            renderer->setMaterial(material);
            return renderer;
        },
        [this](SpriteRenderer& gift) {
            // A gift comes back from its last flight swollen, so its scale, material parameters
            // and sorting are set anew each time it is taken.
            SetUniformScale(&gift.node(), 1.0f);
            gift.ClearMaterialParams();
            gift.setSortingLayer(_renderingConfig.activeItemLayerId);
            gift.setSortingOrder(_config.giftSortingOrder);
        },
        start, kGiftPoolMax,
        [this](SpriteRenderer& gift) {
            gift.ClearMaterialParams();
            // A gift in use is a child of the flying item. It is moved back under the pool's root
            // on release, or it would be destroyed along with that item.
            if (Node* owner = _root.get()) gift.node().SetParent(owner, true);
        });
    if (!_config.unpackBurstTemplate.empty() && _templates)
        _burstPool = std::make_unique<EffectPool<ParticleSystem>>(
            [this]() -> ParticleSystem* {
                Node* owner = _root.get();
                if (!Alive(owner)) return nullptr;
                Node* made = _templates->Instantiate(_config.unpackBurstTemplate, *owner);
                if (!made) return nullptr;
                // Made switched off, like the gifts; the pool switches an effect on when it is
                // taken.
                made->SetActive(false);
                return made->GetComponentInChildren<ParticleSystem>(true);
            },
            [](ParticleSystem& burst) { burst.Clear(true); }, start, kGiftPoolMax,
            [](ParticleSystem& burst) { burst.Stop(true, StopBehavior::StopEmittingAndClear); });

    // Prewarmed, so a lucky flight makes no scene objects.
    std::vector<SpriteRenderer*> gifts;
    std::vector<ParticleSystem*> bursts;
    for (size_t i = 0; i < start; ++i) {
        // All are taken first and released afterwards. Releasing inside the loop would hand the
        // same effect out again, and a size of 5 would leave one gift instead of five. A null from
        // Get is ignored by Release.
        gifts.push_back(_giftPool->Get());
        if (_burstPool) bursts.push_back(_burstPool->Get());
    }
    for (SpriteRenderer* gift : gifts) _giftPool->Release(gift);
    for (ParticleSystem* burst : bursts) _burstPool->Release(burst);

    // One particle system serves all flights: it is moved to the landing place and told to emit
    // there, so it needs no pool.
    if (!_config.piecesTemplate.empty() && _templates)
        if (Node* made = _templates->Instantiate(_config.piecesTemplate, *root))
            _pieces = made->GetComponentInChildren<ParticleSystem>(true);
}

// Can be called repeatedly; the destructor calls it too. Sequences under way are not killed, but
// the flag stops them from parking trails, playing bursts or uncovering items.
void LuckyFlightPresenter::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    _registry.Clear(_PLUS_ONE_FLAVOR);
    _registry.Clear(_PLUS_TWO_FLAVOR);
}

void LuckyFlightPresenter::PlayFlight(ItemView& itemView, MergeField::HexCell& targetCell, Vector3 startPosition,
                                      std::function<void()> onArrived, bool isSuper) {
    Node& item = itemView.node();
    // Earlier tweens of the item are ended before the start position is set, since ending them may
    // still move it.
    tw::TweenManager::For()->KillTweensOf(&item, true);
    item.setPosition(startPosition);
    const Vector3 cell = MergeField::HexCoordinatesExtension::ToPosition(targetCell.coordinates());
    // The item keeps the depth it starts with; only x and y come from the cell.
    const Vector3 target{cell.x, cell.y, startPosition.z};
    if (isCovered())
        PlayCoveredFlight(itemView, target, std::move(onArrived), isSuper);
    else
        PlayPlainFlight(itemView, target, std::move(onArrived), isSuper);
}

// Null when there is no effects pool, no trail template is configured or the pool has none to
// give. The trail becomes a child of the item at its centre and so follows the flight without a
// tween of its own.
ParticleSystem* LuckyFlightPresenter::AttachTrail(Node& item) {
    if (!_fxPool || _config.flightTrailTemplate.empty()) return nullptr;
    ParticleSystem* trail = _fxPool->Take(_config.flightTrailTemplate);
    if (!trail) return nullptr;
    trail->node().SetParent(&item, false);
    trail->node().setLocalPosition({0, 0, 0});
    trail->Play(true);
    return trail;
}

void LuckyFlightPresenter::ParkTrail(Ref<ParticleSystem>& trail) {
    ParticleSystem* held = trail.get();
    // The handle is cleared first, so parking again at the end or on a kill does nothing.
    trail = nullptr;
    if (_isDisposed || !held || !_fxPool) return;
    // Only emission stops, so particles already in the air are not cleared with it.
    held->Stop(true, StopBehavior::StopEmitting);
    _fxPool->Park(held);
}

void LuckyFlightPresenter::ReturnGift(LuckyFlight& flight) {
    SpriteRenderer* gift = flight.gift.get();
    // Cleared before the release because the pool throws when the same gift is released twice.
    flight.gift = nullptr;
    if (gift && _giftPool) _giftPool->Release(gift);
}

// Times are counted from take-off: the flight lasts d, then the gift brightens for e, and at d + e
// the item is uncovered and springs to full size. Arrival is reported at d, while the gift still
// covers the item.
void LuckyFlightPresenter::PlayCoveredFlight(ItemView& itemView, Vector3 target, std::function<void()> onArrived,
                                             bool isSuper) {
    Node* item = &itemView.node();
    auto flight = std::make_shared<LuckyFlight>();
    flight->item = item;
    flight->endPosition = target;
    flight->isSuper = isSuper;
    flight->_onArrived = std::move(onArrived);
    // Only drawables that are enabled now are switched off and remembered, so that Uncover does
    // not turn on something that was hidden for another reason.
    for (platform::view::Drawable* renderer : item->GetComponentsInChildren<platform::view::Drawable>(false))
        if (renderer->enabled()) {
            renderer->setEnabled(false);
            flight->_hiddenRenderers.emplace_back(renderer);
        }
    for (platform::ui::Canvas* canvas : item->GetComponentsInChildren<platform::ui::Canvas>(false))
        if (canvas->enabled()) {
            canvas->setEnabled(false);
            flight->_hiddenCanvases.emplace_back(canvas);
        }
    // The trail and the gift are attached after the hiding pass; attached earlier, their own
    // renderers would be switched off with the item's.
    flight->trail = AttachTrail(*item);
    if (SpriteRenderer* gift = _giftPool ? _giftPool->Get() : nullptr) {
        gift->node().SetParent(item, false);
        gift->node().setLocalPosition({0, 0, 0});
        gift->ClearMaterialParams();
        flight->gift = gift;
    }

    const float d = _config.flightDuration;
    const float e = _config.overExposureDuration;
    const uint16_t exposure = platform::render::MaterialProperty::Id(_EXPOSURE_ID);
    const uint16_t flash = platform::render::MaterialProperty::Id(_FLASH_ID);
    // Expires with the presenter. The sequence can outlive it, so callbacks that use this check
    // the token first.
    std::weak_ptr<int> alive = _alive;

    tw::Sequence sequence = tw::Sequence::Create();
    // The item is the target, which is how PlayFlight finds and ends this sequence when the same
    // item flies again.
    sequence.SetTarget(item);
    sequence.SetLink(item);
    sequence.Insert(0, tw::DOMove(item, target, d).SetEase(_animationConfig.generatedItemFlyingToCell().easeType));
    // The grow-in time as a share of the flight: 0.2 s of a 0.8 s flight gives 0.25. A flight
    // without duration gives 0 and so skips the grow-in.
    const float scaleInPart = d > 0 ? _config.scaleUpDuration / d : 0.0f;
    const float peak = _config.flightPeakScale;
    // On the heap because the tween reads and writes it long after this method has returned.
    auto t = std::make_shared<float>(0.0f);
    // Runs evenly from 0 to 1 over the flight and leaves the shape of the curve to ScaleAt.
    sequence.Insert(0, tw::To<float>([t] { return *t; },
                                     [t, item, scaleInPart, peak](float v) {
                                         *t = v;
                                         SetUniformScale(item, ScaleAt(v, scaleInPart, peak));
                                     },
                                     1.0f, d)
                           .SetEase(tw::Ease::Linear));
    // The burst starts slightly ahead of the landing: a flight of 0.5 with a lead of 0.1 puts it
    // at 0.4. A lead longer than the flight puts it at the start.
    sequence.InsertCallback(std::max(0.0f, d - _config.landingLeadTime), [this, alive, target] {
        if (!alive.expired()) PlayLandingBurst(target);
    });
    sequence.InsertCallback(d, [this, alive, flight] {
        if (alive.expired()) return;
        ParkTrail(flight->trail);
        flight->Arrive();
        if (SpriteRenderer* gift = flight->gift.get()) {
            // Set again after Arrive, as the arrival callback belongs to the caller and may have
            // changed how the item and its children are sorted.
            gift->setSortingLayer(_renderingConfig.activeItemLayerId);
            gift->setSortingOrder(_config.giftSortingOrder);
        }
    });
    auto v = std::make_shared<float>(0.0f);
    const float maxExposure = _config.maxExposure;
    const float maxFlash = _config.maxFlash;
    const float swell = _config.overExposureSwell;
    // As the value goes from 0 to 1, exposure goes from 1 to maxExposure, flash from 0 to maxFlash
    // and the gift's scale from 1 to the swell. Halfway, a maxExposure of 3 gives 2 and a swell of
    // 1.2 gives 1.1.
    sequence.Insert(d, tw::To<float>([v] { return *v; },
                                     [v, flight, exposure, flash, maxExposure, maxFlash, swell](float value) {
                                         *v = value;
                                         SpriteRenderer* gift = flight->gift.get();
                                         // There may have been no gift to take, or it may have
                                         // been returned already.
                                         if (!gift) return;
                                         const float c = Clamp01(value);
                                         gift->SetMaterialParam(exposure, (maxExposure - 1.0f) * c + 1.0f);
                                         gift->SetMaterialParam(flash, maxFlash * c);
                                         SetUniformScale(&gift->node(), (swell - 1.0f) * c + 1.0f);
                                     },
                                     1.0f, e)
                           .SetEase(tw::Ease::OutQuad));
    sequence.InsertCallback(d + e, [this, alive, flight] {
        if (!alive.expired()) Uncover(*flight, true);
    });
    // The item restarts at this scale in the moment it is uncovered and springs back to 1; OutBack
    // carries it a little past full size on the way.
    auto reveal = std::make_shared<float>(_config.revealStartScale);
    sequence.Insert(d + e, tw::To<float>([reveal] { return *reveal; },
                                         [reveal, item](float s) {
                                             *reveal = s;
                                             SetUniformScale(item, s);
                                         },
                                         1.0f, _animationConfig.generatedItemFlyingToCellPunch().duration)
                               .SetEase(tw::Ease::OutBack));
    // A flight cut short must not leave its item invisible. After a normal end this does nothing,
    // because the flight is already marked as uncovered.
    sequence.OnKill([this, alive, flight] {
        if (!alive.expired()) Uncover(*flight, false);
    });
}

// Ends the covered state once: returns trail and gift, reports an arrival still owed and shows
// again what was hidden. With isReveal the unpack effects and the haptic tap play at the cell;
// without it only the hint appears, where the item is at that moment.
void LuckyFlightPresenter::Uncover(LuckyFlight& flight, bool isReveal) {
    if (_isDisposed || flight.isUncovered) return;
    ParkTrail(flight.trail);
    ReturnGift(flight);
    // Marked before Arrive, so that a callback which kills this sequence does not enter here a
    // second time.
    flight.isUncovered = true;
    flight.Arrive();
    for (const auto& hidden : flight._hiddenRenderers)
        if (platform::scene::Component* renderer = hidden.get()) renderer->setEnabled(true);
    for (const auto& hidden : flight._hiddenCanvases)
        if (platform::scene::Component* canvas = hidden.get()) canvas->setEnabled(true);
    flight._hiddenRenderers.clear();
    flight._hiddenCanvases.clear();
    Node* item = flight.item.get();
    // The arrival has been reported by now even if the item is gone; only the effects and the hint
    // are dropped.
    if (!Alive(item)) return;
    Vector3 position = item->position();
    if (isReveal) {
        position = flight.endPosition;
        PlayUnpackFx(position);
        if (_hapticService) _hapticService->PlayTap(Core::Audio::HapticPresets::LUCKY_UNPACK);
    }
    ShowHint(position, flight.isSuper);
}

void LuckyFlightPresenter::PlayUnpackFx(Vector3 position) {
    if (_burstPool) {
        if (ParticleSystem* burst = _burstPool->Get()) {
            burst->node().setPosition(position);
            burst->Play(true);
            Ref<ParticleSystem> held(burst);
            std::weak_ptr<int> alive = _alive;
            // The return to the pool has a sequence of its own, not linked to the item, so the
            // burst still comes back if the item is removed meanwhile.
            tw::Sequence later = tw::Sequence::Create();
            later.SetUpdate(true);
            later.AppendInterval(_config.unpackBurstLifetime);
            later.AppendCallback([this, alive, held] {
                // The token comes first: the other two conditions read members of the presenter.
                if (alive.expired() || _isDisposed || !_burstPool) return;
                if (ParticleSystem* back = held.get()) _burstPool->Release(back);
            });
        }
    }
    // A count of zero or less in the settings turns the pieces off.
    if (ParticleSystem* pieces = _pieces.get(); pieces && _config.piecesCount > 0) {
        pieces->node().setPosition(position);
        pieces->Emit(_config.piecesCount);
    }
}

void LuckyFlightPresenter::PlayLandingBurst(Vector3 position) {
    // Checks _isDisposed itself, since the sequences that call it may run on after Dispose.
    if (_isDisposed || !_fxPool || _config.landingFxTemplate.empty()) return;
    ParticleSystem* burst = _fxPool->Take(_config.landingFxTemplate);
    if (!burst) return;
    burst->node().setPosition(position);
    burst->Play(true);
}

// A super flight differs here in its text and message type; the offset is the same for both.
void LuckyFlightPresenter::ShowHint(Vector3 position, bool isSuper) {
    if (!_hintMessageService) return;
    _hintMessageService->ShowMessage(Orders::HintMessageData::FromWorldPos(
        isSuper ? _config.superHintText : _config.hintText, position + _config.hintOffset,
        isSuper ? Orders::EHintMessageType::SuperLucky : Orders::EHintMessageType::Lucky, -1));
}

// The item stays visible throughout. Unlike the covered form, arrival is reported only when the
// whole sequence completes, punch included: with a move of 0.5, a grow-in of 0.2 and a punch of
// 0.4, that is at 0.6.
void LuckyFlightPresenter::PlayPlainFlight(ItemView& itemView, Vector3 target, std::function<void()> onArrived,
                                           bool isSuper) {
    Node* item = &itemView.node();
    // Shared by the completion and kill callbacks, so whichever comes first parks the trail and
    // the other finds the handle empty.
    auto trail = std::make_shared<Ref<ParticleSystem>>(AttachTrail(*item));
    const float m = _animationConfig.generatedItemFlyingToCell().duration;
    const Core::ScaleAnimationSettings& punch = _animationConfig.generatedItemFlyingToCellPunch();
    std::weak_ptr<int> alive = _alive;

    tw::Sequence sequence = tw::Sequence::Create();
    sequence.SetTarget(item);
    sequence.SetLink(item);
    sequence.Insert(0, tw::DOMove(item, target, m).SetEase(_animationConfig.generatedItemFlyingToCell().easeType));
    sequence.Insert(0, tw::DOScale(item, 1.0f, _config.scaleUpDuration).From(Vector3{0, 0, 0}));
    // The punch starts when the grow-in ends, so the two do not drive the scale at the same time.
    sequence.Insert(_config.scaleUpDuration,
                    tw::DOPunchScale(item, punch.addScale, punch.duration, punch.vibrato, punch.elasticity())
                        .SetEase(punch.easeType));
    sequence.InsertCallback(std::max(0.0f, m - _config.landingLeadTime), [this, alive, target, isSuper] {
        if (alive.expired()) return;
        PlayLandingBurst(target);
        // ShowHint has no check for disposal of its own, unlike PlayLandingBurst, so it is made
        // here.
        if (!_isDisposed) ShowHint(target, isSuper);
    });
    sequence.OnComplete([this, alive, trail, onArrived = std::move(onArrived)] {
        if (!alive.expired()) ParkTrail(*trail);
        // Called even if the presenter is gone, because the callback belongs to the caller and
        // needs nothing from it.
        if (onArrived) onArrived();
    });
    // Cut short, the item does not count as arrived.
    sequence.OnKill([this, alive, trail] {
        if (!alive.expired()) ParkTrail(*trail);
    });
}

} // namespace Orchardy::Scripts::MergeScreen
