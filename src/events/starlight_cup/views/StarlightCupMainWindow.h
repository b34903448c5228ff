#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"
#include "events/starlight_cup/StarlightCupWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::ui {
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Events::StarlightCup {

class IStarlightCupSpecialEvent;
class StarlightCupPlayerView;
class StarlightCupTrackView;
class StarlightCupTrophyView;
class StarlightInfoPopup;

// The race of the running round: one lane per racer under the trophies still
// to be won. Each opening, and each progress report while open, plays what
// happened since the round was last shown: balloons rise, finishers claim
// their places, and the player's trophy is promised and then granted. Once
// the round is over one tap closes the window and claims the round.
//
// Template settings: "closeButton", "timerValue", "roundTitle", "roundTargetText",
// "roundOverView", "roundVictoryView", "gotItButton", "infoButton",
// "starlightInfoPopup", "confettiParticleSystem" (paths); "trophyViews",
// "trackViews", "trackDividersViews", "playerViews" (arrays of paths, index i
// belonging to track i).
class StarlightCupMainWindow final : public Core::WindowWithCloseButton<StarlightCupMainWindowData> {
public:
    using RoundData = SpecialEvents::StarlightCup::Data::StarlightCupRoundData;
    using TrackData = SpecialEvents::StarlightCup::Data::StarlightCupTrackData;
    static constexpr int PASS_DELAY_MS = 500;
    static constexpr int GRANT_DELAY_MS = 500;
    static constexpr int TOOLTIP_DELAY_MS = 500;

    explicit StarlightCupMainWindow(platform::scene::ComponentSettings& settings);

    using WindowWithCloseButton::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IStarlightCupSpecialEvent> starlightCupSpecialEvent,
                   std::shared_ptr<Rewards::IGrantRewardService> grantRewardService);

    void Setup(const StarlightCupMainWindowData& data) override;

    const std::shared_ptr<RoundData>& roundData() const { return _roundData; }
    int playersCount() const { return _playersCount; }
    StarlightCupTrackView* trackView(size_t i) const;
    StarlightCupTrophyView* trophyView(size_t i) const;
    StarlightCupPlayerView* playerView(size_t i) const;
    platform::scene::Node* roundOverView() const { return _roundOverView.get(); }
    platform::scene::Node* roundVictoryView() const { return _roundVictoryView.get(); }
    platform::ui::Button* gotItButton() const { return _gotItButton.get(); }
    platform::ui::Button* infoButton() const { return _infoButton.get(); }
    platform::ui::Button* windowCloseButton() const { return closeButton(); }
    StarlightInfoPopup* infoPopup() const { return _starlightInfoPopup.get(); }
    platform::ui::Text* roundTitle() const { return _roundTitle.get(); }
    platform::ui::Text* timerValue() const { return _timerValue.get(); }
    // Passes that ran to their end, for tests of the opening.
    int completedPasses() const { return _completedPasses; }

protected:
    void Awake() override;

private:
    void SetupTimer();
    void SetupBaseProgress();
    void SetupPlayersAndTracks();
    void SetupTrophies();
    void TurnOffExtraPlayers();
    void CenterShownLanes();
    bool IsAnyUpdateRequired() const;
    bool IsClaimable(const TrackData& track) const;
    bool IsAllTrophiesTaken() const;
    void TryCompleteRound();
    void SetButtonsInteractable(bool on);
    void SetupProgressUpdateSubscription();
    void SetupGotItButton();
    void SetupInfoButton();
    std::shared_ptr<TrackData> TrackAt(size_t i) const;

    using Self = platform::scene::Ref<StarlightCupMainWindow>;
    static bool Exists(const Self& self);
    static task::Task<void> OpeningFlow(Self self);
    static task::Task<void> ProgressPass(Self self);
    static task::Task<bool> TryAnimateNewProgress(Self self);
    static task::Task<void> AnimateTrackProgress(Self self);
    static task::Task<void> AnimatePlaceClaim(Self self);
    static task::Task<void> ShowTrophyTooltip(Self self);

    std::string _timerValuePath, _roundTitlePath, _roundTargetTextPath, _roundOverViewPath, _roundVictoryViewPath, _gotItButtonPath,
        _infoButtonPath, _starlightInfoPopupPath, _confettiPath;
    std::vector<std::string> _trophyViewPaths, _trackViewPaths, _dividerPaths, _playerViewPaths;
    platform::scene::Ref<platform::ui::Text> _timerValue, _roundTitle, _roundTargetText;
    std::vector<platform::scene::Ref<StarlightCupTrophyView>> _trophyViews;
    std::vector<platform::scene::Ref<StarlightCupTrackView>> _trackViews;
    std::vector<platform::scene::Ref<platform::ui::RectTransform>> _trackDividersViews;
    std::vector<platform::scene::Ref<StarlightCupPlayerView>> _playerViews;
    platform::scene::Ref<platform::scene::Node> _roundOverView, _roundVictoryView;
    platform::scene::Ref<platform::ui::Button> _gotItButton, _infoButton;
    platform::scene::Ref<StarlightInfoPopup> _starlightInfoPopup;
    platform::scene::Ref<platform::particles::ParticleSystem> _confettiParticleSystem;
    std::shared_ptr<RoundData> _roundData;
    int _playersCount = 0;
    int _completedPasses = 0;
    std::optional<float> _lanesBaseX;
    std::shared_ptr<IStarlightCupSpecialEvent> _starlightCupSpecialEvent;
    std::shared_ptr<Rewards::IGrantRewardService> _grantRewardService;
    // Null for a window constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
