#pragma once
#include <string>

#include <memory>

namespace platform::render {
struct Sprite;
class Texture;
} // namespace platform::render
namespace platform::scene {
class Node;
}
namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Collections {

// The album's pictures are named sprites of the interface sheets (set
// previews, headers, sticker pictures): looked up from the UI the node is
// drawn in, or the current one for a template that never woke.
struct StickerArt {
    static const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name);
    // Shows the named sprite; false, with a logged error naming `what`, when there is none.
    static bool Show(platform::ui::Image* image, const std::string& name, const char* what);
    // The sprite's pixels as a texture of their own, shared while anyone holds it:
    // a distance field the particles emit from and the glow dissolves must
    // not be the whole sheet it was cut from. Null without pixels to copy.
    static std::shared_ptr<platform::render::Texture> Cutout(const platform::render::Sprite& sprite);
    // Draws the image's sprite (set, or named for it) from its cutout when it
    // is packed in a sheet: an icon shown all the time (the tower's album
    // badge) would otherwise keep the whole album sheet (18 MB on a tall
    // phone) drawn for a few of its pixels. False when it has no sprite or
    // nothing could be cut; the image then shows what it did.
    static bool ShowFromCutout(platform::ui::Image* image);
};

} // namespace Orchardy::Scripts::Collections
