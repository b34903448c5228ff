#pragma once
#include "cloud/deletion/DeleteCode.h"
#include "cloud/deletion/IAccountDeletionService.h"
#include "ui/common_windows/ConfirmationAction.h"

#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::HardReset {

class IHardResetService;

// The account deletion: a warning that waits before it takes a yes, a typed
// code, a last confirmation and a cover while the cloud copies, the cloud
// account and the local store go; then a window to quit or restart, or a
// failure notice after which the game goes on. Each step is reported to
// analytics. It holds no state between runs of the flow.
class AccountDeletionService final : public IAccountDeletionService {
public:
    static constexpr const char* _SOURCE = "delete_account";

    struct Options {
        // Codes come from it when set (tests); otherwise from a generator
        // seeded once from the device's entropy.
        std::optional<uint32_t> codeSeed;
        bool isIOS = false;
        // Ends the app; quits the frame loop when absent.
        std::function<void()> quit;
        // The game's (its binding hands it); a service made without one falls back to MessageBroker::Default().
        rx::MessageBroker* broker = nullptr;
    };

    AccountDeletionService(std::shared_ptr<Core::IWindowService> windows, std::shared_ptr<IHardResetService> hardReset,
                           Options options);
    AccountDeletionService(std::shared_ptr<Core::IWindowService> windows, std::shared_ptr<IHardResetService> hardReset);

    void StartDeletion(const std::string& openSource) override;

    static Core::ConfirmationAction ActionFor(DeleteAccountPolicy::ECompletionButton button, std::function<bool()> onQuit,
                                              std::function<bool()> onRestart);

private:
    void OpenWarning();
    bool HandleWarningConfirmed();
    task::Task<void> OpenCodeAfterCloseAsync();
    void OpenFinalConfirm();
    bool HandleFinalConfirmed();
    task::Task<void> RunDeleteAsync();
    void OpenComplete();
    void OpenFailed();
    bool HandleQuit();
    bool HandleRestart();
    task::Task<void> WaitClosedAsync(std::type_index windowType);
    void Track(const std::string& step, const std::string& source = "");

    std::shared_ptr<Core::IWindowService> _windows;
    std::shared_ptr<IHardResetService> _hardReset;
    Options _options;
    std::mt19937 _random;
    const std::type_index _confirmationWindow;
};

} // namespace Orchardy::Scripts::HardReset
