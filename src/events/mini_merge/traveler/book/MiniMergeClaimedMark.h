#pragma once
#include "platform/math/Vector.h"
#include "platform/task/Task.h"

#include <memory>

namespace platform::scene {
class Node;
}
namespace platform::ui {
class CanvasGroup;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeUiBurst;

// How the collection book marks a reward as taken: at once (a render), as
// the taking itself (a shake, a burst, a flash and a punch), and as the
// claimed look arriving (a fade to half and a popping check mark). Every
// animation dies with its link.
class MiniMergeClaimedMark {
public:
    static constexpr platform::Vector3 _SHAKE_STRENGTH{8, 0, 0};
    static constexpr float _SHAKE_DURATION = 0.4f;
    static constexpr int _SHAKE_VIBRATO = 30;
    static constexpr float _PUNCH_STRENGTH = 0.25f;
    static constexpr float _PUNCH_DURATION = 0.5f;
    static constexpr int _PUNCH_VIBRATO = 6;
    static constexpr float _PUNCH_ELASTICITY = 0.5f;
    static constexpr float _FLASH_OFF_DELAY = 1.0f;
    static constexpr float _CLAIMED_ALPHA = 0.5f;
    static constexpr float _FADE_DURATION = 0.35f;
    static constexpr float _POP_DURATION = 0.4f;
    static constexpr float _POP_OVERSHOOT = 2.5f;

    static void Show(platform::ui::CanvasGroup* rewardGroup, platform::scene::Node* checkmark, bool isClaimed);
    static task::Task<void> Play(platform::ui::CanvasGroup* rewardGroup, platform::scene::Node* checkmark, platform::scene::Node& link);
    // The emitter is optional; a burst gone by the time the shake ends emits nothing.
    static task::Task<void> PlayAcquisition(platform::scene::Node& view, std::weak_ptr<MiniMergeUiBurst> emitter,
                                            platform::scene::Node& link);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
