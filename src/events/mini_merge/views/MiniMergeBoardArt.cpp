/*
 * Looks up a sprite by name, first in the board's own source and then among pictures drawn from
 * SVG files on first request. FindSprite hands any name the board lacks to FindPicture, which
 * keeps the result of each file lookup in _pictures and returns pointers into that map. Those
 * sprites therefore belong to this object and must not be used after it is gone.
 */
#include "events/mini_merge/views/MiniMergeBoardArt.h"

#include "platform/render/TextureCache.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeBoardArt::MiniMergeBoardArt(const platform::render::ISpriteSource* board, std::filesystem::path artFolder,
                                     std::shared_ptr<platform::render::TextureCache> textures)
    : _board(board), _artFolder(std::move(artFolder)), _textures(std::move(textures)) {}

const platform::render::Sprite* MiniMergeBoardArt::FindSprite(std::string_view name) const {
    if (_board)
        if (const platform::render::Sprite* sprite = _board->FindSprite(name)) return sprite;
    return FindPicture(name);
}

const platform::render::Sprite* MiniMergeBoardArt::FindPicture(std::string_view name) const {
    if (!_textures || name.substr(0, kPicturePrefix.size()) != kPicturePrefix) return nullptr;
    // An entry with no sprite is an earlier miss: it gives null without a second look at the disk.
    if (const auto known = _pictures.find(name); known != _pictures.end()) return known->second ? &*known->second : nullptr;
    // For example, "MiniMerge/art/pear" gives the id "pear" and the file "pear.svg".
    const std::string id(name.substr(kPicturePrefix.size()));
    // A skin names a picture, never a path: nothing outside the art folder is read.
    const bool plain = !id.empty() && id.find_first_of("/\\.") == std::string::npos;
    std::optional<platform::render::Sprite> sprite;
    const std::filesystem::path file = _artFolder / (id + ".svg");
    if (plain && std::filesystem::is_regular_file(file))
        if (auto texture = _textures->LoadSvg(file, kPicturePixels, kPicturePixels)) {
            sprite = platform::render::Sprite::FromTexture(texture, static_cast<float>(kPicturePixels));
            sprite->name = std::string(name);
        }
    // Misses are stored too. A std::map does not move its entries, so pointers returned earlier
    // stay valid as more names are added.
    const auto stored = _pictures.emplace(std::string(name), std::move(sprite)).first;
    return stored->second ? &*stored->second : nullptr;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
