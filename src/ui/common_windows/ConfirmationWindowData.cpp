/*
 * Builds the data for a confirmation window and names the action styles for its log messages.
 * Simple wraps the general constructor for the common case of one confirming button.
 */
#include "ui/common_windows/ConfirmationWindowData.h"

namespace Orchardy::Scripts::Core {

std::string_view ToString(EConfirmationActionStyle style) {
    switch (style) {
    case EConfirmationActionStyle::Positive: return "Positive";
    case EConfirmationActionStyle::Destructive: return "Destructive";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about a newly added style.
    return "Unknown";
}

ConfirmationWindowData::ConfirmationWindowData(std::string description, std::vector<ConfirmationAction> actions,
                                               std::optional<std::string> header,
                                               const platform::render::Sprite* icon, std::function<void()> onCancel,
                                               bool showClose)
    : description(std::move(description)), header(std::move(header)), icon(icon), onCancel(std::move(onCancel)),
      actions(std::move(actions)), showClose(showClose) {}

ConfirmationWindowData ConfirmationWindowData::Simple(std::string description, std::optional<std::string> header,
                                                      const platform::render::Sprite* icon,
                                                      std::function<bool()> onConfirm, std::function<void()> onCancel,
                                                      std::optional<std::string> buttonText) {
    std::vector<ConfirmationAction> actions;
    // No countdown is passed, so the button takes clicks at once; with an empty onConfirm a click
    // just closes the window.
    actions.emplace_back(buttonText.value_or("Confirm"), EConfirmationActionStyle::Positive, std::move(onConfirm));
    // The true shows the close button, through which the window runs onCancel.
    return ConfirmationWindowData(std::move(description), std::move(actions), std::move(header), icon,
                                  std::move(onCancel), true);
}

} // namespace Orchardy::Scripts::Core
