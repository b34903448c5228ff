/*
 * Opens the reward choice window and turns its answer into a callback. Open takes the result task
 * out of the window data before handing that data to the window service, then a detached coroutine
 * waits on the task and calls back with the picked id, or with none.
 */
#include "orders/windows/ChooseRewardWindowOpener.h"

#include "orders/windows/ChooseYourRewardWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/EWindowState.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Orders {

namespace {

// Both parameters are taken by value, so the coroutine owns them while it is suspended, long after
// Open has returned. The callback runs outside the try block, so an exception it throws is not
// mistaken for a missing pick.
task::Task<void> AwaitPick(task::Task<std::optional<std::string>> result,
                           std::function<void(const std::optional<std::string>&)> onResult) {
    std::optional<std::string> picked;
    try {
        picked = co_await result;
    } catch (const std::exception&) {
        // A source dropped without an answer is no pick.
        picked.reset();
    }
    if (onResult) onResult(picked);
}

} // namespace

ChooseRewardWindowOpener::ChooseRewardWindowOpener(std::shared_ptr<Core::IWindowService> windowService)
    : _windowService(std::move(windowService)) {}

// Closing or closed windows count as not open, as does a missing window service.
bool ChooseRewardWindowOpener::IsOpenOrOpening() const {
    Core::EWindowState state = Core::EWindowState::None;
    if (!_windowService || !_windowService->openWindowsRx().TryGet(Core::WindowKey<ChooseYourRewardWindowData>(), state))
        return false;
    return state == Core::EWindowState::Opening || state == Core::EWindowState::Opened;
}

void ChooseRewardWindowOpener::Open(std::vector<Rewards::RewardData> rewards, std::string chestIcon,
                                    std::function<void(const std::optional<std::string>&)> onResult) {
    if (!_windowService) {
        platform::Log::Error("[ChooseRewardWindowOpener] no window service; the pick is none");
        // The caller is answered here as well, so it is not left waiting for a window that cannot
        // open.
        if (onResult) onResult(std::nullopt);
        return;
    }
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    const platform::render::Sprite* icon = ui && ui->sprites() && !chestIcon.empty() ? ui->sprites()->FindSprite(chestIcon) : nullptr;
    ChooseYourRewardWindowData data(std::move(rewards), icon);
    // Must come before the data is moved into OpenFor below; afterwards this data no longer holds
    // the result to wait on.
    task::Task<std::optional<std::string>> result = data.result.task();
    Core::DebugExtension::ForgetWithReport(_windowService->OpenFor(std::move(data), "unknown"));
    Core::DebugExtension::ForgetWithReport(AwaitPick(std::move(result), std::move(onResult)));
}

} // namespace Orchardy::Scripts::Orders
