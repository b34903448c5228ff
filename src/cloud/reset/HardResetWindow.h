#pragma once
#include "cloud/reset/HardResetWindowData.h"
#include "ui/windows/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class RewardView;
}

namespace Orchardy::Scripts::HardReset {

class IHardResetService;

// Announces the fresh start and lists the compensation. Its one button
// starts the reset; there is no close button and no way to decline.
//
// Template settings (paths below the window's node): "header",
// "description", "buttonText" (Text), "submitButton" (Button), "rewards"
// (a node whose children are the reward slots in order, each with an
// "Amount" Text child; slots beyond the rewards are hidden).
class HardResetWindow final : public Core::Window<HardResetWindowData> {
public:
    static constexpr const char* _HEADER_KEY = "hard_reset_header";
    static constexpr const char* _HEADER_FALLBACK = "A fresh start";
    static constexpr const char* _DESCRIPTION_KEY = "hard_reset_description";
    static constexpr const char* _DESCRIPTION_FALLBACK =
        "The tower starts anew. Your progress will be reset, and these gifts wait for you once you reach level 2.";
    static constexpr const char* _BUTTON_KEY = "hard_reset_submit";
    static constexpr const char* _BUTTON_FALLBACK = "Start anew";

    explicit HardResetWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IHardResetService> hardResetService);

    void Setup(const HardResetWindowData& data) override;
    void HandleSubmit();

    platform::ui::Button* submitButton() const { return _submitButton; }
    const std::vector<Core::RewardView*>& rewardViews() const { return _rewardViews; }

protected:
    void Awake() override;

private:
    void WireSubmitButton();
    void SetupRewardViews(const std::vector<Rewards::PendingRewardData>& rewards);

    std::string _headerPath, _descriptionPath, _buttonTextPath, _submitButtonPath, _rewardsPath;
    platform::ui::Text* _header = nullptr;
    platform::ui::Text* _description = nullptr;
    platform::ui::Text* _buttonText = nullptr;
    platform::ui::Button* _submitButton = nullptr;
    std::vector<Core::RewardView*> _rewardViews;
    std::shared_ptr<IHardResetService> _hardResetService;
    int _submitListener = -1;
    bool _submitted = false;
};

} // namespace Orchardy::Scripts::HardReset
