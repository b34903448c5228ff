/*
 * Keeps the list of debug options and lets code read or change them by category and label as well
 * as through the console. The typed Add functions fill an Option and pass it to Add, which assigns
 * an id and returns a Handle; the option stays listed until that handle is reset, overwritten or
 * destroyed. Handles reach the shared vector through a reference that does not keep it alive, so
 * one may outlive the registry. Pointers from Find are good only until the vector changes, which
 * is why the setters copy a callback before calling it.
 */
#include "platform/debug_console/OptionRegistry.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform::debug_console {

// The moved-from handle is left empty, so its destructor does not remove the option that now
// belongs to this one.
OptionRegistry::Handle::Handle(Handle&& other) noexcept : options_(std::move(other.options_)), id_(other.id_) { other.id_ = 0; }

OptionRegistry::Handle& OptionRegistry::Handle::operator=(Handle&& other) noexcept {
    // Without this check, the Reset below would remove the very option being assigned.
    if (this == &other) return *this;
    // The option this handle held until now leaves the registry before the new one is taken over.
    Reset();
    options_ = std::move(other.options_);
    id_ = other.id_;
    other.id_ = 0;
    return *this;
}

OptionRegistry::Handle::~Handle() { Reset(); }

void OptionRegistry::Handle::Reset() {
    // The lock fails once the registry is gone, and there is nothing left to remove. Clearing both
    // members afterwards makes a second Reset harmless.
    if (auto options = options_.lock()) std::erase_if(*options, [&](const Option& o) { return o.id == id_; });
    options_.reset();
    id_ = 0;
}

OptionRegistry::OptionRegistry() : options_(std::make_shared<std::vector<Option>>()) {}

OptionRegistry::Handle OptionRegistry::Add(Option option) {
    // A duplicate is only warned about and still added. Lookups by name find the one added first,
    // while the panel shows both, as it goes by id.
    if (Find(option.category, option.label)) Log::Warning("[Console] option '{}/{}' added twice", option.category, option.label);
    option.id = nextId_++;
    options_->push_back(std::move(option));
    // The returned handle must be kept: dropping it removes the option at once.
    return Handle(options_, options_->back().id);
}

OptionRegistry::Handle OptionRegistry::AddToggle(std::string category, std::string label, std::function<bool()> get,
                                                 std::function<void(bool)> set) {
    Option o;
    o.category = std::move(category);
    o.label = std::move(label);
    o.kind = OptionKind::Toggle;
    o.getBool = std::move(get);
    o.setBool = std::move(set);
    return Add(std::move(o));
}

OptionRegistry::Handle OptionRegistry::AddButton(std::string category, std::string label, std::function<void()> press) {
    Option o;
    o.category = std::move(category);
    o.label = std::move(label);
    o.kind = OptionKind::Button;
    o.press = std::move(press);
    return Add(std::move(o));
}

OptionRegistry::Handle OptionRegistry::AddInt(std::string category, std::string label, std::function<int()> get,
                                              std::function<void(int)> set, int min, int max) {
    Option o;
    o.category = std::move(category);
    o.label = std::move(label);
    o.kind = OptionKind::Int;
    o.getInt = std::move(get);
    o.setInt = std::move(set);
    // Bounds given the wrong way round are swapped, so 10 and 0 become 0 to 10. SetInt relies on
    // this, since std::clamp requires the lower bound not to exceed the upper.
    o.minInt = std::min(min, max);
    o.maxInt = std::max(min, max);
    return Add(std::move(o));
}

OptionRegistry::Handle OptionRegistry::AddFloat(std::string category, std::string label, std::function<float()> get,
                                                std::function<void(float)> set, float min, float max) {
    Option o;
    o.category = std::move(category);
    o.label = std::move(label);
    o.kind = OptionKind::Float;
    o.getFloat = std::move(get);
    o.setFloat = std::move(set);
    o.minFloat = std::min(min, max);
    o.maxFloat = std::max(min, max);
    return Add(std::move(o));
}

OptionRegistry::Handle OptionRegistry::AddChoice(std::string category, std::string label, std::vector<std::string> choices,
                                                 std::function<int()> get, std::function<void(int)> set) {
    Option o;
    o.category = std::move(category);
    o.label = std::move(label);
    o.kind = OptionKind::Choice;
    // Taken before choices is moved from on the next line. Three choices give 2, an empty list
    // gives -1.
    o.maxInt = static_cast<int>(choices.size()) - 1;
    o.choices = std::move(choices);
    o.getInt = std::move(get);
    o.setInt = std::move(set);
    return Add(std::move(o));
}

// Returns null for an unknown id, which the panel uses to notice options removed while it draws.
const Option* OptionRegistry::Find(int id) const {
    auto it = std::find_if(options_->begin(), options_->end(), [&](const Option& o) { return o.id == id; });
    return it == options_->end() ? nullptr : &*it;
}

const Option* OptionRegistry::Find(const std::string& category, const std::string& label) const {
    auto it = std::find_if(options_->begin(), options_->end(), [&](const Option& o) { return o.category == category && o.label == label; });
    return it == options_->end() ? nullptr : &*it;
}

// Categories come in the order of their first option: options in A, B, A give A, B. The result is
// a separate list, so callers may change the registry while walking it.
std::vector<std::string> OptionRegistry::Categories() const {
    std::vector<std::string> out;
    for (const auto& o : *options_)
        if (std::find(out.begin(), out.end(), o.category) == out.end()) out.push_back(o.category);
    return out;
}

// False means that nothing was called: the option is unknown, of another kind or has no setter.
bool OptionRegistry::SetBool(const std::string& category, const std::string& label, bool value) {
    const Option* o = Find(category, label);
    if (!o || o->kind != OptionKind::Toggle || !o->setBool) return false;
    auto set = o->setBool;  // the setter may remove options, this one included
    set(value);
    return true;
}

bool OptionRegistry::Press(const std::string& category, const std::string& label) {
    const Option* o = Find(category, label);
    if (!o || o->kind != OptionKind::Button || !o->press) return false;
    // Copied for the same reason as in SetBool: a button may remove its own option while its
    // callback runs.
    auto press = o->press;
    press();
    return true;
}

// A value out of range is clamped and still counts as success: with a range of 0 to 10, 25 sets 10
// and returns true.
bool OptionRegistry::SetInt(const std::string& category, const std::string& label, int value) {
    const Option* o = Find(category, label);
    if (!o || o->kind != OptionKind::Int || !o->setInt) return false;
    auto set = o->setInt;
    set(std::clamp(value, o->minInt, o->maxInt));
    return true;
}

// Works as SetInt does, with the float bounds.
bool OptionRegistry::SetFloat(const std::string& category, const std::string& label, float value) {
    const Option* o = Find(category, label);
    if (!o || o->kind != OptionKind::Float || !o->setFloat) return false;
    auto set = o->setFloat;
    set(std::clamp(value, o->minFloat, o->maxFloat));
    return true;
}

bool OptionRegistry::SetChoice(const std::string& category, const std::string& label, const std::string& choice) {
    const Option* o = Find(category, label);
    if (!o || o->kind != OptionKind::Choice || !o->setInt) return false;
    // The match is on the exact text. If a text occurs twice, the first index is passed to the
    // setter.
    auto it = std::find(o->choices.begin(), o->choices.end(), choice);
    if (it == o->choices.end()) return false;
    auto set = o->setInt;
    set(static_cast<int>(it - o->choices.begin()));
    return true;
}

// An empty result can mean an unknown option, one of another kind, a missing getter or an index
// outside the list.
std::string OptionRegistry::ChoiceOf(const std::string& category, const std::string& label) const {
    const Option* o = Find(category, label);
    if (!o || o->kind != OptionKind::Choice || !o->getInt) return "";
    // The getter runs in place and o is used again afterwards, so it must not add or remove
    // options.
    const int index = o->getInt();
    return index >= 0 && index < static_cast<int>(o->choices.size()) ? o->choices[static_cast<size_t>(index)] : "";
}

} // namespace platform::debug_console
