#pragma once
#include "ui/badges/BadgeView.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::skeleton {
class ISkeletonAnimation;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Orders {
class IOrdersPanelView;
}

namespace Orchardy::Scripts::Quests {

class IFamiliarQuestService;

// The familiar among the merge screen's orders, showing the item the current
// stage asks for. While that item lies on the field the familiar cheers, an
// aura glows and a tap collects it; otherwise a tap opens the quest window.
//
// Template settings: "skeleton" (node with the familiar's skeleton), "animationTarget", "button",
// "completeButton", "targetItemImage", "targetItemImageBG" (paths), "spriteInProgress" and
// "spriteComplete" (sprite names of the background), "completedAuraFx" (a CanvasGroup).
class FamiliarQuestOrderBadge final : public UI::BadgeView {
public:
    static constexpr const char* kAddress = "FamiliarQuestOrderBadge";
    static constexpr float _AURA_FADE_DURATION = 0.3f;
    static constexpr const char* kReadyAnimation = "emotions/eureka_idle";
    static constexpr const char* kWaitingAnimation = "emotions/calm_idle";

    explicit FamiliarQuestOrderBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IFamiliarQuestService> service, std::shared_ptr<const MergeField::MergeFieldConfig> config,
                   std::shared_ptr<Orders::IOrdersPanelView> ordersPanel);

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Button* completeButton() const { return _completeButton.get(); }
    platform::ui::Image* targetItemImage() const { return _targetItemImage.get(); }
    platform::ui::Image* targetItemImageBG() const { return _targetItemImageBG.get(); }
    platform::ui::CanvasGroup* aura() const { return _completed_aura_fx.get(); }
    // The animation last asked of the familiar.
    const std::string& currentAnimation() const { return _currentAnimation; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetupBadge() override;

private:
    void FindParts();
    void SetupStage();
    void ApplyReadyLook(bool ready);
    void OnBadgeClick();
    void OnCompleteClick();
    void Collect();
    void FadeAuraIn();
    void FadeAuraOut();
    void PlayFamiliar(const char* animation);

    std::string _skeletonPath, _animationTargetPath, _buttonPath, _completeButtonPath, _targetImagePath, _targetBgPath,
        _auraPath;
    std::string _spriteInProgress, _spriteComplete, _currentAnimation;
    platform::skeleton::ISkeletonAnimation* _skeletonAnimationController = nullptr;
    platform::scene::Ref<platform::ui::RectTransform> _animationTarget;
    platform::scene::Ref<platform::ui::Button> _button, _completeButton;
    platform::scene::Ref<platform::ui::Image> _targetItemImage, _targetItemImageBG;
    platform::scene::Ref<platform::ui::CanvasGroup> _completed_aura_fx;
    // The current stage's subscriptions; a stage change sets them up again.
    rx::CompositeDisposable _stageCollector;
    platform::tween::Tween _auraTween;
    std::shared_ptr<IFamiliarQuestService> _familiarQuestService;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<Orders::IOrdersPanelView> _ordersPanelView;
    bool _found = false;
};

} // namespace Orchardy::Scripts::Quests
