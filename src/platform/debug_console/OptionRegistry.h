#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::debug_console {

enum class OptionKind { Toggle, Button, Int, Float, Choice };

// One entry of the debug options console. Values are read through the getter
// each time the console draws, so an option always shows the live state.
struct Option {
    int id = 0;
    std::string category;
    std::string label;
    OptionKind kind = OptionKind::Button;
    std::function<bool()> getBool;
    std::function<void(bool)> setBool;
    std::function<void()> press;
    // Int and Choice (the index into `choices`).
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    int minInt = 0;
    int maxInt = 0;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    float minFloat = 0;
    float maxFloat = 0;
    std::vector<std::string> choices;
};

// The options the console lists, grouped by category in the order added.
// Features register their switches and buttons and keep the handle; the
// option disappears with it. Tests and the console drive options the same way,
// by category and label.
class OptionRegistry {
public:
    class Handle {
    public:
        Handle() = default;
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();
        void Reset();

    private:
        friend class OptionRegistry;
        Handle(std::weak_ptr<std::vector<Option>> options, int id) : options_(std::move(options)), id_(id) {}
        std::weak_ptr<std::vector<Option>> options_;
        int id_ = 0;
    };

    OptionRegistry();

    [[nodiscard]] Handle AddToggle(std::string category, std::string label, std::function<bool()> get, std::function<void(bool)> set);
    [[nodiscard]] Handle AddButton(std::string category, std::string label, std::function<void()> press);
    [[nodiscard]] Handle AddInt(std::string category, std::string label, std::function<int()> get, std::function<void(int)> set, int min,
                                int max);
    [[nodiscard]] Handle AddFloat(std::string category, std::string label, std::function<float()> get, std::function<void(float)> set,
                                  float min, float max);
    [[nodiscard]] Handle AddChoice(std::string category, std::string label, std::vector<std::string> choices, std::function<int()> get,
                                   std::function<void(int)> set);

    const std::vector<Option>& options() const { return *options_; }
    const Option* Find(int id) const;
    const Option* Find(const std::string& category, const std::string& label) const;
    std::vector<std::string> Categories() const;

    // False when there is no such option or it is of another kind. Numbers
    // are clamped to the option's range; a choice must be one of its names.
    bool SetBool(const std::string& category, const std::string& label, bool value);
    bool Press(const std::string& category, const std::string& label);
    bool SetInt(const std::string& category, const std::string& label, int value);
    bool SetFloat(const std::string& category, const std::string& label, float value);
    bool SetChoice(const std::string& category, const std::string& label, const std::string& choice);
    // The chosen name of a choice; empty when there is no such choice.
    std::string ChoiceOf(const std::string& category, const std::string& label) const;

private:
    Handle Add(Option option);

    std::shared_ptr<std::vector<Option>> options_;
    int nextId_ = 1;
};

} // namespace platform::debug_console
