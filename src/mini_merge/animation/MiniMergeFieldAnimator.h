/*
 * Declares the animator that the field view drives, along with the resources its motions share:
 * two effect pools, one cancellation token and a random generator. Call Initialize before playing
 * effects and Dispose when the board closes; the destructor disposes too. Methods that return a
 * tween or sequence let the caller chain onto it, while the void ones start their motion and
 * report through callbacks, which may be empty.
 */
#pragma once
#include "merge_screen/animation/EffectPool.h"
#include "merge_screen/views/RenderingConfig.h"

#include "core/extensions/AnimationSettings.h"
#include "platform/core/Random.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/math/Vector.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class Node;
class TemplateRegistry;
}
namespace Orchardy::Scripts::MergeScreen {
class MergeItemsVfx;
}

namespace Orchardy::Scripts::MiniMerge {

class IMiniMergeAnimationConfig;
class IMiniMergeCollectAnchor;
class MiniMergeCell;
class MiniMergeFieldItem;
class MiniMergeGridView;
class MiniMergeItemView;

// The board's motion for the field view: flights into cells, produced items
// leaving their generator with a landing effect, the carried item chasing
// the pointer, merge results popping in with the merge effect, pings, and
// copies of a collected item flying to the collect anchor. Every tween dies
// with the object it moves, and disposing ends whatever still runs.
class MiniMergeFieldAnimator final : public di::IInitializable, public di::IDisposable {
public:
    using Interfaces = di::Interfaces<di::IInitializable, di::IDisposable>;
    using Callback = std::function<void()>;
    // Given to both pools and also the number of effects Initialize takes out and returns.
    static constexpr int _POOL_PREWARM_COUNT = 5;
    static constexpr int _POOL_MAX_SIZE = 10;
    // Upper bound for one collect, whether the count comes from the caller or from the config.
    static constexpr int _MAX_COLLECT_COPIES = 10;

    // Only stores its arguments. The grid view and the template registry are not owned and must
    // outlive the animator; either may be null, which leaves out the effects, and a null grid view
    // leaves out collect copies as well.
    MiniMergeFieldAnimator(std::shared_ptr<const IMiniMergeAnimationConfig> config, std::shared_ptr<const IMiniMergeCollectAnchor> anchor,
                           MergeScreen::RenderingConfig renderingConfig, MiniMergeGridView* gridView,
                           const platform::scene::TemplateRegistry* templates);
    ~MiniMergeFieldAnimator() override;

    void Initialize() override;
    void Dispose() override;

    // Static and without regard to tweens already running on the item, so complete those first if
    // they move it.
    static platform::tween::Tween MoveItemToPos(MiniMergeItemView& item, float x, float y, float duration, platform::tween::Ease ease);
    static platform::tween::Tween MoveItemToPos(MiniMergeItemView& item, float x, float y, const Core::AnimationSettings& settings);

    // A null fromCell starts the flight at the item's present position; otherwise the item is
    // first put on that cell.
    void FlyToCell(MiniMergeItemView& item, const MiniMergeCell& toCell, const MiniMergeCell* fromCell, Callback onArrived);
    task::Task<void> FlyToCellAsync(MiniMergeItemView& item, const MiniMergeCell& toCell, const MiniMergeCell* fromCell, Callback onArrived);
    // The first argument is not used by the motion; depth is the z at which the item lands.
    void GeneratedFlyToCell(const std::shared_ptr<MiniMergeFieldItem>& item, MiniMergeItemView& itemView, const MiniMergeCell& toCell,
                            float depth, const MiniMergeCell* fromCell, Callback onArrived);
    void FollowPointer(MiniMergeItemView& item, float x, float y);
    void AppearMergeResult(const std::shared_ptr<MiniMergeFieldItem>& targetItem, MiniMergeItemView& item, Callback onComplete);
    void PlayMergeVfx(const std::shared_ptr<MiniMergeFieldItem>& targetItem, platform::Vector3 position);
    void PingItem(MiniMergeItemView& itemView);
    void PlayCollect(platform::Vector3 from, const platform::render::Sprite& sprite);
    // Without flyTarget the copies fade out and onCopyArrived is never called. A copies value
    // below 1 takes the count from the config.
    void PlayCollect(platform::Vector3 from, const platform::render::Sprite& sprite, std::optional<platform::Vector3> flyTarget,
                     std::function<void(int, int)> onCopyArrived, int copies);
    platform::tween::Sequence MoveOneByOneToPos(const std::vector<MiniMergeItemView*>& items, float x, float y,
                                                std::function<void(MiniMergeItemView&)> perItemCallback);
    // Called near the end of a generated flight, and usable alone for a landing effect at any
    // point.
    void PlayGeneratedItemLanded(platform::Vector3 position);

    // The copy count a collect flies: the given one when 1 or more, else the skin's; 1..10.
    int CollectCopyCount(int copies) const;
    // Null until Initialize has run. The animator keeps ownership, and the const pointer is for
    // looking only.
    const MergeScreen::EffectPool<platform::particles::ParticleSystem>* generatedItemPsPool() const { return _generatedItemPsPool.get(); }
    const MergeScreen::EffectPool<MergeScreen::MergeItemsVfx>* mergeItemsVfxPool() const { return _mergeItemsVfxPool.get(); }
    // Turns true when Dispose cancels an initialized animator.
    bool isCancelled() const { return _ct.IsCancellationRequested(); }

private:
    platform::scene::Node* Instantiate(const std::string& address) const;
    platform::tween::Tween StartFlight(MiniMergeItemView& item, const MiniMergeCell& toCell, const MiniMergeCell* fromCell,
                                       Callback onArrived);

    std::shared_ptr<const IMiniMergeAnimationConfig> _config;
    std::shared_ptr<const IMiniMergeCollectAnchor> _anchor;
    // An own copy, so later changes to the caller's config do not arrive here. The collect copies
    // take their sorting layer from it.
    MergeScreen::RenderingConfig _renderingConfig;
    MiniMergeGridView* _gridView;
    const platform::scene::TemplateRegistry* _templates;
    // Timed releases hold the address of this pointer and of the one below, so neither may be
    // moved elsewhere while effects are playing.
    std::unique_ptr<MergeScreen::EffectPool<platform::particles::ParticleSystem>> _generatedItemPsPool;
    std::unique_ptr<MergeScreen::EffectPool<MergeScreen::MergeItemsVfx>> _mergeItemsVfxPool;
    // Empty until Initialize, which uses that to detect a second call.
    std::optional<task::CancellationTokenSource> _cts;
    // A copy of the source's token, handed to each piece of work that must end with the board.
    task::CancellationToken _ct;
    // The fixed seed makes each new animator go through the same series of start angles for its
    // collects.
    platform::Random _random{0xC011EC7};
    // Makes the destructor's call to Dispose harmless after an explicit one.
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::MiniMerge
