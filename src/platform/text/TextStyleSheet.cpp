/*
 * Keeps two separate tables, markup styles and label looks, so one name may stand in both.
 * LoadJson fills them entry by entry through the same Register and RegisterLook that the app can
 * call itself, and a skipped entry does not undo those before it. The find methods hand out
 * pointers into the tables, or null for an unknown name.
 */
#include "platform/text/TextStyleSheet.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace platform::text {

void TextStyleSheet::Register(std::string name, std::string opening, std::string closing) {
    // Assigning through operator[] replaces an earlier style of that name in place, so a pointer
    // got from Find stays valid and then shows the new markup.
    styles_[std::move(name)] = {std::move(opening), std::move(closing)};
}

const TextStyle* TextStyleSheet::Find(std::string_view name) const {
    auto it = styles_.find(std::string(name));
    return it == styles_.end() ? nullptr : &it->second;
}

void TextStyleSheet::RegisterLook(std::string name, LabelLook look) { looks_[std::move(name)] = std::move(look); }

const LabelLook* TextStyleSheet::FindLook(std::string_view name) const {
    auto it = looks_.find(std::string(name));
    return it == looks_.end() ? nullptr : &it->second;
}

namespace {

LabelLook ReadLook(const std::string& name, const nlohmann::json& raw) {
    LabelLook look;
    for (const auto& [key, value] : raw.items()) {
        // Stays false for an unknown key, a value of the wrong type, a colour FromHex rejects or a
        // negative width, so these share the one warning below. An outlineWidth of -1 leaves the
        // default 0.
        bool ok = false;
        if (key == "family" && value.is_string()) {
            look.family = value.get<std::string>();
            ok = !look.family.empty();
        } else if ((key == "color" || key == "outlineColor") && value.is_string()) {
            if (const auto c = Color::FromHex(value.get<std::string>())) {
                (key == "color" ? look.color : look.outlineColor) = *c;
                ok = true;
            }
        } else if (key == "outlineWidth" && value.is_number() && value.get<float>() >= 0) {
            look.outlineWidth = value.get<float>();
            ok = true;
        }
        if (!ok) Log::Warning("[Text] look \"{}\": \"{}\" skipped", name, key);
    }
    return look;
}

} // namespace

bool TextStyleSheet::LoadJson(std::string_view json) {
    // The false turns exceptions off: malformed text gives a discarded value, which is no object,
    // so the next line returns before either table is touched.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return false;
    for (const auto& [name, entry] : doc.items()) {
        if (!entry.is_object()) {
            Log::Warning("[Text] style \"{}\" is no object, skipped", name);
            continue;
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "opening" && key != "closing" && key != "look")
                Log::Warning("[Text] style \"{}\": unknown key \"{}\" skipped", name, key);
        }
        // An absent key becomes empty markup. With neither key nothing is registered, so an entry
        // holding only a look adds no style.
        if (entry.contains("opening") || entry.contains("closing"))
            Register(name, entry.value("opening", std::string()), entry.value("closing", std::string()));
        // The look is built from the defaults and replaces an earlier one whole; fields left out
        // do not carry over from it.
        if (const auto it = entry.find("look"); it != entry.end()) {
            if (it->is_object()) RegisterLook(name, ReadLook(name, *it));
            else Log::Warning("[Text] style \"{}\": a look must be an object, skipped", name);
        }
    }
    return true;
}

} // namespace platform::text
