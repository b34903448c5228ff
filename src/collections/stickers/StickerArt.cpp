#include "collections/stickers/StickerArt.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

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

} // namespace Orchardy::Scripts::Collections
