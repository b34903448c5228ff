/*
 * Runs the window in which the player types a shown code to go on with the deletion. Awake
 * resolves the template's paths to components, and Setup then fills the labels, empties the input
 * and wires the buttons, so Awake has to come first. Each change of the input is matched against
 * the code in the window's data and switches the confirm button on or off. Confirming and
 * cancelling both close the window and run the matching callback, but in opposite orders.
 */
#include "cloud/deletion/DeleteCodeWindow.h"

#include "cloud/deletion/DeleteAccountTexts.h"
#include "cloud/deletion/DeleteCode.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::HardReset {

namespace {

void SetText(platform::ui::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

} // namespace

DeleteCodeWindow::DeleteCodeWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _headerPath(settings.GetString("header", "")),
      _descriptionPath(settings.GetString("description", "")), _inputPath(settings.GetString("input", "")),
      _confirmButtonPath(settings.GetString("confirmButton", "")), _confirmTextPath(settings.GetString("confirmText", "")),
      _cancelButtonPath(settings.GetString("cancelButton", "")), _cancelTextPath(settings.GetString("cancelText", "")),
      _closeButtonPath(settings.GetString("closeButton", "")), _iconPath(settings.GetString("icon", "")),
      _placeholderPath(settings.GetString("placeholder", "")) {
    // Stays empty without the setting, which SetConfirmInteractable takes as "keep the label's own
    // colour".
    if (settings.Has("inactiveLabelColor")) _inactiveLabelColor = settings.GetColor("inactiveLabelColor", {});
}

void DeleteCodeWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    _header = FindComponentAt<platform::ui::Text>(node(), _headerPath);
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _input = FindComponentAt<platform::ui::InputField>(node(), _inputPath);
    _confirmButton = FindComponentAt<platform::ui::Button>(node(), _confirmButtonPath);
    _confirmText = FindComponentAt<platform::ui::Text>(node(), _confirmTextPath);
    _cancelButton = FindComponentAt<platform::ui::Button>(node(), _cancelButtonPath);
    _cancelText = FindComponentAt<platform::ui::Text>(node(), _cancelTextPath);
    // An empty path means the template has no such part: the pointer stays null and later uses
    // skip it.
    if (!_closeButtonPath.empty()) _closeButton = FindComponentAt<platform::ui::Button>(node(), _closeButtonPath);
    if (!_iconPath.empty()) _icon = node().Find(_iconPath);
    if (!_placeholderPath.empty()) _placeholder = FindComponentAt<platform::ui::Text>(node(), _placeholderPath);
}

void DeleteCodeWindow::Setup(const DeleteCodeWindowData& data) {
    Window::Setup(data);
    // Drops the handlers of an earlier set-up; without this a second Setup would make one click
    // confirm or cancel twice.
    Unsubscribe();
    if (_icon) _icon->SetActive(false);
    SetText(_header, DeleteAccountTexts::CodeHeader());
    SetText(_description, DeleteAccountTexts::CodeDescription(data.code));
    SetText(_confirmText, DeleteAccountTexts::Yes());
    SetText(_cancelText, DeleteAccountTexts::Cancel());
    if (_input) {
        // Cleared without a notification, so the placeholder and the confirm button are put into
        // their empty-input state by hand below.
        _input->SetTextWithoutNotify("");
        _input->setCharacterLimit(DeleteCode::LENGTH);
        _input->setContentType(platform::ui::InputField::ContentType::IntegerNumber);
    }
    SetPlaceholderVisible(true);
    // Read before SetConfirmInteractable recolours the label, since this is the colour it goes
    // back to once the code matches.
    if (_confirmText) _confirmLabelColor = _confirmText->color();
    SetConfirmInteractable(false);

    // The listener is removed by the number returned here, unlike the button clicks, which
    // _subscriptions holds. Without an input the window still opens, but HandleConfirm refuses and
    // only cancelling is left.
    if (_input) _inputListener = _input->onValueChanged().AddListener([this](const std::string& typed) { HandleInputChanged(typed); });
    else platform::Log::Error("DeleteCodeWindow: no input at '{}'", _inputPath);
    if (_confirmButton)
        _confirmButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { HandleConfirm(); }).AddTo(_subscriptions);
    if (_cancelButton)
        _cancelButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { HandleCancel(); }).AddTo(_subscriptions);
    if (_closeButton)
        _closeButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { HandleCancel(); }).AddTo(_subscriptions);
}

void DeleteCodeWindow::HandleInputChanged(const std::string& typed) {
    SetPlaceholderVisible(typed.empty());
    // Runs on each edit, so the button goes off again when a matching code is changed: 0427
    // switches it on, and deleting the 7 switches it off.
    SetConfirmInteractable(_data && DeleteCode::Matches(_data->code, typed));
}

void DeleteCodeWindow::HandleConfirm() {
    // Checked again from the field's present text because this method is public and can be called
    // without the button, whatever its state.
    if (!_data || !_input || !DeleteCode::Matches(_data->code, _input->text())) return;
    PlaySound("ClickClip");
    // Copied first: closing lets go of the data.
    std::function<void()> onConfirm = _data->onConfirm;
    // The close is started but not awaited, so onConfirm does not wait for it to finish. A
    // follow-up that needs the window gone has to wait for that itself.
    Core::DebugExtension::ForgetWithReport(CloseWindow());
    if (onConfirm) onConfirm();
}

void DeleteCodeWindow::HandleCancel() {
    PlaySound("CloseClickClip");
    // Cancelling calls back before the close starts, so onCancel runs while the window's data is
    // still held.
    std::function<void()> onCancel = _data ? _data->onCancel : nullptr;
    if (onCancel) onCancel();
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

void DeleteCodeWindow::SetPlaceholderVisible(bool visible) {
    if (_placeholder) _placeholder->node().SetActive(visible);
}

void DeleteCodeWindow::SetConfirmInteractable(bool isInteractable) {
    if (_confirmButton) _confirmButton->setInteractable(isInteractable);
    if (!_confirmText) return;
    _confirmText->setColor(isInteractable ? _confirmLabelColor : _inactiveLabelColor.value_or(_confirmLabelColor));
}

void DeleteCodeWindow::Unsubscribe() {
    _subscriptions.Clear();
    // -1 marks that no listener is attached, so calling this twice, or before any Setup, does
    // nothing.
    if (_input && _inputListener >= 0) _input->onValueChanged().RemoveListener(_inputListener);
    _inputListener = -1;
}

void DeleteCodeWindow::OnDestroy() {
    // The handlers capture this, so they are removed before the window goes.
    Unsubscribe();
    Window::OnDestroy();
}

} // namespace Orchardy::Scripts::HardReset
