#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Progress {

// The speaker's avatar in the story messenger: the line's emotion once, then
// that emotion's "_idle" looping, in the cloak skin when the familiar's cloak
// is worn.
//
// Template settings: "cloakSkin" (skin name, may be empty).
class MessengerAvatarAnimator : public UI::SkeletonAnimationControllerBase {
public:
    static constexpr const char* kIdleSuffix = "_idle";

    MessengerAvatarAnimator() = default;
    explicit MessengerAvatarAnimator(platform::scene::ComponentSettings& settings);

    // Called before Setup while the familiar's cloak is active.
    void WearCloak();
    void Setup(const std::string& emotionId);

    std::string _cloakSkin;

protected:
    void OnDestroy() override;

private:
    static task::Task<void> PlayEmotion(MessengerAvatarAnimator* self, std::string emotionId, task::Lifetime life);

    std::unique_ptr<task::CancellationTokenSource> _idleAnimationCts;
};

} // namespace Orchardy::Scripts::Progress
