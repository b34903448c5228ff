#include "platform/text/TextStyleSheet.h"

namespace platform::text {

void TextStyleSheet::Register(std::string name, std::string opening, std::string closing) {
    styles_[std::move(name)] = {std::move(opening), std::move(closing)};
}

const TextStyle* TextStyleSheet::Find(std::string_view name) const {
    auto it = styles_.find(std::string(name));
    return it == styles_.end() ? nullptr : &it->second;
}

} // namespace platform::text
