#pragma once
#include "quests/weekly_goals/views/WeeklyGoalsViewData.h"

#include "ui/views/InnerView.h"

#include "platform/math/Color.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Quests {

// One task of a day: icon, description, progress, tokens and reward, with a
// claim label once done. A tap asks for a hint while in progress and for the
// claim once completed on an open day.
//
// Template settings (node paths): "wrapper", "background", "icon", "description",
// "progressBar", "tokensText", "tokensIcon", "reward", "plusLabel", "claimLabel",
// "button", "doneCheck", "rewardsGroup", "lock", "blocker", "completedOverlay"; sprites
// "defaultSprite", "completedSprite"; colours "defaultColor", "completedColor".
class WeeklyGoalsTaskView final : public Core::InnerView<WeeklyGoalsTaskViewData> {
public:
    static constexpr float kBreathScale = 1.1f;
    static constexpr float kBreathHalf = 0.8f;

    explicit WeeklyGoalsTaskView(platform::scene::ComponentSettings& settings);

    void Setup(const WeeklyGoalsTaskViewData& data) override;
    void Render();
    rx::Observable<WeeklyGoalsTaskView*> onClaim() const { return _onClaim.AsObservable(); }
    rx::Observable<WeeklyGoalsTaskView*> onHint() const { return _onHint.AsObservable(); }

    // The claim: shrinks away, comes back claimed and last among its siblings.
    task::Task<void> PlayClaimAnimation();
    // The day's unlock: lock and blocker fade, the rewards come in.
    task::Task<void> PlayUnlock(float duration);
    void PlayAppear(float duration, float delay);
    void SetButtonEnabled(bool enabled);
    // A completed task on an open day breathes until it is claimed.
    void StartBreathing();
    void StopBreathing();
    bool isBreathing() const { return _breathing.IsActive(); }
    platform::scene::Node* completedOverlay() const { return _completedOverlay; }

    const WeeklyGoalsTaskViewData& taskData() const { return _data; }
    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* description() const { return _description.get(); }
    platform::ui::Text* tokensText() const { return _tokensText.get(); }
    platform::scene::Node* claimLabel() const { return _claimLabel; }
    platform::scene::Node* lock() const { return _lock; }
    platform::scene::Node* doneCheck() const { return _doneCheck; }
    platform::scene::Node* tokensIcon() const { return _tokensIcon; }
    Rewards::RewardViewHolder* reward() const { return _reward.get(); }

protected:
    void Awake() override;

private:
    bool IsClaimable() const;
    std::string _wrapperPath, _backgroundPath, _iconPath, _descriptionPath, _progressBarPath, _tokensTextPath, _tokensIconPath,
        _rewardPath, _plusLabelPath, _claimLabelPath, _buttonPath, _doneCheckPath, _rewardsGroupPath, _lockPath, _blockerPath;
    std::string _completedOverlayPath;
    std::string _defaultSprite, _completedSprite;
    platform::Color _defaultColor, _completedColor;
    platform::scene::Node* _wrapper = nullptr;
    platform::scene::Ref<platform::ui::Image> _background, _icon;
    platform::scene::Ref<platform::ui::Text> _description, _tokensText, _plusLabel;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<Rewards::RewardViewHolder> _reward;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::CanvasGroup> _rewardsGroup;
    platform::scene::Node *_tokensIcon = nullptr, *_claimLabel = nullptr, *_doneCheck = nullptr, *_lock = nullptr, *_blocker = nullptr;
    platform::scene::Node* _completedOverlay = nullptr;
    platform::tween::Tween _breathing;
    WeeklyGoalsTaskViewData _data;
    rx::Subject<WeeklyGoalsTaskView*> _onClaim, _onHint;
};

} // namespace Orchardy::Scripts::Quests
