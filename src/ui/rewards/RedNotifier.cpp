/*
 * Turns a count into the text of a notification dot. Setup may come before Awake: the count is
 * then only stored, and Awake writes it once the text has been found.
 */
#include "ui/rewards/RedNotifier.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::UI {

RedNotifier::RedNotifier(platform::scene::ComponentSettings& settings)
    : _textPath(settings.GetString("text", "")),
      _defaultDisplayValue(settings.GetString("defaultDisplayValue", "")),
      _maxValue(settings.GetInt("maxValue", 99)) {}

void RedNotifier::Awake() {
    platform::scene::Node* textNode = _textPath.empty() ? &node() : node().Find(_textPath);
    _text = textNode ? textNode->GetComponent<platform::ui::Text>() : nullptr;
    if (!_text) platform::Log::Error("[RedNotifier] {}: no text at \"{}\"", node().path(), _textPath);
    // A count set before the object woke is shown now; otherwise the dot starts empty.
    SetValue(_value.value_or(0));
}

void RedNotifier::Setup(const int& count) {
    _value = count;
    InnerView::Setup(count);
    SetValue(count);
}

std::string RedNotifier::DisplayValue(int value) const {
    // With a maximum of 99, counts of 2 and 99 show as digits, while 1 and 100 give the default
    // text. Zero and negative counts give it too.
    if (value < 2 || value > _maxValue) return _defaultDisplayValue;
    return std::to_string(value);
}

void RedNotifier::SetValue(int value) {
    if (_text) _text->setText(DisplayValue(value));
}

} // namespace Orchardy::Scripts::UI
