#include "UiTestSupport.h"

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputPointerFeed.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace {

using namespace uitest;
using platform::input::Key;
using Strings = std::vector<std::string>;

// Two fields on the screen, typed into through the input system as a player would.
struct Typing : UiFixture {
    platform::input::ScriptedInputBackend keyboard;
    platform::input::InputSystem input{keyboard, loop, {800, 600}};
    InputPointerFeed feed{input, loop};
    EventSystem* events = scene.CreateNode("EventSystem")->AddComponent<EventSystem>();
    InputField* name = Field("Name", {-150, 0});
    InputField* other = Field("Other", {150, 0});
    Text* placeholder = nullptr;
    Strings changes, ends;

    Typing() {
        placeholder = MakeRect(&name->node(), "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->node().AddComponent<Text>();
        placeholder->setText("Your name");
        name->setPlaceholder(placeholder);
        name->onValueChanged().AddListener([this](const std::string& text) { changes.push_back(text); });
        name->onEndEdit().AddListener([this](const std::string& text) { ends.push_back(text); });
        Frame();
    }

    InputField* Field(const std::string& label, Vector2 at) {
        Image* box = Box(canvasNode, label, at, {200, 60});
        auto* field = box->node().AddComponent<InputField>();
        field->setTextComponent(MakeRect(&box->node(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->node().AddComponent<Text>());
        return field;
    }

    void Tap(Vector2 offset) {
        keyboard.PressAt(Center(offset)).NextFrame().Release().NextFrame();
        Frame(2);
    }
    void TapName() { Tap({-150, 0}); }
    void Type(const std::string& text) {
        keyboard.TypeText(text).NextFrame();
        Frame();
    }
    void Press(Key key) {
        keyboard.KeyDown(key).NextFrame().KeyUp(key).NextFrame();
        Frame(2);
    }
    const std::string& label() const { return name->textComponent()->text(); }
};

TEST(InputField, TypedTextAndEditingKeysReachTheFieldThatWasTapped) {
    Typing t;
    EXPECT_TRUE(t.placeholder->enabled());
    t.Type("ignored");
    EXPECT_EQ(t.name->text(), "") << "typing before a tap goes nowhere";

    t.TapName();
    ASSERT_TRUE(t.name->isFocused());
    t.Type("Pip");
    t.Type("é");
    EXPECT_EQ(t.label(), "Pipé|") << "the caret shows while editing";
    EXPECT_FALSE(t.placeholder->enabled());
    t.Press(Key::Backspace);
    EXPECT_EQ(t.name->text(), "Pip") << "one backspace removes the whole two-byte character";
    t.Press(Key::Enter);

    EXPECT_FALSE(t.name->isFocused());
    EXPECT_EQ(t.label(), "Pip");
    EXPECT_EQ(t.changes, (Strings{"Pip", "Pipé", "Pip"}));
    EXPECT_EQ(t.ends, Strings{"Pip"});
    t.Type("x");
    EXPECT_EQ(t.name->text(), "Pip") << "after the edit ends the keyboard is let go";
}

TEST(InputField, LimitAndContentTypeShapeWhatIsTypedAndSet) {
    struct Case {
        const char* name;
        int limit;
        InputField::ContentType type;
        Strings typed;
        std::string expected;
    };
    const Case cases[] = {
        {"limit drops the overflow", 5, InputField::ContentType::Standard, {"Bram", "blewood"}, "Bramb"},
        {"limit counts characters, not bytes", 3, InputField::ContentType::Standard, {"héllo"}, "hél"},
        {"integer keeps digits and one leading minus", 0, InputField::ContentType::IntegerNumber, {"-12a", "3-4"}, "-1234"},
        {"integer with a limit", 3, InputField::ContentType::IntegerNumber, {"98765"}, "987"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Typing t;
        t.name->setCharacterLimit(c.limit);
        t.name->setContentType(c.type);
        t.TapName();
        for (const std::string& text : c.typed) t.Type(text);
        EXPECT_EQ(t.name->text(), c.expected);
        EXPECT_LE(InputField::CharacterCount(t.name->text()), c.limit > 0 ? c.limit : 100);

        t.name->SetTextWithoutNotify("");
        t.changes.clear();
        t.name->setText(c.typed.front() + c.typed.back());
        EXPECT_EQ(t.changes.size(), 1u) << "set text is shaped the same way and told once";
    }
}

TEST(InputField, EditEndsOnEscapeWithTheStartingTextAndOnAPressElsewhereAsItStands) {
    Typing t;
    t.name->SetTextWithoutNotify("Willow");
    t.TapName();
    t.Type("s");
    t.Press(Key::Escape);
    EXPECT_EQ(t.name->text(), "Willow");
    EXPECT_EQ(t.ends, Strings{"Willow"});

    t.TapName();
    t.Press(Key::Backspace);
    t.Tap({0, 250});
    EXPECT_FALSE(t.name->isFocused());
    EXPECT_EQ(t.ends, (Strings{"Willow", "Willo"})) << "a press on nothing ends the edit";

    t.TapName();
    t.Tap({150, 0});
    EXPECT_TRUE(t.other->isFocused()) << "the other field takes the keyboard";
    EXPECT_EQ(t.ends.size(), 3u);
    t.Type("Oak");
    EXPECT_EQ(t.other->text(), "Oak");
    EXPECT_EQ(t.name->text(), "Willo");

    t.other->node().SetActive(false);
    EXPECT_FALSE(t.other->isFocused());
    EXPECT_EQ(t.events->textFocus(), nullptr) << "a hidden field lets the keyboard go";
}

} // namespace
