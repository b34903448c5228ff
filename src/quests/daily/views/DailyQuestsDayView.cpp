/*
 * Draws one day of the daily quests strip and pays its reward on a claim. Setup() clears the tile
 * with ResetView() and then switches on the parts of exactly one state: collected, completed, in
 * progress or locked. UpdateDayProgress() later moves the running day's bar or swaps it for the
 * claim button. The tile keeps a raw pointer to the saved day and writes isCollected into it, so
 * that day must stay in place while the tile is in use.
 */
#include "quests/daily/views/DailyQuestsDayView.h"

#include "quests/daily/views/DailyQuestsEnergyFlight.h"

#include "data/localization/LocalizationUtils.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/service/IGrantRewardService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/records/LegacyRewardDataConverter.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/Sprite.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Quests {

namespace {
// The helpers accept a missing node or component, so a template may leave out parts of the tile.
void SetShown(platform::scene::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
template <class T>
void SetShown(const platform::scene::Ref<T>& ref, bool shown) {
    if (ref) ref->node().SetActive(shown);
}
template <class T>
bool Shown(const platform::scene::Ref<T>& ref) {
    return ref && ref->node().activeSelf();
}
} // namespace

// Only paths are read here; the nodes behind them are looked up in Awake().
DailyQuestsDayView::DailyQuestsDayView(platform::scene::ComponentSettings& settings)
    : _rewardCgPath(settings.GetString("rewardCanvasGroup", "")),
      _rewardViewPath(settings.GetString("rewardView", "")),
      _progressPath(settings.GetString("progressFill", "")),
      _titleProgressPath(settings.GetString("dayTitleOnProgress", "")),
      _titleLockedPath(settings.GetString("dayTitleOnLocked", "")),
      _piffPath(settings.GetString("piffHolder", "")),
      _checkPath(settings.GetString("doneCheckMark", "")),
      _progressHolderPath(settings.GetString("progressBarHolder", "")),
      _lockerPath(settings.GetString("lockerHolder", "")),
      _claimPath(settings.GetString("claimButton", "")),
      _energyCollectSprite(settings.GetString("energyCollectSprite", "icon_heart_currency")) {}

void DailyQuestsDayView::Awake() {
    InnerView::Awake();
    const platform::scene::Node& root = node();
    using platform::scene::FindComponentAt;
    _dayRewardViewCG = FindComponentAt<platform::ui::CanvasGroup>(root, _rewardCgPath);
    _dayRewardView = FindComponentAt<Rewards::RewardViewHolder>(root, _rewardViewPath);
    _progressBar = FindComponentAt<platform::ui::Image>(root, _progressPath);
    _dayTitleOnProgress = FindComponentAt<platform::ui::Text>(root, _titleProgressPath);
    _dayTitleOnLocked = FindComponentAt<platform::ui::Text>(root, _titleLockedPath);
    _doneCheckMark = FindComponentAt<platform::ui::Image>(root, _checkPath);
    _claimButton = FindComponentAt<platform::ui::Button>(root, _claimPath);
    // These three are plain nodes that are only switched on and off or used as a parent, so no
    // component is looked up on them. An empty path leaves the pointer null.
    _piffHolder = _piffPath.empty() ? nullptr : node().Find(_piffPath);
    _progressBarHolder = _progressHolderPath.empty() ? nullptr : node().Find(_progressHolderPath);
    _lockerHolder = _lockerPath.empty() ? nullptr : node().Find(_lockerPath);
}

void DailyQuestsDayView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs).
    Construct(resolver.Resolve<Rewards::ICurrencyService>(), resolver.TryResolve<Rewards::IGrantRewardService>());
}

void DailyQuestsDayView::Construct(std::shared_ptr<Rewards::ICurrencyService> currency,
                                   std::shared_ptr<Rewards::IGrantRewardService> grants) {
    _currency = std::move(currency);
    _grants = std::move(grants);
}

// The one-argument Setup() also ends up here with the index stored last, which is why
// _currentDayIndex is kept. The caller must set dayIndex beforehand, because both the titles and
// the choice of state depend on it.
void DailyQuestsDayView::Setup(DailyQuestsDayData* day, int currentDayIndex) {
    InnerView::Setup(day);
    _day = day;
    _currentDayIndex = currentDayIndex;
    ResetView();
    // Without a day the tile stays in its cleared look with no claim handler, and
    // UpdateDayProgress() and Claim() return early.
    if (!_day) return;
    if (_dayRewardView) _dayRewardView->Setup(Rewards::LegacyRewardDataConverter::FromLegacy(_day->reward));
    // dayIndex counts from zero and the titles from one, so index 2 reads "Day 3" with the
    // fallback text. The pattern is known only at run time, hence fmt::runtime.
    if (_dayTitleOnProgress)
        _dayTitleOnProgress->setText(
            fmt::format(fmt::runtime(Core::LocalizationUtils::GetLocalizedStringOr("daily_quests.day", "Day {0}")), dayIndex + 1));
    if (_dayTitleOnLocked) _dayTitleOnLocked->setText(std::to_string(dayIndex + 1));
    // The order of the tests matters. With currentDayIndex 3, tiles 0 to 2 look collected whatever
    // their flags say, tile 3 is chosen by its flags, and tile 4 and later are locked. On the
    // running day isCollected is tested before isCompleted, so a claimed day doesn't offer its
    // button again.
    if (dayIndex < currentDayIndex || _day->isCollected)
        SetupViewAsCollected();
    else if (dayIndex == currentDayIndex && _day->isCompleted)
        SetupViewAsCompleted();
    else if (dayIndex == currentDayIndex)
        SetupViewAsInProgress();
    else
        SetupViewAsNextDay();
    if (_claimButton)
        Core::ReactiveEx::OnClickOnceRx(_claimButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) { Claim(); })
            .AddTo(collector());
}

// Takes the counts from the caller and does not look at isCompleted. The window calls this before
// it tells the service that the day is complete, so the claim button must not depend on that flag.
void DailyQuestsDayView::UpdateDayProgress(int completedTasks, int totalTasks) {
    if (!_day) return;
    if (completedTasks < totalTasks) {
        // The cast forces a float division: 2 of 5 tasks gives 0.4, where integers would give 0.
        if (_progressBar) _progressBar->setFillAmount(totalTasks > 0 ? static_cast<float>(completedTasks) / totalTasks : 0.f);
        return;
    }
    // All tasks are done, so the bar has to go before the claim button or the check mark appears.
    ResetView();
    if (_day->isCollected)
        SetupViewAsCollected();
    else
        SetupViewAsCompleted();
}

bool DailyQuestsDayView::isClaimShown() const { return Shown(_claimButton); }
bool DailyQuestsDayView::isCheckMarkShown() const { return Shown(_doneCheckMark); }
bool DailyQuestsDayView::isLockerShown() const { return _lockerHolder && _lockerHolder->activeSelf(); }
bool DailyQuestsDayView::isProgressShown() const { return _progressBarHolder && _progressBarHolder->activeSelf(); }
float DailyQuestsDayView::progress() const { return _progressBar ? _progressBar->fillAmount() : 0.f; }

// The SetupViewAs... methods only switch parts on, so this must run before each of them or parts
// of the former state stay visible. The alpha is put back because the collected look dims the
// reward to 0.4.
void DailyQuestsDayView::ResetView() {
    SetShown(_doneCheckMark, false);
    SetShown(_progressBarHolder, false);
    SetShown(_claimButton, false);
    SetShown(_lockerHolder, false);
    if (_dayRewardViewCG) _dayRewardViewCG->alpha = 1.f;
}

void DailyQuestsDayView::SetupViewAsCollected() {
    if (_dayRewardViewCG) _dayRewardViewCG->alpha = 0.4f;
    SetShown(_doneCheckMark, true);
}

void DailyQuestsDayView::SetupViewAsCompleted() { SetShown(_claimButton, true); }

void DailyQuestsDayView::SetupViewAsInProgress() { SetShown(_progressBarHolder, true); }

void DailyQuestsDayView::SetupViewAsNextDay() { SetShown(_lockerHolder, true); }

// Pays first, then sets the flag, then tells the window, then redraws. The window's callback has
// the service check the red dot, so isCollected must already be true by then.
void DailyQuestsDayView::Claim() {
    // The flag also guards against paying twice: once it is set, a further call does nothing.
    if (!_day || _day->isCollected) return;
    PlaySound("ClickClip");
    if (_day->reward.type == Rewards::ERewardType::EnergyCurrency) {
        PlaySound("EnergyCollectClip");
        // Only one of the two branches may pay. Fly() books the whole amount in the energy storage
        // itself, so an Add() on top would count the reward twice.
        if (energyFlight) {
            const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
            const platform::render::Sprite* icon = ui && ui->sprites() ? ui->sprites()->FindSprite(_energyCollectSprite) : nullptr;
            // The style values are spread 4, scale 1.4 and speed 0.7, in the order of the struct's
            // fields. Icons start from the reward view, or from the tile itself when there is
            // none. A null icon is passed on when the sprite system isn't there.
            energyFlight->Fly(_day->reward.count, icon, _dayRewardView ? _dayRewardView->node() : node(), {4.f, 1.4f, 0.7f});
        } else if (_currency) {
            _currency->energyStorage().Add(_day->reward.count, "daily_tasks");
        }
    } else if (_grants) {
        // The grant is started but not awaited, so the tile changes its look within the same call.
        Core::DebugExtension::ForgetWithReport(_grants->GrantRewards({_day->reward}, true, "daily_task", true));
    }
    _day->isCollected = true;
    if (onCollectButtonClicked) onCollectButtonClicked();
    ResetView();
    SetupViewAsCollected();
}

} // namespace Orchardy::Scripts::Quests
