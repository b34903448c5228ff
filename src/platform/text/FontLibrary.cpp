#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace platform::text {

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) Log::Error("[Text] Cannot start SDL_ttf: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    fonts_.clear();
    TTF_Quit();
}

void FontLibrary::RegisterFamily(std::string name, std::array<std::string, 4> faces) {
    for (auto& face : faces) {
        if (face.empty()) face = faces[0];
    }
    for (size_t i = 0; i < families_.size(); ++i) {
        if (families_[i].name != name) continue;
        families_[i].faces = std::move(faces);
        // Faces opened from the old files must not answer for the new ones.
        std::erase_if(fonts_, [i](const auto& entry) { return (entry.first >> 40) == i; });
        return;
    }
    families_.push_back({std::move(name), std::move(faces)});
}

void FontLibrary::RegisterDejaVu() {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    RegisterFamily(kDejaVuSans, {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
                                 dir + "DejaVuSans-BoldOblique.ttf"});
}

int FontLibrary::FindFamily(std::string_view name) const {
    for (size_t i = 0; i < families_.size(); ++i) {
        if (families_[i].name == name) return static_cast<int>(i);
    }
    return families_.empty() ? -1 : 0;
}

Font* FontLibrary::Get(std::string_view familyName, FontStyle style, int pixelSize) {
    const int familyIndex = FindFamily(familyName);
    if (familyIndex < 0) {
        Log::Error("[Text] No font family registered (asked for \"{}\")", familyName);
        return nullptr;
    }
    pixelSize = std::max(1, pixelSize);
    const std::string& path = families_[familyIndex].faces[static_cast<size_t>(style)];
    const uint64_t key = static_cast<uint64_t>(familyIndex) << 40 | static_cast<uint64_t>(style) << 32 |
                         static_cast<uint32_t>(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), pixelSize);
    if (!ttf) {
        Log::Error("[Text] Cannot open font {}: {}", path, TTF_GetError());
        return nullptr;
    }
    auto font = std::make_unique<Font>(ttf, nextFontId_++, pixelSize, glyphs_);
    Font* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

} // namespace platform::text
