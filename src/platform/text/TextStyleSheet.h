#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::text {

// A named style is markup put in place of <style=Name> and </style>, so a
// style can combine any of the other tags.
struct TextStyle {
    std::string opening;
    std::string closing;
};

// Styles the app registers once, looked up by <style=Name>.
class TextStyleSheet {
public:
    void Register(std::string name, std::string opening, std::string closing);
    const TextStyle* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, TextStyle> styles_;
};

} // namespace platform::text
