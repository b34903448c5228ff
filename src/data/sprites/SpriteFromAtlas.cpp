#include "data/sprites/SpriteFromAtlas.h"

#include "data/sprites/ISpriteService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Data::Sprites {

void SpriteFromAtlas::Construct(di::Resolver& resolver) {
    Core::GameBehaviour::Construct(resolver);
    // Optional here: sprites (no assets folder or no content system).
    _spriteService = resolver.TryResolve<ISpriteService>();
}

// The image first: injection may be what asks for the sprite.
void SpriteFromAtlas::Awake() {
    _image = node().GetComponent<platform::ui::Image>();
    Core::GameBehaviour::Awake();
}

} // namespace Orchardy::Scripts::Data::Sprites
