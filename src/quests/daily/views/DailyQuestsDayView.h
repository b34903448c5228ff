#pragma once
#include "quests/daily/DailyQuestsData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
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
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
class ICurrencyService;
class IGrantRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Quests {

class DailyQuestsEnergyFlight;

// One day tile of the strip: its reward, and by the day's place in the cycle
// a check mark (done), a claim button (running day done), a progress bar
// (running day) or a lock (days ahead).
//
// Template settings (paths below the tile): "rewardCanvasGroup", "rewardView" (a RewardViewHolder),
// "progressFill" (a filled Image), "dayTitleOnProgress", "dayTitleOnLocked", "piffHolder",
// "doneCheckMark", "progressBarHolder", "lockerHolder", "claimButton"; "energyCollectSprite" names the
// flying icons' sprite (the energy icon).
class DailyQuestsDayView final : public Core::InnerView<DailyQuestsDayData*> {
public:
    explicit DailyQuestsDayView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<DailyQuestsDayData*>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Rewards::ICurrencyService> currency, std::shared_ptr<Rewards::IGrantRewardService> grants);

    // `currentDayIndex` decides the look; the tile works on the saved day itself.
    void Setup(DailyQuestsDayData* day, int currentDayIndex);
    void Setup(DailyQuestsDayData* const& day) override { Setup(day, _currentDayIndex); }
    void UpdateDayProgress(int completedTasks, int totalTasks);

    int dayIndex = 0;
    // Set by the window: an energy reward flies over it to the energy counter.
    std::shared_ptr<DailyQuestsEnergyFlight> energyFlight;
    std::function<void()> onCollectButtonClicked;

    platform::scene::Node* piffHolder() const { return _piffHolder; }
    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    bool isClaimShown() const;
    bool isCheckMarkShown() const;
    bool isLockerShown() const;
    bool isProgressShown() const;
    float progress() const;

protected:
    void Awake() override;

private:
    void ResetView();
    void SetupViewAsCollected();
    void SetupViewAsCompleted();
    void SetupViewAsInProgress();
    void SetupViewAsNextDay();
    void Claim();

    std::string _rewardCgPath, _rewardViewPath, _progressPath, _titleProgressPath, _titleLockedPath, _piffPath;
    std::string _checkPath, _progressHolderPath, _lockerPath, _claimPath, _energyCollectSprite;
    platform::scene::Ref<platform::ui::CanvasGroup> _dayRewardViewCG;
    platform::scene::Ref<Rewards::RewardViewHolder> _dayRewardView;
    platform::scene::Ref<platform::ui::Image> _progressBar, _doneCheckMark;
    platform::scene::Ref<platform::ui::Text> _dayTitleOnProgress, _dayTitleOnLocked;
    platform::scene::Node* _piffHolder = nullptr;
    platform::scene::Node* _progressBarHolder = nullptr;
    platform::scene::Node* _lockerHolder = nullptr;
    platform::scene::Ref<platform::ui::Button> _claimButton;
    std::shared_ptr<Rewards::ICurrencyService> _currency;
    std::shared_ptr<Rewards::IGrantRewardService> _grants;
    DailyQuestsDayData* _day = nullptr;
    int _currentDayIndex = 0;
};

} // namespace Orchardy::Scripts::Quests
