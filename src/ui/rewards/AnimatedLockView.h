#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
}

namespace Orchardy::Scripts::UI {

// A padlock over something locked. Hiding a shown lock plays its unlock:
// a pop, a jump with the shackle swinging open, then a fall that fades it
// out; a lock that was never shown just goes. Showing again, even mid
// unlock, puts the padlock back in its rest pose.
//
// Template settings: "canvasGroup" (path; empty: the node itself),
// "lockerHand" (path of the shackle), and the tuning "handUnlockRotationZ"
// (-20), "popScale" (1.2), "popDuration" (0.12 s), "jumpHeight" (25),
// "jumpDuration" (0.18 s), "fallDistance" (120), "fallDuration" (0.35 s),
// "jumpRotationZ" (20), "fallRotationZ" (-35); degrees and local units.
class AnimatedLockView final : public Core::InnerView<> {
public:
    explicit AnimatedLockView(platform::scene::ComponentSettings& settings);

    void Show() override;
    void Hide() override;
    // Hide, then ends when the unlock has played (at once when none plays).
    task::Task<void> HideAsync();
    // Unlocks a lock that is active by itself, whether or not Show was called.
    void PlayUnlock();

    const platform::tween::Sequence& sequence() const { return _sequence; }

protected:
    void Awake() override;

private:
    void CapturePose();
    void ResetPose();
    void PlayUnlockAnimation();
    void KillSequence();

    std::string _canvasGroupPath, _lockerHandPath;
    platform::ui::CanvasGroup* _canvasGroup = nullptr;
    platform::scene::Node* _lockerHand = nullptr;
    float _handUnlockRotationZ;
    float _popScale;
    float _popDuration;
    float _jumpHeight;
    float _jumpDuration;
    float _fallDistance;
    float _fallDuration;
    float _jumpRotationZ;
    float _fallRotationZ;

    platform::tween::Sequence _sequence;
    platform::Vector3 _originalLocalPos;
    float _handOriginalLocalRot = 0;
    bool _poseCaptured = false;
    bool _wasShown = false;
};

} // namespace Orchardy::Scripts::UI
