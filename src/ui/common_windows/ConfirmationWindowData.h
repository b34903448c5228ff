#pragma once
#include "core/windows/WindowData.h"
#include "ui/common_windows/ConfirmationAction.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
struct Sprite;
}

namespace Orchardy::Scripts::Core {

// A question with one button per style and, usually, a close button that cancels.
struct ConfirmationWindowData : WindowData {
    ConfirmationWindowData(std::string description, std::vector<ConfirmationAction> actions,
                           std::optional<std::string> header = std::nullopt,
                           const platform::render::Sprite* icon = nullptr, std::function<void()> onCancel = {},
                           bool showClose = true);

    // One Positive button labelled `buttonText` ("Confirm" when absent) that runs `onConfirm`.
    static ConfirmationWindowData Simple(std::string description, std::optional<std::string> header = std::nullopt,
                                         const platform::render::Sprite* icon = nullptr,
                                         std::function<bool()> onConfirm = {}, std::function<void()> onCancel = {},
                                         std::optional<std::string> buttonText = std::nullopt);

    std::string description;
    // Absent: "Confirm action"; an empty header stays empty.
    std::optional<std::string> header;
    const platform::render::Sprite* icon = nullptr;
    std::function<void()> onCancel;
    std::vector<ConfirmationAction> actions;
    bool showClose = true;
};

} // namespace Orchardy::Scripts::Core
