#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace platform::render {

class Device;

// An image kept in memory as RGBA pixels and uploaded lazily to whichever
// SDL_Renderer draws it. The pixels stay on the CPU because material effects
// and the glyph atlas derive new images from them.
class Texture {
public:
    // Takes ownership of `surface` (converted to RGBA32 if needed). Null on failure.
    static std::shared_ptr<Texture> Adopt(SDL_Surface* surface, std::string name);
    // A blank (transparent) texture.
    static std::shared_ptr<Texture> CreateBlank(int width, int height, std::string name);
    // A texture of a known size whose pixels are made by `draw` the first time
    // anything reads or uploads them, so art a screen never draws costs
    // nothing. Should `draw` fail (null), or make another size, the texture is
    // transparent, with a log line.
    // `drawPart`, when given, makes the pixels of a part alone (a sheet kept
    // on disk reads only the piece), for CopyPart; null where it cannot.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::string name,
                                             std::function<SDL_Surface*()> draw,
                                             std::function<SDL_Surface*(int x, int y, int w, int h)> drawPart = {});
    // A part of `sheet` kept alone: it measures as the whole sheet, so a
    // sprite's texture coordinates are the sheet's and sample the same texels,
    // but only the w x h pixels at (x, y) are made (from the sheet's CopyPart,
    // when first drawn or read) and kept. Whoever reads Pixels() finds them at
    // PixelsX(), PixelsY() of the sheet. Null when the part is not inside.
    static std::shared_ptr<Texture> PartOf(std::shared_ptr<const Texture> sheet, int x, int y, int w, int h,
                                           std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // Unique for the process: caches key on it so a freed and reallocated
    // texture never hits a stale entry.
    uint64_t Id() const { return id_; }

    // Where Pixels() lies in the texture's own coordinates: the whole of it
    // (0, 0, Width(), Height()) but for a part kept alone (PartOf).
    int PixelsX() const { return pixelsX_; }
    int PixelsY() const { return pixelsY_; }
    int PixelsWidth() const { return pixelsWidth_; }
    int PixelsHeight() const { return pixelsHeight_; }
    bool IsPart() const { return pixelsWidth_ != width_ || pixelsHeight_ != height_; }
    // Whether Pixels() holds every texel of the x0..x1, y0..y1 span (exclusive).
    bool HoldsTexels(int x0, int y0, int x1, int y1) const {
        return x0 >= pixelsX_ && y0 >= pixelsY_ && x1 <= pixelsX_ + pixelsWidth_ && y1 <= pixelsY_ + pixelsHeight_;
    }

    // Makes a deferred texture's pixels first.
    SDL_Surface* Pixels() const {
        if (!surface_) Draw();
        return surface_;
    }
    // False while a deferred texture's pixels have not been made yet.
    bool IsDrawn() const { return surface_ != nullptr; }
    // Lets go of a deferred texture's pixels and their upload while nothing
    // wrote into them, so art read once (a piece cut out of a sheet no screen
    // shows) does not keep costing its pixels; the next read or upload draws
    // them again as they were. False, and nothing let go of, for a texture
    // that was not deferred, is not drawn, or was written to.
    bool ReleasePixels() const;
    // The pixels of the w x h part at (x, y) (the texture's own coordinates) as an RGBA32 surface of their own
    // (the caller's): copied from the pixels when they are made; else made
    // alone where the texture can; else the whole is drawn for the copy and let
    // go of again, so a piece cut from a sheet no screen shows does not keep
    // the sheet. Null when the part is not inside or nothing could be drawn.
    SDL_Surface* CopyPart(int x, int y, int w, int h) const;
    // Call after writing to Pixels(); the next Bind re-uploads.
    void MarkDirty() {
        dirty_ = true;
        ++contentVersion_;
    }
    // Moves on with every MarkDirty: a frame that drew these pixels is stale.
    uint64_t contentVersion() const { return contentVersion_; }
    // The SDL texture for `device`, created or refreshed on demand.
    SDL_Texture* Bind(const Device& device) const;

private:
    Texture(SDL_Surface* surface, std::string name);
    Texture(int width, int height, std::string name, std::function<SDL_Surface*()> draw,
            std::function<SDL_Surface*(int, int, int, int)> drawPart);
    void Draw() const;

    mutable SDL_Surface* surface_ = nullptr;
    // Kept after the first drawing, so released pixels can be drawn again.
    mutable std::function<SDL_Surface*()> draw_;
    std::function<SDL_Surface*(int, int, int, int)> drawPart_;
    mutable bool drawing_ = false;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    int pixelsX_ = 0;
    int pixelsY_ = 0;
    int pixelsWidth_ = 0;
    int pixelsHeight_ = 0;
    // The sheet a part was cut from, asked for what lies outside the part.
    std::shared_ptr<const Texture> sheet_;
    uint64_t id_ = 0;
    uint64_t contentVersion_ = 0;
    mutable bool dirty_ = true;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable uint64_t gpuOwner_ = 0;

    void ReleaseUpload() const;
};

} // namespace platform::render
