#pragma once
#include "platform/input/TextEdit.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/Selectable.h"

#include <cstdint>
#include <string>

namespace platform::ui {

class EventSystem;
class Text;

// A one-line text field. A click takes the keyboard (EventSystem text focus);
// typing inserts at the end, Backspace removes the last character, Enter ends
// the edit, Escape ends it with the text it started with, and a press
// elsewhere ends it as it stands. The text label shows the text (with a caret
// while editing); the placeholder shows only while the text is empty.
//
// Characters are UTF-8 code points: the character limit counts them, and
// Backspace never splits one. An integer field takes digits and one leading
// minus; anything else typed is dropped.
class InputField : public Selectable, public IPointerClickHandler, public ITextEditHandler {
public:
    enum class ContentType : uint8_t { Standard, IntegerNumber };
    static constexpr const char* kCaret = "|";

    InputField() = default;
    // Template settings: those of Selectable, "textComponent" and
    // "placeholder" (paths below the node; the label's and the placeholder's
    // Text), "text", "characterLimit" (0 = none), "contentType" ("Standard" /
    // "IntegerNumber").
    explicit InputField(scene::ComponentSettings& settings);

    const std::string& text() const { return text_; }
    // Cut to the limit and the content type; tells value-changed when it changed.
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);

    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType type);

    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* label);
    Text* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Text* placeholder);

    bool isFocused() const { return focused_; }
    // Takes the keyboard, as a click does.
    void ActivateInputField();
    // Ends the edit as it stands and lets the keyboard go.
    void DeactivateInputField();

    // Every change of the text, typed or set.
    CallbackList<const std::string&>& onValueChanged() { return onValueChanged_; }
    // The edit ended (Enter, Escape, a press elsewhere, or deactivation), with the text it ended with.
    CallbackList<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnTextEdit(const input::TextEdit& edit) override;
    void OnTextFocusLost() override;

    // Code points of `text`.
    static int CharacterCount(const std::string& text);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::string Filtered(std::string text) const;
    void Set(std::string text, bool notify);
    void EndEdit();
    void Show();
    EventSystem* events() const;

    std::string textPath_, placeholderPath_;
    scene::Ref<Text> textComponent_;
    scene::Ref<Text> placeholder_;
    std::string text_;
    std::string textAtStart_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    CallbackList<const std::string&> onValueChanged_;
    CallbackList<const std::string&> onEndEdit_;
};

} // namespace platform::ui
