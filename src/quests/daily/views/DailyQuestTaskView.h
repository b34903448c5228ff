#pragma once
#include "quests/daily/DailyQuestsData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::Quests {

class DailyQuestsEnergyFlight;

// One task row: what to spend, how far the player got, its energy reward and
// the claim (completed) or go (in progress) button.
//
// Template settings (paths below the row): "canvasGroup", "gemIcon", "energyIcon", "description",
// "value", "progressFill" (a filled Image), "rewardValue", "rewardImage", "claimButton", "goButton",
// "doneCheckMark".
class DailyQuestTaskView final : public Core::InnerView<DailyQuestTaskData*> {
public:
    static constexpr const char* _GEM_TASK_DESC = "Use {0} gems";
    static constexpr const char* _ENERGY_TASK_DESC = "Spend {0} energy";

    explicit DailyQuestTaskView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<DailyQuestTaskData*>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Rewards::ICurrencyService> currency) { _currency = std::move(currency); }

    // The row works on the saved task itself: a claim writes its flag there.
    void Setup(DailyQuestTaskData* const& task) override;

    int taskIndex = 0;
    // Set by the window: the reward flies over it to the energy counter.
    std::shared_ptr<DailyQuestsEnergyFlight> energyFlight;
    std::function<void(int)> onCollectButtonClicked;
    std::function<void()> onGoButtonClicked;

    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    platform::ui::Button* goButton() const { return _goButton.get(); }
    platform::ui::Text* description() const { return _taskDescription.get(); }
    platform::ui::Text* value() const { return _taskValue.get(); }
    bool isCheckMarkShown() const;

protected:
    void Awake() override;

private:
    void SetupViewAsCollected();
    void SetupViewAsCompleted();
    void SetupViewAsInProgress();
    void Claim();

    std::string _cgPath, _gemIconPath, _energyIconPath, _descriptionPath, _valuePath, _progressPath;
    std::string _rewardValuePath, _rewardImagePath, _claimPath, _goPath, _checkPath;
    platform::scene::Ref<platform::ui::CanvasGroup> _taskCG;
    platform::scene::Ref<platform::ui::Image> _gemTaskSprite, _energyTaskSprite, _taskProgressBar, _taskRewardImage, _doneCheckMark;
    platform::scene::Ref<platform::ui::Text> _taskDescription, _taskValue, _taskRewardValue;
    platform::scene::Ref<platform::ui::Button> _claimButton, _goButton;
    std::shared_ptr<Rewards::ICurrencyService> _currency;
    DailyQuestTaskData* _task = nullptr;
};

} // namespace Orchardy::Scripts::Quests
