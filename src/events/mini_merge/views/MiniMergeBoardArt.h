#pragma once
#include "platform/render/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::render {
class TextureCache;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// What an event's board draws with: the board's own atlas (cells, covers,
// frames, glows) first, then the event skins' item pictures, named
// "MiniMerge/art/<name>" and drawn from "<name>.svg" of the art folder the
// first time a board shows them. Pictures are one board unit wide, as the
// atlas's items are, whatever the screen.
class MiniMergeBoardArt final : public platform::render::ISpriteSource {
public:
    static constexpr std::string_view kPicturePrefix = "MiniMerge/art/";
    // The board atlas's pixels per unit: a picture this wide fills one cell.
    static constexpr int kPicturePixels = 128;

    MiniMergeBoardArt(const platform::render::ISpriteSource* board, std::filesystem::path artFolder,
                      std::shared_ptr<platform::render::TextureCache> textures);

    const platform::render::Sprite* FindSprite(std::string_view name) const override;

private:
    const platform::render::Sprite* FindPicture(std::string_view name) const;

    const platform::render::ISpriteSource* _board;
    std::filesystem::path _artFolder;
    std::shared_ptr<platform::render::TextureCache> _textures;
    // A name that has no drawing is remembered as none, so it is looked for once.
    mutable std::map<std::string, std::optional<platform::render::Sprite>, std::less<>> _pictures;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
