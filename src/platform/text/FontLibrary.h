#pragma once
#include "platform/text/Font.h"
#include "platform/text/GlyphCache.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::text {

// Font families by name, each with up to four faces, opened per pixel size on
// first use and kept; glyphs of all of them share one GlyphCache.
class FontLibrary {
public:
    static constexpr const char* kDejaVuSans = "DejaVuSans";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Faces indexed by FontStyle; an empty path falls back to the regular face.
    void RegisterFamily(std::string name, std::array<std::string, 4> faces);
    // Debian's DejaVu Sans with its bold, oblique and bold oblique faces.
    void RegisterDejaVu();

    // Unknown families use the first registered one. Null (logged) when no face opens.
    Font* Get(std::string_view family, FontStyle style, int pixelSize);
    GlyphCache& Glyphs() { return glyphs_; }

private:
    struct Family {
        std::string name;
        std::array<std::string, 4> faces;
    };
    // Index of the family, the first one for an unknown name, -1 with none registered.
    int FindFamily(std::string_view name) const;

    // A face's file mapped once and read from memory by every size opened on
    // it: the stream FreeType is handed otherwise seeks and reads the file
    // again for each glyph it loads.
    struct FaceFile {
        const void* data = nullptr;
        size_t size = 0;
        FaceFile() = default;
        FaceFile(const FaceFile&) = delete;
        FaceFile& operator=(const FaceFile&) = delete;
        ~FaceFile();
    };
    // Null when the file cannot be mapped (asked again, too); the face is then opened from its path.
    const FaceFile* MapFace(const std::string& path);

    std::vector<Family> families_;
    // Declared before the fonts: a face's memory must outlive every size read from it.
    std::unordered_map<std::string, std::unique_ptr<FaceFile>> faceFiles_;
    // Keyed by family, style and size packed into one number: no string per lookup.
    std::unordered_map<uint64_t, std::unique_ptr<Font>> fonts_;
    GlyphCache glyphs_;
    uint32_t nextFontId_ = 1;
};

} // namespace platform::text
