/*
 * A board that opens the login rewards window when clicked. Setup puts it in its inert state, with
 * the broom shown and the stand hidden, and subscribes to the service's active flag. The first
 * true makes Activate swap the two images and start listening for clicks. A later false does not
 * turn the board back; only another Setup resets it.
 */
#include "quests/login_rewards/LoginRewardsBoard.h"

#include "quests/login_rewards/ILoginRewardsService.h"

#include "ui/rewards/DragSafeButton.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Quests {

LoginRewardsBoard::LoginRewardsBoard(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _broomPath(settings.GetString("broom", "")),
      _standPath(settings.GetString("stand", "")) {}

void LoginRewardsBoard::Awake() {
    InnerView::Awake();
    const platform::scene::Node& root = node();
    // With no path configured, the button is expected on the board's own node.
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
    // Cleared before subscribing, since Activate returns early while the flag is set.
    _isActive = false;
    if (_button) _button->setInteractable(false);
    if (_broom) _broom->node().SetActive(true);
    if (_stand) _stand->node().SetActive(false);
    if (_button) _button->Setup();
    if (!_loginRewardsService) {
        platform::Log::Error("[LoginRewardsBoard] no login rewards service; the board stays inert");
        return;
    }
    _loginRewardsService->isActiveRx()
        .AsObservable()
        .Subscribe([this](const bool& active) {
            if (active) Activate();
        })
        .AddTo(collector());
}

void LoginRewardsBoard::Activate() {
    // A repeated true must not add a second click subscription, or one click would queue the
    // window twice.
    if (_isActive) return;
    _isActive = true;
    if (_button) _button->setInteractable(true);
    if (_broom) _broom->node().SetActive(false);
    if (_stand) _stand->node().SetActive(true);
    // The images are swapped even without a button; only the click handling is left out.
    if (!_button) return;
    _button->onValidClickRx()
        .Subscribe([this](const rx::Unit&) {
            // The service is not null here: Activate is reached only through the subscription that
            // Setup makes after its null check.
            _loginRewardsService->ShowWindowEnqueue("badge_click");
            PlaySound("ClickClip");
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Quests
