/*
 * Dresses a skeleton in one of two skins and toggles a trail node. Setup puts on the default skin
 * after the base set-up, and ShowCloak swaps skins through the same SetSkin, which reports
 * failures and does not throw them at its callers.
 */
#include "tower/characters/FamiliarTowerCharacterAnimator.h"

#include "core/reporting/DebugExtension.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/Skeleton.h"

#include <stdexcept>

namespace Orchardy::Scripts::Tower {

FamiliarTowerCharacterAnimator::FamiliarTowerCharacterAnimator(platform::scene::ComponentSettings& settings)
    : TowerAvatarAnimator(settings),
      defaultSkin(settings.GetString("defaultSkin", "")),
      _cloakSkin(settings.GetString("cloakSkin", "")),
      _heartsPath(settings.GetString("heartsTrail", "")) {}

void FamiliarTowerCharacterAnimator::Awake() {
    TowerAvatarAnimator::Awake();
    // A trail assigned before Awake wins over the path.
    if (!_heartsTrail && !_heartsPath.empty()) _heartsTrail = node().Find(_heartsPath);
}

void FamiliarTowerCharacterAnimator::Setup() {
    TowerAvatarAnimator::Setup();
    SetSkin(defaultSkin);
}

void FamiliarTowerCharacterAnimator::ShowCloak(bool show) { SetSkin(show ? _cloakSkin : defaultSkin); }

void FamiliarTowerCharacterAnimator::SetSkin(const std::string& skin) {
    try {
        platform::skeleton::ISkeletonAnimation* animation = skeletonAnimation();
        platform::skeleton::Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
        if (!skeleton) throw std::logic_error("the familiar has no skeleton to wear skin '" + skin + "'");
        if (!skeleton->SetSkin(skin)) throw std::invalid_argument("the familiar's skeleton has no skin '" + skin + "'");
        // A new skin does not replace attachments already in the slots by itself. The setup pose
        // refreshes them, and applying the animation state afterwards brings back the current
        // pose, which would otherwise be lost until the next animation update.
        skeleton->SetToSetupPose();
        if (platform::skeleton::AnimationState* state = animation->state()) state->Apply(*skeleton);
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
}

void FamiliarTowerCharacterAnimator::SetHeartsAnimation(bool isToShow) {
    // The flight asks for this every frame, so the node is touched only on a change.
    if (isToShow == _isHeartsAnimating) return;
    _isHeartsAnimating = isToShow;
    if (platform::scene::Node* hearts = _heartsTrail.get()) hearts->SetActive(isToShow);
}

} // namespace Orchardy::Scripts::Tower
