#pragma once
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Events::CrystalMine {

// One mission on the mine's conveyor: its reward on a plate, with an aura
// while it waits; collected, the reward hops, shrinks and the plate fades.
//
// Template settings (paths): "plate" (a CanvasGroup), "aura", "rewardRoot", "reward" (a RewardViewHolder).
class CrystalMineConveyorSlot final : public Core::InnerView<Rewards::RewardData> {
public:
    explicit CrystalMineConveyorSlot(platform::scene::ComponentSettings& settings);

    void Setup(const Rewards::RewardData& reward) override;
    task::Task<void> PlayCollect(float hopHeight, float hopDuration, platform::tween::Ease hopEase, float holdDuration,
                                 float shrinkDuration, platform::tween::Ease shrinkEase, float plateFadeDuration);

    int missionIndex = 0;
    platform::ui::RectTransform* rectTransform() const;
    platform::Vector3 rewardWorldCenter() const;
    platform::scene::Node* aura() const { return _aura; }
    platform::ui::CanvasGroup* plate() const { return _plate.get(); }
    platform::ui::RectTransform* rewardRoot() const { return _rewardRoot.get(); }

protected:
    void Awake() override;

private:
    std::string _platePath, _auraPath, _rewardRootPath, _rewardPath;
    platform::scene::Ref<platform::ui::CanvasGroup> _plate;
    platform::scene::Node* _aura = nullptr;
    platform::scene::Ref<platform::ui::RectTransform> _rewardRoot;
    platform::scene::Ref<Rewards::RewardViewHolder> _reward;
    platform::Vector2 _rewardRestPosition{};
};

} // namespace Orchardy::Scripts::Events::CrystalMine
