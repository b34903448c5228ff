#pragma once
#include "data/sprites/ECurrencyIconType.h"

#include <memory>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::ui {
class Image;
}
namespace rx {
class IDisposable;
}

namespace Orchardy::Scripts::Data::Sprites {

// Puts downloadable sprites into interface images. Loads finish on the frame
// loop; until then the image keeps what it showed.
class ISpriteService {
public:
    virtual ~ISpriteService() = default;
    // The sprite at content address `key`; disposing the result gives it back.
    virtual std::shared_ptr<rx::IDisposable> SetSpriteSingle(platform::ui::Image& image, const std::string& key) = 0;
    virtual void SetSprite(platform::ui::Image& image, ECurrencyIconType iconType) = 0;
    // True for no sprite, an unusable one, and the placeholder itself.
    virtual bool IsMissingSprite(const platform::render::Sprite* sprite) = 0;
};

} // namespace Orchardy::Scripts::Data::Sprites
