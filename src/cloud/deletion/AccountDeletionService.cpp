/*
 * Leads the player through deleting an account as a chain of windows: a warning, a code to enter,
 * a last confirmation, a loading cover during the deletion, then the result. Each step is started
 * by the callback of the one before, and nothing is deleted until the final confirmation. The
 * confirmation windows share one window key, so steps that follow one wait for it to close first.
 * Progress is published as analytics messages along the way.
 */
#include "cloud/deletion/AccountDeletionService.h"

#include "analytics/messages/AccountDeletionAnalyticMessage.h"
#include "cloud/deletion/DeleteAccountTexts.h"
#include "cloud/deletion/DeleteCodeWindowData.h"
#include "cloud/reset/IHardResetService.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/ConfirmationWindowOpener.h"
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "core/reporting/AppRelauncher.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"

#include <stdexcept>

namespace Orchardy::Scripts::HardReset {

namespace {

using Core::ConfirmationAction;
using Core::ConfirmationWindowData;
using Core::EConfirmationActionStyle;
using Analytics::AnalyticMessages::Global::AccountDeletionAnalyticMessage;

// A given seed makes the sequence of codes repeatable; without one the seed comes from the
// system's random source.
uint32_t Seed(const std::optional<uint32_t>& given) {
    if (given) return *given;
    std::random_device entropy;
    return entropy();
}

} // namespace

// _random is seeded from _options, not from the moved-from parameter. Members are initialised in
// declaration order, so _options has to be declared before _random.
AccountDeletionService::AccountDeletionService(std::shared_ptr<Core::IWindowService> windows,
                                               std::shared_ptr<IHardResetService> hardReset, Options options)
    : _windows(std::move(windows)), _hardReset(std::move(hardReset)), _options(std::move(options)),
      _random(Seed(_options.codeSeed)), _confirmationWindow(Core::WindowKey<ConfirmationWindowData>()) {}

AccountDeletionService::AccountDeletionService(std::shared_ptr<Core::IWindowService> windows,
                                               std::shared_ptr<IHardResetService> hardReset)
    : AccountDeletionService(std::move(windows), std::move(hardReset), Options{}) {}

void AccountDeletionService::StartDeletion(const std::string& openSource) {
    // The only step that passes on where the player came from; later ones are published without a
    // source.
    Track("opened", openSource);
    OpenWarning();
}

void AccountDeletionService::OpenWarning() {
    std::vector<ConfirmationAction> actions;
    // The countdown is passed for this button only; the final confirmation has none.
    actions.emplace_back(DeleteAccountTexts::Yes(), EConfirmationActionStyle::Destructive,
                         [this] { return HandleWarningConfirmed(); }, DeleteAccountPolicy::WARNING_COUNTDOWN_SECONDS);
    // Cancel has no handler, so choosing it ends the chain here.
    actions.emplace_back(DeleteAccountTexts::Cancel(), EConfirmationActionStyle::Positive);
    Core::ConfirmationWindowOpener::TryOpen(
        *_windows,
        ConfirmationWindowData(DeleteAccountTexts::WarningDescription(), std::move(actions), DeleteAccountTexts::WarningHeader(),
                               nullptr, {}, true),
        _SOURCE);
}

bool AccountDeletionService::HandleWarningConfirmed() {
    // A button handler cannot wait, so the next step runs as a separate task that begins while
    // this window is still open.
    Core::DebugExtension::ForgetWithReport(OpenCodeAfterCloseAsync());
    // True lets the window close, which the task just started is waiting for; the quit and restart
    // handlers return false to keep theirs.
    return true;
}

task::Task<void> AccountDeletionService::OpenCodeAfterCloseAsync() {
    co_await WaitClosedAsync(_confirmationWindow);
    // Every pass through the warning draws a new code from the same generator. The callback is
    // what leads on to the final confirmation.
    co_await _windows->OpenFor(DeleteCodeWindowData(DeleteCode::Generate(&_random), [this] { OpenFinalConfirm(); }), _SOURCE);
}

void AccountDeletionService::OpenFinalConfirm() {
    std::vector<ConfirmationAction> actions;
    actions.emplace_back(DeleteAccountTexts::Confirm(), EConfirmationActionStyle::Destructive,
                         [this] { return HandleFinalConfirmed(); });
    actions.emplace_back(DeleteAccountTexts::Cancel(), EConfirmationActionStyle::Positive);
    Core::ConfirmationWindowOpener::TryOpen(
        *_windows,
        ConfirmationWindowData(DeleteAccountTexts::ConfirmDescription(), std::move(actions), DeleteAccountTexts::ConfirmHeader(),
                               nullptr, {}, true),
        _SOURCE);
}

bool AccountDeletionService::HandleFinalConfirmed() {
    // Published before the deletion starts, so a confirmed request is counted whatever its result.
    Track("confirmed");
    Core::DebugExtension::ForgetWithReport(RunDeleteAsync());
    return true;
}

task::Task<void> AccountDeletionService::RunDeleteAsync() {
    // The final confirmation must be gone before the cover opens over the screen.
    co_await WaitClosedAsync(_confirmationWindow);
    // The cover is opened before the request is sent and stays up while it runs.
    co_await _windows->OpenFor(Core::LoaderCoverWindowData(DeleteAccountTexts::ProgressHeader()), _SOURCE);
    const bool deleted = co_await _hardReset->DeletePlayerDataAsync();
    const std::type_index cover = Core::WindowKey<Core::LoaderCoverWindowData>();
    // Waits only if there was a cover to close. The result window comes after that, so the two do
    // not overlap.
    if (_windows->CloseFor(cover, _SOURCE)) co_await WaitClosedAsync(cover);
    // The policy turns the plain success flag into an outcome; anything but WipeLocal is treated
    // as a failure.
    if (DeleteAccountPolicy::Decide(deleted) == DeleteAccountPolicy::EOutcome::WipeLocal) {
        Track("completed");
        OpenComplete();
    } else {
        Track("failed");
        OpenFailed();
    }
}

void AccountDeletionService::OpenComplete() {
    const auto buttons = DeleteAccountPolicy::CompletionButtons(_options.isIOS);
    std::vector<ConfirmationAction> actions;
    for (auto button : buttons)
        actions.push_back(ActionFor(button, [this] { return HandleQuit(); }, [this] { return HandleRestart(); }));
    // The text follows the button list rather than the platform flag, so a window without buttons
    // never shows the text written for one with them.
    const std::string description =
        buttons.empty() ? DeleteAccountTexts::CompleteDescriptionIOS() : DeleteAccountTexts::CompleteDescriptionAndroid();
    Core::ConfirmationWindowOpener::TryOpen(
        *_windows, ConfirmationWindowData(description, std::move(actions), DeleteAccountTexts::CompleteHeader(), nullptr, {}, false),
        _SOURCE);
}

void AccountDeletionService::OpenFailed() {
    std::vector<ConfirmationAction> actions;
    // After a failure the player gets a single button without a handler; trying again means
    // starting from the warning.
    actions.emplace_back(DeleteAccountTexts::Ok(), EConfirmationActionStyle::Positive);
    Core::ConfirmationWindowOpener::TryOpen(
        *_windows,
        ConfirmationWindowData(DeleteAccountTexts::FailedDescription(), std::move(actions), DeleteAccountTexts::FailedHeader(),
                               nullptr, {}, true),
        _SOURCE);
}

// Both handlers are passed in and only the one that fits the button is used.
ConfirmationAction AccountDeletionService::ActionFor(DeleteAccountPolicy::ECompletionButton button,
                                                     std::function<bool()> onQuit, std::function<bool()> onRestart) {
    switch (button) {
    case DeleteAccountPolicy::ECompletionButton::Quit:
        return ConfirmationAction(DeleteAccountTexts::Quit(), EConfirmationActionStyle::Destructive, std::move(onQuit));
    case DeleteAccountPolicy::ECompletionButton::Restart:
        return ConfirmationAction(DeleteAccountTexts::Restart(), EConfirmationActionStyle::Positive, std::move(onRestart));
    }
    // Reached only by a value outside the two handled above; throwing avoids showing a button that
    // does nothing.
    throw std::out_of_range("no action for this completion button");
}

// Both stay on the window: the player cannot go back into a deleted game.
bool AccountDeletionService::HandleQuit() {
    // A quit function from the options takes precedence over the running frame loop. With neither,
    // nothing happens and the window stays.
    if (_options.quit) _options.quit();
    else if (platform::FrameLoop* loop = platform::FrameLoop::Current()) loop->RequestQuit();
    return false;
}

bool AccountDeletionService::HandleRestart() {
    Core::AppRelauncher::Relaunch();
    return false;
}

// Returns at once for a window the service does not list or that is in another state, so callers
// can use it without checking first.
task::Task<void> AccountDeletionService::WaitClosedAsync(std::type_index windowType) {
    Core::EWindowState state = Core::EWindowState::None;
    if (!_windows->openWindowsRx().TryGet(windowType, state)) co_return;
    // Opening and Closing count as well: a window in either state is still on its way and could
    // collide with the next one.
    if (state == Core::EWindowState::Opening || state == Core::EWindowState::Opened || state == Core::EWindowState::Closing)
        co_await _windows->WaitUntilWindowClose(windowType);
}

void AccountDeletionService::Track(const std::string& step, const std::string& source) {
    // Analytics must not stop a deletion, so a failure while publishing is logged and the chain
    // goes on.
    try {
        rx::MessageBroker& broker = _options.broker ? *_options.broker : rx::MessageBroker::Default();
        // An empty source is sent as no value rather than as an empty string.
        broker.Publish(AccountDeletionAnalyticMessage(step, source.empty() ? std::nullopt : std::optional<std::string>(source)));
    } catch (const std::exception& error) {
        platform::Log::Warning("[DeleteAccount] analytics: {}", error.what());
    }
}

} // namespace Orchardy::Scripts::HardReset
