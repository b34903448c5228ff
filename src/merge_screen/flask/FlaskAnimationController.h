#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/math/Vector.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::skeleton {
class TrackEntry;
}
namespace platform::view {
class SpriteRenderer;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The flask's skeleton: its body on track 0 ("idle_", "open_mouth_" and
// "add_" with the stage, "appear"), the eyes on track 1 ("eye_control"), and
// the progress bar's fill.
//
// Template settings: "skeleton" (child path of the skeleton; empty: this
// node), "eyeBone" (the pupils' bone), "eyeRange" (how far the pupils may
// leave their rest, skeleton units), "progressBar" (child path of the bar's
// sprite), "eatingAnimationDuration", "disablingEyeControlMixTime" (seconds).
class FlaskAnimationController final : public UI::SkeletonAnimationControllerBase {
public:
    static constexpr const char* kIdle = "idle_";
    static constexpr const char* kOpenMouth = "open_mouth_";
    static constexpr const char* kAdd = "add_";
    static constexpr const char* kEyeControl = "eye_control";
    static constexpr const char* kAppear = "appear";
    static constexpr const char* kFill = "_Fill";

    explicit FlaskAnimationController(platform::scene::ComponentSettings& settings);
    ~FlaskAnimationController() override;

    // Both wait for a running feeding animation first, so the eaten item shows before the flask changes.
    void SetStage(uint8_t stage);
    void SetProgressBar(float progress);
    void OpenMouth();
    void CloseMouth();
    void SetActiveEyeControl(bool isActive);
    // The pupils look towards a world point while the eye control runs.
    void UpdateEyes(platform::Vector3 position);
    void Feed();
    task::Task<void> Appear();
    task::Task<void> AwaitFeedingAnimation();
    void ApplyCurrentAnimation();

    const std::string& prefix() const { return _prefix; }
    const std::string& stageText() const { return _stage; }
    float fill() const { return _fill; }
    bool isEyeControlActive() const { return _isEyeControlActive; }
    platform::Vector3 eyeTarget() const { return _eyeTarget; }
    // The body's animation on track 0, empty for none.
    std::string currentAnimation(int track = 0) const;
    platform::view::SpriteRenderer* progressBar() const { return _progressBar; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    task::Task<void> SetStageAfterFeeding(uint8_t stage);
    task::Task<void> SetProgressAfterFeeding(float progress);
    void PlayLooped(const std::string& name);
    void ApplyFill(float progress);

    std::string _skeletonPath, _eyeBoneName, _progressBarPath;
    float _eyeRange;
    float _eatingAnimationDuration;
    float _disablingEyeControlMixTime;
    platform::scene::Node* _skeletonNode = nullptr;
    platform::view::SpriteRenderer* _progressBar = nullptr;
    std::string _prefix = kIdle;
    std::string _stage = "0";
    float _fill = 0;
    platform::skeleton::TrackEntry* _feedingEntry = nullptr;
    bool _isEyeControlActive = false;
    platform::Vector3 _eyeTarget{};
    task::CancellationTokenSource _life;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
