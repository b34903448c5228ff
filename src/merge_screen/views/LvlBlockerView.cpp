/*
 * Labels a lock and answers taps on it with a hint. Awake finds the label and button, and Setup
 * needs both to write the text and listen for clicks. Texts given through SetUnlockHint take
 * precedence over the level text, whichever of the two calls comes first.
 */
#include "merge_screen/views/LvlBlockerView.h"

#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"

#include "platform/core/Log.h"
#include "platform/rx/Observable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::MergeScreen {

LvlBlockerView::LvlBlockerView(platform::scene::ComponentSettings& settings)
    : _textPath(settings.GetString("text", "")), _buttonPath(settings.GetString("button", "")),
      _tapHintMessage(settings.GetString("tapHintMessage", "")),
      _hintMessagesOffset(settings.GetVector3("hintMessagesOffset", {})) {}

// The service is looked up at tap time, so it may be set after Setup. The pointer is borrowed, not
// owned.
void LvlBlockerView::Construct(Orders::IHintMessageService* hintMessageService) {
    _hintMessageService = hintMessageService;
}

void LvlBlockerView::Awake() {
    platform::scene::Node* textNode = _textPath.empty() ? &node() : node().Find(_textPath);
    _text = textNode ? textNode->GetComponent<platform::ui::Text>() : nullptr;
    if (!_text) platform::Log::Error("[LvlBlockerView] {}: no label at \"{}\"", node().path(), _textPath);
    platform::scene::Node* buttonNode = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _button = buttonNode ? buttonNode->GetComponent<platform::ui::Button>() : nullptr;
    if (!_button) platform::Log::Error("[LvlBlockerView] {}: no button at \"{}\"", node().path(), _buttonPath);
}

void LvlBlockerView::Setup(const std::string& data) {
    InnerView::Setup(data);
    if (_text) _text->setText(_unlockLabel.empty() ? data : _unlockLabel);
    // Drops the click subscription of an earlier Setup; otherwise one tap would show several
    // hints.
    _onClickDisposable.Dispose();
    if (!_button) return;
    _onClickDisposable = _button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { ShowTapHint(); });
}

void LvlBlockerView::SetUnlockHint(std::string label, std::string message) {
    _unlockLabel = std::move(label);
    _unlockMessage = std::move(message);
    if (_text && !_unlockLabel.empty()) _text->setText(_unlockLabel);
}

void LvlBlockerView::ShowTapHint() {
    if (!_hintMessageService) return;
    // With a tap message "Reach" and data "LV.6" the hint reads "Reach LV.6". A non-empty unlock
    // message replaces the whole text, level included.
    const std::string message = _unlockMessage.empty() ? _tapHintMessage + " " + _data.value_or("") : _unlockMessage;
    const platform::Vector3 position = node().position() + _hintMessagesOffset;
    _hintMessageService->ShowMessage(
        Orders::HintMessageData::FromWorldPos(message, position, Orders::EHintMessageType::Error, -1));
}

void LvlBlockerView::OnDestroy() {
    // The click callback captures this, so it must not outlast the view.
    _onClickDisposable.Dispose();
    InnerView::OnDestroy();
}

} // namespace Orchardy::Scripts::MergeScreen
