#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"
#include "events/mini_merge/traveler/MiniMergeTravelerNewItemOrder.h"
#include "mini_merge/config/MiniMergeItemConfig.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rx {
class MessageBroker;
}
namespace platform {
class FrameLoop;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeFieldItem;
class MiniMergeFieldService;
class MiniMergeFieldState;
class MiniMergeGridView;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeProgressOfferService;
class MiniMergeCollectionsButton;
class MiniMergeTravelerEvent;
class MiniMergeTravelerItemsBar;

// Presents a traveler board's moments one at a time and never while an
// item is held: the new-item window after the items bar has revealed the
// item, every discovery's flight into the book button, the completed card
// once, and last the door unlock for the door presenter.
class MiniMergeTravelerNewItemPresenter {
public:
    static constexpr const char* _OPEN_SOURCE = "mini_merge_new_item";
    static constexpr const char* _STOP_CLOSE_SOURCE = "mini_merge_new_item_stopped";

    struct Dependencies {
        std::shared_ptr<MiniMergeTravelerEvent> run;
        std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService;
        std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState;
        std::shared_ptr<Core::IWindowService> windows;
        platform::scene::Ref<MiniMergeTravelerItemsBar> itemsBar;
        platform::scene::Ref<MiniMergeCollectionsButton> collectionsButton;
        platform::scene::Ref<Orchardy::Scripts::MiniMerge::MiniMergeGridView> grid;
        // Absent: no ticket is ever bought.
        std::shared_ptr<IMiniMergeProgressOfferService> progressOffer;
        // The game's; required.
        rx::MessageBroker* broker = nullptr;
        // Absent: the current loop; its frame count dates each discovery.
        platform::FrameLoop* loop = nullptr;
    };

    explicit MiniMergeTravelerNewItemPresenter(Dependencies dependencies);
    ~MiniMergeTravelerNewItemPresenter();
    MiniMergeTravelerNewItemPresenter(const MiniMergeTravelerNewItemPresenter&) = delete;
    MiniMergeTravelerNewItemPresenter& operator=(const MiniMergeTravelerNewItemPresenter&) = delete;

    void Initialize();
    void Dispose();
    // Nothing more is presented in this scene: the player is travelling on.
    void StopPresenting();

    rx::Observable<rx::Unit> doorUnlockDue() const { return _doorUnlockDue.AsObservable(); }
    bool isPresenting() const { return _isPresenting; }
    const MiniMergeTravelerNewItemOrder* order() const { return _order ? &*_order : nullptr; }

    void HandleDiscovered(const std::string& itemId);
    void HandleItemMergedResult(const std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldItem>& resultItem);
    void HandleRevealed(const Orchardy::Scripts::MiniMerge::MiniMergeItemConfig* itemConfig);
    void HandleCompleted();

    bool IsNoItemHeld() const;
    bool IsCompletedCardDue() const;
    std::optional<platform::Vector3> FindDiscoveryWorldPosition(const std::string& itemId) const;

private:
    void StartPresenting();
    task::Task<void> PresentAsync(task::Lifetime lifetime);
    task::Task<void> ShowWindowGuardedAsync(std::string itemId, task::Lifetime lifetime);
    task::Task<void> ShowWindowAsync(Orchardy::Scripts::MiniMerge::MiniMergeItemConfig itemConfig, task::Lifetime lifetime);
    task::Task<void> ShowCompletedCardGuardedAsync(task::Lifetime lifetime);
    task::Task<void> ShowCardAsync(MiniMergeTravelerEventWindowKind kind, task::Lifetime lifetime);
    int64_t CurrentFrame() const;

    Dependencies _d;
    std::optional<MiniMergeTravelerNewItemOrder> _order;
    std::map<std::string, Orchardy::Scripts::MiniMerge::MiniMergeItemConfig> _revealedConfigs;
    bool _isPresenting = false;
    bool _isDisposed = false;
    std::string _lastDiscoveredId;
    int64_t _lastDiscoveredFrame = -1;
    rx::Subject<rx::Unit> _doorUnlockDue;
    rx::CompositeDisposable _subscriptions;
    // Cancelled by StopPresenting and Dispose: no further window or card.
    task::CancellationTokenSource _lifetime;
    // Cancelled only when the presenter goes: its flows never resume after it.
    task::CancellationTokenSource _owner;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
