#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <utility>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::StarlightCup {

class StarlightCupBalloonView;

// One racer's lane: the balloon climbs from the start marker to the end
// marker in proportion to the points shown; a finished racer rests at the
// completion marker on a win background with its place's trophy and label.
// The lane writes one thing back, the track's animatedPoints, once a climb
// has arrived on screen.
//
// Model: (the track, shared with the round that holds it; the round number).
// Template settings: "balloonView", "balloonProgressText", "winBackgroundImage",
// "trophyImage", "trophyCanvasGroup", "winPlaceText", "startPosition", "endPosition",
// "completePosition", "movingStarsPs" (paths); "winSpriteRound1Place1",
// "winSpriteRound1Place2", "winSpriteRound1Place3", "winSpriteRound2Place1",
// "winSpriteRound2Place2", "winSpriteRound3Place1", "winSpriteRound4Place1",
// "winTrophyPlace1".."winTrophyPlace3" (sprite names).
class StarlightCupTrackView final
    : public Core::InnerView<std::pair<std::shared_ptr<SpecialEvents::StarlightCup::Data::StarlightCupTrackData>, int>> {
public:
    using TrackData = SpecialEvents::StarlightCup::Data::StarlightCupTrackData;
    using Model = std::pair<std::shared_ptr<TrackData>, int>;
    static constexpr float MIN_PROGRESS_DURATION = 1.5f;
    static constexpr float FULL_PROGRESS_DURATION = 3.0f;
    static constexpr float CLAIM_MOVE_DURATION = 1.0f;

    explicit StarlightCupTrackView(platform::scene::ComponentSettings& settings);

    void Setup(const Model& data) override;
    // Moves the balloon from the points shown to the current points; ends at
    // once when there is nothing to move. A second call replaces the movement.
    task::Task<void> AnimateProgress(std::shared_ptr<TrackData> newTrackData);
    // Turns the lane into its finished look.
    task::Task<void> AnimatePlaceClaim();

    // The movement's length for a climb from `from` to `to` of `target` points.
    static float ProgressDuration(int from, int to, int target);
    // Where a balloon showing `points` of `target` stands between the markers.
    static platform::Vector2 PositionFor(platform::Vector2 start, platform::Vector2 end, float points, int target);
    // The win background's sprite name of a round number and place; empty when the round pays no such place.
    std::string GetBGSpriteBy(int round, int place) const;
    std::string GetTrophySpriteBy(int place) const;

    StarlightCupBalloonView* balloonView() const { return _balloonView.get(); }
    platform::ui::RectTransform* balloonRect() const { return _balloonRT; }
    platform::ui::Text* balloonProgressText() const { return _balloonProgressText.get(); }
    platform::ui::Image* winBackgroundImage() const { return _winBackgroundImage.get(); }
    platform::ui::Image* trophyImage() const { return _trophyImage.get(); }
    platform::ui::Text* winPlaceText() const { return _winPlaceText.get(); }
    platform::Vector2 startPosition() const;
    platform::Vector2 endPosition() const;
    platform::Vector2 completePosition() const;
    bool isMoving() const { return _progressTween.IsActive(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetupBase();
    void SetPlace();
    void SetProgressText(int points);
    static task::Task<void> FinishProgress(platform::scene::Ref<StarlightCupTrackView> self, platform::tween::Tween tween,
                                           int generation, std::shared_ptr<TrackData> track, int endPoints);
    static task::Task<void> RunPlaceClaim(platform::scene::Ref<StarlightCupTrackView> self);

    std::string _balloonViewPath, _balloonProgressTextPath, _winBackgroundImagePath, _trophyImagePath, _trophyCGPath,
        _winPlaceTextPath, _startPositionPath, _endPositionPath, _completePositionPath, _movingStarsPsPath;
    std::string _winSprites[7];
    std::string _winTrophyPlace[3];
    platform::scene::Ref<StarlightCupBalloonView> _balloonView;
    platform::scene::Ref<platform::ui::Text> _balloonProgressText, _winPlaceText;
    platform::scene::Ref<platform::ui::Image> _winBackgroundImage, _trophyImage;
    platform::scene::Ref<platform::ui::CanvasGroup> _trophyCG;
    platform::scene::Ref<platform::ui::RectTransform> _startPosition, _endPosition, _completePosition;
    platform::scene::Ref<platform::particles::ParticleSystem> _movingStarsPs;
    platform::ui::RectTransform* _balloonRT = nullptr;
    std::shared_ptr<TrackData> _trackData;
    int _roundData = 0;
    float _progressValue = 0;
    bool _isStopping = false;
    int _progressGeneration = 0;
    platform::tween::Tween _progressTween;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
