/*
 * Turns a family name, style and pixel size into an open Font, opening each combination once. Get
 * finds the family, looks for the packed key in the open fonts, and on a miss opens the face from
 * its mapped file or, without a mapping, from its path. Several sizes of a face read the same
 * mapping, so the mappings have to stay until the fonts are closed.
 */
#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL2/SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace platform::text {

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) Log::Error("[Text] Cannot start SDL_ttf: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The order matters: closing a font still needs SDL_ttf running and the mapped bytes in place,
    // so fonts go first, then mappings, then the library.
    fonts_.clear();
    faceFiles_.clear();
    TTF_Quit();
}

FontLibrary::FaceFile::~FaceFile() {
    if (data) ::munmap(const_cast<void*>(data), size);
}

const FontLibrary::FaceFile* FontLibrary::MapFace(const std::string& path) {
    if (const auto it = faceFiles_.find(path); it != faceFiles_.end()) return it->second.get();
    auto file = std::make_unique<FaceFile>();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        // mmap refuses a length of zero, and SDL_RWFromConstMem takes the size as an int, hence
        // both bounds.
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT_MAX) {
            void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                file->data = map;
                file->size = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    // A face that cannot be mapped is remembered too, as no mapping, so it is
    // not tried at every size and every size falls back to its path.
    if (!file->data) file.reset();
    return faceFiles_.emplace(path, std::move(file)).first->second.get();
}

void FontLibrary::RegisterFamily(std::string name, std::array<std::string, 4> faces) {
    for (auto& face : faces) {
        if (face.empty()) face = faces[0];
    }
    for (size_t i = 0; i < families_.size(); ++i) {
        if (families_[i].name != name) continue;
        // The erase below destroys this family's Font objects, so pointers that Get returned for
        // it end here. Reopened faces take fresh ids and so cannot match glyphs cached for the old
        // ones.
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
    // Size fills the low 32 bits, style starts at bit 32 and family at bit 40. Family 1, Bold, 24
    // px gives 1 << 40 | 1 << 32 | 24; RegisterFamily shifts by the same 40 to get the family
    // back.
    const uint64_t key = static_cast<uint64_t>(familyIndex) << 40 | static_cast<uint64_t>(style) << 32 |
                         static_cast<uint32_t>(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* ttf = nullptr;
    if (const FaceFile* face = MapFace(path)) {
        SDL_RWops* rw = SDL_RWFromConstMem(face->data, static_cast<int>(face->size));
        // The 1 hands the stream to SDL_ttf, which closes it even when opening fails; the mapped
        // bytes stay with the FaceFile.
        ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    } else {
        ttf = TTF_OpenFont(path.c_str(), pixelSize);
    }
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
