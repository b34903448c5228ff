#pragma once
#include "events/vitrage/VitrageWindowData.h"

#include "core/time/TimeSpan.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Events::StarlightCup {
class StarlightInfoPopup;
}
namespace Orchardy::Scripts::Core {
class ProgressBar;
class TimerView;
namespace Scenes {
class ISceneService;
}
} // namespace Orchardy::Scripts::Core

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Events::Vitrage {

class ConcreteVitrage;
class IVitrageSpecialEvent;
class VitrageGrandPrizeView;
class VitrageMissionView;

enum class EVitrageMissionState { Locked = 0, InProgress = 1, Complete = 2 };

// The stained-glass picture, the strip of missions that set its pieces, the
// current mission's bar and the event's time left. Opened with currency in
// hand it fills the bar and sets every piece the currency pays for; the last
// mission completes the picture and pays the grand prize.
//
// Template settings (node paths): "closeButton", "playButton", "playButtonText",
// "timer" (a TimerView), "progressBar", "pieceIcon" (an Image), "vitrageContainer"
// (where the run's picture template is made), "missions" (list of VitrageMissionViews, in mission order),
// "grandPrize" (a VitrageGrandPrizeView), "missionsContent" and
// "missionsViewPort" (the strip's scrolled content and visible area),
// "infoButton", "infoPopup" (the how-to), "inProgressState" and "completeState" (CanvasGroups),
// "confetti" (may be empty), "animRoot" (where a won piece sets off from) and
// "windowCanvasGroup" (the fade the picture's meshes copy).
class VitrageMainWindow final : public Core::WindowWithCloseButton<VitrageMainWindowData> {
public:
    explicit VitrageMainWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<VitrageMainWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IVitrageSpecialEvent> vitrageSpecialEvent, std::shared_ptr<Core::Scenes::ISceneService> sceneService) {
        _vitrageSpecialEvent = std::move(vitrageSpecialEvent);
        _sceneService = std::move(sceneService);
    }

    // Makes the picture template an asset id names under `parent`; null when it cannot.
    using PictureLoader = std::function<ConcreteVitrage*(const std::string& assetRef, platform::scene::Node& parent)>;
    // The game loads pictures through the content references; tests give their own.
    void SetPictureLoader(PictureLoader loader) { _pictureLoader = std::move(loader); }

    void Setup(const VitrageMainWindowData& data) override;
    void OnShowed() override;

    // The event's and the bonus time's countdowns: the two largest units, lower case.
    static std::string TimerToString(Core::TimeSpan time);

    bool isFlowRunning() const { return _isFlowRunning; }
    platform::ui::Button* playButton() const { return _playButton.get(); }
    platform::ui::Text* playButtonText() const { return _playButtonText.get(); }
    platform::ui::Button* close() const { return closeButton(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Image* pieceIcon() const { return _pieceIcon.get(); }
    ConcreteVitrage* picture() const { return _picture.get(); }
    platform::scene::Node* grandPrize() const;
    VitrageGrandPrizeView* grandPrizeView() const { return _grandPrize.get(); }
    platform::ui::Button* infoButton() const { return _infoButton.get(); }
    StarlightCup::StarlightInfoPopup* infoPopup() const { return _infoPopup.get(); }
    platform::ui::RectTransform* missionsContent() const { return _missionsContent.get(); }
    platform::ui::RectTransform* missionsViewPort() const { return _missionsViewPort.get(); }
    VitrageMissionView* missionView(size_t index) const { return index < _missions.size() ? _missions[index].get() : nullptr; }
    size_t missionCount() const { return _missions.size(); }
    EVitrageMissionState missionState(size_t index) const { return index < _states.size() ? _states[index] : EVitrageMissionState::Locked; }

protected:
    void Awake() override;

private:
    void SetupVitrage();
    void SetupInfoButton();
    void SetupPlayButton();
    void SetupMissions();
    void SetMissionState(int index, EVitrageMissionState state);
    void PrepareProgressBar();
    void SetPieceIcon(int index);
    void SetButtonsInteractable(bool interactable, bool withPlay);
    bool IsPictureFinished() const;
    task::Task<void> RunOpening();
    task::Task<void> TryShowInfoPopupOnStart();
    task::Task<void> ShowHowTo();
    task::Task<void> ScrollToMission(int missionIndex, bool isImmediate);
    task::Task<void> RunProgressFlow();
    task::Task<void> CompleteMission(int missionIndex);
    // The grand prize is paid even when the window is gone before its turn.
    static task::Task<void> CompleteEvent(platform::scene::Ref<VitrageMainWindow> window, std::shared_ptr<IVitrageSpecialEvent> service);

    std::string _playButtonPath, _playButtonTextPath, _timerPath, _progressBarPath, _pieceIconPath, _vitrageContainerPath, _grandPrizePath,
        _inProgressStatePath, _completeStatePath, _confettiPath, _infoButtonPath, _infoPopupPath, _missionsContentPath, _missionsViewPortPath, _animRootPath,
        _windowCanvasGroupPath;
    std::vector<std::string> _missionPaths;
    platform::scene::Ref<platform::ui::Button> _playButton;
    platform::scene::Ref<platform::ui::Text> _playButtonText;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::ui::Image> _pieceIcon;
    platform::scene::Ref<ConcreteVitrage> _picture;
    platform::scene::Ref<platform::scene::Node> _vitrageContainer;
    PictureLoader _pictureLoader;
    platform::scene::Ref<VitrageGrandPrizeView> _grandPrize;
    platform::scene::Ref<platform::ui::Button> _infoButton;
    platform::scene::Ref<StarlightCup::StarlightInfoPopup> _infoPopup;
    platform::scene::Ref<platform::ui::RectTransform> _missionsContent, _missionsViewPort;
    platform::scene::Ref<platform::ui::CanvasGroup> _inProgressState, _completeState, _windowCanvasGroup;
    platform::scene::Ref<platform::ui::RectTransform> _animRoot;
    platform::scene::Ref<platform::particles::ParticleSystem> _confetti;
    std::vector<platform::scene::Ref<VitrageMissionView>> _missions;
    std::vector<EVitrageMissionState> _states;

    std::shared_ptr<IVitrageSpecialEvent> _vitrageSpecialEvent;
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
    // Null for a window constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    bool _isFlowRunning = false;
};

} // namespace Orchardy::Scripts::Events::Vitrage
