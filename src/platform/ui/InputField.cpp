/*
 * Edits one line of text held in text_. Changes after construction pass through Set, which
 * filters, compares, stores, shows and then notifies. An edit starts in ActivateInputField, which
 * takes the text focus of the EventSystem, and finishes in EndEdit, reached by deactivation or by
 * losing that focus. The focused_ flag makes sure each edit reports its end once.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr const char* kContentTypes[] = {"Standard", "IntegerNumber"};

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Byte length of the first `count` code points of `text`.
size_t BytesOf(const std::string& text, int count) {
    // For "aé", which is three bytes, a count of 1 gives 1 and a count of 2 gives 3. The result
    // stays within the text's size, so a resize to it can only shorten.
    size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) {
        ++at;
        while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
    }
    return at;
}

} // namespace

InputField::InputField(scene::ComponentSettings& settings)
    : Selectable(settings),
      textPath_(settings.GetString("textComponent", "")),
      placeholderPath_(settings.GetString("placeholder", "")),
      characterLimit_(std::max(0, settings.GetInt("characterLimit", 0))),
      contentType_(ReadEnumSetting(settings, "contentType", kContentTypes, ContentType::Standard)) {
    // Set in the body because Filtered reads characterLimit_ and contentType_, which are declared
    // after text_ and so initialised later.
    text_ = Filtered(settings.GetString("text", ""));
}

int InputField::CharacterCount(const std::string& text) {
    int count = 0;
    for (unsigned char byte : text) count += IsContinuation(byte) ? 0 : 1;
    return count;
}

void InputField::Awake() {
    Selectable::Awake();
    const auto find = [this](const std::string& path, const char* what) -> Text* {
        if (path.empty()) return nullptr;
        scene::Node* target = node().Find(path);
        Text* found = target ? target->GetComponent<Text>() : nullptr;
        if (!found) Log::Warning("[Ui] {} finds no {} Text at \"{}\"", node().path(), what, path);
        return found;
    };
    // A Text assigned before Awake is kept, and its path is not looked up.
    if (!textComponent_) textComponent_ = find(textPath_, "label");
    if (!placeholder_) placeholder_ = find(placeholderPath_, "placeholder");
    Show();
}

void InputField::setTextComponent(Text* label) {
    textComponent_ = label;
    Show();
}

void InputField::setPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::OnDisable() {
    // Disabling ends a running edit, so its listeners still hear the final text.
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

EventSystem* InputField::events() const { return EventSystem::current(node().world()); }

// For an integer field "a-1b-2" becomes "-12": the first minus leads, the second comes after a
// digit. A lone "-" passes, so a negative number can be typed. The limit is applied last, so
// dropped characters do not use it up, though the minus does.
std::string InputField::Filtered(std::string text) const {
    if (contentType_ == ContentType::IntegerNumber) {
        std::string digits;
        for (char c : text) {
            if (c >= '0' && c <= '9') digits.push_back(c);
            else if (c == '-' && digits.empty()) digits.push_back(c);
        }
        text = std::move(digits);
    }
    if (characterLimit_ > 0) text.resize(BytesOf(text, characterLimit_));
    return text;
}

void InputField::setText(std::string text) { Set(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
    text = Filtered(std::move(text));
    // Compared after filtering, so typing into a full field or a rejected letter notifies nobody.
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Runs the current text through the new rule; listeners hear of it only if that alters the
    // text.
    Set(text_, true);
}

void InputField::setContentType(ContentType type) {
    contentType_ = type;
    Set(text_, true);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem* system = events();
    if (!system) return;
    focused_ = true;
    // Kept so that Cancel can bring it back.
    textAtStart_ = text_;
    system->SetTextFocus(this, &node());
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Should the release call OnTextFocusLost, the edit ends there and the EndEdit below returns
    // at its check.
    if (EventSystem* system = events()) system->ReleaseTextFocus(this);
    EndEdit();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnTextFocusLost() { EndEdit(); }

void InputField::OnTextEdit(const input::TextEdit& edit) {
    if (!focused_) return;
    using Kind = input::TextEdit::Kind;
    switch (edit.kind) {
    case Kind::Insert: {
        std::string typed = text_ + edit.text;
        // A limit keeps what was there and drops the overflow of what was typed.
        Set(std::move(typed), true);
        break;
    }
    case Kind::Backspace: {
        if (text_.empty()) break;
        // Steps back to the first byte of the last code point: in "aé" the cut moves from 2 to 1
        // and leaves "a".
        size_t cut = text_.size() - 1;
        while (cut > 0 && IsContinuation(static_cast<unsigned char>(text_[cut]))) --cut;
        Set(text_.substr(0, cut), true);
        break;
    }
    // The caret sits at the end: there is nothing after it to delete.
    case Kind::Delete: break;
    case Kind::Cancel:
        // Restored before the edit ends, so the end-edit listeners get the starting text.
        Set(textAtStart_, true);
        DeactivateInputField();
        break;
    case Kind::Submit: DeactivateInputField(); break;
    }
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before Show, so the caret goes, and before the listeners run, so one of them can
    // activate the field again.
    focused_ = false;
    Show();
    onEndEdit_.Invoke(text_);
}

void InputField::Show() {
    // The caret is added to the label alone and never enters text_.
    if (Text* label = textComponent_.get()) label->setText(focused_ ? text_ + kCaret : text_);
    if (Text* placeholder = placeholder_.get()) placeholder->setEnabled(text_.empty() && !focused_);
}

} // namespace platform::ui
