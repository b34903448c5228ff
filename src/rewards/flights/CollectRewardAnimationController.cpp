/*
 * Flies a temporary copy of a reward's view to its collector and grants the reward when the flight
 * is over. Play starts with the group's sounds and waits for the flights of all rewards that have
 * a promise. PlaySingle picks the collector and the layer, RunGeneralFlyingAnimation owns the
 * copy's lifetime, and FlyCopy times the reveal and the move. The promise is shared by these
 * steps: once it leaves the Granting state, the waits end early. A failed animation is reported
 * but does not hold back the grant.
 */
#include "rewards/flights/CollectRewardAnimationController.h"

#include "core/audio/ISoundService.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Resolver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/RectTransform.h"
#include "rewards/flights/CanvasSpaceConversion.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/RewardsPresenterService.h"
#include "rewards/service/IRewardPromise.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {

using platform::scene::Node;
using platform::scene::Ref;

// Gives the scene object behind a collector, or null when the collector is not a component.
// Callers need it for the node and for noticing its destruction.
platform::scene::Component* ObjectOf(IRewardCollector* collector) {
    return dynamic_cast<platform::scene::Component*>(collector);
}

// The collector's landing point as seen from the layer the copy flies over,
// read on every step. A collector destroyed mid-flight leaves the copy
// heading for where it last was.
UI::CollectGeneralRewardAnimator::AnchorPosition FollowCollector(IRewardCollector* collector, Node* layer, float z) {
    platform::scene::Component* object = ObjectOf(collector);
    const Ref<platform::scene::Component> alive(object);
    // A layer without a RectTransform counts as no layer, and the collector's position is then
    // used unconverted.
    const Node* layerRect = layer && layer->GetComponent<platform::ui::RectTransform>() ? layer : nullptr;
    const CanvasSpaceConversion conversion = CanvasSpaceConversion::Between(object ? &object->node() : nullptr, layerRect);
    // Shared because the lambda's own captures are const and the function may be copied; copies
    // then keep one last position. It is (0, 0, z) until the first read.
    auto last = std::make_shared<platform::Vector3>(0.0f, 0.0f, z);
    return [collector, alive, isObject = object != nullptr, conversion, last, z] {
        // The flag tells a destroyed component from a collector that never was one. Without it,
        // the latter would look dead from the start and its position would never be read.
        if (isObject && !alive) return *last;
        const platform::Vector2 target = conversion.Convert(collector->position());
        *last = {target.x, target.y, z};
        return *last;
    };
}

} // namespace

std::shared_ptr<CollectRewardAnimationController> CollectRewardAnimationController::Create(di::Resolver& resolver) {
    auto service = resolver.Resolve<RewardsPresenterService>();
    const auto& config = service->presentationConfig();
    // Optional here: the window side (a container without window inputs); sound (no assets or no scene manager).
    return std::make_shared<CollectRewardAnimationController>(
        service, config ? config->rewardViewPrefab() : std::string(),
        resolver.TryResolve<platform::scene::TemplateRegistry>(), resolver.TryResolve<Core::Audio::ISoundService>());
}

CollectRewardAnimationController::CollectRewardAnimationController(
    std::shared_ptr<IRewardPresentationService> rewardsViewService, std::string rewardViewPrefab,
    std::shared_ptr<const platform::scene::TemplateRegistry> templates,
    std::shared_ptr<Core::Audio::ISoundService> soundService)
    : _rewardsViewService(std::move(rewardsViewService)), _rewardViewPrefab(std::move(rewardViewPrefab)),
      _templates(std::move(templates)), _soundService(std::move(soundService)) {}

CollectRewardAnimationController::~CollectRewardAnimationController() = default;

// Any state other than Granting counts, whatever the outcome was. FlyCopy polls this to stop when
// the promise is ended elsewhere.
bool CollectRewardAnimationController::IsSettled(const IRewardPromise& promise) {
    return promise.stateRx().Value() != EPromiseState::Granting;
}

// Takes the data by value so that it lives in the coroutine frame across the wait.
task::Task<void> CollectRewardAnimationController::Play(CollectRewardsGroupAnimationData animData) {
    PlayGroupSounds(animData.rewards);
    std::vector<task::Task<void>> flights;
    for (const CollectRewardAnimationData& reward : animData.rewards) {
        // An entry without a promise has nothing to grant and gets no flight, though its
        // presenter's sound has still been played.
        if (reward.promise) flights.push_back(PlaySingle(reward, animData.animationLayer, animData.duration));
    }
    auto all = task::WhenAll(std::move(flights));
    co_await all;
}

// Plays each distinct sound once per group: three rewards sharing one soundFx make one sound, not
// three at the same moment. Entries without a presenter or with an empty sound name are passed
// over.
void CollectRewardAnimationController::PlayGroupSounds(const std::vector<CollectRewardAnimationData>& rewards) const {
    if (!_soundService) return;
    std::set<std::string, std::less<>> played;
    for (const CollectRewardAnimationData& reward : rewards) {
        if (!reward.presenter) continue;
        const std::string& sound = reward.presenter->collectAnimationSettings().soundFx;
        if (sound.empty() || !played.insert(sound).second) continue;
        _soundService->Play(sound);
    }
}

task::Task<void> CollectRewardAnimationController::PlaySingle(CollectRewardAnimationData animData,
                                                              platform::scene::Node* animationLayer, float duration) {
    const std::shared_ptr<IRewardPromise> promise = animData.promise;
    IRewardCollector* collector = _rewardsViewService->GetAnchorForReward(promise->data().type());
    // Reward types with no collector of their own land at the general one.
    if (!collector) collector = _rewardsViewService->GetAnchorForReward(GENERAL_COLLECTOR);
    if (!collector) {
        // With nowhere to land, the promise is skipped with a reason and ApplyGrant is not called
        // here.
        promise->Skip(fmt::format("No collector view found for reward promise uid={}, data=[{}]", promise->uid(),
                                  promise->data().ToString()));
        co_return;
    }
    // Without a given layer the copy flies beside the collector, under the same parent. If the
    // collector is no component the layer stays null, which CreateRewardViewCopy turns into a
    // reported error.
    if (!animationLayer) {
        if (platform::scene::Component* object = ObjectOf(collector)) animationLayer = object->node().parent();
    }
    CollectGeneralRewardAnimationData flight({animData.startPos.x, animData.startPos.y, 0.0f}, collector,
                                             animationLayer, duration, true, _COPY_SCALE);
    auto flying = RunGeneralFlyingAnimation(flight, promise, animData.presenter);
    co_await flying;
    // Reached after a failed animation too, because RunGeneralFlyingAnimation reports standard
    // exceptions instead of passing them on. The player gets the reward even when nothing could be
    // shown.
    promise->ApplyGrant();
    promise->Complete();
}

task::Task<void> CollectRewardAnimationController::RunGeneralFlyingAnimation(CollectGeneralRewardAnimationData data,
                                                                             std::shared_ptr<IRewardPromise> promise,
                                                                             std::shared_ptr<IRewardPresenter> presenter) {
    // Declared outside the try block so that the cleanup below can still reach the copy after an
    // exception in the flight.
    Ref<Node> copy;
    try {
        copy = CreateRewardViewCopy(data, *promise, presenter.get());
        auto flight = FlyCopy(copy.get(), data, promise);
        co_await flight;
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("Failed to animate RewardView. Exception: {}", e.what()));
    }
    // The reference is empty when no copy was made or when the node was destroyed in flight, for
    // example together with its layer.
    if (copy) platform::scene::Object::Destroy(copy.get());
}

// Makes the view that flies. A missing layer, template registry or template raises an exception,
// which the caller catches and reports.
Node* CollectRewardAnimationController::CreateRewardViewCopy(const CollectGeneralRewardAnimationData& data,
                                                              const IRewardPromise& promise,
                                                              const IRewardPresenter* presenter) const {
    if (!data.parent) throw std::invalid_argument("no layer to place the reward view copy under");
    if (!_templates) throw std::logic_error("no view templates to make the reward view copy from");
    Node* copy = _templates->Instantiate(_rewardViewPrefab, *data.parent);
    if (!copy) throw std::runtime_error("the reward view template '" + _rewardViewPrefab + "' could not be made");
    copy->setName("TempRewardView_" + promise.uid());
    // Without a view component or a presenter the copy is not filled in and flies as the template
    // made it.
    if (auto* view = copy->GetComponent<IRewardView>(); view && presenter) {
        presenter->SetupView(*view, promise.data(), false, false, 0.0f);
    }
    copy->setPosition(data.startPos);
    return copy;
}

// Runs the reveal and then the move, and returns early if the promise settles or the copy
// disappears. The caller destroys the copy in either case.
task::Task<void> CollectRewardAnimationController::FlyCopy(Node* copyNode, CollectGeneralRewardAnimationData data,
                                                           std::shared_ptr<IRewardPromise> promise) {
    const Ref<Node> copy(copyNode);
    float move = data.duration;
    if (data.isToScaleReveal) {
        // The reveal takes the first third and the move the rest: a duration of 0.9 leaves 0.6 for
        // the move. Without a reveal the move has the full duration.
        move = data.duration - data.duration / 3;
        // The animator grows the copy from nothing to the scale it finds.
        copy->setLocalScale({data.scale, data.scale, data.scale});
    }
    // Passes a function instead of a fixed point, so the flight can follow a collector that moves.
    auto flight = _animator.RunGeneralFlyingAnimation(copyNode, promise->uid(),
                                                      FollowCollector(data.collector, data.parent, data.startPos.z),
                                                      data.duration, data.isToScaleReveal);
    // The animator's task ends once the reveal is over and the move has started.
    auto revealed = task::WaitUntil([flight, promise] { return flight.IsCompleted() || IsSettled(*promise); });
    co_await revealed;
    // The node may have been destroyed while the reveal was being awaited, so it is checked again
    // before the move is timed.
    if (!copy) {
        Core::DebugExtension::ReportErrorAsException("RewardView or its RectTransform is null. Cannot start move animation.");
        co_return;
    }
    if (IsSettled(*promise)) co_return;

    platform::FrameLoop* loop = platform::FrameLoop::Current();
    // Counted from the end of the reveal, not from the start of the flight: with 0.6 left at loop
    // time 10.3, the copy lands at 10.9.
    const double landing = loop->time() + move;
    auto moved = task::WaitUntil([loop, landing, copy, promise] {
        return IsSettled(*promise) || !copy || loop->time() >= landing;
    });
    co_await moved;
    // A flight cut short has no last step to wait for, so the extra frame is left out.
    if (IsSettled(*promise) || !copy) co_return;
    // One more frame so the move and the shrink take their last step.
    auto last = task::NextFrame();
    co_await last;
}

} // namespace Orchardy::Scripts::Rewards
