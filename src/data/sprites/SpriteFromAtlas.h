#pragma once
#include "core/behaviour/GameBehaviour.h"

#include <memory>

namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Data::Sprites {

class ISpriteService;

// Base of image components that take their sprite from the sprite service:
// the image on the same node, found when the object wakes, and the service
// from the container.
class SpriteFromAtlas : public Core::GameBehaviour {
public:
    void Construct(di::Resolver& resolver) override;

    platform::ui::Image* Image() const { return _image; }
    ISpriteService* SpriteService() const { return _spriteService.get(); }

protected:
    void Awake() override;

private:
    platform::ui::Image* _image = nullptr;
    std::shared_ptr<ISpriteService> _spriteService;
};

} // namespace Orchardy::Scripts::Data::Sprites
