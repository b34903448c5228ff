/*
 * Declares the state and collaborators of the door's flow from placement to travel. Initialize
 * subscribes handlers to the door and the new-item presenter, while HandleKeyTouch and
 * HandleAdvanceConfirmed are reached through callbacks given to the key overlay and the prompt.
 * Apart from the broker, a missing collaborator makes its step drop out or take a simpler path.
 */
#pragma once
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"

#include <memory>
#include <utility>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeCamera;
class MiniMergeFieldInteraction;
class MiniMergeFieldState;
class MiniMergeFieldView;
class MiniMergeGridView;
class MiniMergeItemView;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeConfirmationPrompt;
class MiniMergeKeyUnlockOverlay;
class MiniMergeStageDoorWorldView;
class MiniMergeTravelOverlay;
class MiniMergeTravelerEvent;
class MiniMergeTravelerItemsBar;
class MiniMergeTravelerNewItemPresenter;
class MiniMergeTravelerStageAdvancer;

// The door of a traveler stage: placed on its removed cell, locked until the
// stage key is merged, opened by the key's flight once the new-item
// presenter says so, and on a tap of the open door the question whether to
// travel on, then the move to the next stage board.
class MiniMergeTravelerDoorPresenter {
public:
    static constexpr const char* _CONFIRM_HEADER = "Travel on?";
    static constexpr const char* _CONFIRM_DESCRIPTION =
        "Everything left on the board comes with you to the next stop. Items still hidden under covers stay behind.";
    static constexpr const char* _CONFIRM_BUTTON = "Travel";
    // Input is switched off and back on under this one name, so both calls must use it.
    static constexpr const char* _TRAVEL_INPUT_SOURCE = "MiniMergeTravelerDoorPresenter.travel";
    static constexpr const char* _OPEN_SOURCE = "mini_merge_stage_door";
    static constexpr const char* _LOCKED_HINT = "Merge the key item to unlock this door!";
    static constexpr float _HINT_SECONDS = 2;
    static constexpr double _TAP_GUARD_SECONDS = 0.5;
    static constexpr float _WORLD_DOOR_Z = -0.5f;

    struct Dependencies {
        std::shared_ptr<MiniMergeTravelerEvent> run;
        // Absent: the stage cannot be left (logged).
        platform::scene::Ref<MiniMergeStageDoorWorldView> door;
        platform::scene::Ref<Orchardy::Scripts::MiniMerge::MiniMergeGridView> grid;
        platform::scene::Ref<Orchardy::Scripts::MiniMerge::MiniMergeFieldView> field;
        std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState;
        // Absent: a confirmed travel gives input back and stays on the stage.
        std::shared_ptr<MiniMergeTravelerStageAdvancer> advancer;
        std::shared_ptr<Orders::IHintMessageService> hints;
        // Absent: a tap on the open door does nothing beyond its sound, so the stage cannot be
        // left.
        std::shared_ptr<MiniMergeConfirmationPrompt> prompt;
        std::shared_ptr<Core::Audio::ISoundService> sounds;
        std::shared_ptr<MiniMergeTravelerNewItemPresenter> newItemPresenter;
        // Absent: the door opens in place, without the key's flight.
        platform::scene::Ref<MiniMergeKeyUnlockOverlay> keyUnlockOverlay;
        // Absent: travel goes on to the cover and the reload without this animation.
        platform::scene::Ref<MiniMergeTravelOverlay> travelOverlay;
        platform::scene::Ref<MiniMergeTravelerItemsBar> itemsBar;
        std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldInteraction> interaction;
        platform::scene::Ref<Orchardy::Scripts::MiniMerge::MiniMergeCamera> camera;
        // The game's; required.
        rx::MessageBroker* broker = nullptr;
    };

    explicit MiniMergeTravelerDoorPresenter(Dependencies dependencies);
    ~MiniMergeTravelerDoorPresenter();
    MiniMergeTravelerDoorPresenter(const MiniMergeTravelerDoorPresenter&) = delete;
    MiniMergeTravelerDoorPresenter& operator=(const MiniMergeTravelerDoorPresenter&) = delete;

    // Call once: a second call would subscribe the handlers again, and a signal would be handled
    // twice.
    void Initialize();
    // May be called more than once. It stops the signals and the wait for the prompt, but a key
    // animation under way may still finish.
    void Dispose();

    static platform::Vector3 EvaluateDoorWorldPosition(std::pair<int, int> doorOffset);
    bool IsPromptPending() const;

    MiniMergeStageDoorWorldView* door() const { return _door.get(); }
    // Stays false while the key animation runs, even though the run already has the key.
    bool isUnlockShown() const { return _isUnlockShown; }
    bool isTravelling() const { return _isTravelling; }

    void HandleDoorUnlockDue();
    void HandleDoorTap();
    void HandleDoorImpact();
    void HandleKeyTouch();
    // Returns true in both cases, also after Dispose, when it starts no travel.
    bool HandleAdvanceConfirmed();
    std::vector<Orchardy::Scripts::MiniMerge::MiniMergeItemView*> CollectOpenCellItemViews() const;

private:
    bool TryPlaceDoor(platform::Vector3 worldPosition);
    task::Task<void> PlayKeyUnlockAsync(task::Lifetime lifetime);
    task::Task<void> PlayTravelAsync(task::Lifetime lifetime);
    void ReportTravel();
    void Play(const char* clip);

    Dependencies _d;
    // Set only by a successful TryPlaceDoor. The handlers go by this reference, so before that
    // they find no door.
    platform::scene::Ref<MiniMergeStageDoorWorldView> _door;
    bool _isUnlockShown = false;
    // Goes back to false only when the commit is not made; after a successful one this presenter
    // ignores further taps.
    bool _isTravelling = false;
    bool _isDisposed = false;
    rx::CompositeDisposable _subscriptions;
    // Cancelled on dispose: the flows end quietly with the scene.
    task::CancellationTokenSource _lifetime;
    // Cancelled only when the presenter goes: its flows never resume after it.
    task::CancellationTokenSource _owner;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
