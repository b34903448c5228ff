#pragma once
#include "cloud/deletion/DeleteCodeWindowData.h"
#include "ui/windows/Window.h"

#include "platform/math/Color.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class InputField;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::HardReset {

// Asks the player to type the shown code before the account goes: "Yes"
// takes clicks only while the typed text matches it.
//
// Template settings (paths below the window's node): "header",
// "description", "confirmText", "cancelText" (Text), "input" (InputField),
// "confirmButton", "cancelButton" (Button); optional "closeButton"
// (Button), "icon" (a node hidden at set-up), "placeholder" (Text) and
// "inactiveLabelColor" (the confirm label's colour while it waits; it keeps
// its own colour without it).
class DeleteCodeWindow final : public Core::Window<DeleteCodeWindowData> {
public:
    explicit DeleteCodeWindow(platform::scene::ComponentSettings& settings);

    void Setup(const DeleteCodeWindowData& data) override;
    void HandleInputChanged(const std::string& typed);
    void HandleConfirm();
    void HandleCancel();

    platform::ui::InputField* input() const { return _input.get(); }
    platform::ui::Button* confirmButton() const { return _confirmButton; }
    platform::ui::Button* cancelButton() const { return _cancelButton; }
    platform::ui::Button* closeButton() const { return _closeButton; }
    platform::ui::Text* description() const { return _description; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetPlaceholderVisible(bool visible);
    void SetConfirmInteractable(bool isInteractable);
    void Unsubscribe();

    std::string _headerPath, _descriptionPath, _inputPath, _confirmButtonPath, _confirmTextPath, _cancelButtonPath,
        _cancelTextPath, _closeButtonPath, _iconPath, _placeholderPath;
    std::optional<platform::Color> _inactiveLabelColor;
    platform::Color _confirmLabelColor{1, 1, 1, 1};
    platform::ui::Text* _header = nullptr;
    platform::ui::Text* _description = nullptr;
    platform::scene::Ref<platform::ui::InputField> _input;
    platform::ui::Button* _confirmButton = nullptr;
    platform::ui::Text* _confirmText = nullptr;
    platform::ui::Button* _cancelButton = nullptr;
    platform::ui::Text* _cancelText = nullptr;
    platform::ui::Button* _closeButton = nullptr;
    platform::scene::Node* _icon = nullptr;
    platform::ui::Text* _placeholder = nullptr;
    rx::CompositeDisposable _subscriptions;
    int _inputListener = -1;
};

} // namespace Orchardy::Scripts::HardReset
