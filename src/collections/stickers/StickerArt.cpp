#include "collections/stickers/StickerArt.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace Orchardy::Scripts::Collections {

const platform::render::Sprite* StickerArt::FindSprite(const platform::scene::Node& node, const std::string& name) {
    if (name.empty()) return nullptr;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    if (!ui) ui = platform::ui::UiSystem::Current();
    return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

bool StickerArt::Show(platform::ui::Image* image, const std::string& name, const char* what) {
    if (!image) return false;
    const platform::render::Sprite* sprite = FindSprite(image->node(), name);
    if (!sprite) {
        platform::Log::Error("[Stickers] no {} sprite \"{}\"", what, name);
        return false;
    }
    image->setSprite(sprite);
    return true;
}

bool StickerArt::ShowFromCutout(platform::ui::Image* image) {
    if (!image) return false;
    const platform::render::Sprite* sprite = image->sprite();
    if (!sprite) sprite = FindSprite(image->node(), image->spriteName());
    if (!sprite || !sprite->IsValid()) return false;
    if (!sprite->packed) return true;
    std::shared_ptr<platform::render::Texture> piece = Cutout(*sprite);
    if (!piece) return false;
    platform::render::Sprite own = *sprite;
    own.texture = std::move(piece);
    own.rect = {0, 0, static_cast<float>(own.texture->Width()), static_cast<float>(own.texture->Height())};
    own.packed = false;
    image->setSprite(&own);
    return true;
}

std::shared_ptr<platform::render::Texture> StickerArt::Cutout(const platform::render::Sprite& sprite) {
    if (!sprite.texture) return nullptr;
    if (!sprite.packed) return sprite.texture;
    // Shared while someone shows them: the album's pages cut a distance field for every sticker
    // they show, and pieces kept for the process would hold a sizeable part of the sheet again.
    static std::map<std::pair<uint64_t, std::string>, std::weak_ptr<platform::render::Texture>> cutouts;
    std::erase_if(cutouts, [](const auto& entry) { return entry.second.expired(); });
    const auto key = std::make_pair(sprite.texture->Id(), sprite.name);
    if (auto it = cutouts.find(key); it != cutouts.end())
        if (auto live = it->second.lock()) return live;
    // A sheet no screen has drawn yet (the album's, under a window granting
    // stickers) is drawn only to be cut from: its pixels go again after the
    // cut, or the whole sheet (18 MB on a tall phone) stays for a few stickers.
    struct LeaveUndrawn {
        platform::render::Texture* sheet;
        ~LeaveUndrawn() {
            if (sheet) sheet->ReleasePixels();
        }
    } leave{sprite.texture->IsDrawn() ? nullptr : sprite.texture.get()};
    SDL_Surface* sheet = sprite.texture->Pixels();
    const int x0 = static_cast<int>(sprite.rect.x), y0 = static_cast<int>(sprite.rect.y);
    const int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
    if (!sheet || w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > sheet->w || y0 + h > sheet->h) return nullptr;
    SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, sheet->format->format);
    if (!piece) return nullptr;
    const int bytes = sheet->format->BytesPerPixel;
    for (int row = 0; row < h; ++row)
        std::memcpy(static_cast<uint8_t*>(piece->pixels) + row * piece->pitch,
                    static_cast<const uint8_t*>(sheet->pixels) + (y0 + row) * sheet->pitch + x0 * bytes, static_cast<size_t>(w * bytes));
    std::shared_ptr<platform::render::Texture> texture = platform::render::Texture::Adopt(piece, sprite.name + " (cut out)");
    cutouts[key] = texture;
    return texture;
}

} // namespace Orchardy::Scripts::Collections
