/*
 * Drives a bubble that shows a count over a goal, an icon and a ready mark. Awake turns the stored
 * paths into references, Construct brings the services, and Setup then picks one of two modes:
 * counting coins or following the current chore. In chore mode several streams lead to Refresh,
 * which rebuilds the display from the services' present state, not from the value delivered. Show
 * and Hide share one tween handle, so a new animation replaces the running one.
 */
#include "tower/characters/CharacterChoreView.h"

#include "core/audio/ISoundService.h"
#include "data/static_data/IStaticDataService.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/ComingSoonWindowData.h"
#include "progress/days/IChoreRequirementData.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "progress/windows/ChoreTypePresenters.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/di/Container.h"
#include "platform/rx/Unit.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Tower {
namespace {

constexpr float kScaleSeconds = 0.3f;

// Null for an empty path, a path that leads nowhere or a node without a T; a template may leave
// parts out, so users test the reference first.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* node = path.empty() ? nullptr : root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

CharacterChoreView::CharacterChoreView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("choreButton", "")),
      _textPath(settings.GetString("textView", "")),
      _notifierPath(settings.GetString("redNotifier", "")),
      _auraPath(settings.GetString("auraFlare", "")),
      _presentersPath(settings.GetString("choreTypePresenters", "")) {}

void CharacterChoreView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs); the tables (no resources
    // folder).
    Construct(resolver.TryResolve<Progress::IPlayerProgressService>(), resolver.TryResolve<Data::IStaticDataService>(),
              resolver.Resolve<Rewards::ICurrencyService>());
}

void CharacterChoreView::Construct(std::shared_ptr<Progress::IPlayerProgressService> playerProgressService,
                                   std::shared_ptr<Data::IStaticDataService> staticDataService,
                                   std::shared_ptr<Rewards::ICurrencyService> currencyService) {
    _playerProgressService = std::move(playerProgressService);
    _staticDataService = std::move(staticDataService);
    _currencyService = std::move(currencyService);
}

void CharacterChoreView::Awake() {
    InnerView::Awake();
    _choreButton = ComponentAt<platform::ui::Button>(node(), _buttonPath);
    _textView = ComponentAt<platform::ui::Text>(node(), _textPath);
    _redNotifier = ComponentAt<UI::RedNotifier>(node(), _notifierPath);
    _auraFlare = _auraPath.empty() ? nullptr : node().Find(_auraPath);
    _choreTypePresenters = ComponentAt<Progress::ChoreTypePresenters>(node(), _presentersPath);
}

void CharacterChoreView::OnDestroy() {
    // Held apart from collector() because it is replaced during the view's life; its callback
    // captures this, so it is ended here by hand.
    _requirementSubscription.Dispose();
    InnerView::OnDestroy();
}

void CharacterChoreView::Setup() {
    InnerView::Setup();
    if (!_playerProgressService) return;
    if (platform::ui::Button* button = _choreButton.get()) {
        button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                if (_soundService) _soundService->Play("ClickClip");
                _playerProgressService->ShowDayProgress();
            })
            .AddTo(collector());
    }
    // The mode is chosen once per Setup; a later change of isComingSoonActive does not switch it.
    if (_playerProgressService->isComingSoonActive()) {
        SetupComingSoon();
    } else {
        SetupChores();
    }
}

void CharacterChoreView::SetupComingSoon() {
    if (Progress::ChoreTypePresenters* presenters = _choreTypePresenters.get())
        presenters->ToggleChoreTypePresenters(Progress::EChoreType::CollectCoins);
    if (!_currencyService) return;
    _currencyService->coinStorage()
        .amountRx()
        .Subscribe([this](const int32_t& coins) {
            // The shown count is capped while readiness compares the real amount: were the
            // threshold 100, 40 coins would read 40/100 and not ready, 130 would read 100/100 and
            // ready.
            const int goal = Progress::FULFILLMENT_COIN_THRESHOLD;
            SetReady(coins >= goal);
            ShowText(std::min<int>(coins, goal), goal);
        })
        .AddTo(collector());
}

// Makes no first Refresh of its own, so the display is filled once one of these streams delivers a
// value.
void CharacterChoreView::SetupChores() {
    const Progress::IPlayerProgressStateData& state = _playerProgressService->progressData();
    // A day switch may land on the index the last day ended at, so the day counts too.
    state.currentDayIdRx().Subscribe([this](const std::string&) { FollowRequirement(); }).AddTo(collector());
    state.currentChoreIndexRx().Subscribe([this](const int32_t&) { FollowRequirement(); }).AddTo(collector());
    _playerProgressService->isChoreFulfilledRx().Subscribe([this](const bool&) { Refresh(); }).AddTo(collector());
}

// Each chore has its own requirement: the bubble moves on with it.
void CharacterChoreView::FollowRequirement() {
    // Ended before the new lookup, so a finished chore's progress no longer triggers Refresh and a
    // change of both day and index leaves one subscription, not two.
    _requirementSubscription.Dispose();
    std::shared_ptr<Progress::IChoreRequirementData> requirement = _playerProgressService->dayChoreRequirementData();
    // Without a requirement there is no progress stream to bring about a Refresh, so it is called
    // directly and the text becomes 0/0.
    if (!requirement) {
        Refresh();
        return;
    }
    _requirementSubscription = requirement->progressRx().Subscribe([this](const int32_t&) { Refresh(); });
}

void CharacterChoreView::Refresh() {
    if (!_playerProgressService || !_staticDataService) return;
    const Progress::IPlayerProgressStateData& state = _playerProgressService->progressData();
    const auto& days = _staticDataService->playerProgressConfigs().daysProgressData();
    const auto day = days.find(state.currentDayId());
    const int index = state.currentChoreIndex();
    // An unknown day or an index outside its chores leaves the last icon standing; text and ready
    // mark are still updated below.
    if (day != days.end() && index >= 0 && index < static_cast<int>(day->second.chores.size())) {
        if (Progress::ChoreTypePresenters* presenters = _choreTypePresenters.get())
            presenters->ToggleChoreTypePresenters(day->second.chores[static_cast<size_t>(index)].type);
    }
    std::shared_ptr<Progress::IChoreRequirementData> requirement = _playerProgressService->dayChoreRequirementData();
    const int goal = requirement ? requirement->goal() : 0;
    // Readiness follows the service's flag, not the count. With goal 5 and progress 7 the text is
    // 5/5 but the bubble is not ready until the flag is set; once set, it reads 5/5 even at
    // progress 3.
    if (_playerProgressService->isChoreFulfilledRx().Value()) {
        SetReady(true);
        ShowText(goal, goal);
        return;
    }
    SetReady(false);
    ShowText(requirement ? std::min<int>(requirement->progressRx().Value(), goal) : 0, goal);
}

void CharacterChoreView::SetReady(bool ready) {
    if (UI::RedNotifier* notifier = _redNotifier.get()) {
        if (ready) {
            notifier->Setup(1);
        } else {
            notifier->Hide();
        }
    }
    if (platform::scene::Node* aura = _auraFlare.get()) aura->SetActive(ready);
}

void CharacterChoreView::ShowText(int value, int goal) {
    if (platform::ui::Text* text = _textView.get()) text->setText(fmt::format("{0}/{1}", value, goal));
}

void CharacterChoreView::Show() {
    // Remembered on the first Show only: after a Hide the node's scale is zero or on its way
    // there, and reading it again would make that the size to grow to.
    if (!_startScale) _startScale = node().localScale();
    node().setLocalScale({0, 0, 0});
    InnerView::Show();
    // A shrink still running would fight the growth over the scale and end by hiding the view just
    // shown.
    if (_scaleTweener.IsActive()) _scaleTweener.Kill();
    _scaleTweener = platform::tween::DOScale(&node(), *_startScale, kScaleSeconds)
                        .SetEase(platform::tween::Ease::OutBack)
                        .SetLink(&node());
}

void CharacterChoreView::Hide() {
    if (_scaleTweener.IsActive()) _scaleTweener.Kill();
    platform::scene::Ref<platform::scene::Node> self = &node();
    // The base Hide waits for the end of the shrink, or the bubble would vanish at once. InBack
    // swells slightly before shrinking.
    _scaleTweener = platform::tween::DOScale(&node(), platform::Vector3{0, 0, 0}, kScaleSeconds)
                        .SetEase(platform::tween::Ease::InBack)
                        .SetLink(&node())
                        .OnComplete([this, self] {
                            // The callback holds a raw this, so the node reference is tested
                            // before the view is touched.
                            if (self) InnerView::Hide();
                        });
}

} // namespace Orchardy::Scripts::Tower
