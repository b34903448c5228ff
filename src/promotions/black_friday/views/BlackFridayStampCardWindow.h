#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"
#include "promotions/black_friday/IBlackFridayPromotionService.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::render {
class MaterialInstance;
struct Sprite;
} // namespace platform::render
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Promotions {

// The sale's stamp card: its slots with the stamps collected, the grand
// prize and the sale's countdown. Opened after a purchase it drops the
// newest stamp onto its slot; a full card's button claims the prize, which
// the sale pays once the window has closed.
//
// Template settings (paths): "timer", "description", "slots" and "stamps" (lists, stamp i a child of
// slot i), "grandPrize" (list of reward holders), "letsShopButton", "letsShopImage", "letsShopLabel",
// "letsShopGlow"; sprite names "collectedStamp", "emptyStamp"; "shineShader", the button's sweep shader.
class BlackFridayStampCardWindow final : public Core::WindowWithCloseButton<BlackFridayStampCardWindowData> {
public:
    static constexpr const char* _LETS_SHOP_LABEL = "Let's shop!";
    static constexpr const char* _GET_REWARDS_LABEL = "Get Rewards!";
    static constexpr float _DROP_SCALE = 4.5f;
    static constexpr float _DROP_TILT = -20.0f;

    explicit BlackFridayStampCardWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<BlackFridayStampCardWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IBlackFridayPromotionService> service) { _service = std::move(service); }

    void Setup(const BlackFridayStampCardWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    platform::ui::Text* description() const { return _description.get(); }
    platform::ui::Text* letsShopLabel() const { return _letsShopLabel.get(); }
    platform::ui::Button* letsShopButton() const { return _letsShopButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    const std::vector<platform::scene::Node*>& slots() const { return _slots; }
    const std::vector<platform::scene::Ref<platform::ui::Image>>& stamps() const { return _stamps; }
    // The stamp that drops at this opening; -1 for none.
    int newStampIndex() const { return _newStampIndex; }
    bool isShining() const;
    bool IsCollectedLook(int index) const;

protected:
    void Awake() override;

private:
    void SetStamp(platform::ui::Image* stamp, const platform::render::Sprite* sprite, float scale, float tilt, float alpha);
    void SetButtonCta(bool isClaim);
    void StartShine();
    void PlayNewStamp();
    static task::Task<void> AfterSetup(platform::scene::Ref<BlackFridayStampCardWindow> self, task::Task<void> appear);

    std::string _timerPath, _descriptionPath, _letsShopButtonPath, _letsShopImagePath, _letsShopLabelPath, _letsShopGlowPath,
        _collectedStampName, _emptyStampName, _shineShader;
    std::vector<std::string> _slotPaths, _stampPaths, _grandPrizePaths;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<platform::ui::Text> _description, _letsShopLabel;
    std::vector<platform::scene::Node*> _slots;
    std::vector<platform::scene::Ref<platform::ui::Image>> _stamps;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _grandPrize;
    platform::scene::Ref<platform::ui::Button> _letsShopButton;
    platform::scene::Ref<platform::ui::Image> _letsShopImage, _letsShopGlow;
    const platform::render::Sprite* _collectedStamp = nullptr;
    const platform::render::Sprite* _emptyStamp = nullptr;
    std::shared_ptr<platform::render::MaterialInstance> _shineMaterial, _shineInstance;
    std::shared_ptr<IBlackFridayPromotionService> _service;
    platform::ui::Image* _newStamp = nullptr;
    int _newStampIndex = -1;
    platform::tween::Sequence _drop;
    rx::CompositeDisposable _setupSubscriptions;
};

bool RegisterBlackFridayComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
