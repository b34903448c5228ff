/*
 * Scatters pooled icons around a point, steers them to a currency counter, pays out a portion per
 * landing and the remainder at the end. PlayFlyingCurrency hands its request to the static
 * coroutine Fly, which runs two tween sequences in turn: appear, then fly. The coroutine and its
 * tween callbacks share one Flight record, whose landed flags keep an icon from being credited or
 * pooled twice. After both waits Fly checks that the animator still exists before using it, then
 * looks for a cancel. SetSceneBasedCancellation ties later flights to a scene state; before its
 * first call only the request's own token stops them.
 */
#pragma once
#include "core/extensions/MoveAnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "core/extensions/TweenExtensions.h"
#include "core/scenes/ISceneService.h"
#include "platform/core/Random.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Task.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/view/Drawable.h"
#include "ui/collect/CollectAmountText.h"
#include "ui/collect/CollectCurrencyAnimationData.h"
#include "ui/collect/CollectCurrencyMath.h"
#include "ui/collect/ICollectablesAnimationConfig.h"
#include "ui/collect/ICurrencyView.h"

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Orchardy::Scripts::UI {

// Flies an amount of currency as 3 to 10 icons from a point to its counter
// and credits it in portions as they land, so the counter counts up in step.
// Icons are pooled per animator; several flights may share the pool.
// The animator may go with its window while icons are in the air: its flights
// then stop touching it, and nothing more is credited.
template <typename T>
class CollectCurrencyAnimator {
public:
    using Data = CollectCurrencyAnimationData<T>;

    // Keeps references to the configuration and the random source and a raw pointer to the parent,
    // so these must outlive the animator.
    CollectCurrencyAnimator(const ICollectablesAnimationConfig& config, platform::scene::Node* parent,
                            platform::Random& random, platform::tween::TweenManager* tweens = nullptr)
        : _config(config), _parent(parent), random_(random), tweens_(tweens) {}
    // Running flights hold a raw pointer to this object, and a copy would share _alive, so
    // destroying one would mark the other dead too.
    CollectCurrencyAnimator(const CollectCurrencyAnimator&) = delete;
    CollectCurrencyAnimator& operator=(const CollectCurrencyAnimator&) = delete;
    // Flights hold their own share of the flag, so they can still read it after the animator is
    // gone.
    ~CollectCurrencyAnimator() { *_alive = false; }

    // Cancels every flight when the given scene reaches the given state; the caller disposes the result.
    rx::Disposable SetSceneBasedCancellation(const Core::Scenes::ISceneService& sceneService,
                                             Core::Scenes::SceneName sceneName, Core::Scenes::ESceneState state) {
        // Flights tied to the previous source must be stopped first, since replacing it would
        // leave nothing here able to cancel them.
        CancelAndDisposeAnimations();
        _viewCts.emplace();
        _viewCt = _viewCts->Token();
        return sceneService.currentScene().Subscribe([this, sceneName, state](const Core::Scenes::SceneContext& c) {
            if (c.sceneName == sceneName && c.state == state) CancelAndDisposeAnimations();
        });
    }

    // Flights started afterwards end within a frame, until the next SetSceneBasedCancellation.
    void CancelAndDisposeAnimations() {
        // Makes repeated calls harmless: the scene subscription and a direct call may both arrive,
        // and only the first cancels.
        if (!_viewCts || _viewCts->IsDisposed()) return;
        _viewCts->Cancel();
        _viewCts->Dispose();
    }

    task::Task<void> PlayFlyingCurrency(platform::Vector3 fromPos, ICurrencyView* target, int amount,
                                        std::function<void(T*)> onSetup, std::function<void(int)> onAdded,
                                        task::CancellationToken ct) {
        return PlayFlyingCurrency(fromPos, target, amount, std::move(onSetup), 1.0f, std::move(onAdded), ct);
    }
    task::Task<void> PlayFlyingCurrency(platform::Vector3 fromPos, ICurrencyView* target, int amount,
                                        std::function<void(T*)> onSetup, float spreadFactor,
                                        std::function<void(int)> onAdded, task::CancellationToken ct) {
        return PlayFlyingCurrency(fromPos, target, amount, std::move(onSetup), spreadFactor, 1.0f, 1.0f,
                                  std::move(onAdded), ct);
    }
    task::Task<void> PlayFlyingCurrency(platform::Vector3 fromPos, ICurrencyView* target, int amount,
                                        std::function<void(T*)> onSetup, float spreadFactor, float scale,
                                        float speedMultiplier, std::function<void(int)> onAdded,
                                        task::CancellationToken ct) {
        // This route leaves parent, endScale and collapseToSingleIcon at their defaults; a caller
        // who needs those fills in the data object directly.
        Data data;
        data.fromPosition = fromPos;
        data.target = target;
        data.amount = amount;
        data.onSetup = std::move(onSetup);
        data.spreadFactor = spreadFactor;
        data.scale = scale;
        data.speedMultiplier = speedMultiplier;
        data.onAdded = std::move(onAdded);
        data.ct = ct;
        return PlayFlyingCurrency(std::move(data));
    }

    task::Task<void> PlayFlyingCurrency(Data data) { return Fly(this, std::move(data)); }

    // A target without an anchor counts as alive, because there is no node whose destruction could
    // be noticed; such a target must outlive the flight.
    static bool IsTargetAlive(const ICurrencyView* target) {
        if (!target) return false;
        const platform::scene::Node* anchor = target->animationAnchor();
        return !anchor || (!anchor->destroyed() && !anchor->destroyPending());
    }

    static platform::Vector3 GetRandomOffset(platform::Random& random, float spreadFactor) {
        return CollectCurrencyMath::GetRandomOffset(random, spreadFactor);
    }

    // Places the icon at fromPos with scale 0 and returns its scatter move.
    static platform::tween::Tween SetInitialPosAndScale(platform::scene::Node* icon, platform::Vector3 fromPos,
                                                        float spreadFactor, float duration, platform::Random& random) {
        icon->setLocalScale(platform::Vector3::Zero());
        icon->setPosition(fromPos);
        return platform::tween::DOMove(icon, fromPos + GetRandomOffset(random, spreadFactor), duration);
    }

    // Counts references, so an icon destroyed while pooled is still included until TakeIcon skips
    // over it.
    size_t pooledCount() const { return _collectablesPool.size(); }

    // Labels a collapsed flight's icon with the amount in the configuration's
    // style; any other flight's icon has its label hidden.
    void SetupAmountText(T* icon, int amount, bool collapse) const {
        const platform::view::Drawable* sprite = nullptr;
        // Decided at compile time by the icon type: a Drawable gets a world label sorted above it,
        // and any other type passes null and gets the UI form.
        if constexpr (std::is_base_of_v<platform::view::Drawable, T>) sprite = icon;
        UI::SetupAmountText(icon->node(), sprite, amount, collapse, _config.collectablesTextConfig());
    }

private:
    // What the flight's tween callbacks share; they may outlive a cancelled flight by a frame.
    struct Flight {
        ICurrencyView* target = nullptr;
        platform::scene::Ref<platform::scene::Node> anchor;
        // Tells a target that never had an anchor from one whose anchor has since been destroyed;
        // the reference is null in both cases.
        bool hadAnchor = false;
        // Icons live under the flight's parent, which a scene change can destroy mid-flight.
        std::vector<platform::scene::Ref<T>> icons;
        // Runs parallel to icons. True means the icon is done with, either credited on arrival or
        // taken back by ReturnUnlanded.
        std::vector<bool> landed;
        // Sum of the portions paid so far; the final payment is the amount minus this.
        int credited = 0;
        platform::Vector2 center;
        // Anchor position for which center was last read, so Steer can tell whether the counter
        // has moved.
        std::optional<platform::Vector3> anchorSeenAt;

        bool targetAlive() const { return target && (!hadAnchor || anchor); }
    };

    static task::Task<void> Fly(CollectCurrencyAnimator* self, Data data) {
        // With no counter to fly to, the whole amount is credited at once and no icon is made.
        if (!IsTargetAlive(data.target)) {
            if (data.onAdded) data.onAdded(data.amount);
            co_return;
        }
        if (!data.onSetup) throw std::invalid_argument("onSetup: a currency flight needs its icon set-up");

        // Flights resume from the tween manager, which may outlive the animator.
        const std::shared_ptr<bool> alive = self->_alive;
        // Either the request's token or the scene-based one ends the flight. The scene token is
        // picked up here, so a later SetSceneBasedCancellation does not rebind this flight.
        auto linked = task::CancellationTokenSource::CreateLinkedTokenSource(data.ct, self->_viewCt);
        const task::CancellationToken token = linked.Token();
        auto flight = std::make_shared<Flight>();
        flight->target = data.target;
        flight->hadAnchor = data.target->animationAnchor() != nullptr;
        flight->anchor = data.target->animationAnchor();

        const int n = CollectCurrencyMath::IconCount(data.amount, data.collapseToSingleIcon);
        // Spreads the stagger over the icon count: with 10 icons the last starts at 0.9 of the
        // configured delay, with 3 at about 0.67, both times the speed multiplier.
        const float step = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
        const float s = data.speedMultiplier;
        const Core::ScaleAnimationSettings& appear = self->_config.collectablesAppearing();
        const Core::MoveAnimationSettings& fly = self->_config.collectablesFly();

        platform::tween::Sequence appearPhase = platform::tween::Sequence::Create(self->tweens_);
        for (int i = 0; i < n; ++i) {
            T* icon = self->TakeIcon(data.parent);
            data.onSetup(icon);
            // Needed for ordinary flights too, since a pooled icon may still carry the label of an
            // earlier collapsed flight.
            self->SetupAmountText(icon, data.amount, data.collapseToSingleIcon);
            flight->icons.emplace_back(icon);
            platform::scene::Node* node = &icon->node();
            const float delay = appear.delay * static_cast<float>(i) * step * s;
            appearPhase.Insert(delay, SetInitialPosAndScale(node, data.fromPosition, data.spreadFactor,
                                                            appear.duration * s, self->random_)
                                          .SetEase(appear.easeType));
            // Read after onSetup, so the tint chosen there survives while its alpha is forced to
            // opaque.
            platform::Color color = icon->color();
            color.a = 1.0f;
            icon->setColor(color);
            // Growth takes half the scatter time, so an icon reaches full size midway through its
            // move.
            appearPhase.Insert(delay, platform::tween::DOScale(node, data.scale, appear.duration * s * 0.5f)
                                          .SetEase(appear.easeType));
        }
        flight->landed.assign(flight->icons.size(), false);

        // A cancel jumps the appear phase to its end; the check below stops the flight.
        co_await Core::TweenExtensions::AsTask(appearPhase, token, true);
        // Must come before any use of self, which may have been destroyed during the wait.
        if (!*alive) co_return;
        if (token.IsCancellationRequested()) {
            self->ReturnUnlanded(*flight);
            co_return;
        }
        // Unlike a cancel, a counter lost during the appear phase still pays: the icons go back
        // and the full amount is credited in one go.
        if (!flight->targetAlive()) {
            self->ReturnUnlanded(*flight);
            if (data.onAdded) data.onAdded(data.amount);
            co_return;
        }

        flight->center = flight->target->GetCenter();
        if (auto* anchor = flight->anchor.get()) flight->anchorSeenAt = anchor->position();
        const int portion = CollectCurrencyMath::Portion(data.amount, n);
        const bool scales = !CollectCurrencyMath::IsApproximatelyOne(data.scale);
        platform::tween::Sequence flyPhase = platform::tween::Sequence::Create(self->tweens_);
        for (size_t i = 0; i < flight->icons.size(); ++i) {
            platform::scene::Node* node = &flight->icons[i].get()->node();
            const platform::Vector3 start = node->position();
            const float delay = fly.delay * static_cast<float>(i) * step * s;
            const float flyDuration = fly.duration * s;
            // The tween drives only this 0 to 1 value, and the position is worked out from it on
            // each step, so the destination can change without restarting the tween.
            auto progress = std::make_shared<float>(0.0f);
            flyPhase.Insert(delay, platform::tween::To<float>(
                                       [progress] { return *progress; },
                                       [progress, flight, icon = platform::scene::Ref<platform::scene::Node>(node), start](float p) {
                                           *progress = p;
                                           platform::scene::Node* moved = icon.get();
                                           if (!moved) return;
                                           Steer(*flight);
                                           // Eases that overshoot leave the 0 to 1 range; clamping
                                           // keeps the icon from passing the counter.
                                           const float t = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
                                           // Interpolates from the fixed start to the current
                                           // center: from x 0 towards 10, half way is 5; if the
                                           // center then moves to 20, progress 0.6 gives 12. The
                                           // icon keeps its own z.
                                           moved->setPosition({start.x + (flight->center.x - start.x) * t,
                                                               start.y + (flight->center.y - start.y) * t, start.z});
                                       },
                                       1.0f, flyDuration)
                                       .SetEase(fly.easeType));
            float arrival = delay + flyDuration;
            if (scales) {
                flyPhase.Insert(delay, platform::tween::DOScale(node, data.endScale, appear.duration));
                // Landing waits for the longer of move and scaling: delay 0.1, flight 0.4 and
                // scaling 0.6 give an arrival at 0.7, not 0.5.
                arrival = std::max(arrival, delay + appear.duration);
            }
            // Pays even if the icon was destroyed on the way, as ReturnIcon ignores null. If the
            // counter is gone, only its collect animation is skipped.
            flyPhase.InsertCallback(arrival, [self, alive, flight, i, portion, onAdded = data.onAdded] {
                if (flight->landed[i] || !*alive) return;
                if (onAdded) onAdded(portion);
                flight->landed[i] = true;
                self->ReturnIcon(flight->icons[i].get());
                flight->credited += portion;
                if (flight->targetAlive()) flight->target->PlayOnCollectAnimation();
            });
        }
        // Holds briefly after the last landing before the remainder is paid.
        flyPhase.AppendInterval(0.2f);

        // A cancel is swallowed here, so the flight ends normally for its caller; the checks below
        // decide what happens to the icons.
        try {
            co_await Core::TweenExtensions::AsTask(flyPhase, token, false);
        } catch (const task::OperationCanceledException&) {
        }
        if (!*alive) co_return;
        if (token.IsCancellationRequested()) {
            // Icons still in the air go back hidden; what landed stays credited, nothing more is.
            self->ReturnUnlanded(*flight);
            co_return;
        }
        // Pays what rounding left over. For 25, ten icons bring 2 each and 5 arrives here; for 2,
        // three icons bring 0 each and 2 arrives here. An even split calls onAdded with 0.
        if (data.onAdded) data.onAdded(data.amount - flight->credited);
    }

    // The counter may scroll away mid-flight; aim at where it is now.
    static void Steer(Flight& flight) {
        // When the counter is gone the last known center stays, so icons finish their path towards
        // it.
        if (!flight.targetAlive()) return;
        platform::scene::Node* anchor = flight.anchor.get();
        if (!anchor) return;
        const platform::Vector3 now = anchor->position();
        // The record is shared by the whole flight, so once one icon's step has refreshed the
        // center, the others reuse it until the anchor moves again.
        if (flight.anchorSeenAt && *flight.anchorSeenAt == now) return;
        flight.anchorSeenAt = now;
        flight.center = flight.target->GetCenter();
    }

    T* TakeIcon(platform::scene::Node* parent) {
        platform::scene::Node* place = parent && !parent->destroyed() && !parent->destroyPending() ? parent : _parent;
        T* icon = nullptr;
        // References to destroyed icons come out as null and are dropped here; a new icon is made
        // only when none is left.
        while (!_collectablesPool.empty() && !icon) {
            icon = _collectablesPool.front().get();
            _collectablesPool.pop_front();
        }
        if (!icon) {
            platform::scene::Node* node = place->CreateChild("TempCurrency");
            icon = node->template AddComponent<T>();
            if constexpr (requires { icon->raycastTarget; }) icon->raycastTarget = false;
        }
        icon->node().SetActive(true);
        // A pooled icon stays under the parent of its previous flight, so it has to be moved to
        // this one's.
        icon->node().SetParent(place, true);
        return icon;
    }

    void ReturnIcon(T* icon) {
        // An icon already gone or about to go must not enter the pool, where a later flight could
        // pick it up.
        if (!icon || icon->node().destroyPending()) return;
        icon->node().SetActive(false);
        _collectablesPool.emplace_back(icon);
    }

    void ReturnUnlanded(Flight& flight) {
        for (size_t i = 0; i < flight.icons.size(); ++i) {
            if (flight.landed[i]) continue;
            // Marked before the icon is pooled, so a late landing callback neither credits it nor
            // returns it a second time.
            flight.landed[i] = true;
            ReturnIcon(flight.icons[i].get());
        }
    }

    const ICollectablesAnimationConfig& _config;
    platform::scene::Node* _parent;
    platform::Random& random_;
    platform::tween::TweenManager* tweens_;
    // Refs, so icons destroyed with their parent simply drop out of the pool.
    std::deque<platform::scene::Ref<T>> _collectablesPool;
    std::optional<task::CancellationTokenSource> _viewCts;
    // Kept apart from its source so that new flights can still read the cancelled state after the
    // source is disposed.
    task::CancellationToken _viewCt = task::CancellationToken::None();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::UI
