/*
 * Runs the tower board in its two states, locked under a broom or open with its stand. Setup puts
 * it in the locked state, wires the tap and then listens to the service's active flag, which opens
 * the board at once for a player who already has login rewards. A tap either queues the window or
 * shows a toast with the required level.
 */
#include "quests/login_rewards/views/LoginRewardsBoard.h"

#include "quests/login_rewards/ILoginRewardsService.h"

#include "ui/rewards/DragSafeButton.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Quests {

LoginRewardsBoard::LoginRewardsBoard(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _broomPath(settings.GetString("broom", "")),
      _standPath(settings.GetString("stand", "")) {}

void LoginRewardsBoard::Awake() {
    InnerView::Awake();
    const platform::scene::Node& root = node();
    // With no path set, the button is looked for on the board's own node.
    _button = _buttonPath.empty() ? node().GetComponent<UI::DragSafeButton>()
                                  : platform::scene::FindComponentAt<UI::DragSafeButton>(root, _buttonPath);
    _broom = platform::scene::FindComponentAt<platform::ui::Image>(root, _broomPath);
    _stand = platform::scene::FindComponentAt<platform::ui::Image>(root, _standPath);
}

void LoginRewardsBoard::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<ILoginRewardsService>());
}

void LoginRewardsBoard::Construct(std::shared_ptr<ILoginRewardsService> loginRewards) {
    _loginRewardsService = std::move(loginRewards);
}

void LoginRewardsBoard::Setup() {
    InnerView::Setup();
    // The locked look has to be in place before the subscription below, which can call Activate
    // while Setup is still running.
    _isActive = false;
    if (_broom) _broom->node().SetActive(true);
    if (_stand) _stand->node().SetActive(false);
    if (_button) _button->Setup();
    if (!_loginRewardsService) {
        // A tap needs the service in both states, for the window or for the level, so without it
        // the button is turned off.
        if (_button) _button->setInteractable(false);
        platform::Log::Error("[LoginRewardsBoard] no login rewards service; the board stays inert");
        return;
    }
    // Tappable while the broom still leans on it, so that a tap says when it opens.
    if (_button) {
        _button->setInteractable(true);
        _button->onValidClickRx().Subscribe([this](const rx::Unit&) { OnClick(); }).AddTo(collector());
    }
    // Only true is acted on: the board opens once and stays open until the next Setup.
    _loginRewardsService->isActiveRx()
        .AsObservable()
        .Subscribe([this](const bool& active) {
            if (active) Activate();
        })
        .AddTo(collector());
}

void LoginRewardsBoard::Activate() {
    if (_isActive) return;
    _isActive = true;
    if (_broom) _broom->node().SetActive(false);
    if (_stand) _stand->node().SetActive(true);
}

void LoginRewardsBoard::OnClick() {
    PlaySound("ClickClip");
    if (_isActive) {
        // A source other than "auto" takes the ordinary event queue, so the window is not dropped
        // as a surplus start window.
        _loginRewardsService->ShowWindowEnqueue("badge_click");
        return;
    }
    // The level is read at the tap, so the hint follows the current remote value; 7 gives "Daily
    // Rewards open at level 7".
    if (toastService()) toastService()->Show(std::make_shared<Core::TextToast>(LockedHint(_loginRewardsService->minLevel())));
}

std::string LoginRewardsBoard::LockedHint(int minLevel) { return fmt::format("Daily Rewards open at level {}", minLevel); }

} // namespace Orchardy::Scripts::Quests
