/*
 * Shows one daily task as a row and lets the player claim its reward or go and work on it. The
 * constructor only keeps node paths, Awake turns them into components, and Setup fills those from
 * the saved task and picks one of three looks. Claim handles the reward, marks the saved task and
 * reports through a callback. A component that was not found is skipped, so the row still works
 * with parts of the template absent.
 */
#include "quests/daily/views/DailyQuestTaskView.h"

#include "quests/daily/views/DailyQuestsEnergyFlight.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "data/localization/LocalizationUtils.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Quests {

namespace {
// Switches the whole node, so anything below it disappears too. An empty reference is ignored.
template <class T>
void SetShown(const platform::scene::Ref<T>& ref, bool shown) {
    if (ref) ref->node().SetActive(shown);
}
} // namespace

// A setting left out becomes an empty path. For the canvas group, Awake then takes the one on the
// row's own node.
DailyQuestTaskView::DailyQuestTaskView(platform::scene::ComponentSettings& settings)
    : _cgPath(settings.GetString("canvasGroup", "")),
      _gemIconPath(settings.GetString("gemIcon", "")),
      _energyIconPath(settings.GetString("energyIcon", "")),
      _descriptionPath(settings.GetString("description", "")),
      _valuePath(settings.GetString("value", "")),
      _progressPath(settings.GetString("progressFill", "")),
      _rewardValuePath(settings.GetString("rewardValue", "")),
      _rewardImagePath(settings.GetString("rewardImage", "")),
      _claimPath(settings.GetString("claimButton", "")),
      _goPath(settings.GetString("goButton", "")),
      _checkPath(settings.GetString("doneCheckMark", "")) {}

void DailyQuestTaskView::Awake() {
    InnerView::Awake();
    const platform::scene::Node& root = node();
    using platform::scene::FindComponentAt;
    _taskCG = _cgPath.empty() ? node().GetComponent<platform::ui::CanvasGroup>()
                              : FindComponentAt<platform::ui::CanvasGroup>(root, _cgPath);
    _gemTaskSprite = FindComponentAt<platform::ui::Image>(root, _gemIconPath);
    _energyTaskSprite = FindComponentAt<platform::ui::Image>(root, _energyIconPath);
    _taskDescription = FindComponentAt<platform::ui::Text>(root, _descriptionPath);
    _taskValue = FindComponentAt<platform::ui::Text>(root, _valuePath);
    _taskProgressBar = FindComponentAt<platform::ui::Image>(root, _progressPath);
    _taskRewardValue = FindComponentAt<platform::ui::Text>(root, _rewardValuePath);
    _taskRewardImage = FindComponentAt<platform::ui::Image>(root, _rewardImagePath);
    _claimButton = FindComponentAt<platform::ui::Button>(root, _claimPath);
    _goButton = FindComponentAt<platform::ui::Button>(root, _goPath);
    _doneCheckMark = FindComponentAt<platform::ui::Image>(root, _checkPath);
}

void DailyQuestTaskView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<Rewards::ICurrencyService>());
}

void DailyQuestTaskView::Setup(DailyQuestTaskData* const& task) {
    InnerView::Setup(task);
    // Only the pointer is kept, so the saved task has to outlive the row's use of it. With a null
    // task the texts, icons and buttons stay as they were.
    _task = task;
    if (!_task) return;
    const bool gem = _task->questTaskType == EDailyQuestTaskType::GemSpend;
    SetShown(_gemTaskSprite, gem);
    SetShown(_energyTaskSprite, !gem);
    // The localized text is itself the format pattern and is known only at run time, hence
    // fmt::runtime. With a target of 5, "Use {0} gems" becomes "Use 5 gems"; a translation with a
    // malformed placeholder makes fmt throw.
    if (_taskDescription)
        _taskDescription->setText(fmt::format(fmt::runtime(Core::LocalizationUtils::GetLocalizedStringOr(
                                                  gem ? "daily_quests.task.gems" : "daily_quests.task.energy",
                                                  gem ? _GEM_TASK_DESC : _ENERGY_TASK_DESC)),
                                              _task->targetValue));
    if (_taskValue) _taskValue->setText(fmt::format("{}/{}", _task->currentValue, _task->targetValue));
    // The cast avoids integer division: 50 of 200 fills 0.25 of the bar. A target of zero shows a
    // full bar and never divides.
    if (_taskProgressBar)
        _taskProgressBar->setFillAmount(_task->targetValue > 0 ? std::clamp(static_cast<float>(_task->currentValue) / _task->targetValue, 0.f, 1.f)
                                                              : 1.f);
    if (_taskRewardValue) _taskRewardValue->setText(std::to_string(_task->reward.count));
    // Collected is tested first because a claimed task normally has isCompleted set as well and
    // would otherwise show its claim button again.
    if (_task->isCollected)
        SetupViewAsCollected();
    else if (_task->isCompleted)
        SetupViewAsCompleted();
    else
        SetupViewAsInProgress();
    // Both buttons are wired whatever the task's state; the look chosen above decides which one
    // the player can see.
    if (_claimButton)
        Core::ReactiveEx::OnClickOnceRx(_claimButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) { Claim(); })
            .AddTo(collector());
    if (_goButton)
        Core::ReactiveEx::OnClickOnceRx(_goButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (onGoButtonClicked) onGoButtonClicked();
            })
            .AddTo(collector());
}

bool DailyQuestTaskView::isCheckMarkShown() const { return _doneCheckMark && _doneCheckMark->node().activeSelf(); }

// The faded row keeps its check mark and loses both buttons, leaving nothing to press.
void DailyQuestTaskView::SetupViewAsCollected() {
    if (_taskCG) _taskCG->alpha = 0.3f;
    SetShown(_doneCheckMark, true);
    SetShown(_claimButton, false);
    SetShown(_goButton, false);
}

// The only look that shows the claim button; progress made while the row is open does not bring it
// up until Setup runs again.
void DailyQuestTaskView::SetupViewAsCompleted() {
    if (_taskCG) _taskCG->alpha = 1.f;
    SetShown(_doneCheckMark, false);
    SetShown(_claimButton, true);
    SetShown(_goButton, false);
}

void DailyQuestTaskView::SetupViewAsInProgress() {
    if (_taskCG) _taskCG->alpha = 1.f;
    SetShown(_doneCheckMark, false);
    SetShown(_claimButton, false);
    SetShown(_goButton, true);
}

void DailyQuestTaskView::Claim() {
    // The saved flag, not the button's visibility, is what stops a second payout for the same
    // task.
    if (!_task || _task->isCollected) return;
    PlaySound("ClickClip");
    if (_task->reward.type == Rewards::ERewardType::EnergyCurrency) {
        PlaySound("EnergyCollectClip");
        // Just one branch runs: with a flight set, the amount is handed to it and this row adds
        // nothing itself. Without a reward image the flight gets no sprite and starts from the
        // row's own node.
        if (energyFlight)
            energyFlight->Fly(_task->reward.count, _taskRewardImage ? _taskRewardImage->sprite() : nullptr,
                              _taskRewardImage ? _taskRewardImage->node() : node(), {4.f, 1.2f, 0.7f});
        else if (_currency)
            _currency->energyStorage().Add(_task->reward.count, "daily_tasks");
    }
    // Set before the callback, so a listener that goes through the day's tasks already sees this
    // one as claimed.
    _task->isCollected = true;
    if (onCollectButtonClicked) onCollectButtonClicked(taskIndex);
    SetupViewAsCollected();
}

} // namespace Orchardy::Scripts::Quests
