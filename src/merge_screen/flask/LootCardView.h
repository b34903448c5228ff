#pragma once
#include "merge_screen/flask/LootCardAnimator.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
}
namespace Orchardy::Scripts::Core {
class RewardViewWithRays;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Rewards {
struct PendingRewardData;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// One of the loot window's three bonus cards: locked until picked, then
// flipped to show its reward; the cards the stage does not allow are blocked.
//
// Template settings (paths): "button", "rewardView", "blockImage", "faceItem"
// (the item's picture on the turning face), "animator" (empty: this node).
class LootCardView final : public Core::InnerView<> {
public:
    explicit LootCardView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(std::shared_ptr<const MergeField::MergeFieldConfig> fieldConfig, const platform::render::ISpriteSource* sprites);
    void Setup() override;
    task::Task<void> Unlock(Rewards::PendingRewardData reward);
    void Block();
    void Interact();
    void Hint();

    ELootCardState state() const { return _state; }
    platform::ui::Button* button() const { return _button.get(); }
    Core::RewardViewWithRays* rewardView() const { return _rewardView.get(); }
    platform::ui::Image* blockImage() const { return _blockImage.get(); }
    LootCardAnimator* animator() const { return _animator; }

protected:
    void Awake() override;

private:
    std::string _buttonPath, _rewardViewPath, _blockImagePath, _faceItemPath, _animatorPath;
    ELootCardState _state = ELootCardState::Locked;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<Core::RewardViewWithRays> _rewardView;
    platform::scene::Ref<platform::ui::Image> _blockImage;
    platform::scene::Ref<platform::ui::Image> _faceItem;
    LootCardAnimator* _animator = nullptr;
    std::shared_ptr<const MergeField::MergeFieldConfig> _fieldConfig;
    const platform::render::ISpriteSource* _sprites = nullptr;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
