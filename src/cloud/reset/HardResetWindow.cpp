/*
 * Shows the announcement of the reset with its gifts and passes the player's one possible answer
 * to the reset service. The constructor reads node paths, Awake turns them into components, and
 * Setup fills in texts, button and reward slots, so Awake has to run before Setup. HandleSubmit
 * then starts the reset and closes the window.
 */
#include "cloud/reset/HardResetWindow.h"

#include "cloud/reset/IHardResetService.h"
#include "data/localization/LocalizationUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/reward_views/RewardView.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::HardReset {

namespace {

// A lookup that throws yields the built-in English text, so a localization problem can't keep the
// window from being set up. A failed "hard_reset_submit", for example, gives "Start anew".
std::string Localized(const char* key, const char* fallback) {
    try {
        return Core::LocalizationUtils::GetLocalizedStringOr(key, fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

void SetText(platform::ui::Text* label, const char* key, const char* fallback) {
    if (label) label->setText(Localized(key, fallback));
}

} // namespace

HardResetWindow::HardResetWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _headerPath(settings.GetString("header", "")),
      _descriptionPath(settings.GetString("description", "")), _buttonTextPath(settings.GetString("buttonText", "")),
      _submitButtonPath(settings.GetString("submitButton", "")), _rewardsPath(settings.GetString("rewards", "")) {}

void HardResetWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Optional here: the cloud side (no cloud backend, preferences or cloud state).
    _hardResetService = resolver.TryResolve<IHardResetService>();
}

// Hands the service in directly, without a resolver and without running the base Construct.
void HardResetWindow::Construct(std::shared_ptr<IHardResetService> hardResetService) {
    _hardResetService = std::move(hardResetService);
}

void HardResetWindow::Awake() {
    Window::Awake();
    _header = platform::scene::FindComponentAt<platform::ui::Text>(node(), _headerPath);
    _description = platform::scene::FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _buttonText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _buttonTextPath);
    _submitButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _submitButtonPath);
    // Cleared first, so a repeated Awake doesn't list the slots twice.
    _rewardViews.clear();
    platform::scene::Node* rewards = _rewardsPath.empty() ? nullptr : node().Find(_rewardsPath);
    if (!rewards) return;
    for (size_t i = 0; i < rewards->childCount(); ++i) {
        platform::scene::Node* slot = rewards->GetChild(i);
        // A slot without a view is left out, and the ones behind it move up: if the second of
        // three children has none, the second reward goes to the third child.
        if (auto* view = slot->GetComponent<Core::RewardView>()) _rewardViews.push_back(view);
        else platform::Log::Error("HardResetWindow: reward slot '{}' carries no reward view", slot->path());
    }
}

void HardResetWindow::Setup(const HardResetWindowData& data) {
    Window::Setup(data);
    SetText(_header, _HEADER_KEY, _HEADER_FALLBACK);
    SetText(_description, _DESCRIPTION_KEY, _DESCRIPTION_FALLBACK);
    SetText(_buttonText, _BUTTON_KEY, _BUTTON_FALLBACK);
    // The button is the window's only way out, so it is wired before the
    // reward views get a chance to fail.
    WireSubmitButton();
    SetupRewardViews(data.rewards);
}

void HardResetWindow::WireSubmitButton() {
    if (!_submitButton) {
        platform::Log::Error("HardResetWindow: no submit button at '{}'", _submitButtonPath);
        return;
    }
    // Setup may run again; the earlier listener is removed so the button holds just one. A
    // negative id means none was added yet.
    if (_submitListener >= 0) _submitButton->onClick().RemoveListener(_submitListener);
    _submitListener = _submitButton->onClick().AddListener([this] { HandleSubmit(); });
}

// Pairs rewards and slots by index. Three rewards with five views show slots 0 to 2 and hide 3 and
// 4; with two views the third reward is logged and not shown, though the service still grants it
// from its own list.
void HardResetWindow::SetupRewardViews(const std::vector<Rewards::PendingRewardData>& rewards) {
    if (rewards.size() > _rewardViews.size())
        platform::Log::Error("HardResetWindow: {} rewards but only {} reward views", rewards.size(), _rewardViews.size());
    for (size_t i = 0; i < _rewardViews.size(); ++i) {
        Core::RewardView* view = _rewardViews[i];
        // Shown before its set-up: a reward view finds its picture and amount
        // when first shown, and a slot the template keeps hidden must have.
        view->node().SetActive(i < rewards.size());
        if (i >= rewards.size()) continue;
        // Caught per slot, so one failing view doesn't leave the remaining slots without their
        // set-up.
        try {
            view->Setup(rewards[i]);
        } catch (const std::exception& error) {
            Core::DebugExtension::ReportException(error);
        }
    }
}

void HardResetWindow::HandleSubmit() {
    // Never set back, so a second press while the window closes does nothing.
    if (_submitted) return;
    _submitted = true;
    PlaySound("CloseClickClip");
    // Returns without waiting for the wipe to finish, so the window starts closing while the reset
    // is still running. Without a service the window closes all the same.
    if (_hardResetService) _hardResetService->CompleteResetFlow();
    else platform::Log::Error("HardResetWindow: no hard reset service bound; the reset cannot run");
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

} // namespace Orchardy::Scripts::HardReset
