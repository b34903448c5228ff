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
    // A sheet no screen has drawn (the album's, under a window granting
    // stickers) is not made whole for a few stickers (18 MB on a tall phone):
    // the piece is read alone from the disk cache when it keeps the sheet,
    // else the sheet is drawn for the cut and let go of again.
    SDL_Surface* piece = sprite.texture->CopyPart(static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y),
                                                  static_cast<int>(sprite.rect.width), static_cast<int>(sprite.rect.height));
    if (!piece) return nullptr;
    std::shared_ptr<platform::render::Texture> texture = platform::render::Texture::Adopt(piece, sprite.name + " (cut out)");
    cutouts[key] = texture;
    return texture;
}

} // namespace Orchardy::Scripts::Collections
