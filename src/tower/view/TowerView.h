#pragma once
#include "tower/model/RoomUnlockRequestData.h"
#include "tower/model/StyleChangeRequestData.h"
#include "tower/model/StyleCleanupRequestData.h"
#include "tower/input/TowerInteraction.h"
#include "tower/view/ITowerSceneView.h"

#include "story/messenger/StoryMessengerScenario.h"
#include "ui/views/InnerView.h"
#include "ui/windows/CanvasProvider.h"

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace Orchardy::Scripts::Core::Input {
class IInteractionBlockerService;
}
namespace Orchardy::Scripts::Story::Messenger {
class IStoryMessengerService;
struct StoryRequest;
} // namespace Orchardy::Scripts::Story::Messenger

namespace Orchardy::Scripts::Tower {

class ChooseTowerStyleProgressBar;
class ChooseTowerStyleView;
class ITowerScreen;
class ITowerService;
class NavigateBackMarker;
class RoomClusterView;
class TowerCameraController;
class TowerCharactersView;
class TowerClusterFxAnimator;
class TowerInteraction;
class TowerOnTapVfx;
class TowerRoomView;
class TowerViewDdol;

// The tower scene's main view: owns the room views, wires the scene's other
// views together at set-up and plays what the tower service and the story
// messenger ask for (styles, cleanups, room unlocks, story scenes) and the
// intro. It writes no record itself: the cluster and room views change the
// tower state, and requesters learn of the end through their callbacks.
//
// Requests are not queued: each starts its own flow at once. A request for a
// room or cluster without a view logs an error and never calls back, so the
// story step that made it keeps waiting.
//
// Template settings: "towerBounds" ([xMin, yMin, width, height], world),
// "firstRoom", "finalRoom" (room ids), "finalRoomVfx" (path of a particle
// system under the view's parent). The rooms, camera, interaction, tap
// effect, characters view and cluster effects are found under the view's
// parent when the scene did not set them; the screen's parts (display, hold
// bar, style panel, marker) are set by the scene installer.
class TowerView : public Core::InnerView<>, public ITowerSceneView {
public:
    static constexpr float kFitDuration = 0.5f;
    static constexpr int kSingleStyleSettleMs = 400;
    static constexpr float kCleanupSeconds = 1.5f;
    static constexpr float kWindowCanvasFadeSeconds = 0.3f;
    static constexpr int kReadyToUnlockMs = 1200;
    static constexpr int kStorySettleMs = 500;
    static constexpr int kStarSoundDelayMs = 1500;
    static constexpr const char* kUnlockSource = "TowerView.HandleUnlockRoomRequest";
    static constexpr const char* kStorySource = "TowerView.HandleStorySceneChangeRequest";
    static constexpr const char* kStoryPostSource = "TowerView.HandleStorySceneChangeRequest_post";

    TowerView() = default;
    explicit TowerView(platform::scene::ComponentSettings& settings);

    // Set in the scene.
    ITowerScreen* _towerScreen = nullptr;
    TowerCameraController* _cameraController = nullptr;
    TowerInteraction* _towerInteraction = nullptr;
    ChooseTowerStyleProgressBar* _chooseTowerStyleProgressBar = nullptr;
    ChooseTowerStyleView* _chooseTowerStyleView = nullptr;
    NavigateBackMarker* _navigateBackMarker = nullptr;
    std::vector<TowerRoomView*> _towerRoomViews;
    TowerRoomView* _firstRoomView = nullptr;
    TowerRoomView* _finalRoomView = nullptr;
    platform::Rect _towerBounds;
    TowerCharactersView* _charactersView = nullptr;
    platform::particles::ParticleSystem* _finalRoomVfx = nullptr;
    TowerOnTapVfx* _towerOnTapVfx = nullptr;
    TowerClusterFxAnimator* towerClusterFxAnimator = nullptr;
    // Found or created at set-up; lives for the whole run.
    TowerViewDdol* ddolInstances = nullptr;

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    // The messenger may be absent: story scenes are then off.
    void Construct(std::shared_ptr<ITowerService> towerService,
                   std::shared_ptr<Core::Input::IInteractionBlockerService> interactionBlockerService,
                   std::shared_ptr<Story::Messenger::IStoryMessengerService> storyMessengerService);

    void Setup() override;

    // The request handlers Setup subscribes; public so story steps and tests reach them directly.
    void HandleStyleChangeRequested(const StyleChangeRequestData& request);
    void HandleCleanupRequested(const StyleCleanupRequestData& request);
    void HandleUnlockRoomRequest(const RoomUnlockRequestData& requestData);
    void HandleStoryRequest(const Story::Messenger::StoryRequest& request);
    void OnClusterHold(const TowerInteractionActionData& actionData);

    task::Task<void> ShowStylesView(TowerRoomView* roomView, RoomClusterView* cluster, std::function<void()> onCloseCallback);
    task::Task<void> CleanupStylesView(TowerRoomView* roomView, std::vector<RoomClusterView*> clusters,
                                       std::function<void()> onCloseCallback);
    task::Task<void> OnStyleChanged(std::function<void()> onCloseCallback);
    task::Task<void> UnlockRoomUnsafe(TowerRoomView* roomView, RoomUnlockRequestData requestData);
    task::Task<void> PlayStorySceneChange(std::string locationId,
                                          std::vector<Story::Messenger::StoryParticipant> participants,
                                          task::CancellationToken token);
    // Called by the tower intro story step, which completes with it.
    task::Task<void> PlayTowerIntro() override;
    void PlayTowerStarSoundWithDelay();

    task::Task<void> HideOtherThings();
    task::Task<void> ShowOtherThingsBack();
    void HideWindowCanvas();
    void ShowWindowCanvasBack();
    void BlockAllInteractions(const std::string& source);
    void UnblockAllInteractions(const std::string& source);

    const std::map<std::string, TowerRoomView*>& towerRoomsDic() const { return _towerRoomsDic; }
    platform::Vector3 prevCameraPosition() const { return _prevCameraPosition; }
    float prevCameraSize() const { return _prevCameraSize; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupDdolInstancesCache();
    TowerRoomView* SetupRooms();
    void SetupChooseStyleViews();
    void SetupTouchSubscriptions();
    void SetupRoomUnlock();
    void SetupStorySceneChangeSub();
    void UpdateTopBottomPositions();
    void RememberCamera();

    // What a flow took from the tower while it ran, handed back when the flow ends early.
    struct FlowGuard;

    // The flows run as coroutines owned by the view: they end at their next
    // wait once the view is destroyed.
    task::Task<void> RunClusterHold(TowerInteractionActionData actionData, task::Lifetime life);
    task::Task<void> RunShowStylesView(TowerRoomView* roomView, RoomClusterView* cluster,
                                       std::function<void()> onCloseCallback, task::Lifetime life);
    task::Task<void> RunOnStyleChanged(std::function<void()> onCloseCallback, task::Lifetime life);
    task::Task<void> RunCleanupStylesView(TowerRoomView* roomView, std::vector<RoomClusterView*> clusters,
                                          std::function<void()> onCloseCallback, task::Lifetime life);
    task::Task<void> RunUnlockRoom(TowerRoomView* roomView, RoomUnlockRequestData requestData, task::Lifetime life);
    task::Task<void> PlayStoryScenario(Story::Messenger::StoryMessengerScenario scenario, task::Lifetime life);
    task::Task<void> RunStorySceneChange(std::string locationId, std::vector<Story::Messenger::StoryParticipant> participants,
                                         task::CancellationToken token, task::Lifetime life);
    task::Task<void> RunTowerIntro(task::Lifetime life);
    // Not owned: the request is completed even when the view is gone.
    static task::Task<void> RunStoryRequest(TowerView* self, Story::Messenger::StoryRequest request,
                                            platform::scene::Ref<TowerView> alive);
    static task::Task<void> PlayStarSound(platform::scene::Ref<TowerView> alive);

    std::shared_ptr<ITowerService> _towerService;
    std::shared_ptr<Core::Input::IInteractionBlockerService> _interactionBlockerService;
    std::shared_ptr<Story::Messenger::IStoryMessengerService> _storyMessengerService;
    std::map<std::string, TowerRoomView*> _towerRoomsDic;
    Core::CanvasProvider _canvasProvider;
    platform::Vector3 _prevCameraPosition{0, 0, 0};
    float _prevCameraSize = 0;
    // A style choice is on screen with the window canvas faded: leaving the
    // tower then must not leave the persistent canvas invisible.
    bool _isChoicePending = false;
    std::string _firstRoomId, _finalRoomId, _finalRoomVfxPath;
};

} // namespace Orchardy::Scripts::Tower
