#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "core/extensions/AnimationSettings.h"
#include "platform/math/Vector.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class FlaskView;

// The loot window's copy of the flask: it flies from the field's flask to the
// centre and back, cracks a little more with every counted tap, bursts, and
// is reborn empty after the flame.
//
// Template settings: "copyRect" (child path; empty: this node), "flyToCenter",
// "flyBackToCorner" (tween settings), "flameRebornAnimationSpeed",
// "flameRebornAnimationDelay", "explosionAwaitTime" (seconds).
class FlaskLootAnimationController final : public UI::SkeletonAnimationControllerBase {
public:
    explicit FlaskLootAnimationController(platform::scene::ComponentSettings& settings);

    void Init(const FlaskView* flaskToolView, uint8_t stage, int tapsToBreak);
    task::Task<void> PlayFlaskMoveToCenter();
    task::Task<void> PlayFlaskMoveToCorner();
    // One counted tap; a later tap cancels its animation through `cancellation`.
    task::Task<void> CrackFlask(task::CancellationToken cancellation);
    task::Task<void> PlayFlaskExplosion();
    task::Task<void> PlayFireReborn();
    void SetAnimationStage(const std::string& prefix, uint8_t stage, bool isLoop, int track);

    // The crack a tap shows, from the taps left before it.
    static int CrackIndex(int tapsToBreak, int tapsLeftBefore);

    int tapsLeft() const { return _tapsLeft; }
    uint8_t fireStage() const { return _fireStage; }
    platform::Vector2 cornerPosition() const { return _cornerPosition; }
    platform::Vector3 cornerScale() const { return _cornerScale; }
    platform::ui::RectTransform* copyRect() const { return _copyRect; }
    std::string currentAnimation(int track) const;

protected:
    void Awake() override;

private:
    void PlaceOverFieldFlask(const FlaskView& flaskToolView);
    task::Task<void> MoveTo(platform::Vector2 position, platform::Vector3 scale, const Core::AnimationSettings& settings);

    std::string _copyRectPath;
    Core::AnimationSettings _flaskFlyToCenter, _flaskFlyToBackToCorner;
    float _flameRebornAnimationSpeed;
    float _flameRebornAnimationDelay;
    float _explosionAwaitTime;
    platform::ui::RectTransform* _copyRect = nullptr;
    platform::Vector2 _centerPosition{};
    platform::Vector3 _centerScale{1, 1, 1};
    platform::Vector2 _cornerPosition{};
    platform::Vector3 _cornerScale{1, 1, 0};
    uint8_t _fireStage = 0;
    int _tapsToBreak = 0;
    int _tapsLeft = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
