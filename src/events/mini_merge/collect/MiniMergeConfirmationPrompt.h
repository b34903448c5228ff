#pragma once
#include "platform/rx/Disposable.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
namespace Input {
class IInteractionService;
}
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// One question at a time over the board, in the game's confirmation window:
// the board takes no gesture while it is asked, and whatever closes the
// window (the button, the close, the board's end) gives the board back.
class MiniMergeConfirmationPrompt {
public:
    MiniMergeConfirmationPrompt(std::shared_ptr<Core::IWindowService> windowService,
                                std::shared_ptr<Core::Input::IInteractionService> fieldInteraction);
    ~MiniMergeConfirmationPrompt();
    MiniMergeConfirmationPrompt(const MiniMergeConfirmationPrompt&) = delete;
    MiniMergeConfirmationPrompt& operator=(const MiniMergeConfirmationPrompt&) = delete;

    static bool CanOpen(bool isDisposed, bool isPending, bool isWindowOpenOrOpening) {
        return !isDisposed && !isPending && !isWindowOpenOrOpening;
    }

    // False, and nothing asked, while another question is pending or the window is up.
    bool TryOpen(const std::string& header, const std::string& description, const platform::render::Sprite* icon,
                 const std::string& buttonText, std::function<bool()> onConfirm, const std::string& openSource);
    bool isPending() const { return _isPending; }
    void Dispose();

private:
    bool HandleConfirm();
    void HandleWindowClosed();
    void SetBoardInput(bool enabled, const std::string& source);

    std::shared_ptr<Core::IWindowService> _windowService;
    std::weak_ptr<Core::Input::IInteractionService> _fieldInteraction;
    rx::Disposable _windowCloseSub;
    bool _isPending = false;
    bool _isDisposed = false;
    std::function<bool()> _pendingConfirm;
    // Handed to the window's button, which may outlive the prompt.
    std::shared_ptr<MiniMergeConfirmationPrompt*> _self;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
